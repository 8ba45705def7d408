#pragma once
// The USB wizard as a user meets it: an install folder on a fixed drive D:
// with the security icons and a scanner program file, a removable stick E:,
// the picker and the wizard it opens, on the scripted desktop.
#include "platform/desktop/drive_list_box.h"
#include "platform/system/attributes.h"
#include "setup/usb_wizard/frmidioma.h"
#include "setup/usb_wizard/frmindex.h"
#include "tests/support/scripted_desktop.h"
#include "tests/support/temp_drive.h"
#include "tests/support/wait_until.h"

#include <QFile>
#include <QListWidget>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace qv::test {

// The bytes of a built security icon.
inline QByteArray securityIcon(int number) {
    QFile file(QStringLiteral(QUORVEX_INSTALL_DIR "/seguridad%1.dll").arg(number));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class WizardTest : public ::testing::Test {
protected:
    WizardTest() {
        for (int number = 1; number <= 7; ++number) {
            install.write(QStringLiteral("Quorvex\\seguridad%1.dll").arg(number), securityIcon(number));
        }
        install.write(QStringLiteral("Quorvex\\quorvex.exe"), scanner);
        std::filesystem::permissions(install.hostPath(QStringLiteral("Quorvex\\quorvex.exe")),
                                     std::filesystem::perms(0644));
    }

    // The picker with the entry at `row` selected (-1: none), then its OK.
    usb::frmindex& open(int row = 0) {
        if (row >= 0) {
            picker.listidioma->setCurrentRow(row);
        }
        picker.cancelar_Click();
        return *picker.asistente();
    }

    // The wizard on its device page with the stick chosen.
    usb::frmindex& onDevicePage(int row = 0) {
        usb::frmindex& wizard = open(row);
        wizard.siguiente_Click();
        wizard.disco->setDrive(QStringLiteral("e"));
        return wizard;
    }

    // Next on the device page, then the ticks until the final page or the end.
    bool installFrom(usb::frmindex& wizard) {
        wizard.siguiente_Click();
        return waitUntil([&] { return wizard.paso == 3 || desktop.programEnded(); }, 10000);
    }

    std::optional<int> attributesOn(const QString& name) const {
        return sys::hostAttributes(stick.hostPath(name));
    }

    // What an install leaves when nothing stood in its way.
    void expectInstalled(const QByteArray& languageLine, int icon) const {
        EXPECT_EQ(attributesOn(QStringLiteral("Portables")), sys::Directory);
        EXPECT_EQ(stick.read(QStringLiteral("autorun.inf")), QByteArray("[Autorun]\r\nicon=quorvex.ico\r\n"));
        EXPECT_EQ(attributesOn(QStringLiteral("autorun.inf")), sys::Hidden | sys::System);
        EXPECT_EQ(stick.read(QStringLiteral("quorvex.ini")), languageLine);
        EXPECT_EQ(attributesOn(QStringLiteral("quorvex.ini")), sys::Hidden | sys::System);
        EXPECT_EQ(stick.read(QStringLiteral("quorvex.ico")), securityIcon(icon));
        EXPECT_EQ(attributesOn(QStringLiteral("quorvex.ico")), sys::Hidden);
        EXPECT_EQ(stick.read(QStringLiteral("Quorvex.exe")), scanner);
        EXPECT_EQ(attributesOn(QStringLiteral("Quorvex.exe")), sys::Normal);
        EXPECT_EQ(::access(stick.hostPath(QStringLiteral("Quorvex.exe")).c_str(), X_OK), 0)
            << "a program, whatever the mode of the scanner beside the wizard";
    }

    // The message boxes shown, as texts.
    QStringList boxes() const {
        QStringList texts;
        for (const auto& box : desktop.msgBoxes()) {
            texts << box.text;
        }
        return texts;
    }

    TempDrive install{'D', 3};
    TempDrive stick{'E', 2};
    QByteArray scanner = QByteArray("MZ scanner\r\n\0\x01\x02", 16);
    ScriptedDesktop desktop;
    usb::frmidioma picker{desktop, QStringLiteral("D:\\Quorvex")};
};

} // namespace qv::test
