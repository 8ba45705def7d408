#pragma once
// qvguard's main window as the guardian starts it: the program in the
// guardian's folder G:\Guardian on a fixed drive of the PC, a removable device
// E:, the scripted desktop and a day on which the signatures are one day old.
#include "device_scan/variante_qvguard.h"
#include "platform/desktop/glow_button.h"
#include "platform/system/attributes.h"
#include "scan/contexto.h"
#include "scan/frmpanel.h"
#include "scanner/frmindex.h"
#include "tests/scan/panel_answers.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scripted_desktop.h"
#include "tests/support/temp_drive.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace qv::test {

inline constexpr char kSignatureDayPlusOne[] = "2010-02-12 10:00:00";
inline constexpr char kGuardianFolder[] = "G:\\Guardian";

// The antivirus test file, put together at run time.
inline QByteArray eicar() {
    return QByteArray(R"(X5O!P%@AP[4\PZX54(P^)7CC)7})") +
           QByteArray("$EICAR-STANDARD-ANTIVIRUS-TEST-FILE!$H+H*");
}

// Bytes no signature knows, of a size the scan collects as a sample.
inline QByteArray unknownProgram() {
    return QByteArray("MZ") + QByteArray(30000, 'q');
}

class QvguardFixture : public ::testing::Test {
protected:
    QvguardFixture() {
        setToday(kSignatureDayPlusOne);
        pc.makeFolder(QStringLiteral("Guardian"));
        contexto.desktop = &desktop;
        contexto.app_path = QString::fromLatin1(kGuardianFolder);
        contexto.app_exename = QStringLiteral("qvguard");
    }
    ~QvguardFixture() override { ventana.reset(); }

    void setToday(const char* when) {
        today_.reset();
        today_.emplace("QUORVEX_NOW", when);
    }

    // A file of the guardian's folder.
    void writeOwn(const QString& name, const QByteArray& content) const {
        pc.write(QStringLiteral("Guardian/") + name, content);
    }
    bool ownExists(const QString& name) const { return pc.exists(QStringLiteral("Guardian/") + name); }
    QByteArray readOwn(const QString& name) const { return pc.read(QStringLiteral("Guardian/") + name); }
    static std::string ownPath(const char* name) { return std::string(kGuardianFolder) + "\\" + name; }

    // The guardian's hand-over of a drive.
    void handOver(const QByteArray& content) const { writeOwn(QStringLiteral("estado.ini"), content); }

    // Makes the window and runs its start-up; the window is shown afterwards,
    // as the program shows it.
    frmindex& load() {
        ventana = std::make_unique<frmindex>(contexto, variante);
        ventana->Form_Load();
        ventana->show();
        return *ventana;
    }

    // The threat page: remembers what it showed and ignores the threat.
    void ignoreNextThreat() { test::ignoreNextThreat(desktop, contexto, shownThreats); }
    // The end page (completion or samples): remembers which and closes it.
    void closeEndPage() {
        closeNextEndPage(desktop, contexto, [this](const QString& page) { endPages << page; });
    }

    std::optional<ScopedEnv> today_;
    TempDrive pc{'G', 3};
    TempDrive device{'E'};
    ScriptedDesktop desktop;
    Contexto contexto;
    VarianteQvguard variante;
    std::unique_ptr<frmindex> ventana;
    QStringList shownThreats;
    QStringList endPages;
};

} // namespace qv::test
