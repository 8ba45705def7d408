// The three install ticks on a temporary stick: what they write, what they
// leave alone, and where a failing step stops them.
#include "components/vista_progress.h"
#include "platform/desktop/button.h"
#include "tests/platform/system/child_process.h"
#include "tests/setup/usb_wizard/wizard_fixture.h"
#include "tests/support/own_mount_namespace.h"
#include "tests/support/scoped_env.h"
#include "tests/support/start_program.h"

#include "platform/desktop/caption_fit.h"
#include "platform/desktop/click_label.h"
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

namespace qv::test {
namespace {

using WizardInstallTest = WizardTest;

// Row -1 leaves the picker with no selection; with no icon clicked, the install still writes
// Spanish and icon 5.
TEST_F(WizardInstallTest, AnInstallWithoutAnIconClickPutsEverythingOnTheStick) {
    usb::frmindex& wizard = onDevicePage(-1);
    // installFrom is also true when the program ended, so whether the install succeeded is judged
    // by the checks below, not by this ASSERT.
    ASSERT_TRUE(installFrom(wizard));

    expectInstalled("spanish\r\n", 5);
    EXPECT_TRUE(desktop.msgBoxes().empty());
    // After the last tick, etapa stays at 3 and the timer is stopped.
    EXPECT_EQ(wizard.etapa, 3);
    EXPECT_FALSE(wizard.Timerpro->isActive());
}

TEST_F(WizardInstallTest, TheFinalPageOffersFinishWhichEndsWithoutAQuestion) {
    // Row 2 gives the English texts checked on the final page.
    usb::frmindex& wizard = onDevicePage(2);
    ASSERT_TRUE(installFrom(wizard));

    EXPECT_EQ(wizard.paso, 3);
    EXPECT_EQ(wizard.lbltxt->text(), QStringLiteral("Quorvex successfully installed"));
    EXPECT_EQ(wizard.lblinfo->text(), QStringLiteral("Do an analysis to your stick today!"));
    EXPECT_EQ(wizard.cancelar->text(), QStringLiteral("Finish"));
    EXPECT_EQ(wizard.lblaccion->text(), QStringLiteral("Install Complete"));
    EXPECT_EQ(wizard.progreso->Value(), 100);
    EXPECT_FALSE(wizard.siguiente->isEnabled());
    EXPECT_FALSE(wizard.atras->isEnabled());
    EXPECT_FALSE(wizard.pro->isVisible());
    EXPECT_FALSE(wizard.seldis->isVisible());
    EXPECT_TRUE(wizard.Image2->isVisible());

    // On the final page, Cancel reads Finish and ends the program with no question, unlike Cancel
    // during the ticks.
    wizard.cancelar_Click();

    EXPECT_TRUE(desktop.programEnded());
    EXPECT_TRUE(desktop.msgBoxes().empty());
}

TEST_F(WizardInstallTest, TheChosenIconIsCopiedByteForByte) {
    usb::frmindex& wizard = onDevicePage(3);
    wizard.ico_Click(3);
    ASSERT_TRUE(installFrom(wizard));

    // Row 3 gives French, and icon 3 replaces the default 5.
    expectInstalled("french\r\n", 3);
    // The two icons differ, so the byte comparison really tells the chosen icon from the default.
    EXPECT_NE(securityIcon(3), securityIcon(5));
}

// autorun.inf, the language file and Portables are written only where no
// entry of their name stands, whatever it is and whatever its attributes.
TEST_F(WizardInstallTest, ExistingAutorunLanguageFileAndPortablesAreLeftAsTheyAre) {
    struct Case {
        const char* name;
        bool folder;
        int attributes;
    };
    // The names vary in letter case, and a folder stands where a file is written or a file where
    // the folder is.
    const Case cases[] = {
        {"AUTORUN.INF", false, sys::ReadOnly | sys::Hidden | sys::System},
        {"autorun.inf", true, sys::Normal},
        {"Quorvex.ini", false, sys::Hidden},
        {"portables", false, sys::Normal},
        {"Portables", true, sys::Hidden | sys::System},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own desktop and stick E:, so files from one case cannot satisfy
        // another.
        ScriptedDesktop own;
        TempDrive device{'E', 2};
        const QString name = QString::fromLatin1(c.name);
        const QByteArray before("mine\r\n");
        if (c.folder) {
            // The folder gets something inside it, so a folder that was emptied or replaced would
            // show.
            device.makeFolder(name + QStringLiteral("\\inside"));
        } else {
            device.write(name, before);
        }
        ASSERT_TRUE(sys::setHostAttributes(device.hostPath(name), c.attributes));
        usb::frmidioma selector(own, QStringLiteral("D:\\Quorvex"));
        selector.listidioma->setCurrentRow(1);
        selector.cancelar_Click();
        usb::frmindex& wizard = *selector.asistente();
        wizard.siguiente_Click();
        wizard.disco->setDrive(QStringLiteral("e"));
        wizard.siguiente_Click();
        ASSERT_TRUE(waitUntil([&] { return wizard.paso == 3 || own.programEnded(); }, 10000));

        EXPECT_TRUE(own.msgBoxes().empty());
        EXPECT_EQ(wizard.paso, 3);
        if (c.folder) {
            EXPECT_TRUE(device.exists(name + QStringLiteral("\\inside")));
        } else {
            EXPECT_EQ(device.read(name), before);
        }
        // A folder reads back with the Directory flag added; for Portables, Hidden|System is
        // expected as Hidden|System|Directory.
        EXPECT_EQ(sys::hostAttributes(device.hostPath(name)), c.attributes | (c.folder ? sys::Directory : 0));
        // The icon and the scanner are still copied when the other three names were skipped.
        EXPECT_EQ(device.read(QStringLiteral("quorvex.ico")), securityIcon(5));
        EXPECT_EQ(device.read(QStringLiteral("Quorvex.exe")), scanner);
    }
}

TEST_F(WizardInstallTest, ASecondRunInAnotherLanguageKeepsTheDevicesLanguage) {
    // An earlier run left Italian on the stick; choosing row 5 now must not change it.
    stick.write(QStringLiteral("quorvex.ini"), "italian\r\n");
    sys::setHostAttributes(stick.hostPath(QStringLiteral("quorvex.ini")), sys::Hidden | sys::System);
    usb::frmindex& wizard = onDevicePage(5);
    ASSERT_TRUE(installFrom(wizard));

    expectInstalled("italian\r\n", 5);
}

TEST_F(WizardInstallTest, AnExistingIconIsReplacedWhateverItsAttributes) {
    // The old icon has a different case and every blocking attribute, yet it is replaced and left
    // only Hidden.
    stick.write(QStringLiteral("QUORVEX.ICO"), "old icon");
    ASSERT_TRUE(sys::setHostAttributes(stick.hostPath(QStringLiteral("QUORVEX.ICO")),
                                       sys::ReadOnly | sys::Hidden | sys::System | sys::Archive));
    // An older scanner on the stick is overwritten with the one beside the wizard.
    stick.write(QStringLiteral("Quorvex.exe"), "an older scanner");
    usb::frmindex& wizard = onDevicePage();
    wizard.ico_Click(1);
    ASSERT_TRUE(installFrom(wizard));

    EXPECT_TRUE(desktop.msgBoxes().empty());
    EXPECT_EQ(stick.read(QStringLiteral("quorvex.ico")), securityIcon(1));
    EXPECT_EQ(attributesOn(QStringLiteral("quorvex.ico")), sys::Hidden);
    EXPECT_EQ(stick.read(QStringLiteral("Quorvex.exe")), scanner);
}

// Where a step fails, message 16 is shown with the critical icon and the
// program ends, keeping what the earlier steps wrote.
void expectInstallError(const ScriptedDesktop& desktop, const usb::frmindex& wizard) {
    // ASSERT in a void helper returns only from the helper; the calling test goes on with its own
    // checks.
    ASSERT_TRUE(desktop.programEnded());
    ASSERT_EQ(desktop.msgBoxes().size(), 1u);
    EXPECT_EQ(desktop.msgBoxes()[0].text, wizard.mensajes[16]);
    EXPECT_EQ(desktop.msgBoxes()[0].style, MsgBoxCritical);
    // The title ends with a space, and the comparison is exact.
    EXPECT_EQ(desktop.msgBoxes()[0].title, QStringLiteral("Quorvex Antivirus Instalacion "));
    EXPECT_FALSE(wizard.Timerpro->isActive());
}

TEST_F(WizardInstallTest, AFolderNamedLikeTheIconStopsTheInstallAfterTheFirstTick) {
    // The folder holds a file, so it cannot be replaced by the icon copy; the first tick's work
    // stays and the scanner is never written.
    stick.makeFolder(QStringLiteral("quorvex.ico\\keep"));
    usb::frmindex& wizard = onDevicePage();
    ASSERT_TRUE(installFrom(wizard));

    expectInstallError(desktop, wizard);
    EXPECT_EQ(wizard.etapa, 2);
    EXPECT_TRUE(stick.exists(QStringLiteral("Portables")));
    EXPECT_EQ(stick.read(QStringLiteral("autorun.inf")), QByteArray("[Autorun]\r\nicon=quorvex.ico\r\n"));
    EXPECT_EQ(stick.read(QStringLiteral("quorvex.ini")), QByteArray("spanish\r\n"));
    EXPECT_TRUE(stick.exists(QStringLiteral("quorvex.ico\\keep")));
    EXPECT_FALSE(stick.exists(QStringLiteral("Quorvex.exe")));
}

// A stick without room for the new scanner keeps its old one whole, and no
// part of the new one: the install stops at its last step with message 16.
TEST_F(WizardInstallTest, AFullStickKeepsItsOldScannerWhole) {
    // Without its own mount namespace the test returns at once and passes without checking
    // anything.
    if (!inOwnMountNamespace()) {
        return;
    }
    // 256 KiB is 262144 bytes: the old scanner is 21 × 1000 = 21000 bytes, and the new one is 19 ×
    // 20000 = 380000, more than the whole file system.
    const SmallFileSystem small(stick.host(), 256 * 1024);
    ASSERT_TRUE(small.mounted());
    const QByteArray older = QByteArray("MZ the older scanner ").repeated(1000);
    stick.write(QStringLiteral("Quorvex.exe"), older);
    install.write(QStringLiteral("Quorvex\\quorvex.exe"), QByteArray("MZ the new scanner ").repeated(20000));
    usb::frmindex& wizard = onDevicePage();
    ASSERT_TRUE(installFrom(wizard));

    expectInstallError(desktop, wizard);
    EXPECT_EQ(wizard.etapa, 3);
    const QByteArray left = stick.read(QStringLiteral("Quorvex.exe"));
    // The size and first 24 bytes are printed instead of using EXPECT_EQ, which would dump 21000
    // bytes on failure.
    EXPECT_TRUE(left == older) << left.size() << " bytes, beginning " << left.left(24).toStdString();
    EXPECT_EQ(stick.read(QStringLiteral("quorvex.ico")), securityIcon(5));
    QStringList names;
    // The listing must hold exactly the five install names, so no partial or temporary copy of the
    // new scanner is left.
    for (const auto& entry : std::filesystem::directory_iterator(stick.host())) {
        names << QString::fromStdString(entry.path().filename().string());
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{"Portables", "Quorvex.exe", "autorun.inf", "quorvex.ico", "quorvex.ini"}));
}

TEST_F(WizardInstallTest, AMissingSecurityIconStopsTheInstall) {
    // Icon 5 is the default, so the second tick has nothing to copy.
    std::filesystem::remove(install.hostPath(QStringLiteral("Quorvex\\seguridad5.dll")));
    usb::frmindex& wizard = onDevicePage();
    ASSERT_TRUE(installFrom(wizard));

    expectInstallError(desktop, wizard);
    EXPECT_TRUE(stick.exists(QStringLiteral("quorvex.ini")));
    EXPECT_FALSE(stick.exists(QStringLiteral("quorvex.ico")));
}

TEST_F(WizardInstallTest, AStickThatIsGoneStopsTheInstallAtItsFirstListing) {
    usb::frmindex& wizard = onDevicePage();
    // The stick is removed after Next has started the ticks, so the failure comes from the first
    // tick's listing, at etapa 1.
    wizard.siguiente_Click();
    std::filesystem::remove_all(stick.host());
    ASSERT_TRUE(waitUntil([&] { return desktop.programEnded(); }));

    expectInstallError(desktop, wizard);
    EXPECT_EQ(wizard.etapa, 1);
}

// A scanner on the stick that is read-only, or running, cannot be replaced:
// the install stops after the folder, autorun.inf, the language file and the
// icon were written.
TEST_F(WizardInstallTest, AScannerThatCannotBeReplacedStopsTheInstallAtTheLastStep) {
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running ? "running" : "read-only");
        ScriptedDesktop own;
        TempDrive device{'E', 2};
        const auto target = device.hostPath(QStringLiteral("Quorvex.exe"));
        QProcess child;
        if (running) {
            // The test child program stands as the stick's scanner and is started from there; its
            // "started" file shows it is running before the wizard opens.
            sys::test::installChild(target);
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("QV_TEST_CHILD_OUT"),
                               QString::fromStdString((device.host() / "started").string()));
            environment.insert(QStringLiteral("QV_TEST_CHILD_WAIT"), QStringLiteral("1"));
            child.setProcessEnvironment(environment);
            ASSERT_TRUE(startAndWait(child, QString::fromStdString(target.string())))
                << child.errorString().toStdString();
            ASSERT_TRUE(waitUntil([&] { return device.exists(QStringLiteral("started")); }, 10000));
        } else {
            device.write(QStringLiteral("Quorvex.exe"), "kept");
            // In the other case the scanner is an ordinary file marked ReadOnly.
            ASSERT_TRUE(sys::setHostAttributes(target, sys::ReadOnly));
        }
        const QByteArray before = device.read(QStringLiteral("Quorvex.exe"));
        usb::frmidioma selector(own, QStringLiteral("D:\\Quorvex"));
        // As in the fixture's open, the picker's cancelar_Click is its OK; no row is set, so the
        // default applies.
        selector.cancelar_Click();
        usb::frmindex& wizard = *selector.asistente();
        wizard.siguiente_Click();
        wizard.disco->setDrive(QStringLiteral("e"));
        wizard.siguiente_Click();
        ASSERT_TRUE(waitUntil([&] { return own.programEnded(); }, 10000));

        expectInstallError(own, wizard);
        EXPECT_EQ(wizard.etapa, 3);
        EXPECT_EQ(device.read(QStringLiteral("Quorvex.exe")), before);
        EXPECT_TRUE(device.exists(QStringLiteral("Portables")));
        EXPECT_TRUE(device.exists(QStringLiteral("autorun.inf")));
        EXPECT_TRUE(device.exists(QStringLiteral("quorvex.ini")));
        EXPECT_EQ(device.read(QStringLiteral("quorvex.ico")), securityIcon(5));
        // The running child is ended at the end of each pass, so the next pass starts with no
        // process.
        if (running) {
            child.kill();
            child.waitForFinished(5000);
        }
    }
}

// While Cancel's question is open the ticks wait; No lets them go on.
TEST_F(WizardInstallTest, TheTicksWaitWhileCancelsQuestionIsOpen) {
    usb::frmindex& wizard = onDevicePage();
    wizard.siguiente_Click();
    // Cancel is clicked between ticks, once the first tick has set etapa to 1.
    ASSERT_TRUE(waitUntil([&] { return wizard.etapa == 1; }));
    int etapaWhileAsked = -1;
    bool ticksWhileAsked = true;
    // The callback runs while the question is open and records the timer and stage at that moment.
    desktop.answerMsgBox(MsgBoxNo, [&] {
        ticksWhileAsked = wizard.Timerpro->isActive();
        etapaWhileAsked = wizard.etapa;
    });
    wizard.cancelar_Click();

    EXPECT_FALSE(ticksWhileAsked);
    EXPECT_EQ(etapaWhileAsked, 1);
    // After No, the ticks go on to the final page and the full install.
    ASSERT_TRUE(waitUntil([&] { return wizard.paso == 3; }, 10000));
    expectInstalled("spanish\r\n", 5);
}

TEST_F(WizardInstallTest, YesToCancelsQuestionEndsTheInstallWhereItStands) {
    usb::frmindex& wizard = onDevicePage();
    wizard.siguiente_Click();
    ASSERT_TRUE(waitUntil([&] { return wizard.etapa == 1; }));
    desktop.answerMsgBox(MsgBoxYes);
    wizard.cancelar_Click();

    EXPECT_TRUE(desktop.programEnded());
    EXPECT_FALSE(wizard.Timerpro->isActive());
    // Yes stops before the last stage, so the scanner is never written.
    EXPECT_LT(wizard.etapa, 3);
    EXPECT_FALSE(stick.exists(QStringLiteral("Quorvex.exe")));
}

} // namespace
} // namespace qv::test

namespace qv::test {
namespace {

// A stick that carries links to the host's files in place of the names the
// install writes: nothing outside the stick is written or deleted.
TEST_F(WizardInstallTest, LinksOnTheStickNeverLeadTheInstallOffIt) {
    QTemporaryDir host;
    // Files named like the install targets are made outside the stick, and the stick gets symlinks
    // to them; Portables links to the whole folder.
    const std::filesystem::path outside = host.path().toStdString();
    for (const char* name : {"autorun.inf", "quorvex.ini", "quorvex.ico", "Quorvex.exe"}) {
        QFile file(QString::fromStdString((outside / name).string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("host file");
        file.close();
        std::filesystem::create_symlink(outside / name, stick.hostPath(QString::fromLatin1(name)));
    }
    std::filesystem::create_directory_symlink(outside, stick.hostPath(QStringLiteral("Portables")));
    usb::frmindex& wizard = onDevicePage();
    ASSERT_TRUE(installFrom(wizard));

    for (const char* name : {"autorun.inf", "quorvex.ini", "quorvex.ico", "Quorvex.exe"}) {
        QFile file(QString::fromStdString((outside / name).string()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(file.readAll(), QByteArray("host file")) << name;
    }
    // Exactly four entries means nothing was created through the Portables link and nothing was
    // deleted.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside), {}), 4);
}

} // namespace
} // namespace qv::test

namespace qv::test {
namespace {

// What the event loop sees each time the install lets it run: the action
// label, the bar, the tick and what stands on the stick. Every step shows in
// its order, between the yields the ticks make.
TEST_F(WizardInstallTest, EachYieldShowsTheStepsDoneSoFarInOrder) {
    usb::frmindex& wizard = onDevicePage(2);
    // A five-digit mark in the order Portables, autorun.inf, quorvex.ini, quorvex.ico,
    // Quorvex.exe; for example, 11100 means the folder, autorun.inf and the language file exist.
    const auto onStick = [&] {
        QString present;
        for (const char* name : {"Portables", "autorun.inf", "quorvex.ini", "quorvex.ico", "Quorvex.exe"}) {
            present += stick.exists(QString::fromLatin1(name)) ? u'1' : u'0';
        }
        return present;
    };
    QStringList seen;
    QTimer watch;
    // A zero timer fires whenever the event loop runs; a state is kept only when it differs from
    // the last, so seen lists each distinct state once.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QString state = QStringLiteral("%1|%2|%3|%4")
                                  .arg(wizard.lblaccion->text())
                                  .arg(wizard.progreso->Value())
                                  .arg(wizard.etapa)
                                  .arg(onStick());
        if (seen.isEmpty() || seen.back() != state) {
            seen << state;
        }
    });
    watch.start(0);
    ASSERT_TRUE(installFrom(wizard));
    // installFrom can return as soon as paso is 3, before the watch has recorded the final state.
    waitUntil([&] { return seen.back().startsWith(QStringLiteral("Install Complete")); });

    // The first tick writes Portables before the bar shows 15, then autorun.inf and the language
    // file by 33; the second writes the icon by 66; the third writes the scanner, reaching 100.
    EXPECT_EQ(seen, (QStringList{
                        "|0|0|00000",
                        "Verifying state ...|0|1|10000",
                        "Creating file security ...|15|1|10000",
                        "Creating file security ...|33|1|11100",
                        "Verifying state ...|33|2|11100",
                        "Copying security icon ...|33|2|11100",
                        "Copying security icon ...|66|2|11110",
                        "Verifying state ...|66|3|11110",
                        "Copying Quorvex ...|66|3|11110",
                        "Install Complete|100|3|11111",
                    }));
}

} // namespace
} // namespace qv::test

namespace qv::test {
namespace {

// A click while the first tick lets the event loop run, just after the bar
// shows 15: what it opens or closes, it does inside that tick.
class CancelInsideATickTest : public WizardTest {
protected:
    // The click runs once, on the first timer pass that sees 15; clicked stops repeats.
    void whenTheBarShows15(usb::frmindex& wizard, std::function<void()> click) {
        QObject::connect(&watch, &QTimer::timeout, [this, &wizard, click = std::move(click)] {
            if (wizard.progreso->Value() == 15 && !clicked) {
                clicked = true;
                click();
            }
        });
        watch.start(0);
    }
    void cancelWhenTheBarShows15(usb::frmindex& wizard) {
        whenTheBarShows15(wizard, [&wizard] { wizard.cancelar_Click(); });
    }

    // The watch lives in the fixture, so its connection lasts the whole test.
    QTimer watch;
    bool clicked = false;
};

TEST_F(CancelInsideATickTest, NoStepRunsWhileTheQuestionIsOpenAndNoLetsTheTickGoOn) {
    usb::frmindex& wizard = onDevicePage();
    bool writtenWhileAsked = true;
    bool ticksWhileAsked = true;
    int etapaWhileAsked = -1;
    desktop.answerMsgBox(MsgBoxNo, [&] {
        // Events are run while the question is open, to give any pending tick the chance to write.
        QCoreApplication::processEvents();
        writtenWhileAsked = stick.exists(QStringLiteral("autorun.inf"));
        ticksWhileAsked = wizard.Timerpro->isActive();
        etapaWhileAsked = wizard.etapa;
    });
    cancelWhenTheBarShows15(wizard);
    ASSERT_TRUE(installFrom(wizard));

    EXPECT_TRUE(clicked);
    // At 15 only Portables exists, so autorun.inf here would mean the tick went on under the open
    // question.
    EXPECT_FALSE(writtenWhileAsked);
    EXPECT_FALSE(ticksWhileAsked);
    EXPECT_EQ(etapaWhileAsked, 1);
    // Only the question was shown; the install raised no error.
    ASSERT_EQ(desktop.msgBoxes().size(), 1u);
    expectInstalled("spanish\r\n", 5);
    EXPECT_EQ(wizard.etapa, 3);
}

TEST_F(CancelInsideATickTest, YesEndsTheProgramBeforeTheTicksNextStep) {
    usb::frmindex& wizard = onDevicePage();
    desktop.answerMsgBox(MsgBoxYes);
    cancelWhenTheBarShows15(wizard);
    // Next is clicked directly, since the test waits for the program's end, not the final page.
    wizard.siguiente_Click();
    // The tick that ended it has returned by then: the program stops where it stood.
    ASSERT_TRUE(waitUntil([&] { return desktop.programEnded(); }, 10000));

    ASSERT_EQ(desktop.msgBoxes().size(), 1u) << "the question alone, no install error";
    EXPECT_EQ(wizard.etapa, 1);
    // Portables was written before the bar showed 15; the Yes stopped everything after it.
    EXPECT_TRUE(stick.exists(QStringLiteral("Portables")));
    for (const char* name : {"autorun.inf", "quorvex.ini", "quorvex.ico", "Quorvex.exe"}) {
        EXPECT_FALSE(stick.exists(QString::fromLatin1(name))) << name;
    }
}

// Closing the window by its title bar during the installation ends the
// program where the ticks stand.
TEST_F(CancelInsideATickTest, ClosingTheWindowDuringATickEndsTheProgramWhereItStands) {
    usb::frmindex& wizard = onDevicePage();
    // close() acts as the title bar's close, during the first tick.
    whenTheBarShows15(wizard, [&wizard] { wizard.close(); });
    wizard.siguiente_Click();
    // The tick that ended it has returned by then: the program stops where it stood.
    ASSERT_TRUE(waitUntil([&] { return desktop.programEnded(); }, 10000));

    // Closing the window asks nothing and shows no error.
    EXPECT_TRUE(desktop.msgBoxes().empty());
    EXPECT_EQ(wizard.etapa, 1);
    EXPECT_FALSE(stick.exists(QStringLiteral("autorun.inf")));
}

} // namespace
} // namespace qv::test
