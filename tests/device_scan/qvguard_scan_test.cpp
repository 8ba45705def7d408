// What qvguard builds on the drive and what on its own folder, the guardian's:
// the scan walks the drive, the exempt sample folders and the quarantine lie
// under the guardian's folder, and the scan passes over every file bearing the
// running program's name.
#include "tests/device_scan/qvguard_fixture.h"

#include "platform/desktop/click_label.h"
#include "platform/desktop/glow_button.h"

#include <QListWidget>
#include <QTimer>

namespace qv::test {
namespace {

// Scans the drive E: that the guardian hands over; the helpers load the window with that hand-over
// and read back what the scan collected as samples.
class DeviceScanTest : public QvguardFixture {
protected:
    frmindex& loadWithTheDrive() {
        handOver("E:\\\r\n");
        frmindex& window = load();
        window.wardsweep->stop();
        return window;
    }
    // Sample paths in the order the panel's listvirus holds them.
    QStringList samples() const {
        QStringList paths;
        for (int i = 0; i < contexto.panel->listvirus->count(); ++i) {
            paths << contexto.panel->listvirus->item(i)->text();
        }
        return paths;
    }
};

TEST_F(DeviceScanTest, TheDrivesPortableFoldersAreNotExemptSinceTheExemptFoldersAreTheGuardians) {
    device.write(QStringLiteral("Portables/juego.exe"), unknownProgram());
    // The extra "1" keeps the two programs from being byte-for-byte the same file.
    device.write(QStringLiteral("PortableApps/Tool/tool.exe"), unknownProgram() + "1");
    frmindex& window = loadWithTheDrive();
    closeEndPage();

    window.escaner_lbl_completo_Click();

    // "envio" is the samples end page; two unknown programs under the drive's own portable folders
    // are both collected.
    EXPECT_EQ(endPages, QStringList{QStringLiteral("envio")});
    EXPECT_EQ(samples(), (QStringList{QStringLiteral("E:\\Portables\\juego.exe"),
                                      QStringLiteral("E:\\PortableApps\\Tool\\tool.exe")}));

    // Were the program's own folder the drive's root, the same folders would be exempt.
    contexto.app_path = device.root();
    // A second end page has to be scripted before the second scan, since the first was used up.
    closeEndPage();
    window.escaner_lbl_completo_Click();
    // With the drive's root as the program folder, the same two folders are exempt, so the scan
    // ends on the "ok" completion page with an empty list.
    EXPECT_EQ(endPages.last(), QStringLiteral("ok"));
    EXPECT_TRUE(samples().isEmpty());
}

// The running program's name and the threat pages expected, in the order they are shown.
struct OwnNameCase {
    const char* exename;
    QStringList threats;
};

// Lets gtest name a failing case by its exename alone.
void PrintTo(const OwnNameCase& c, std::ostream* out) {
    *out << c.exename;
}

class OwnNameTest : public DeviceScanTest, public ::testing::WithParamInterface<OwnNameCase> {};

TEST_P(OwnNameTest, EveryFileBearingTheRunningProgramsNameIsPassedOver) {
    // Set before load, so the whole scan runs under this name.
    contexto.app_exename = QString::fromLatin1(GetParam().exename);
    device.write(QStringLiteral("qvguard.exe"), eicar());
    device.write(QStringLiteral("Sub/qvguard.exe"), eicar());
    device.write(QStringLiteral("update.exe"), eicar());
    device.write(QStringLiteral("quorvex.exe"), eicar());
    frmindex& window = loadWithTheDrive();
    // One ignored threat page is scripted for each expected threat; scriptUsedUp then proves that
    // no other page came.
    for (qsizetype i = 0; i < GetParam().threats.size(); ++i) {
        ignoreNextThreat();
    }
    closeEndPage();

    window.escaner_lbl_completo_Click();

    EXPECT_EQ(shownThreats, GetParam().threats);
    EXPECT_TRUE(desktop.scriptUsedUp());
}

// quorvex.exe is reported in both cases; under "qvguard" both qvguard.exe files, the one in Sub
// too, are passed over, and under "update" only update.exe is.
INSTANTIATE_TEST_SUITE_P(
    Names, OwnNameTest,
    ::testing::Values(OwnNameCase{"qvguard",
                                  {QStringLiteral("E:\\quorvex.exe"), QStringLiteral("E:\\update.exe")}},
                      OwnNameCase{"update",
                                  {QStringLiteral("E:\\quorvex.exe"), QStringLiteral("E:\\qvguard.exe"),
                                   QStringLiteral("E:\\Sub\\qvguard.exe")}}),
    [](const auto& info) { return std::string(info.param.exename); });

TEST_F(DeviceScanTest, TheQuarantineIsTheGuardiansFolderForTheListAndEveryAction) {
    device.write(QStringLiteral("eicar.com"), eicar());
    // A quarantine file in the drive's own Cuarentena folder must be neither listed nor removed.
    device.write(QStringLiteral("Cuarentena/foreign.quorvexvirus"), "left by another scanner");
    // With a slashed date format, the entry name below still carries the day with dashes.
    const ScopedEnv slashes("QUORVEX_DATE_FORMAT", "%d/%m/%Y");
    frmindex& window = loadWithTheDrive();
    // Each modal page that opens, the threat page here, is answered with its quarantine button.
    desktop.onModal([this](QWidget*) { contexto.panel->peligro_cmd_cuarentena->click(); });
    closeEndPage();

    window.escaner_lbl_completo_Click();

    // Drive letter with ";" for ":", then "-", the file name, "-", the date, and ".quorvexvirus".
    const QString entry = QStringLiteral("E;-eicar.com-12-02-2010.quorvexvirus");
    EXPECT_FALSE(device.exists(QStringLiteral("eicar.com")));
    EXPECT_EQ(readOwn(QStringLiteral("Cuarentena/") + entry), eicar());

    // The list is filled from the guardian's folder only, so it holds just the new entry.
    window.lbl_menu_cuarentena_Click();
    EXPECT_EQ(contexto.cuarentena, QStringList{entry});
    ASSERT_EQ(window.cuarentena_listcuarentena->count(), 1);

    window.cuarentena_listcuarentena->item(0)->setSelected(true);
    window.cuarentena_cmd_eliminar->click();
    EXPECT_FALSE(ownExists(QStringLiteral("Cuarentena/") + entry));
    EXPECT_TRUE(contexto.cuarentena.isEmpty());
    EXPECT_TRUE(device.exists(QStringLiteral("Cuarentena/foreign.quorvexvirus")));

    // The expected command names the folder in lower case, under G:\Guardian.
    window.cuarentena_lbl_abrir->clicked();
    ASSERT_FALSE(desktop.starts().empty());
    EXPECT_EQ(desktop.starts().back().text, QStringLiteral("explorer.exe G:\\Guardian\\cuarentena"));
}

} // namespace
} // namespace qv::test
