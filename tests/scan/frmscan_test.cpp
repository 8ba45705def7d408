// The scan window: counting, judging, the threat path, samples, end pages and
// the window's own controls, on real trees of a temporary drive.
#include "tests/scan/frmscan_fixture.h"

#include "platform/system/attributes.h"
#include "scan/vista_progress_scan.h"
#include "tests/support/scoped_env.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <optional>

namespace qv::test {
namespace {

using FrmscanTest = ScanWindowTest;

TEST_F(FrmscanTest, CountsPassFilesTwiceAndEveryOtherEntryOnce) {
    drive.write("plain.exe", unknownBytes(100));
    drive.write("notes.txt", unknownBytes(100));
    drive.write("NTDETECT.COM", unknownBytes(100));
    drive.write("quorvex.exe", unknownBytes(100));
    drive.write("sub/ntdetect.com", unknownBytes(100));
    drive.write("sub/quorvex.vbs", unknownBytes(100));
    drive.write("sub/QUORVEX.EXE", unknownBytes(100));
    // An empty sub-folder still adds its "." and ".." to the total.
    drive.makeFolder("sub/deeper");

    fullScan();

    // E:\: plain.exe in its pass; the listing's five entries (no "." or ".." on
    // a drive root). E:\sub\: ntdetect.com and QUORVEX.EXE (the skips are
    // case-sensitive) in their passes; ".", "..", deeper, ntdetect.com,
    // quorvex.vbs, QUORVEX.EXE. E:\sub\deeper\: "." and "..".
    EXPECT_EQ(window->analizados(), 1 + 5 + 2 + 6 + 2);
    // The caption shows the same total after its prefix, so the label and the counter agree.
    EXPECT_EQ(window->lbl_archivosanalizados->text(), "Files: 16");
    EXPECT_EQ(window->detectados(), 0);
    EXPECT_EQ(desktop.pages, QStringList{"ok"});
}

// Reset fills the counters with dashes and stamps the start time; the end steps stamp the finish,
// clear the current-file caption, relabel Cancel and disable the bar.
TEST_F(FrmscanTest, ResetShowsDashesAndTheStartAndTheEndStepsTheFinish) {
    // Held in an optional so it can be replaced halfway: emplace first destroys the old ScopedEnv,
    // then sets the later time that the end caption must show.
    std::optional<ScopedEnv> now;
    now.emplace("QUORVEX_NOW", "2026-12-12 10:00:00");
    // Fixed time and date formats keep the captions the same on any locale.
    const ScopedEnv timeFormat("QUORVEX_TIME_FORMAT", "%H:%M:%S");
    const ScopedEnv dateFormat("QUORVEX_DATE_FORMAT", "%d/%m/%Y");
    window->reiniciar();
    EXPECT_EQ(window->lbl_archivosanalizados->text(), "Files:  - ");
    EXPECT_EQ(window->lbl_virus->text(), "Threats:  - ");
    EXPECT_EQ(window->lbl_inicio->text(), "Start: 10:00:00 - 12/12/2026");
    EXPECT_EQ(window->lbl_finalizado->text(), "End:  - ");
    EXPECT_TRUE(window->scan_vistaprogress->Enable());

    drive.write("plain.exe", unknownBytes(100));
    now.emplace("QUORVEX_NOW", "2026-12-12 10:05:30");
    window->show();
    window->Escanea("E:\\" + QString(QChar(u'\0')));

    EXPECT_EQ(window->lbl_finalizado->text(), "End: 10:05:30 - 12/12/2026");
    // After the end, the cancel button carries message 10 and the moving bar is off.
    EXPECT_EQ(window->cmd_cancelar->text(), "Close");
    EXPECT_EQ(window->lbl_archivo_actual->text(), "");
    EXPECT_FALSE(window->scan_vistaprogress->Enable());
    EXPECT_EQ(contexto.escaneando, 0);
}

TEST_F(FrmscanTest, SecondScanRestartsCountersFromTheFirstCaptionsAndKeepsTheLog) {
    drive.write("EICAR.COM", kEicar);
    fullScan();
    ASSERT_EQ(window->lbl_virus->text(), "Threats: 1");
    // A caption changed since the first reset is not taken as the base.
    window->lbl_virus->setText(QStringLiteral("Something else"));

    // Each scan starts its counters again from the captions the first reset left. EICAR.COM counts
    // once in its pass and once in the root listing, giving 2 files and one threat rather than
    // sums over both scans. The log is not cleared, so its line appears twice.
    fullScan();

    EXPECT_EQ(window->analizados(), 2);
    EXPECT_EQ(window->lbl_virus->text(), "Threats: 1");
    EXPECT_EQ(window->txt_log_scan->toPlainText().count(u"E:\\EICAR.COM holds Eicar Test File"), 2);
    EXPECT_EQ(desktop.pages, (QStringList{"peligro", "ok", "peligro", "ok"}));
}

TEST_F(FrmscanTest, SignatureThreatKeepsItsListedName) {
    drive.write("EICAR.COM", kEicar);
    QString shownInfo;
    desktop.onPanel = [&](frmpanel& shown) {
        if (visiblePage(shown) == u"peligro") {
            shownInfo = shown.peligro_lbl_info->text();
            // The threat counter caption is already updated by the time the panel is shown.
            EXPECT_EQ(window->lbl_virus->text(), "Threats: 1");
        }
    };
    fullScan();

    // The info text joins message 4, the path, message 5 and the threat name with CRLF pairs.
    EXPECT_EQ(shownInfo, "Infected file: \r\nE:\\EICAR.COM\r\n\r\nThreat: \r\nEicar Test File");
    EXPECT_EQ(contexto.ruta_virus, "E:\\EICAR.COM");
    EXPECT_EQ(contexto.nombre_virus, "EICAR.COM");
    const QString log = window->txt_log_scan->toPlainText();
    // The whole log must be one entry: a stamp starting with a non-space, " - ", the path, " holds
    // ", the name and a blank line.
    EXPECT_TRUE(log.contains(QRegularExpression(R"(^\S.* - E:\\EICAR\.COM holds Eicar Test File\n\n$)")))
        << log.toStdString();
    EXPECT_EQ(window->detectados(), 1);
}

TEST_F(FrmscanTest, NameRuleThreatIsShownLowerCased) {
    // With 50000 unknown bytes no signature matches, so only the name rule can find it. The path
    // and name are reported lower-cased, though the file was written in upper case.
    drive.write("SVCHOST.EXE", unknownBytes(50000));
    fullScan();
    EXPECT_EQ(contexto.ruta_virus, "E:\\svchost.exe");
    EXPECT_EQ(contexto.nombre_virus, "svchost.exe");
    EXPECT_TRUE(window->txt_log_scan->toPlainText().contains("E:\\svchost.exe holds Bck/Agent.GENERIC-ONE"));
    EXPECT_EQ(desktop.pages, (QStringList{"peligro", "ok"}));
}

// The digest window and the recycle-bin rule, seen through the rule's verdict:
// only a file that is digested and judged can be found by it.
struct JudgedCase {
    // Path under the drive root, with '/' between folders.
    const char* file;
    // Byte count of unknown content written to the file.
    int size;
    // Whether the recycle-bin rule must report the file.
    bool threat;
};

class FrmscanJudgedTest : public ScanWindowTest, public ::testing::WithParamInterface<JudgedCase> {};

TEST_P(FrmscanJudgedTest, RecycleBinVerdictOnlyForDigestedFilesDirectlyInTheBin) {
    const JudgedCase& c = GetParam();
    drive.write(c.file, unknownBytes(c.size));
    fullScan();
    EXPECT_EQ(window->detectados(), c.threat ? 1 : 0);
    if (c.threat) {
        EXPECT_EQ(contexto.ruta_virus, "E:\\" + QString(c.file).replace('/', '\\'));
        EXPECT_TRUE(window->txt_log_scan->toPlainText().contains(" holds Tr/Magania.HEURISTIC-ONE"));
    }
    EXPECT_EQ(desktop.pages.contains("peligro"), c.threat);
}

// Sizes 1 and 174079 are judged, while 0 and 174080 are not, so only files from 1 to 174079 bytes
// are digested. Other extensions and a lower-case "recycled" folder also count. A file in a
// sub-folder of the bin, or in a bin that is not directly under the root, does not.
INSTANTIATE_TEST_SUITE_P(Cases, FrmscanJudgedTest,
                         ::testing::Values(JudgedCase{"RECYCLER/gone.exe", 1, true},
                                           JudgedCase{"RECYCLER/gone.exe", 174079, true},
                                           JudgedCase{"RECYCLER/gone.exe", 0, false},
                                           JudgedCase{"RECYCLER/gone.exe", 174080, false},
                                           JudgedCase{"RECYCLER/gone.vbs", 500, true},
                                           JudgedCase{"recycled/gone.bat", 500, true},
                                           JudgedCase{"RECYCLER/sub/gone.exe", 500, false},
                                           JudgedCase{"docs/RECYCLER/gone.exe", 500, false}));

// Both files fall outside the judged window yet are still counted in pass 1: 1 + 2 + 4 = 7.
TEST_F(FrmscanTest, EmptyAndOversizedFilesAreCountedInTheirPassToo) {
    drive.write("RECYCLER/empty.exe", {});
    drive.write("RECYCLER/large.exe", unknownBytes(174080));
    fullScan();
    // E:\: RECYCLER. E:\RECYCLER\: two files in pass 1, then ".", "..", and both.
    EXPECT_EQ(window->analizados(), 1 + 2 + 4);
    EXPECT_EQ(window->detectados(), 0);
}

struct SampleCase {
    const char* file;
    int size;
    bool collected;
};

class FrmscanSampleTest : public ScanWindowTest, public ::testing::WithParamInterface<SampleCase> {};

// Each file is first made hidden and system. A collected sample loses both attributes and leads to
// the envio page; a file that is not collected keeps them and the scan ends on ok.
TEST_P(FrmscanSampleTest, SampleWindowsAndExemptFolders) {
    const SampleCase& c = GetParam();
    drive.write(c.file, unknownBytes(c.size));
    const QString path = "E:\\" + QString(c.file).replace('/', '\\');
    ASSERT_TRUE(sys::setAttributes(path.toStdString(), sys::Hidden | sys::System));

    fullScan();

    EXPECT_EQ(samples(), c.collected ? QStringList{path} : QStringList{});
    EXPECT_EQ(desktop.pages, QStringList{c.collected ? "envio" : "ok"});
    const int attributes = sys::getAttributes(path.toStdString()).value_or(-1);
    EXPECT_EQ(attributes & (sys::Hidden | sys::System), c.collected ? 0 : sys::Hidden | sys::System);
}

// The .exe and .com window opens above 20480 bytes, and .bat above 10240; a .bat of 122880 bytes
// is refused while a .cmd of 122879 is taken. The Portables, PortableApps and Programas Seguros
// folders are exempt, but "portables" in lower case is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrmscanSampleTest,
    ::testing::Values(SampleCase{"sample.exe", 20480, false}, SampleCase{"sample.exe", 20481, true},
                      SampleCase{"sample.com", 20481, true}, SampleCase{"sample.cmd", 122879, true},
                      SampleCase{"sample.bat", 10240, false}, SampleCase{"sample.bat", 10241, true},
                      SampleCase{"sample.bat", 122880, false}, SampleCase{"sample.scr", 10241, true},
                      SampleCase{"sample.vbs", 1, true},
                      SampleCase{"Portables/tools/sample.exe", 30000, false},
                      SampleCase{"PortableApps/x/sample.exe", 30000, false},
                      SampleCase{"Programas Seguros/sample.exe", 30000, false},
                      SampleCase{"portables/sample.exe", 30000, true}));

// Six hidden files of 30000 bytes qualify. Only five are listed, yet the sixth still loses its
// hidden attribute.
TEST_F(FrmscanTest, ASixthCandidateIsMadeOrdinaryButNotListed) {
    for (int i = 1; i <= 6; ++i) {
        const QString name = QStringLiteral("file%1.exe").arg(i);
        drive.write(name, unknownBytes(30000, i));
        ASSERT_TRUE(sys::setAttributes(("E:\\" + name).toStdString(), sys::Hidden));
    }
    fullScan();
    EXPECT_EQ(samples().size(), 5);
    EXPECT_FALSE(samples().contains("E:\\file6.exe"));
    EXPECT_EQ(sys::getAttributes("E:\\file6.exe").value_or(-1) & sys::Hidden, 0);
}

// The envio page appears only when the entry is exactly the program root. A doubled backslash or a
// sub-folder ends on ok, though the sample is still listed.
TEST_F(FrmscanTest, SamplePageOnlyAtTheEndOfAFullScanOfTheProgramRoot) {
    drive.write("docs/sample.exe", unknownBytes(30000));
    // Entries are joined as they stand: a doubled backslash stays in the paths.
    struct {
        QString que;
        const char* page;
        const char* sample;
    } cases[] = {
        {"E:\\" + QString(QChar(u'\0')), "envio", "E:\\docs\\sample.exe"},
        {"E:\\\\" + QString(QChar(u'\0')), "ok", "E:\\\\docs\\sample.exe"},
        {"E:\\docs\\" + QString(QChar(u'\0')), "ok", "E:\\docs\\sample.exe"},
    };
    for (const auto& c : cases) {
        // Cleared per case so each check sees only that scan's page. The sample list itself ends
        // each case holding a single entry.
        desktop.pages.clear();
        scan(c.que);
        EXPECT_EQ(desktop.pages, QStringList{c.page}) << c.que.toStdString();
        EXPECT_EQ(samples(), QStringList{c.sample}) << c.que.toStdString();
    }
}

TEST_F(FrmscanTest, SeveralEntriesAreWalkedInOrderWithSubFoldersAfterTheLast) {
    drive.write("b/one.com", kEicar);
    drive.write("b/sub/three.com", kEicar);
    drive.write("a/two.com", kEicar);
    // Entries are NUL-terminated one after another. b's file comes before a's, and b's sub-folder
    // only after both entries, so sub-folders are queued behind every entry.
    scan("E:\\b\\" + QString(QChar(u'\0')) + "E:\\a\\" + QString(QChar(u'\0')));
    const QString log = window->txt_log_scan->toPlainText();
    const qsizetype one = log.indexOf("E:\\b\\one.com");
    const qsizetype two = log.indexOf("E:\\a\\two.com");
    const qsizetype three = log.indexOf("E:\\b\\sub\\three.com");
    ASSERT_GE(one, 0);
    EXPECT_LT(one, two);
    EXPECT_LT(two, three);
}

TEST_F(FrmscanTest, PauseIsAnInformationBoxWithMessageTwelve) {
    // Outside a scan, pause still shows message 12 in an information box.
    window->cmd_pausar_Click();
    ASSERT_EQ(desktop.msgBoxes().size(), 1u);
    EXPECT_EQ(desktop.msgBoxes()[0].text, "Paused");
    EXPECT_EQ(desktop.msgBoxes()[0].style, MsgBoxInformation);
}

TEST_F(FrmscanTest, PauseDuringAScanHoldsTheWalkInItsBox) {
    drive.write("one.com", kEicar);
    bool paused = false;
    desktop.onYield = [&] {
        if (!paused) {
            paused = true;
            // Pause is clicked from the first yield only. The box shows once, and the walk then
            // carries on to find the threat.
            window->cmd_pausar->click();
        }
    };
    fullScan();
    ASSERT_EQ(desktop.msgBoxes().size(), 1u);
    EXPECT_EQ(desktop.msgBoxes()[0].text, "Paused");
    EXPECT_EQ(window->detectados(), 1);
}

TEST_F(FrmscanTest, TitleTooltipFollowsItsCaptionWhenTheMouseMovesOverIt) {
    window->show();
    window->lbl_archivo->setText(QStringLiteral("Escaneando: "));
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // The tooltip is refreshed on a mouse move over the label, not when its text is set, so the
    // test sends a move to see the new caption.
    QCoreApplication::sendEvent(window->lbl_archivo, &move);
    EXPECT_EQ(window->lbl_archivo->toolTip(), "Escaneando: ");
}

TEST_F(FrmscanTest, ClosingOnlyHidesTheWindow) {
    window->show();
    // close() returns false: the close is refused and the window is hidden instead.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isHidden());
    EXPECT_EQ(window->windowTitle(), "Quorvex Antivirus - Stormglass");
}

TEST_F(FrmscanTest, ControlsAreNamedAndPlacedInTwips) {
    const struct {
        const char* name;
        QRect pixels;
    } controls[] = {
        {"lbl_archivo", {104, 16, 137, 17}},       {"lbl_archivo_actual", {104, 40, 401, 33}},
        {"scan_vistaprogress", {16, 80, 489, 17}}, {"lbl_archivosanalizados", {16, 104, 225, 17}},
        {"lbl_inicio", {280, 104, 225, 17}},       {"lbl_virus", {16, 128, 233, 17}},
        {"lbl_finalizado", {280, 128, 225, 17}},   {"lbl_eventos", {16, 160, 153, 17}},
        {"txt_log_scan", {24, 184, 489, 65}},      {"cmd_pausar", {240, 264, 129, 25}},
        {"cmd_cancelar", {376, 264, 129, 25}},
    };
    // Controls are looked up by object name, so renaming one fails this check as well as changing
    // its rectangle.
    for (const auto& c : controls) {
        const auto* control = window->findChild<QWidget*>(c.name);
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->geometry(), c.pixels) << c.name;
    }
}

} // namespace
} // namespace qv::test
