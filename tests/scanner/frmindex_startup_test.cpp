// The main window's start-up: the language file, the signature age warning, the
// pending self-update, the finishing touches and the program root.
#include "tests/scanner/frmindex_fixture.h"

#include "platform/desktop/click_label.h"
#include "platform/desktop/glow_button.h"
#include "scan/frmpanel.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace qv::test {
namespace {

// The updates page's menu label tells every language from the others.
const QString kSpanishMenu = QStringLiteral("Actualizaciones");
const QString kEnglishMenu = QStringLiteral("Updates");
const QString kFrenchMenu = QStringLiteral("Mises à jour");

// One start-up case: name becomes the test's name, content is written byte for byte as the
// language file, attributesBefore are the file's attributes before loading, and expectedMenu is
// the updates menu caption the chosen language must leave.
struct LanguageCase {
    const char* name;
    QByteArray content;
    int attributesBefore;
    QString expectedMenu;
};

// Found by gtest through argument lookup, so a failing case prints its name rather than the raw
// bytes of its file.
void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << c.name;
}

class LanguageFileTest : public FrmindexFixture, public ::testing::WithParamInterface<LanguageCase> {};

// Whatever attributes the file starts with, loading must leave exactly Hidden plus System on it,
// keep its bytes unchanged and raise no message box.
TEST_P(LanguageFileTest, SelectsTheLanguageAndLeavesTheFileHiddenAndSystem) {
    const LanguageCase& c = GetParam();
    writeLanguageFile(c.content, c.attributesBefore);

    frmindex& window = load();

    EXPECT_EQ(window.lbl_menu_actualizaciones->text(), c.expectedMenu);
    // Exact equality: the ReadOnly case loses ReadOnly and the Normal case gains both flags, so
    // the attributes are set outright, not added to.
    EXPECT_EQ(sys::getAttributes("E:\\quorvex.ini"), sys::Hidden | sys::System);
    EXPECT_EQ(drive.read(QStringLiteral("quorvex.ini")), c.content) << "the scanner never writes the file";
    EXPECT_TRUE(desktop.msgBoxes().empty());
}

// Only the text before the first carriage return is the key: "spanish\rgarbage" still selects
// Spanish, while a capital S, a trailing blank, a lone line feed or an empty file all fall back to
// English.
INSTANTIATE_TEST_SUITE_P(
    Variants, LanguageFileTest,
    ::testing::Values(LanguageCase{"SpanishWithCrLf", "spanish\r\n", sys::Hidden | sys::System, kSpanishMenu},
                      LanguageCase{"SpanishWithCrOnly", "spanish\rgarbage", sys::Hidden | sys::System,
                                   kSpanishMenu},
                      LanguageCase{"CapitalS", "Spanish\r\n", sys::Hidden | sys::System, kEnglishMenu},
                      LanguageCase{"TrailingBlank", "spanish \r\n", sys::Hidden | sys::System, kEnglishMenu},
                      LanguageCase{"LoneLineFeed", "spanish\n", sys::Hidden | sys::System, kEnglishMenu},
                      LanguageCase{"Empty", "", sys::Hidden | sys::System, kEnglishMenu},
                      LanguageCase{"ReadOnly", "spanish\r\n", sys::ReadOnly, kSpanishMenu},
                      LanguageCase{"NoAttributes", "french\r\n", sys::Normal, kFrenchMenu}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

// Without the file the age check does not warn: a clock in 2026 still raises no box, the scan page
// stays shown and no language file is created.
TEST_F(FrmindexFixture, WithoutALanguageFileSpeaksEnglishAndNeverWarns) {
    setToday("2026-12-12 10:00:00");

    frmindex& window = load();

    EXPECT_EQ(window.lbl_menu_actualizaciones->text(), kEnglishMenu);
    EXPECT_EQ(contexto.mensajes[13], QStringLiteral("Select the folder you want to analyze"));
    EXPECT_TRUE(desktop.msgBoxes().empty());
    EXPECT_TRUE(window.escaner->isVisible());
    EXPECT_FALSE(drive.exists(QStringLiteral("quorvex.ini")));
}

// Loading a language creates the scan window and the panel on its way and leaves both hidden; the
// context's panel pointer must be the very widget the window registry hands out.
TEST_F(FrmindexFixture, TheLanguageMakesTheScanWindowAndThePanelHidden) {
    writeLanguageFile("spanish\r\n");

    frmindex& window = load();

    QWidget* scan = window.ventanas().window(QStringLiteral("frmscan"));
    QWidget* panel = window.ventanas().window(QStringLiteral("frmpanel"));
    ASSERT_NE(scan, nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(scan->isVisible());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(static_cast<QWidget*>(contexto.panel), panel);
}

// today is the clock handed to setToday; warns tells whether exactly one warning box is expected.
struct AgeCase {
    const char* name;
    const char* today;
    bool warns;
};

void PrintTo(const AgeCase& c, std::ostream* out) {
    *out << c.name;
}

class SignatureAgeTest : public FrmindexFixture, public ::testing::WithParamInterface<AgeCase> {};

TEST_P(SignatureAgeTest, WarnsOnlyAfterSevenWholeDaysAndThenShowsTheUpdatesPage) {
    const AgeCase& c = GetParam();
    setToday(c.today);
    writeLanguageFile("spanish\r\n");

    frmindex& window = load();

    // A warning shows message 16 in a warning box and switches from the scan page to the updates
    // page.
    if (c.warns) {
        ASSERT_EQ(desktop.msgBoxes().size(), 1u);
        EXPECT_EQ(desktop.msgBoxes()[0].text, contexto.mensajes[16]);
        EXPECT_EQ(desktop.msgBoxes()[0].style, MsgBoxWarning);
        EXPECT_EQ(desktop.msgBoxes()[0].title, QStringLiteral("Quorvex Antivirus"));
        EXPECT_TRUE(window.actualizaciones->isVisible());
        EXPECT_FALSE(window.escaner->isVisible());
    } else {
        EXPECT_TRUE(desktop.msgBoxes().empty());
        EXPECT_TRUE(window.escaner->isVisible());
    }
}

// SevenDays and EightDays sit two minutes apart across midnight and bracket the threshold; a clock
// earlier than the signatures gives a negative count, which never warns.
INSTANTIATE_TEST_SUITE_P(Days, SignatureAgeTest,
                         ::testing::Values(AgeCase{"SevenDays", "2010-02-18 23:59:00", false},
                                           AgeCase{"EightDays", "2010-02-19 00:01:00", true},
                                           AgeCase{"YearsLater", "2026-12-12 10:00:00", true},
                                           AgeCase{"ClockBeforeTheSignatures", "2009-06-01 10:00:00", false}),
                         [](const ::testing::TestParamInfo<AgeCase>& info) {
                             return std::string(info.param.name);
                         });

// An empty file selects English yet still leads to the age check, so the warning comes, in
// English.
TEST_F(FrmindexFixture, AnEmptyLanguageFileStillGetsTheAgeTest) {
    setToday("2010-03-01 10:00:00");
    writeLanguageFile("");

    load();

    ASSERT_EQ(desktop.msgBoxes().size(), 1u);
    EXPECT_TRUE(desktop.msgBoxes()[0].text.startsWith(QStringLiteral("Obsoletes Signatures")));
}

TEST_F(FrmindexFixture, ALanguageFileThatCannotBeReadSelectsEnglishAndTheAgeTestStillRuns) {
    setToday("2010-03-01 10:00:00");
    // A folder under the file's name cannot be read as a file: English is chosen, and the age
    // check still runs.
    drive.makeFolder(QStringLiteral("quorvex.ini"));

    frmindex& window = load();

    EXPECT_EQ(window.lbl_menu_actualizaciones->text(), kEnglishMenu);
    ASSERT_EQ(desktop.msgBoxes().size(), 1u);
    EXPECT_EQ(desktop.msgBoxes()[0].text, contexto.mensajes[16]);
    EXPECT_TRUE(window.actualizaciones->isVisible());
}

// Days are counted between calendar dates, ignoring the time: 23:00 on 11 February to 00:30 on the
// 12th gives 1 although only 90 minutes pass, and going back from 11 February to 31 January gives
// -11.
TEST_F(FrmindexFixture, CalcularDiasCountsWholeCalendarDays) {
    frmindex& window = load();
    window.Calcular_Dias({2010, 2, 11, 23, 0, 0}, {2010, 2, 12, 0, 30, 0});
    EXPECT_EQ(window.dias_firmas, 1);
    window.Calcular_Dias({2010, 2, 11}, {2010, 1, 31});
    EXPECT_EQ(window.dias_firmas, -11);
}

TEST_F(FrmindexFixture, APendingUpdateSwitchesTheUpdateTimerOnWithOrWithoutLanguageFile) {
    // Each pass writes update.ini afresh, loads a new window and expects the update timer running
    // at 3000 ms; resetting ventana destroys the window so the next load builds another.
    for (const bool withLanguage : {false, true}) {
        SCOPED_TRACE(withLanguage ? "with language file" : "without language file");
        drive.write(QStringLiteral("update.ini"), "E:\\\\quorvex.exe\r\n");
        if (withLanguage) {
            writeLanguageFile("spanish\r\n");
        }
        frmindex& window = load();
        EXPECT_TRUE(window.update->isActive());
        EXPECT_EQ(window.update->interval(), 3000);
        ventana.reset();
    }
}

// Without update.ini neither timer runs, though wardsweep already carries its 5000 ms interval.
TEST_F(FrmindexFixture, WithoutAPendingUpdateBothTimersStayOff) {
    frmindex& window = load();
    EXPECT_FALSE(window.update->isActive());
    EXPECT_FALSE(window.wardsweep->isActive());
    EXPECT_EQ(window.wardsweep->interval(), 5000);
}

TEST_F(FrmindexFixture, FinishesTheCaptionsAndSetsTheProgramRoot) {
    writeLanguageFile("spanish\r\n");

    frmindex& window = load();

    // After the Spanish table the donation label reads CR LF then Donar, unlike the bare Donar the
    // constructor gives it.
    EXPECT_EQ(window.lbl_paypal->text(), QStringLiteral("\r\nDonar"));
    // The forum label is given the support button's text.
    EXPECT_EQ(window.lbl_foro->text(), window.acercade_cmd_soporte->text());
    EXPECT_EQ(window.lbl_foro->text(), QStringLiteral("Soporte Técnico"));
    // The program root is the root of the drive the fixture runs from.
    EXPECT_EQ(contexto.carpeta_programa, QStringLiteral("E:\\"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quorvex Antivirus"));
    // Equal cache keys mean every page shows the same picture as the scan page.
    for (PictureBox* page : window.pages()) {
        EXPECT_EQ(page->picture().cacheKey(), window.escaner->picture().cacheKey())
            << page->objectName().toStdString();
    }
    // Each of these clickable labels gets a custom bitmap cursor.
    for (QWidget* link :
         std::initializer_list<QWidget*>{window.lbl_menu_acercade, window.escaner_lbl_completo,
                                         window.cuarentena_lbl_abrir, window.lbl_paypal}) {
        EXPECT_EQ(link->cursor().shape(), Qt::BitmapCursor) << link->objectName().toStdString();
    }
}

TEST_F(FrmindexFixture, OpensCentredOnTheScreen) {
    frmindex& window = load();
    // Centred on the primary screen's available area to within 8 pixels of Manhattan distance.
    const QPoint offset =
        window.geometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 8) << "the frame may add a few pixels";
}

TEST_F(FrmindexFixture, BeforeAnyLanguageTheDonationLabelSaysDonar) {
    // Built directly instead of through load(), so no language table has run yet and the label
    // keeps its constructor caption.
    ventana = std::make_unique<frmindex>(contexto, variante);
    EXPECT_EQ(ventana->lbl_paypal->text(), QStringLiteral("Donar"));
}

} // namespace
} // namespace qv::test
