#pragma once
// A guardian on the offscreen platform with the scripted desktop: the
// guardian's folder is C:\guardian, and the drive table is a file the test
// rewrites to attach and remove drives, as the desktop mounts and unmounts them.
#include "guardian/contexto.h"
#include "platform/desktop/system_tray.h"
#include "platform/system/ansi.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scripted_desktop.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace qv::test {

class GuardianFixture : public ::testing::Test {
protected:
    GuardianFixture()
        : drivesFile_((std::filesystem::path(dir_.path().toStdString()) / "drives.txt").string()),
          drivesEnv_("QUORVEX_DRIVES_FILE", drivesFile_) {
        std::filesystem::create_directories(host("C") / "guardian");
        setDrives({});
        contexto.desktop = &desktop;
        contexto.carpeta = QStringLiteral("C:\\guardian");
    }

    // The host folder of a drive letter, or of a file of the guardian's folder.
    std::filesystem::path host(const std::string& name) const {
        return std::filesystem::path(dir_.path().toStdString()) / name;
    }
    std::filesystem::path guardianFile(const std::string& name) const {
        return host("C") / "guardian" / name;
    }

    // The drive table: C: fixed, holding the guardian's folder, and the given
    // letters with their types.
    void setDrives(const std::map<char, int>& others) {
        std::string table = "C=" + host("C").string() + ":3\n";
        for (const auto& [letter, type] : others) {
            std::filesystem::create_directories(host(std::string(1, letter)));
            table += std::string(1, letter) + '=' + host(std::string(1, letter)).string() + ':' +
                     std::to_string(type) + '\n';
        }
        std::ofstream(drivesFile_, std::ios::trunc) << table;
    }

    QByteArray readGuardianFile(const std::string& name) const {
        QFile file(QString::fromStdString(guardianFile(name).string()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The tooltip the tray record carries.
    QString trayTip() {
        const auto& request = desktop.tray().lastRequest();
        if (!request) {
            return {};
        }
        const auto& tip = request->record.tip;
        return QString::fromStdString(
            sys::fromAnsi(std::string(tip.begin(), std::find(tip.begin(), tip.end(), '\0'))));
    }

    // The programs started, as "path|state".
    QStringList starts() const {
        QStringList out;
        for (const auto& call : desktop.starts()) {
            out << call.text + u'|' + QString::number(static_cast<int>(call.state));
        }
        return out;
    }

    QTemporaryDir dir_;
    std::string drivesFile_;
    ScopedEnv drivesEnv_;
    ScriptedDesktop desktop;
    guardian::Contexto contexto;
};

// The starts a hand-over and the show command ask for.
inline QString handOverStart() {
    return QStringLiteral("C:\\guardian\\qvguard.exe|3");
}
inline QString normalStart() {
    return QStringLiteral("C:\\guardian\\qvguard.exe|1");
}

} // namespace qv::test
