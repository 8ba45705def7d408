// How a scan ends: the stop tests and a second scan run inside the first one's
// yield.
#include "tests/scan/frmscan_fixture.h"

#include "scan/vista_progress_scan.h"

#include <QPlainTextEdit>
#include <QTimer>

namespace qv::test {
namespace {

using FrmscanControlTest = ScanWindowTest;

enum class Stop { Hide, Minimise, CloseBox, Cancel };

void stopBy(frmscan& window, Stop how) {
    switch (how) {
    case Stop::Hide:
        window.hide();
        break;
    case Stop::Minimise:
        window.showMinimized();
        break;
    case Stop::CloseBox:
        window.close();
        break;
    case Stop::Cancel:
        window.cmd_cancelar_Click();
        break;
    }
}

class FrmscanStopTest : public ScanWindowTest, public ::testing::WithParamInterface<Stop> {};

TEST_P(FrmscanStopTest, WindowGoneDuringPassOneStopsRightAfterIt) {
    drive.write("first.exe", kEicar);
    drive.write("second.com", unknownBytes(100));
    drive.write("sub/third.exe", kEicar);
    desktop.onPanel = [&](frmpanel&) { stopBy(*window, GetParam()); };

    fullScan();

    EXPECT_EQ(window->analizados(), 1);
    EXPECT_EQ(desktop.pages, QStringList{"peligro"});
    EXPECT_EQ(contexto.escaneando, 0);
    // No end steps: the bar keeps moving, the captions stay.
    EXPECT_TRUE(window->scan_vistaprogress->Enable());
    EXPECT_EQ(window->cmd_cancelar->text(), "Cancel");
    EXPECT_EQ(window->lbl_finalizado->text(), "End:  - ");
    EXPECT_EQ(window->lbl_archivo_actual->text(), "E:\\first.exe");
}

INSTANTIATE_TEST_SUITE_P(Ways, FrmscanStopTest,
                         ::testing::Values(Stop::Hide, Stop::Minimise, Stop::CloseBox, Stop::Cancel));

TEST_F(FrmscanControlTest, WindowHiddenInALaterPassFinishesTheFolderPassesAndStopsAtTheListing) {
    drive.write("plain.exe", unknownBytes(100));
    drive.write("third.cmd", kEicar);
    drive.write("sixth.vbs", kEicar);
    drive.write("sub/never.exe", kEicar);
    desktop.onPanel = [&](frmpanel&) { window->hide(); };

    fullScan();

    // plain.exe, third.cmd and sixth.vbs in their passes; the listing stops at
    // its first entry before counting it.
    EXPECT_EQ(window->analizados(), 3);
    EXPECT_EQ(desktop.pages, (QStringList{"peligro", "peligro"}));
    EXPECT_EQ(contexto.ruta_virus, "E:\\sixth.vbs");
    EXPECT_EQ(contexto.escaneando, 0);
    EXPECT_TRUE(window->scan_vistaprogress->Enable());
}

TEST_F(FrmscanControlTest, ScanFlagIsSetWhileFoldersAreWalked) {
    drive.write("one.com", kEicar);
    int flagAtThreat = 0;
    desktop.onPanel = [&](frmpanel& shown) {
        if (visiblePage(shown) == u"peligro") {
            flagAtThreat = contexto.escaneando;
        }
    };
    fullScan();
    EXPECT_EQ(flagAtThreat, -1);
    EXPECT_EQ(contexto.escaneando, 0);
}

TEST_F(FrmscanControlTest, SameNameInFolderAfterFolderIsNoRestart) {
    drive.write("A/setup.exe", unknownBytes(100, 1));
    drive.write("B/setup.exe", unknownBytes(100, 2));
    drive.write("B/zz.com", kEicar);
    drive.write("C/plain.exe", unknownBytes(100, 3));

    fullScan();

    // E:\: A, B, C. A and C: setup.exe or plain.exe in pass 1, then ".", ".."
    // and the file. B: its two files in their passes and in the listing.
    EXPECT_EQ(window->analizados(), 3 + 4 + 6 + 4);
    EXPECT_EQ(window->detectados(), 1);
    EXPECT_EQ(desktop.pages, (QStringList{"peligro", "ok"}));
}

TEST_F(FrmscanControlTest, ScanStartedDuringAYieldRunsToItsEndInsideTheFirst) {
    drive.write("first/one.com", kEicar);
    drive.write("second/two.com", kEicar);
    bool started = false;
    bool barOnAfterSecond = true;
    QTimer::singleShot(0, window.get(), [&] {
        started = true;
        window->reiniciar();
        window->show();
        window->Escanea("E:\\second\\" + QString(QChar(u'\0')));
        barOnAfterSecond = window->scan_vistaprogress->Enable();
    });

    scan("E:\\first\\" + QString(QChar(u'\0')));

    ASSERT_TRUE(started);
    EXPECT_FALSE(barOnAfterSecond);
    EXPECT_EQ(desktop.pages, (QStringList{"peligro", "ok", "peligro", "ok"}));
    const QString log = window->txt_log_scan->toPlainText();
    EXPECT_LT(log.indexOf("E:\\second\\two.com"), log.indexOf("E:\\first\\one.com"));
    // The first scan counts on from the second's totals: each folder gives its
    // file in pass 2 and ".", ".." and the file in the listing.
    EXPECT_EQ(window->analizados(), 8);
    EXPECT_EQ(window->lbl_virus->text(), "Threats: 2");
    EXPECT_EQ(contexto.escaneando, 0);
}

} // namespace
} // namespace qv::test
