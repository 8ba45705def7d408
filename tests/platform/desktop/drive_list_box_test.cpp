// The drive list control against the drive table.
#include "platform/desktop/drive_list_box.h"
#include "platform/system/drives.h"
#include "tests/support/temp_drive.h"

#include <QAbstractItemView>
#include <QImage>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace qv {
namespace {

// This collects each entry's text in list order, so whole lists can be compared at once.
QStringList lines(const QComboBox& box) {
    QStringList texts;
    for (int i = 0; i < box.count(); ++i) {
        texts << box.itemText(i);
    }
    return texts;
}

TEST(DriveListBoxTest, ListsTheDrivesWithTheirVolumeNamesAndKeepsTheSelectionOverARefresh) {
    // The temporary drive E exists for the test's lifetime. Its volume name, read from the drive
    // table, must not be empty, or the expected line would not show the bracket format.
    test::TempDrive stick('E');
    const QString volume = QString::fromStdString(sys::volumeName('E'));
    ASSERT_FALSE(volume.isEmpty());

    DriveListBox list;
    // Drive letters are listed in lower case with a colon. E: carries its volume name in brackets,
    // while c: appears bare.
    EXPECT_EQ(lines(list), QStringList({QStringLiteral("c:"), QStringLiteral("e: [") + volume + u']'}));
    EXPECT_EQ(list.Drive(), QStringLiteral("c:"));

    // setDrive accepts an upper-case root path. Only the first letter of Drive() is compared,
    // because the line also carries the volume name.
    list.setDrive(QStringLiteral("E:\\"));
    EXPECT_EQ(list.Drive().left(1), QStringLiteral("e"));

    // The second drive is held in a unique_ptr so that it can be removed partway through the test.
    auto second = std::make_unique<test::TempDrive>('F');
    // A refresh that adds an entry keeps E selected.
    list.Refresh();
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.Drive().left(1), QStringLiteral("e"));

    list.setDrive(QStringLiteral("f"));
    int changes = 0;
    QObject::connect(&list, &QComboBox::currentIndexChanged, [&] { ++changes; });
    // Removing the selected drive F and refreshing falls back to c:, firing currentIndexChanged
    // exactly once.
    second.reset();
    list.Refresh();
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.Drive(), QStringLiteral("c:"));
    EXPECT_EQ(changes, 1);
}

// A program started from a folder on a drive finds that drive selected.
TEST(DriveListBoxTest, StartsOnTheDriveOfTheCurrentFolder) {
    test::TempDrive stick('E');
    stick.makeFolder(QStringLiteral("setup"));
    const std::filesystem::path before = std::filesystem::current_path();
    // The working folder is moved onto drive E only while the box is built. It is put back at
    // once, so later tests start from the old folder.
    std::filesystem::current_path(stick.hostPath(QStringLiteral("setup")));
    DriveListBox list;
    std::filesystem::current_path(before);

    EXPECT_EQ(list.Drive().left(1), QStringLiteral("e"));
}

TEST(DriveListBoxTest, ALetterThatIsNotListedChangesNothing) {
    test::TempDrive stick('E');
    DriveListBox list;
    // Both an unlisted letter and an empty string leave the starting c: selected.
    list.setDrive(QStringLiteral("Q:"));
    list.setDrive(QString());
    EXPECT_EQ(list.Drive(), QStringLiteral("c:"));
}

// The darkest shade of the box's line: where the text is drawn in the chosen
// colour nothing is darker than it, its smoothed edges being lighter.
int darkestInLine(QWidget& box) {
    const QImage picture = box.grab().toImage();
    // The scan is inset 4 pixels from each edge and covers the left three fifths of the box. For
    // the 113 by 24 box below, that is x from 4 to 70 and y from 4 to 19.
    const QRect line(4, 4, box.width() * 3 / 5, box.height() - 8);
    int darkest = 255;
    for (int y = line.top(); y <= line.bottom(); ++y) {
        for (int x = line.left(); x <= line.right(); ++x) {
            darkest = std::min(darkest, qGray(picture.pixel(x, y)));
        }
    }
    return darkest;
}

TEST(DriveListBoxTest, DrawsItsLinesInItsTextColourInTheBoxAndInItsOpenList) {
    test::TempDrive stick('E');
    DriveListBox list;
    list.resize(113, 24);
    // With the style's own colours, the darkest text pixel must be near black, so the picture
    // really holds text.
    ASSERT_LT(darkestInLine(list), 0x40) << "the style's own text is black";

    const QColor grey(0x80, 0x80, 0x80);
    list.setTextColour(grey);
    // With grey 0x80 text, the darkest pixel must lie within 8 of 0x80 either way.
    EXPECT_GE(darkestInLine(list), 0x78);
    EXPECT_LE(darkestInLine(list), 0x88);
    // The open list's view takes the colour too, for both active and inactive palettes.
    EXPECT_EQ(list.view()->palette().color(QPalette::Active, QPalette::Text), grey);
    EXPECT_EQ(list.view()->palette().color(QPalette::Inactive, QPalette::Text), grey);
}

} // namespace
} // namespace qv
