// The install menu on real windows: the language picker, the menu's texts,
// the two program starts (real child processes) and the forum link.
#include "platform/desktop/glow_button.h"
#include "platform/desktop/units.h"
#include "platform/system/launch.h"
#include "setup/menu/frmidioma.h"
#include "setup/menu/frmmenu.h"
#include "tests/platform/system/child_process.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scripted_desktop.h"
#include "tests/support/temp_drive.h"
#include "tests/support/wait_until.h"

#include "platform/desktop/caption_fit.h"
#include "platform/desktop/click_label.h"
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

class MenuTest : public ::testing::Test {
protected:
    // Members are built in declaration order (drive, desktop, window), so the picker is made here,
    // in the body, once the window it shows already exists.
    MenuTest() { picker = new menu::frmidioma(desktop, window); }
    // Once the picker is destroyed elsewhere, the QPointer reads null, and deleting a null pointer
    // does nothing, so a picker that has already unloaded is not deleted twice.
    ~MenuTest() override { delete picker.data(); }

    // Declared first, so it is destroyed last, after the windows and desktop that point into it;
    // the menu's folder D:\Quorvex lies on this drive.
    TempDrive install{'D', 3};
    ScriptedDesktop desktop;
    // The folder passed here is the one the USB wizard must be started from.
    menu::frmmenu window{desktop, QStringLiteral("D:\\Quorvex")};
    QPointer<menu::frmidioma> picker;
};

TEST_F(MenuTest, ThePickerOffersSixButtonsWithFrenchAtTheBottom) {
    struct Row {
        const char* control;
        const char* caption;
        int top;
    };
    // Each button's top is 480 twips below the one before, from 240 to 2640; the French button
    // keeps the control name GlowButton1.
    const Row rows[] = {
        {"spanish", "Español", 240},  {"english", "English", 720},   {"portuguese", "Português", 1200},
        {"deutsch", "Deutsch", 1680}, {"italian", "Italiano", 2160}, {"GlowButton1", "Français", 2640},
    };
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("Quorvex Antivirus"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control);
        // Buttons are found by object name, so a renamed control fails at the ASSERT below instead
        // of crashing.
        const auto* button = picker->findChild<GlowButton*>(QString::fromLatin1(row.control));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(row.caption));
        // The pixel position is turned back into twips and compared there, so the expected values
        // stay in the units they were laid out in.
        EXPECT_EQ(pixelsToTwips(button->y()), row.top);
        EXPECT_EQ(pixelsToTwips(button->x()), 240);
        EXPECT_EQ(button->buttonStyle(), 2);
        EXPECT_EQ(button->backColor(), QColor(0xEC, 0xEB, 0xE7));
    }
}

// The picker is a tool window of its own size; the menu's controls stand
// where they were laid out, drawn as designed.
TEST_F(MenuTest, TheMenusControlsStandWhereTheyWereLaidOut) {
    // Sizes are given in twips and converted, so the check follows whatever the current
    // pixels-per-twip is.
    EXPECT_EQ(picker->size(), QSize(twipsToPixels(3150), twipsToPixels(3255)));
    EXPECT_TRUE(picker->windowFlags().testFlag(Qt::Tool)) << "no task bar button";
    EXPECT_EQ(window.size(), QSize(twipsToPixels(7500), twipsToPixels(3705)));
    // Rectangles are in twips: left, top, width, height.
    const std::pair<QWidget*, QRect> places[] = {
        {window.lbl_p1, QRect(0, 1200, 7575, 375)},
        {window.lblinfousb, QRect(360, 1560, 6735, 495)},
        {window.lblinfoguardian, QRect(360, 2280, 6735, 495)},
        {window.lbl_dudas, QRect(3600, 3360, 3735, 375)},
    };
    for (const auto& [control, twips] : places) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_EQ(control->parentWidget(), &window);
        // Each of the four values is converted on its own, so the width is rounded by itself
        // instead of being taken from a rounded right edge minus a rounded left edge.
        EXPECT_EQ(control->geometry(), QRect(twipsToPixels(twips.left()), twipsToPixels(twips.top()),
                                             twipsToPixels(twips.width()), twipsToPixels(twips.height())));
    }
    // The two info texts are buttons, and both share one style, scheme and background.
    for (const GlowButton* button : {window.lblinfousb, window.lblinfoguardian}) {
        EXPECT_EQ(button->buttonStyle(), 3);
        EXPECT_EQ(button->colorScheme(), 2);
        EXPECT_EQ(button->backColor(), QColor(0xE3, 0xE3, 0xE3));
    }
    EXPECT_TRUE(window.lbl_p1->alignment().testFlag(Qt::AlignHCenter));
    EXPECT_EQ(window.lbl_p1->palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_TRUE(window.lbl_p1->font().bold());
    EXPECT_TRUE(window.lbl_dudas->alignment().testFlag(Qt::AlignRight));
    EXPECT_EQ(window.lbl_dudas->palette().color(QPalette::WindowText), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_TRUE(window.lbl_dudas->font().underline());
    // The casts give the initializer list a single element type.
    for (const QLabel* label :
         {static_cast<QLabel*>(window.lbl_p1), static_cast<QLabel*>(window.lbl_dudas)}) {
        EXPECT_FALSE(label->autoFillBackground()) << "transparent";
    }
}

// Each button runs the menu's method of its language, shows the menu and
// unloads the picker.
TEST(MenuLanguagesTest, EachPickerButtonShowsTheMenuInItsLanguage) {
    struct Case {
        const char* button;
        const char* caption;
        const char* question;
        const char* usb;
        const char* guardian;
        const char* forum;
    };
    const Case cases[] = {
        {"spanish", "Seleccione la opcion de instalacion", "¿ Que desea hacer ?",
         "Instalar Quorvex en mi dispositivo USB y tener proteccion en cualquier PC.",
         "Instalar Quorvex en mi PC, para poder analizar dispositivos que se conecten.",
         "¿ Tiene dudas ?, Visite el foro ayudarlo."},
        {"english", "Select the installation option", "What do want?",
         "Quorvex Install on my USB and have protection in any PC.",
         "Quorvex Install on my PC, so we can track that connect devices.",
         "Do you have any problem? Visit the forum to help."},
        {"portuguese", "Escolha a opção de instalação", "O que queremos?",
         "Quorvex instalar no meu USB e tem proteção em qualquer PC.",
         "Quorvex instalar no meu PC, para que possamos monitorar dispositivos que se conectam.",
         "Você tem alguma dúvida? Visite o fórum para ajudar."},
        {"deutsch", "Wählen Sie die Option", "Was möchten Sie?",
         "Quorvex Installation auf meinem USB-Schnittstelle und der Schutz in jedem PC.",
         "Quorvex Installation auf meinem PC, damit wir können, dass die Geräte",
         "Haben Sie irgendwelche Zweifel? Besuchen Sie das Forum zu helfen."},
        {"italian", "Selezionare la opzione di installazione", "Che cosa desidera?",
         "Quorvex Installare sul mio USB e protezione in un qualsiasi PC.",
         "Quorvex Installare sul mio PC, in modo siamo in grado di collegare i dispositivi che traccia.",
         "Avete dubbi? Visita il forum per aiutare"},
        {"GlowButton1", "Sélectionner l'option d'installation", "Qu'est-ce que voulez?",
         "Quorvex installation sur ma clé USB et d'une protection dans tous les PC.",
         "Quorvex installation sur mon PC, afin que nous puissions suivre les dispositifs qui se connectent.",
         "Avez-vous des doutes? Visitez le forum pour vous aider."},
    };
    // Each language gets a fresh desktop, window and picker, so texts or a program end from an
    // earlier case cannot carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ScriptedDesktop desktop;
        menu::frmmenu window(desktop, QStringLiteral("C:\\"));
        QPointer<menu::frmidioma> picker = new menu::frmidioma(desktop, window);
        picker->show();

        QTest::mouseClick(picker->findChild<GlowButton*>(QString::fromLatin1(c.button)), Qt::LeftButton);
        // The picker unloads by deferred deletion, so the pending deletes are run here before the
        // QPointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_TRUE(picker.isNull()) << "the picker is unloaded";
        EXPECT_TRUE(window.isVisible());
        // Choosing a language must not end the program, unlike closing the picker with no choice
        // made.
        EXPECT_FALSE(desktop.programEnded());
        EXPECT_EQ(window.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(window.lbl_p1->text(), QString::fromUtf8(c.question));
        EXPECT_EQ(window.lblinfousb->text(), QString::fromUtf8(c.usb));
        EXPECT_EQ(window.lblinfoguardian->text(), QString::fromUtf8(c.guardian));
        EXPECT_EQ(window.lbl_dudas->text(), QString::fromUtf8(c.forum));
        // If the picker did not unload, it is deleted here, before the window it refers to goes
        // out of scope.
        delete picker.data();
    }
}

TEST_F(MenuTest, ClosingThePickerBeforeAChoiceEndsTheProgram) {
    picker->show();
    picker->close();
    EXPECT_TRUE(desktop.programEnded());
}

TEST_F(MenuTest, ClosingTheMenuEndsTheProgram) {
    // The texts are loaded before the window is shown, as a picker button would do.
    window.spanish();
    window.show();
    window.close();
    EXPECT_TRUE(desktop.programEnded());
}

// The wizard is started from the menu's own folder, without arguments, in a
// normal window with the focus; each click starts one more.
TEST_F(MenuTest, TheUsbButtonStartsTheWizardBesideTheMenuOnEveryClick) {
    // A real child program is placed where the menu expects the wizard: D:\Quorvex\quorvexusb.exe
    // on the host side of the drive.
    const auto wizard = install.hostPath(QStringLiteral("Quorvex\\quorvexusb.exe"));
    sys::test::installChild(wizard);
    const auto report = install.hostPath(QStringLiteral("report"));
    // The child writes its report to this path while the variable is set.
    ScopedEnv out("QV_TEST_CHILD_OUT", report.string());
    desktop.setStartsProgramsForReal(true);
    window.english();
    window.show();

    std::vector<std::string> pids;
    for (int click = 0; click < 2; ++click) {
        // The old report is removed before each click, so waitForLines sees only the report of the
        // child that click started.
        std::filesystem::remove(report);
        QTest::mouseClick(window.lblinfousb, Qt::LeftButton);
        const auto lines = sys::test::waitForLines(report);
        ASSERT_TRUE(lines);
        ASSERT_EQ(lines->size(), 5u);
        // Report lines checked: 0 is the window state, 1 is the working folder, 3 is the program's
        // name, 4 is its process id.
        EXPECT_EQ((*lines)[0], std::to_string(static_cast<int>(sys::WindowState::NormalFocus)));
        EXPECT_EQ((*lines)[1], "D:\\Quorvex");
        EXPECT_EQ((*lines)[3], "quorvexusb.exe");
        pids.push_back((*lines)[4]);
    }
    EXPECT_NE(pids[0], pids[1]) << "two clicks, two wizards";
    // Even with real starts, the desktop still records each request, one per click.
    ASSERT_EQ(desktop.starts().size(), 2u);
    EXPECT_EQ(desktop.starts()[0].text, QStringLiteral("D:\\Quorvex\\quorvexusb.exe"));
    EXPECT_EQ(desktop.starts()[0].kind, ScriptedDesktop::StartCall::Kind::Program);
    // Starting the wizard leaves the menu's English text in place.
    EXPECT_EQ(window.lblinfousb->text(),
              QStringLiteral("Quorvex Install on my USB and have protection in any PC."));
}

// Nothing is written at quorvexguardian.exe, so the real start fails; the menu shows no box and
// stays open.
TEST_F(MenuTest, AMissingGuardianInstallerIsIgnored) {
    desktop.setStartsProgramsForReal(true);
    window.deutsch();
    window.show();

    QTest::mouseClick(window.lblinfoguardian, Qt::LeftButton);

    ASSERT_EQ(desktop.starts().size(), 1u);
    EXPECT_EQ(desktop.starts()[0].text, QStringLiteral("D:\\Quorvex\\quorvexguardian.exe"));
    EXPECT_EQ(desktop.starts()[0].state, sys::WindowState::NormalFocus);
    EXPECT_TRUE(desktop.msgBoxes().empty());
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(desktop.programEnded());
}

TEST_F(MenuTest, TheForumLinkHandsTheForumPageToTheFileExplorer) {
    window.italian();
    window.show();

    QTest::mouseClick(window.lbl_dudas, Qt::LeftButton);

    ASSERT_EQ(desktop.starts().size(), 1u);
    EXPECT_EQ(desktop.starts()[0].kind, ScriptedDesktop::StartCall::Kind::Shell);
    // The shell text holds two spaces between explorer.exe and the address, and it must match
    // exactly.
    EXPECT_EQ(desktop.starts()[0].text, QStringLiteral("explorer.exe  http://www.stormglass.example/foro/"));
    EXPECT_EQ(desktop.starts()[0].state, sys::WindowState::NormalFocus);
    EXPECT_EQ(menu::frmmenu::direccionDelForo(), QStringLiteral("http://www.stormglass.example/foro/"));
}

} // namespace
} // namespace qv::test
