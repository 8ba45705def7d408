// The wizard's picker, pages, icons, help, refresh and Cancel, on real windows.
#include "platform/desktop/button.h"
#include "platform/desktop/click_label.h"
#include "platform/desktop/units.h"
#include "tests/setup/usb_wizard/wizard_fixture.h"

#include "platform/desktop/caption_fit.h"
#include "platform/desktop/click_label.h"
#include <QFrame>
#include <QLabel>
#include <QTest>

namespace qv::test {
namespace {

using WizardPagesTest = WizardTest;

// Turns a control's pixel top back into twips, so the checks can use the laid-out numbers: 1800
// for a sunk icon and 1200 for a raised one.
int topInTwips(const QWidget* control) {
    return pixelsToTwips(control->y());
}

TEST_F(WizardPagesTest, ThePickerListsSixLanguagesWithNoneSelectedAndTheProgramsTitle) {
    QStringList entries;
    for (int i = 0; i < picker.listidioma->count(); ++i) {
        entries << picker.listidioma->item(i)->text();
    }
    // The six entries appear in order. Portuguese is the one below the five whole rows the list
    // shows.
    EXPECT_EQ(entries, (QStringList{"Spanish", "Deutsch", "English", "French", "Italian", "Portuguese"}));
    EXPECT_TRUE(picker.listidioma->selectedItems().isEmpty());
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Quorvex"));
    EXPECT_EQ(picker.cancelar->text(), QStringLiteral("Ok"));
    // The program title keeps its trailing space, and help boxes use it as their title.
    EXPECT_EQ(desktop.programTitle(), QStringLiteral("Quorvex Antivirus Instalacion "));
}

// The list's own border lies outside its frame; within it, five whole rows of
// the six languages and no part of a sixth.
TEST_F(WizardPagesTest, ThePickersListShowsFiveWholeRows) {
    // The picker is shown first so the viewport has its laid-out size.
    picker.show();
    const ChoiceList& list = *picker.listidioma;
    // The viewport is exactly five rows tall, so no sliver of the sixth row appears.
    EXPECT_EQ(list.viewport()->height(), 5 * list.rowHeight());
    // The viewport's corner falls on the frame's own origin, which puts the list's border wholly
    // outside Picture1.
    EXPECT_EQ(list.viewport()->mapTo(picker.Picture1, QPoint(0, 0)), QPoint(0, 0));
}

TEST_F(WizardPagesTest, OkWithoutASelectionStartsTheWizardInSpanish) {
    // The checks after open(-1) find the list's current item on Spanish, the picker hidden and the
    // wizard shown in Spanish.
    usb::frmindex& wizard = open(-1);

    EXPECT_EQ(picker.listidioma->currentItem()->text(), QStringLiteral("Spanish"));
    EXPECT_FALSE(picker.isVisible());
    EXPECT_TRUE(wizard.isVisible());
    // lenguaje holds the lower-case word. The program test later reads the same kind of word,
    // followed by \r\n, back from the stick's language file.
    EXPECT_EQ(wizard.lenguaje, QStringLiteral("spanish"));
    EXPECT_EQ(wizard.windowTitle(), QString::fromUtf8("Instalación de Quorvex"));
    EXPECT_EQ(wizard.lbltxt->text(),
              QString::fromUtf8("Bienvenido al asistente de instalación de Quorvex\r\n"));
    // paso 0 is the welcome page, and Next moves it to 1, the device page.
    EXPECT_EQ(wizard.paso, 0);
}

TEST_F(WizardPagesTest, AtLoadIconFiveIsChosenThoughNoIconIsRaised) {
    usb::frmindex& wizard = open();

    // icono is 5 at load, although every icon still sits at the sunk top of 1800 twips.
    EXPECT_EQ(wizard.icono, 5);
    for (const ClickLabel* icon : wizard.ico) {
        EXPECT_EQ(topInTwips(icon), 1800) << icon->objectName().toStdString();
        // Each icon is loaded with a 48 by 48 pixel picture.
        EXPECT_EQ(icon->pixmap().size(), QSize(48, 48)) << "each shows its own picture";
    }
    // From left to right: 3, 4, 2, 1, 5, 6, 7.
    QList<int> order;
    // The numbers 1 to 7 are sorted by each icon's x. The layout puts ico3 at 240 twips, ico4 at
    // 1080, ico2 at 2040, ico1 at 3000, and ico5 to ico7 at 3960, 4920 and 5880, which yields the
    // order checked below.
    for (int i = 0; i < 7; ++i) {
        order << i + 1;
    }
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return wizard.ico[a - 1]->x() < wizard.ico[b - 1]->x(); });
    EXPECT_EQ(order, (QList<int>{3, 4, 2, 1, 5, 6, 7}));
}

TEST_F(WizardPagesTest, AClickedIconRisesAndTheOthersSink) {
    usb::frmindex& wizard = onDevicePage();
    // ico[2] is icon 3 and ico[6] is icon 7. The second click must lower the first icon again.
    QTest::mouseClick(wizard.ico[2], Qt::LeftButton);
    QTest::mouseClick(wizard.ico[6], Qt::LeftButton);

    // icono is the 1-based number, so ico[6] gives 7.
    EXPECT_EQ(wizard.icono, 7);
    for (int i = 0; i < 7; ++i) {
        // Only ico[6] stands at 1200 twips, 600 above the others' 1800.
        EXPECT_EQ(topInTwips(wizard.ico[i]), i == 6 ? 1200 : 1800) << i + 1;
    }
}

TEST_F(WizardPagesTest, NextAndBackStepBetweenTheWelcomeAndTheDevicePage) {
    usb::frmindex& wizard = open();
    // The handler is called directly here, and further down the same steps go through real mouse
    // clicks on the buttons.
    wizard.atras_Click();
    EXPECT_EQ(wizard.paso, 0) << "Back on the welcome page stays there";
    // The welcome heading is mensajes[0]. On the device page the heading and info line come from
    // mensajes[2] and mensajes[3], and going back puts mensajes[1] in the info line again.
    EXPECT_EQ(wizard.lbltxt->text(), wizard.mensajes[0]);

    QTest::mouseClick(wizard.siguiente, Qt::LeftButton);
    EXPECT_EQ(wizard.paso, 1);
    EXPECT_TRUE(wizard.seldis->isVisible());
    EXPECT_EQ(wizard.lbltxt->text(), wizard.mensajes[2]);
    EXPECT_EQ(wizard.lblinfo->text(), wizard.mensajes[3]);

    QTest::mouseClick(wizard.atras, Qt::LeftButton);
    EXPECT_EQ(wizard.paso, 0);
    EXPECT_FALSE(wizard.seldis->isVisible());
    // Image2 shows again once seldis is hidden.
    EXPECT_TRUE(wizard.Image2->isVisible());
    EXPECT_EQ(wizard.lblinfo->text(), wizard.mensajes[1]);
}

// The list starts on the current drive, C:, which is fixed: the wizard asks
// for a USB device and stays on its device page.
TEST_F(WizardPagesTest, OnlyARemovableDriveTakesTheInstallation) {
    // A second drive, F:, whose host folder must still be empty after each attempt.
    TempDrive fixed{'F', 3};
    // The empty string leaves the list on its starting drive, while "f" picks F: by its lower-case
    // letter.
    for (const char* drive : {"", "f"}) {
        SCOPED_TRACE(drive);
        // Each pass opens its own wizard and reaches the device page with the first Next.
        usb::frmindex& wizard = open();
        wizard.siguiente_Click();
        if (*drive != 0) {
            wizard.disco->setDrive(QString::fromLatin1(drive));
        }
        // The answer is queued before the second Next, so the information box it raises is closed
        // with OK.
        desktop.answerMsgBox(MsgBoxOk);
        wizard.siguiente_Click();

        ASSERT_FALSE(desktop.msgBoxes().empty());
        EXPECT_EQ(desktop.msgBoxes().back().text,
                  QStringLiteral("Seleccione un dispositivo de almacenamiento USB valido"));
        EXPECT_EQ(desktop.msgBoxes().back().style, MsgBoxInformation);
        // After the refusal the wizard stays on the device page, the timer is stopped and nothing
        // has been copied to F:.
        EXPECT_EQ(wizard.paso, 1);
        EXPECT_TRUE(wizard.seldis->isVisible());
        EXPECT_FALSE(wizard.Timerpro->isActive());
        EXPECT_TRUE(std::filesystem::is_empty(fixed.host()));
    }
}

// The list starts on the drive of the current folder: started from a folder
// on the stick, Next installs there without a touch of the list.
TEST_F(WizardPagesTest, UntouchedTheListInstallsOnTheDriveOfTheCurrentFolder) {
    stick.makeFolder(QStringLiteral("setup"));
    const std::filesystem::path before = std::filesystem::current_path();
    // The working folder points into the stick only while the wizard opens, and it is put back at
    // once so later steps and tests run from the old folder. The drive check below shows that the
    // list took its starting drive during opening.
    std::filesystem::current_path(stick.hostPath(QStringLiteral("setup")));
    usb::frmindex& wizard = open(-1);
    std::filesystem::current_path(before);
    wizard.siguiente_Click();

    // e is the stick's letter, reached without any call to setDrive.
    ASSERT_EQ(wizard.disco->Drive().front(), u'e');
    ASSERT_TRUE(installFrom(wizard));
    EXPECT_TRUE(desktop.msgBoxes().empty());
    // No icon was clicked, so the 5 here is the same value icono holds at load.
    expectInstalled("spanish\r\n", 5);
}

TEST_F(WizardPagesTest, HelpShowsMessageFourUnderTheProgramsTitle) {
    usb::frmindex& wizard = onDevicePage(2);
    QTest::mouseClick(wizard.ayuda, Qt::LeftButton);

    ASSERT_EQ(desktop.msgBoxes().size(), 1u);
    // The box's title is the program title with its trailing space, and its text is the current
    // language's help, mensajes[4].
    EXPECT_EQ(desktop.msgBoxes()[0].title, QStringLiteral("Quorvex Antivirus Instalacion "));
    EXPECT_EQ(desktop.msgBoxes()[0].style, MsgBoxInformation);
    EXPECT_EQ(desktop.msgBoxes()[0].text, wizard.mensajes[4]);
}

TEST_F(WizardPagesTest, RefreshListsADriveAttachedSinceTheWindowOpened) {
    usb::frmindex& wizard = onDevicePage();
    // Returns true when any entry's first character is the given letter. Entries are matched by
    // their lower-case drive letter.
    const auto lists = [&](QChar letter) {
        for (int i = 0; i < wizard.disco->count(); ++i) {
            if (wizard.disco->itemText(i).front() == letter) {
                return true;
            }
        }
        return false;
    };
    // G: is attached after the device page is open, so the list built before it lacks g until a
    // refresh.
    TempDrive later{'G', 2};
    EXPECT_FALSE(lists(u'g'));

    QTest::mouseClick(wizard.actulizar, Qt::LeftButton);

    EXPECT_TRUE(lists(u'g'));
    // Refresh keeps e selected rather than moving to the new drive.
    EXPECT_EQ(wizard.disco->Drive().front(), u'e') << "the chosen drive stays chosen";
}

TEST_F(WizardPagesTest, CancelAsksAndEndsOnlyOnYes) {
    usb::frmindex& wizard = open();
    // The No answer comes first: the program keeps running and the wizard stays on its welcome
    // page.
    desktop.answerMsgBox(MsgBoxNo);
    wizard.cancelar_Click();
    EXPECT_FALSE(desktop.programEnded());
    EXPECT_EQ(wizard.paso, 0);

    desktop.answerMsgBox(MsgBoxYes);
    QTest::mouseClick(wizard.cancelar, Qt::LeftButton);

    // Two questions were asked, one for each Cancel. The second is checked for its text and for
    // the question style with Yes and No buttons.
    ASSERT_EQ(desktop.msgBoxes().size(), 2u);
    EXPECT_EQ(desktop.msgBoxes()[1].text,
              QString::fromUtf8("La instalación no ha terminado ¿ Quiere salir ?"));
    EXPECT_EQ(desktop.msgBoxes()[1].style, MsgBoxQuestion | MsgBoxYesNo);
    EXPECT_TRUE(desktop.programEnded());
}

TEST_F(WizardPagesTest, ClosingTheWizardOrThePickerEndsTheProgram) {
    // Closing the picker without pressing OK ends the program.
    picker.close();
    EXPECT_TRUE(desktop.programEnded());

    // A separate desktop is used so the end recorded above does not count for the second case.
    ScriptedDesktop again;
    usb::frmidioma second(again, QStringLiteral("D:\\Quorvex"));
    // cancelar is the picker's OK button. It opens the wizard, reached through asistente(), and
    // closing that wizard ends the program too.
    second.cancelar_Click();
    second.asistente()->close();
    EXPECT_TRUE(again.programEnded());
}

// Every language method sets the caption, the buttons, the tooltips and the
// message table exactly as its table has it.
TEST_F(WizardPagesTest, EachLanguageShowsItsOwnTexts) {
    // One language row: its list row, its key in lenguaje, and its texts for the caption, the
    // three buttons, the help tooltip, the help message mensajes[4] and the error message
    // mensajes[16].
    struct Case {
        int row;
        const char* key;
        const char* caption;
        const char* atras;
        const char* siguiente;
        const char* cancelar;
        const char* ayuda;
        const char* help;
        const char* error;
    };
    // Texts are compared exactly, including the leading space in the Italian and Portuguese
    // tooltips.
    const Case cases[] = {
        {0, "spanish", "Instalación de Quorvex", "< Atrás", "Siguiente >", "Cancelar", "Ayuda",
         "A todos los dispositivos se les asigna una letra para conocer la letra de su dispositivo siga "
         "estos "
         "pasos\r\n De clic en Inicio > MiPc > Vea que letra se le asigno a su dispositivo",
         "Error al crear o copiar archivos, tal vez no se encuentran los archivos, su dispositivo esta lleno "
         "o "
         "esta protegido contra escritura. la instalación no puede continuar"},
        {1, "deutsch", "Installation von Quorvex", "< Hinter", "Gefolgschaft >", "Um abzusagen", "Hilfen",
         "Zu allen Geräten dass ihnen ein Brief beauftragt wird, den Brief von ihrem Gerät zu wissen, folgt "
         "es "
         "diesen Schritte\r\n Von Klicken an Beginning> Mein Pc> Sehen Sie, dass Brief zu seinem Gerät "
         "festgesetzt wird",
         "Fehler, wenn vielleicht schaffend oder Akten zu kopieren, sind sie nicht die Akten, ihr Gerät, das "
         "dieses volle oder dies gegen Schreiben schützte. die Installation kann nicht fortsetzen"},
        // The English help carries a Spanish middle piece, and its error text
        // joins "device" and "This" with nothing between.
        {2, "english", "Installing Quorvex", "<Back", "Next>", "Cancel", "Help",
         "All devices are assigned a letter para conocer la letra de su dispositivo siga estos pasos\r\n "
         "Click "
         "Start> My Pc> Look at that point you attach to your device",
         "Error creating or copying files, may not find files, your deviceThis is full or write-protected. "
         "Installation can not continue"},
        {3, "french", "Installation de Quorvex", "< Derrière", "Suivre >", "Annuler", "Aides",
         "À tous les appareils ils sont assignés une lettre pour savoir la lettre de leur appareil il suit "
         "ces "
         "pas\r\n De déclic dans commencement >Mon Pc > Voyez cette lettre est assignée à son appareil ",
         "Erreur quand créer ou peut-être ils ne sont pas les dossiers pour copier des dossiers, leur "
         "appareil ce "
         "plein ou cela a protégé contre écrire. L’installation ne peut pas continuer"},
        {4, "italian", "Installazione di Quorvex", "< Dietro a", "Seguendo >", "Annullare", " aiuto",
         "A tutte le apparecchiature loro sono assegnati una lettera per sapere la lettera della loro "
         "apparecchiatura segue questi passi\r\n Di clic in Inizio > Il mio Pc >Veda che la lettera è "
         "assegnata "
         "alla sua apparecchiatura",
         "Errore quando creando o copiare archivi, loro non sono forse gli archivi, la loro apparecchiatura "
         "questo pieno o questo protesse contro scrivendo. l'installazione non può continuare"},
        {5, "portuguese", "Instalação de Quorvex", "< Atrás", "Seguindo >", "Cancelar", " ajudas",
         "a todos os dispositivos eles são nomeados uma carta para saber a carta do dispositivo deles segue "
         "estes "
         "passos\r\n De trinco em Começo > Meu Pc > Vê aquela carta é nomeada a seu dispositivo",
         "Erro ao criar ou talvez para copiar arquivos, eles não são os arquivos, o dispositivo deles este "
         "cheio "
         "ou isto protegeu contra escrever. a instalação não pode continuar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Each language gets its own desktop and picker, so no message box or end state carries
        // over between cases.
        ScriptedDesktop own;
        usb::frmidioma selector(own, QStringLiteral("D:\\Quorvex"));
        // The row is set before OK, just as a user's selection would be.
        selector.listidioma->setCurrentRow(c.row);
        selector.cancelar_Click();
        const usb::frmindex& wizard = *selector.asistente();

        EXPECT_EQ(wizard.lenguaje, QString::fromLatin1(c.key));
        EXPECT_EQ(wizard.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(wizard.atras->text(), QString::fromUtf8(c.atras));
        EXPECT_EQ(wizard.siguiente->text(), QString::fromUtf8(c.siguiente));
        EXPECT_EQ(wizard.cancelar->text(), QString::fromUtf8(c.cancelar));
        EXPECT_EQ(wizard.ayuda->toolTip(), QString::fromUtf8(c.ayuda));
        EXPECT_EQ(wizard.mensajes[4], QString::fromUtf8(c.help));
        EXPECT_EQ(wizard.mensajes[16], QString::fromUtf8(c.error));
        // Every language's welcome text ends in Quorvex followed by \r\n.
        EXPECT_TRUE(wizard.mensajes[0].endsWith(QStringLiteral("Quorvex\r\n")));
        // No slot of the message table may be empty in any language.
        for (std::size_t slot = 0; slot < wizard.mensajes.size(); ++slot) {
            EXPECT_FALSE(wizard.mensajes[slot].isEmpty()) << slot;
        }
    }
}

} // namespace
} // namespace qv::test
