// The drive list control against the drive table.
#include "platform/desktop/drive_list_box.h"
#include "platform/system/drives.h"
#include "tests/support/temp_drive.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace qv {
namespace {

QStringList lines(const QComboBox& box) {
    QStringList texts;
    for (int i = 0; i < box.count(); ++i) {
        texts << box.itemText(i);
    }
    return texts;
}

TEST(DriveListBoxTest, ListsTheDrivesWithTheirVolumeNamesAndKeepsTheSelectionOverARefresh) {
    test::TempDrive stick('E');
    const QString volume = QString::fromStdString(sys::volumeName('E'));
    ASSERT_FALSE(volume.isEmpty());

    DriveListBox list;
    EXPECT_EQ(lines(list), QStringList({QStringLiteral("c:"), QStringLiteral("e: [") + volume + u']'}));
    EXPECT_EQ(list.Drive(), QStringLiteral("c:"));

    list.setDrive(QStringLiteral("E:\\"));
    EXPECT_EQ(list.Drive().left(1), QStringLiteral("e"));

    auto second = std::make_unique<test::TempDrive>('F');
    list.Refresh();
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.Drive().left(1), QStringLiteral("e"));

    list.setDrive(QStringLiteral("f"));
    int changes = 0;
    QObject::connect(&list, &QComboBox::currentIndexChanged, [&] { ++changes; });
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
    std::filesystem::current_path(stick.hostPath(QStringLiteral("setup")));
    DriveListBox list;
    std::filesystem::current_path(before);

    EXPECT_EQ(list.Drive().left(1), QStringLiteral("e"));
}

TEST(DriveListBoxTest, ALetterThatIsNotListedChangesNothing) {
    test::TempDrive stick('E');
    DriveListBox list;
    list.setDrive(QStringLiteral("Q:"));
    list.setDrive(QString());
    EXPECT_EQ(list.Drive(), QStringLiteral("c:"));
}

} // namespace
} // namespace qv
