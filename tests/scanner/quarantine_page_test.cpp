// The quarantine page on a program in the root of a temporary device E:, with
// the dialogs answered by the scripted desktop.
#include "scanner/quarantine_page.h"

#include "platform/desktop/click_label.h"
#include "platform/desktop/glow_button.h"
#include "platform/system/launch.h"
#include "scan/contexto.h"
#include "scan/funciones.h"
#include "scanner/frmindex.h"
#include "scanner/samples_page.h"
#include "tests/scanner/frmindex_fixture.h"
#include "tests/support/scripted_desktop.h"
#include "tests/support/temp_drive.h"

#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QWidget>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace qv {
namespace {

using test::ScopedEnv;

// The name the page gives E:\virus.exe on the fixed date below. The drive becomes "E;", each path
// part follows a dash, and the date 11-02-2010 and the .quorvexvirus extension close it.
const QString kEntry = QStringLiteral("E;-virus.exe-11-02-2010.quorvexvirus");

// A folder whose files can be read but not deleted, as a program in use on
// Windows: the folder made immutable (or unwritable where that is enough).
class UndeletableFolder {
public:
    // Writes a probe file, then locks the folder and tries to unlink the probe. works_ ends up
    // true only if that unlink fails, so callers can skip where neither lock holds.
    explicit UndeletableFolder(const std::filesystem::path& folder) : folder_(folder) {
        const std::filesystem::path probe = folder_ / "probe";
        // The probe must exist before the lock, since afterwards no new file could be made in the
        // folder.
        std::FILE* file = std::fopen(probe.c_str(), "w");
        if (file != nullptr) {
            std::fclose(file);
        }
        fd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        // The flags are read first so that adding the immutable bit keeps the folder's other
        // flags. Setting it usually needs privilege, and a failure leaves immutable_ false.
        if (fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            immutable_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
        }
        // Without the immutable bit, taking away write permission stops deleting entries only for
        // a process that cannot bypass modes. The probe reveals which case holds.
        if (!immutable_) {
            ::chmod(folder_.c_str(), 0555);
        }
        // unlink returns 0 when it succeeds, so works_ is true only when the probe could not be
        // deleted.
        works_ = ::unlink(probe.c_str()) != 0;
    }
    // Undoes whichever lock was used so the probe and the temporary drive can be removed
    // afterwards.
    ~UndeletableFolder() {
        int flags = 0;
        // The bit is cleared only if it was set here. fd_ stays open until then because both ioctl
        // calls need it.
        if (immutable_ && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd_, FS_IOC_SETFLAGS, &flags);
        }
        ::chmod(folder_.c_str(), 0755);
        // fd_ is still -1 when opening the folder failed.
        if (fd_ >= 0) {
            ::close(fd_);
        }
        std::filesystem::remove(folder_ / "probe");
    }
    bool works() const { return works_; }

private:
    std::filesystem::path folder_;
    int fd_ = -1;
    bool immutable_ = false;
    bool works_ = false;
};

// A program named quorvex at the root of E:, with a plain label and list standing in for the main
// window's samples path label and quarantine list.
class QuarantinePageTest : public ::testing::Test {
protected:
    QuarantinePageTest() {
        contexto_.desktop = &desktop_;
        contexto_.app_path = drive_.root();
        contexto_.carpeta_programa = drive_.root();
        contexto_.app_exename = QStringLiteral("quorvex");
        // Each quarantine load refills the list from contexto_.cuarentena. A line added by hand
        // therefore shows whether a reload happened.
        contexto_.cuarentena_cargada = [this] {
            list_.clear();
            list_.addItems(contexto_.cuarentena);
        };
        // The running program's own file exists so that adding it can be refused.
        drive_.write("quorvex.exe", "the running scanner");
        label_.setText(QStringLiteral("Seleccione un archivo"));
    }

    // Returns the list's texts in row order, for comparison with whole lists.
    QStringList shown() const {
        QStringList entries;
        for (int row = 0; row < list_.count(); ++row) {
            entries << list_.item(row)->text();
        }
        return entries;
    }

    void select(const QString& entry) {
        // Exactly one item must match. A failed ASSERT in a void helper returns only from the
        // helper, not from the test.
        const auto items = list_.findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        items.first()->setSelected(true);
    }

    test::TempDrive drive_{'E'};
    // A fixed clock and date format make the date part of entry names predictable. 2010-02-11 in
    // %d/%m/%Y is 11/02/2010, which entries carry as 11-02-2010.
    ScopedEnv now_{"QUORVEX_NOW", "2010-02-11 10:00:00"};
    ScopedEnv dateForm_{"QUORVEX_DATE_FORMAT", "%d/%m/%Y"};
    ScriptedDesktop desktop_;
    Contexto contexto_;
    QWidget window_;
    QLabel label_{&window_};
    QListWidget list_{&window_};
    int switches_ = 0;
    // The samples page is declared before the quarantine page, which takes it by reference at
    // construction. Its callback counts switches to the samples page.
    SamplesPage muestras_{contexto_, &label_, &window_, [this] { ++switches_; }};
    QuarantinePage page_{contexto_, &list_, muestras_, &window_};
};

TEST_F(QuarantinePageTest, OpenShowsTheQuarantineFolderInTheFileExplorer) {
    page_.cuarentena_lbl_abrir_Click();
    ASSERT_EQ(desktop_.starts().size(), 1u);
    EXPECT_EQ(desktop_.starts()[0].kind, ScriptedDesktop::StartCall::Kind::Shell);
    EXPECT_EQ(desktop_.starts()[0].text, "explorer.exe E:\\\\cuarentena");
    EXPECT_EQ(desktop_.starts()[0].state, sys::WindowState::MaximizedFocus);
}

// Two entries are loaded and one is deleted. The list is reloaded to hold only the other entry,
// and no message box appears.
TEST_F(QuarantinePageTest, DeleteRemovesTheSelectedEntryAndRefreshesTheList) {
    drive_.write("Cuarentena\\a.quorvexvirus", "a");
    drive_.write("Cuarentena\\b.quorvexvirus", "b");
    Cargar_Cuarentena(contexto_);
    select("a.quorvexvirus");
    page_.cuarentena_cmd_eliminar_Click();
    EXPECT_FALSE(drive_.exists("Cuarentena\\a.quorvexvirus"));
    EXPECT_EQ(shown(), QStringList{"b.quorvexvirus"});
    EXPECT_TRUE(desktop_.msgBoxes().empty());
}

// Two ways a delete cannot happen. After each, the hand-added marker line must remain, showing
// that the list was not reloaded.
TEST_F(QuarantinePageTest, DeleteThatFailsChangesNothing) {
    drive_.write("Cuarentena\\a.quorvexvirus", "a");
    Cargar_Cuarentena(contexto_);
    struct Case {
        const char* what;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"nothing selected", [] {}},
        {"entry already gone",
         [this] {
             select("a.quorvexvirus");
             // The file goes away behind the page's back, so the selection names an entry that no
             // longer exists.
             std::filesystem::remove(drive_.hostPath("Cuarentena\\a.quorvexvirus"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        // A refresh would drop this line, which no listing holds.
        list_.addItem("not in the folder");
        page_.cuarentena_cmd_eliminar_Click();
        EXPECT_TRUE(shown().contains("not in the folder"));
        // A failed delete must never take the quarantine folder with it.
        EXPECT_TRUE(drive_.exists("Cuarentena"));
        EXPECT_TRUE(desktop_.msgBoxes().empty());
    }
}

// Sending passes the entry's full path to the samples page. The label gets it, and the switch
// callback fires once.
TEST_F(QuarantinePageTest, SendHandsTheSelectedEntryToTheSamplesPage) {
    drive_.write("Cuarentena\\" + kEntry, "virus");
    Cargar_Cuarentena(contexto_);
    select(kEntry);
    page_.cuarentena_cmd_enviar_Click();
    EXPECT_EQ(label_.text(), "E:\\\\Cuarentena\\" + kEntry);
    EXPECT_EQ(switches_, 1);
    // No digest is taken of an entry.
    EXPECT_TRUE(desktop_.msgBoxes().empty());
}

// The dialog opens at the program folder. The chosen file is moved, not copied, into a newly made
// Cuarentena folder under the derived entry name.
TEST_F(QuarantinePageTest, AddMovesTheChosenFileIntoANewQuarantineFolder) {
    drive_.write("virus.exe", "virus");
    desktop_.answerOpenFile("E:\\virus.exe");
    page_.cuarentena_cmd_agregar_Click();
    ASSERT_EQ(desktop_.openFileDialogs().size(), 1u);
    EXPECT_EQ(desktop_.openFileDialogs()[0].title, "Mover a cuarentena");
    EXPECT_EQ(desktop_.openFileDialogs()[0].initialFolder, "E:\\");
    EXPECT_EQ(drive_.read("Cuarentena\\" + kEntry), "virus");
    EXPECT_FALSE(drive_.exists("virus.exe"));
    EXPECT_EQ(shown(), QStringList{kEntry});
    EXPECT_TRUE(desktop_.msgBoxes().empty());
}

// A cancelled dialog (empty answer) and the running program both leave the marker in place and the
// program intact, and no Cuarentena folder is made.
TEST_F(QuarantinePageTest, AddOfNoFileOrOfTheRunningProgramDoesNothing) {
    for (const QString& answer : {QString(), QStringLiteral("E:\\quorvex.exe")}) {
        list_.addItem("not in the folder");
        desktop_.answerOpenFile(answer);
        page_.cuarentena_cmd_agregar_Click();
        EXPECT_TRUE(shown().contains("not in the folder"));
    }
    EXPECT_EQ(drive_.read("quorvex.exe"), "the running scanner");
    EXPECT_FALSE(drive_.exists("Cuarentena"));
}

// When the source cannot be deleted, the copy is still kept and listed, the original stays, and no
// box appears. The test is skipped where the folder cannot be locked.
TEST_F(QuarantinePageTest, AddOfAFileInUseKeepsTheFileAndListsTheCopy) {
    drive_.write("busy\\virus.exe", "virus");
    const UndeletableFolder inUse(drive_.hostPath("busy"));
    if (!inUse.works()) {
        GTEST_SKIP() << "this system cannot keep a file from being deleted";
    }
    desktop_.answerOpenFile("E:\\busy\\virus.exe");
    page_.cuarentena_cmd_agregar_Click();
    // The subfolder adds its own dash-led part: E:\busy\virus.exe gives
    // E;-busy-virus.exe-11-02-2010.
    const QString entry = QStringLiteral("E;-busy-virus.exe-11-02-2010.quorvexvirus");
    EXPECT_EQ(drive_.read("Cuarentena\\" + entry), "virus");
    EXPECT_TRUE(drive_.exists("busy\\virus.exe"));
    EXPECT_EQ(shown(), QStringList{entry});
    EXPECT_TRUE(desktop_.msgBoxes().empty());
}

// A source that does not exist fails the move, yet the list is still reloaded from the folder.
// That reload drops the marker and shows the existing entry.
TEST_F(QuarantinePageTest, AddThatFailsStillRefreshesTheList) {
    drive_.write("Cuarentena\\a.quorvexvirus", "a");
    list_.addItem("not in the folder");
    desktop_.answerOpenFile("E:\\nowhere.exe");
    page_.cuarentena_cmd_agregar_Click();
    EXPECT_EQ(shown(), QStringList{"a.quorvexvirus"});
    EXPECT_TRUE(desktop_.msgBoxes().empty());
}

} // namespace
} // namespace qv

namespace qv::test {
namespace {

// The same page in the real main window.
class QuarantinePageInWindowTest : public FrmindexFixture {
protected:
    // The same fixed date as above, so entry names match kEntry's pattern.
    QuarantinePageInWindowTest() { setToday("2010-02-11 10:00:00"); }

    ScopedEnv dateForm_{"QUORVEX_DATE_FORMAT", "%d/%m/%Y"};
};

// Runs add, send, return, delete and open through the real controls of the main window.
TEST_F(QuarantinePageInWindowTest, AddedFileIsListedAndHandedToTheSamplesPage) {
    drive.write(QStringLiteral("virus.exe"), "virus");
    frmindex& window = load();
    QTest::mouseClick(window.lbl_menu_cuarentena, Qt::LeftButton);
    ASSERT_TRUE(window.cuarentena->isVisible());
    // A fresh drive has no quarantine folder, so the list starts empty.
    EXPECT_EQ(window.cuarentena_listcuarentena->count(), 0);

    desktop.answerOpenFile(QStringLiteral("E:\\virus.exe"));
    window.cuarentena_cmd_agregar->click();
    ASSERT_EQ(window.cuarentena_listcuarentena->count(), 1);
    const QString entry = window.cuarentena_listcuarentena->item(0)->text();
    EXPECT_EQ(entry, "E;-virus.exe-11-02-2010.quorvexvirus");

    window.cuarentena_listcuarentena->item(0)->setSelected(true);
    window.cuarentena_cmd_enviar->click();
    EXPECT_TRUE(window.muestras->isVisible());
    EXPECT_FALSE(window.cuarentena->isVisible());
    EXPECT_EQ(window.muestras_lbl_ruta->text(), "E:\\\\Cuarentena\\" + entry);

    // Sending switched to the samples page, so the menu brings the quarantine page back before
    // deleting.
    QTest::mouseClick(window.lbl_menu_cuarentena, Qt::LeftButton);
    window.cuarentena_listcuarentena->item(0)->setSelected(true);
    window.cuarentena_cmd_eliminar->click();
    EXPECT_EQ(window.cuarentena_listcuarentena->count(), 0);
    EXPECT_FALSE(drive.exists("Cuarentena\\" + entry));

    QTest::mouseClick(window.cuarentena_lbl_abrir, Qt::LeftButton);
    ASSERT_EQ(desktop.starts().size(), 1u);
    EXPECT_EQ(desktop.starts()[0].text, "explorer.exe E:\\\\cuarentena");
}

} // namespace
} // namespace qv::test
