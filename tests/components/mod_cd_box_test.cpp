// The open-file dialog module: the filter list, the file buffer's rules, and
// the real dialog.
#include "components/mod_cd_box.h"
#include "platform/desktop/qt_desktop.h"
#include "tests/support/scripted_desktop.h"
#include "tests/support/temp_drive.h"
#include "tests/support/wait_until.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QListView>
#include <QTimer>
#include <gtest/gtest.h>

namespace qv {
namespace {

// Both the filter list and the returned path end in this NUL character, so each expectation
// appends it explicitly.
const QChar kEnd(u'\0');

// The types the real dialog offers, as the user reads them.
QStringList typesListed(const QFileDialog& dialog) {
    // Looks up Qt's own file-type combo by its object name; when the dialog has no such child the
    // list comes back empty rather than crashing.
    const auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QStringList listed;
    for (int i = 0; types != nullptr && i < types->count(); ++i) {
        listed << types->itemText(i);
    }
    return listed;
}

// The names the real dialog lists in its folder, once it lists `count` of them
// (the folder is read in the background), sorted letter case aside.
QStringList filesListed(const QFileDialog& dialog, int count) {
    // The view is not checked for null, so this helper relies on the widget-based dialog having a
    // list view named listView.
    const auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    QStringList listed;
    // Rows are counted again on each poll because the folder fills in the background; after 10 s
    // the list is returned as it stands, even if short, so a count mismatch shows up in the
    // caller's check.
    test::waitUntil(
        [&] {
            listed.clear();
            const QModelIndex folder = view->rootIndex();
            for (int row = 0; row < view->model()->rowCount(folder); ++row) {
                listed << view->model()->index(row, 0, folder).data().toString();
            }
            return listed.size() == count;
        },
        10000);
    listed.sort(Qt::CaseInsensitive);
    return listed;
}

// Builds one expected filter item: item("Ejecutables", "exe") gives "Ejecutables (*.exe)", NUL,
// "*.exe", NUL.
QString item(const QString& description, const QString& extension) {
    return description + QStringLiteral(" (*.") + extension + QStringLiteral(")") + kEnd +
           QStringLiteral("*.") + extension + kEnd;
}

TEST(BuildFilterTest, TurnsEachItemIntoADescriptionAndAPattern) {
    struct Case {
        QString description;
        QString list;
    };
    // In the input, % separates items and $ separates a description from its extension. Anything
    // after a second $ is dropped, blanks are kept as typed, a missing extension leaves "*." and
    // an empty input gives an empty list.
    const Case cases[] = {
        {"", ""},
        {"Ejecutables$exe", item("Ejecutables", "exe")},
        {"Todos los archivos$*", item("Todos los archivos", "*")},
        {"Todos los archivos$*%Ejecutables$exe%Aplicacion de Ms-DOS$com%Batch$bat%VB Scrip$vbs",
         item("Todos los archivos", "*") + item("Ejecutables", "exe") + item("Aplicacion de Ms-DOS", "com") +
             item("Batch", "bat") + item("VB Scrip", "vbs")},
        {"Actualizacion Quorvex Antivirus$exe", item("Actualizacion Quorvex Antivirus", "exe")},
        {"Uno$exe$ignorado", item("Uno", "exe")},
        {" Con blancos $ exe ", item(" Con blancos ", " exe ")},
        {"Sin extension", item("Sin extension", "")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(modCDBox::BuildFilter(c.description), c.list) << c.description.toStdString();
    }
    // An extension of * becomes the pattern *.* rather than *.*.*.
    EXPECT_EQ(item("Todos los archivos", "*"),
              QStringLiteral("Todos los archivos (*.*)") + kEnd + "*.*" + kEnd);
}

TEST(ShowOpenTest, TheChosenPathComesBackThroughThe255CharacterBuffer) {
    struct Case {
        QString chosen;
        QString result;
    };
    // "E:\" is 3 characters, so path254 is 3 + 251 = 254 characters long and path255 is 255.
    const QString path254 = QStringLiteral("E:\\") + QString(251, u'a');
    const QString path255 = path254 + u'b';
    // The buffer holds 255 characters. A 254-character path fits together with its NUL, making
    // 255. A 255-character path fills the buffer and comes back without the NUL. A 256-character
    // path, like a cancel, gives an empty text with no NUL at all.
    const Case cases[] = {
        {"E:\\a.exe", QStringLiteral("E:\\a.exe") + kEnd},
        {"", ""},
        {path254, path254 + kEnd},
        {path255, path255},
        {path255 + u'c', ""},
        {"E:\\nuevo nombre.exe", QStringLiteral("E:\\nuevo nombre.exe") + kEnd},
        {"E:\\blanco ", QStringLiteral("E:\\blanco ") + kEnd},
    };
    for (const Case& c : cases) {
        ScriptedDesktop desktop;
        desktop.answerOpenFile(c.chosen);
        EXPECT_EQ(modCDBox::ShowOpen(desktop, "Ejecutables$exe", "E:\\", "Seleccione archivo", nullptr),
                  c.result)
            << c.chosen.size() << " characters";
    }
    // "E:\a.exe" is 8 characters, so 9 including the terminator.
    EXPECT_EQ((QStringLiteral("E:\\a.exe") + kEnd).size(), 9);
}

TEST(ShowOpenTest, TheDialogGetsTheFilterFolderTitleAndOwner) {
    ScriptedDesktop desktop;
    QWidget owner;
    // An empty answer stands for a cancel; only the request the dialog got is checked here.
    desktop.answerOpenFile({});
    modCDBox::ShowOpen(desktop, "Actualizacion Quorvex Antivirus$exe", "C:\\", "Manual...", &owner);
    ASSERT_EQ(desktop.openFileDialogs().size(), 1U);
    const OpenFileRequest& request = desktop.openFileDialogs()[0];
    EXPECT_EQ(request.filter, item("Actualizacion Quorvex Antivirus", "exe"));
    EXPECT_EQ(request.initialFolder, QStringLiteral("C:\\"));
    EXPECT_EQ(request.title, QStringLiteral("Manual..."));
    EXPECT_EQ(request.owner, &owner);
}

// The real dialog: it starts in the initial folder with the filter list, and a
// typed name of a missing file comes back as a Windows path.
TEST(ShowOpenTest, TheRealDialogAcceptsATypedNameOfAMissingFile) {
    test::TempDrive stick('E');
    stick.makeFolder("Programas");
    QtDesktop desktop;
    QString folderShown;
    QStringList filtersShown;
    // A zero-delay timer fires only once ShowOpen's modal loop is running, so the active modal
    // widget is the dialog. A failed ASSERT in the lambda leaves only the lambda.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        folderShown = dialog->directory().absolutePath();
        filtersShown = typesListed(*dialog);
        // The name is typed for a file that does not exist; accepting it must still return a path.
        dialog->selectFile(QString::fromStdString(stick.hostPath("Programas/nuevo.exe").string()));
        static_cast<QDialog*>(dialog)->accept();
    });
    const QString result = modCDBox::ShowOpen(desktop, "Todos los archivos$*%Ejecutables$exe",
                                              "E:\\Programas", "Seleccione", nullptr);
    // The host path that was chosen comes back in its drive-letter form, with a backslash and the
    // closing NUL.
    EXPECT_EQ(result, QStringLiteral("E:\\Programas\\nuevo.exe") + kEnd);
    // The initial folder E:\Programas is shown as the matching host folder on the temporary drive.
    EXPECT_EQ(folderShown, QString::fromStdString(stick.hostPath("Programas").string()));
    EXPECT_EQ(filtersShown, QStringList({"Todos los archivos (*.*)", "Ejecutables (*.exe)"}));
}

// Each type of the real dialog lists what its pattern matches as the system
// matches it: *.* every name, one without a dot too; *.exe letter case aside.
TEST(ShowOpenTest, TheRealDialogListsTheFilesEachTypeMatches) {
    test::TempDrive stick('E');
    // Four files: one name without a dot, two .exe files that differ in letter case, and one .txt.
    stick.write("LEEME", "x");
    stick.write("a.exe", "MZ");
    stick.write("B.EXE", "MZ");
    stick.write("c.txt", "x");
    QtDesktop desktop;
    QStringList types;
    QStringList everyFile;
    QStringList programs;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        types = typesListed(*dialog);
        // The first type, *.*, lists all 4 files; switching to the second type, *.exe, must leave
        // only the 2 programs.
        everyFile = filesListed(*dialog, 4);
        dialog->selectNameFilter(dialog->nameFilters().at(1));
        programs = filesListed(*dialog, 2);
        // Rejecting ends the dialog; ShowOpen's result is not checked in this test.
        dialog->reject();
    });
    modCDBox::ShowOpen(desktop, "Todos los archivos$*%Ejecutables$exe", "E:\\", "Seleccione", nullptr);
    EXPECT_EQ(types, QStringList({"Todos los archivos (*.*)", "Ejecutables (*.exe)"}));
    EXPECT_EQ(everyFile, QStringList({"a.exe", "B.EXE", "c.txt", "LEEME"}));
    EXPECT_EQ(programs, QStringList({"a.exe", "B.EXE"}));
}

TEST(ShowOpenTest, CancellingTheRealDialogGivesAnEmptyText) {
    QtDesktop desktop;
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            dialog->reject();
        }
    });
    // A cancel gives a null QString, with no terminator added.
    EXPECT_EQ(modCDBox::ShowOpen(desktop, "Ejecutables$exe", "C:\\", "Seleccione", nullptr), QString());
}

} // namespace
} // namespace qv
