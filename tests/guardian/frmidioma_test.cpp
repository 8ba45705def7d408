// The language picker: the language file in the guardian's folder, the
// picker's choice and what reaches the tray window.
#include "guardian/frmidioma.h"

#include "guardian/fmrguardiantr.h"
#include "platform/system/attributes.h"
#include "tests/guardian/guardian_fixture.h"
#include "tests/support/widget_style.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QTimer>

namespace qv::test {
namespace {

using guardian::fmrguardiantr;
using guardian::frmidioma;

// Members are built in declaration order, so the tray exists before the picker, which takes it by
// reference, and the tray is destroyed after the picker; both share the fixture's contexto and its
// scripted desktop.
class PickerTest : public GuardianFixture {
protected:
    PickerTest() : tray(contexto), picker(contexto, tray) {}

    // Truncates quorvex.ini in the guardian's host folder and writes the bytes as given, so a case
    // can leave out the line end or hold two lines. If the open fails, ASSERT_TRUE leaves only
    // this helper with a fatal failure, and the calling test goes on.
    void writeLanguageFile(const QByteArray& bytes) {
        QFile file(QString::fromStdString(guardianFile("quorvex.ini").string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    fmrguardiantr tray;
    frmidioma picker;
};

// The entries keep the picker's own order, not an alphabetical one: Spanish comes before Deutsch.
// The size and the OK button's geometry are fixed pixel values.
TEST_F(PickerTest, ThePickerListsTheSixLanguagesWithNoneSelected) {
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Quorvex"));
    EXPECT_EQ(picker.size(), QSize(111, 114));
    ASSERT_EQ(picker.listidioma->count(), 6);
    QStringList entries;
    for (int i = 0; i < picker.listidioma->count(); ++i) {
        entries << picker.listidioma->item(i)->text();
    }
    EXPECT_EQ(entries, QStringList({"Spanish", "Deutsch", "English", "French", "Italian", "Portuguese"}));
    // No row is current before a choice, so the picker's text is empty.
    EXPECT_TRUE(picker.textoLista().isEmpty());
    EXPECT_EQ(picker.cmdok->geometry(), QRect(8, 80, 97, 25));
}

TEST_F(PickerTest, TheListShowsFiveWholeRows) {
    picker.show();
    // The viewport is exactly five row heights high, so no partial sixth row shows.
    EXPECT_EQ(picker.listidioma->viewport()->height(), 5 * picker.listidioma->rowHeight());
}

// The rows shown and where they stand are the picker's own, not the widget
// style's.
TEST_F(PickerTest, TheListShowsTheSameRowsInEveryStyle) {
    // Each style gets its own tray and picker built while ScopedWidgetStyle is in force, so the
    // style applies from construction. The first style's rows are checked against fixed values,
    // and the last style's against the first.
    std::vector<ShownRows> shown;
    for (const char* style : kWidgetStyles) {
        SCOPED_TRACE(style);
        const ScopedWidgetStyle drawnIn(style);
        fmrguardiantr otherTray(contexto);
        frmidioma otherPicker(contexto, otherTray);
        otherPicker.show();
        shown.push_back(shownRows(*otherPicker.listidioma));
    }
    // Five entries in a viewport 65 pixels high: 13 pixels a row.
    EXPECT_EQ(shown.front().area, QRect(0, 0, 95, 65));
    EXPECT_EQ(shown.front().entries, QStringList({"Spanish", "Deutsch", "English", "French", "Italian"}));
    EXPECT_EQ(shown.back(), shown.front());
}

// With no language file, Form_Load returns true: the picker is needed, existe stays 0, and the
// tray has neither icon nor running timer until OK.
TEST_F(PickerTest, WithoutALanguageFileThePickerWaitsAndOkWithoutAChoiceWritesSpanish) {
    EXPECT_TRUE(picker.Form_Load());
    EXPECT_EQ(picker.existe, 0);
    EXPECT_FALSE(desktop.tray().hasIcon());
    EXPECT_FALSE(tray.revisa->isActive());

    // OK with no row chosen writes the first entry in lower case with a CR LF ending, then hides
    // the picker and brings up the icon with the Spanish tip.
    picker.cmdok->click();
    EXPECT_EQ(readGuardianFile("quorvex.ini"), QByteArray("spanish\r\n"));
    // The Archive bit is masked off, so the check holds whether or not writing the file sets it.
    EXPECT_EQ(sys::getAttributes("C:\\guardian\\quorvex.ini").value_or(-1) & ~sys::Archive, sys::Normal);
    EXPECT_FALSE(picker.isVisible());
    EXPECT_TRUE(desktop.tray().hasIcon());
    EXPECT_EQ(tray.texto_icono, QStringLiteral("Quorvex Guardian Tiempo Real Activado"));
    EXPECT_TRUE(tray.revisa->isActive());
}

TEST_F(PickerTest, OkWritesTheChosenEntryInLowerCase) {
    // Row 1 gives deutsch and row 5 gives portuguese. Each case removes the file first so that its
    // Form_Load sees none and returns true.
    const std::pair<int, const char*> cases[] = {{1, "deutsch\r\n"}, {5, "portuguese\r\n"}};
    for (const auto& [row, expected] : cases) {
        fmrguardiantr otherTray(contexto);
        frmidioma otherPicker(contexto, otherTray);
        std::filesystem::remove(guardianFile("quorvex.ini"));
        ASSERT_TRUE(otherPicker.Form_Load());
        otherPicker.listidioma->setCurrentRow(row);
        otherPicker.cmdok_Click();
        EXPECT_EQ(readGuardianFile("quorvex.ini"), QByteArray(expected));
    }
}

TEST_F(PickerTest, ALanguageFileSelectsItsEntryRegardlessOfCaseAndThePickerStaysHidden) {
    struct Case {
        const char* file;
        const char* tip;
    };
    const Case cases[] = {
        {"deutsch\r\n", "Quorvex Wächter Real Time On"},
        {"Deutsch\r\n", "Quorvex Wächter Real Time On"},
        {"DEUTSCH", "Quorvex Wächter Real Time On"},
        {"french\rspanish\r\n", "Quorvex temps réel Le Gardien"},
        {"spanish\r\n", "Quorvex Guardian Tiempo Real Activado"},
        // No entry: the guardian runs in English.
        {"klingon\r\n", "Quorvex Antivirus - Guardian Activo"},
        {"spanish \r\n", "Quorvex Antivirus - Guardian Activo"},
        {"", "Quorvex Antivirus - Guardian Activo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case gets a fresh scripted desktop, so the icon check sees only this case's tray.
        // "DEUTSCH" with no line end still matches, because case is ignored. "french\rspanish\r\n"
        // gives French, because a lone CR ends the first line. A trailing space or an empty file
        // matches no entry.
        ScriptedDesktop fresh;
        contexto.desktop = &fresh;
        writeLanguageFile(c.file);
        fmrguardiantr otherTray(contexto);
        frmidioma otherPicker(contexto, otherTray);
        // Form_Load returns false when the file exists: the picker stays hidden and existe is 1.
        EXPECT_FALSE(otherPicker.Form_Load());
        EXPECT_EQ(otherPicker.existe, 1);
        EXPECT_FALSE(otherPicker.isVisible());
        EXPECT_EQ(otherTray.texto_icono, QString::fromUtf8(c.tip));
        EXPECT_TRUE(fresh.tray().hasIcon());
        EXPECT_TRUE(otherTray.revisa->isActive());
        // The file is read, never rewritten.
        EXPECT_EQ(readGuardianFile("quorvex.ini"), QByteArray(c.file));
    }
}

TEST_F(PickerTest, ALanguageFileThatCannotBeReadRunsTheGuardianInEnglish) {
    // A directory at the file's path makes the file unreadable. It still counts as present, and
    // the guardian runs in English.
    std::filesystem::create_directory(guardianFile("quorvex.ini"));
    EXPECT_FALSE(picker.Form_Load());
    EXPECT_EQ(picker.existe, 1);
    EXPECT_EQ(tray.texto_icono, QStringLiteral("Quorvex Antivirus - Guardian Activo"));
    EXPECT_TRUE(desktop.tray().hasIcon());
}

TEST_F(PickerTest, AHiddenOrSystemLanguageFileCountsAsThere) {
    writeLanguageFile("italian\r\n");
    // Hidden and System attributes do not hide the file: Form_Load still returns false and applies
    // Italian.
    ASSERT_TRUE(sys::setAttributes("C:\\guardian\\quorvex.ini", sys::Hidden | sys::System));
    EXPECT_FALSE(picker.Form_Load());
    EXPECT_EQ(tray.texto_icono, QStringLiteral("Quorvex Guardian Real Time On"));
}

TEST_F(PickerTest, AChoiceThatCannotBeWrittenStillRunsThisTimeSilently) {
    // The guardian's folder points at a folder that does not exist. Writing the choice fails, the
    // folder is not created, no message box appears, and row 3, French, still applies for this
    // run.
    contexto.carpeta = QStringLiteral("C:\\guardian\\missing");
    ASSERT_TRUE(picker.Form_Load());
    picker.listidioma->setCurrentRow(3);
    picker.cmdok_Click();
    EXPECT_FALSE(std::filesystem::exists(host("C") / "guardian" / "missing"));
    EXPECT_TRUE(desktop.msgBoxes().empty());
    EXPECT_EQ(tray.texto_icono, QStringLiteral("Quorvex temps réel Le Gardien"));
    EXPECT_TRUE(desktop.tray().hasIcon());
}

TEST_F(PickerTest, ClosingThePickerBeforeOkEndsTheProgramWithoutFileOrIcon) {
    // Closing the picker before OK ends the program, and neither the file nor the icon comes
    // about.
    ASSERT_TRUE(picker.Form_Load());
    picker.show();
    picker.close();
    EXPECT_TRUE(desktop.programEnded());
    EXPECT_FALSE(desktop.tray().hasIcon());
    EXPECT_FALSE(std::filesystem::exists(guardianFile("quorvex.ini")));
}

TEST_F(PickerTest, AfterOkThePickerStaysLoadedAndHidden) {
    // Once OK has run, closing the hidden picker no longer ends the program.
    ASSERT_TRUE(picker.Form_Load());
    picker.show();
    picker.cmdok_Click();
    EXPECT_FALSE(picker.isVisible());
    picker.close();
    EXPECT_FALSE(desktop.programEnded());
}

} // namespace
} // namespace qv::test
