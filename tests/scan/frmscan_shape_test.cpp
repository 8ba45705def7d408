// The walk over trees whose shape, not their bytes, would make it costly: very
// wide ones, which it walks within a bound of folders held open, very deep ones,
// whose paths no path text can hold, and folders moved off the drive before the
// walk enters them.
#include "tests/scan/frmscan_fixture.h"
#include "tests/support/folder_chain.h"
#include "tests/support/swapped_folders.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <filesystem>
#include <sys/resource.h>

namespace qv::test {
namespace {

namespace fs = std::filesystem;

using FrmscanShapeTest = ScanWindowTest;

// The soft limit of open descriptors lowered while it lives.
class DescriptorLimit {
public:
    explicit DescriptorLimit(rlim_t soft) {
        ::getrlimit(RLIMIT_NOFILE, &before_);
        rlimit lowered = before_;
        lowered.rlim_cur = soft;
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;
    ~DescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &before_); }

private:
    rlimit before_{};
};

// 5,000 folders side by side, each holding one folder: all 5,000 of those wait
// on the list at once, more than a process may hold open. Every folder is
// walked, breadth first, in the order of the listings.
TEST_F(FrmscanShapeTest, AWideTreeIsWalkedWholeWithinTheDescriptorsAProcessMayHold) {
    constexpr int kWidth = 5000;
    QStringList expected;
    QStringList below;
    for (int i = 0; i < kWidth; ++i) {
        const QString name = QStringLiteral("f%1").arg(i, 4, 10, QLatin1Char('0'));
        fs::create_directories(drive.hostPath(name + QStringLiteral("/s")));
        expected << QStringLiteral("E:\\") + name;
        below << QStringLiteral("E:\\") + name + QStringLiteral("\\s");
    }
    expected << below;
    drive.write(QStringLiteral("f4999/s/last.com"), kEicar);
    QStringList shown;
    desktop.onYield = [&] {
        const QString path = window->lbl_archivo_actual->text();
        if (!path.isEmpty() && !path.endsWith(u'.') && (shown.isEmpty() || shown.last() != path)) {
            shown << path;
        }
    };

    {
        const DescriptorLimit limit(256);
        fullScan();
    }

    // Each folder's "." and "..", and the file.
    EXPECT_EQ(window->analizados(), kWidth + kWidth * 3 + kWidth * 2 + 2);
    EXPECT_EQ(window->detectados(), 1);
    shown.removeAll(QStringLiteral("E:\\f4999\\s\\last.com"));
    ASSERT_EQ(shown.size(), expected.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        ASSERT_EQ(shown[i].toStdString(), expected[i].toStdString()) << "folder " << i;
    }
}

// A file 5,000 folders down, where its host path is far longer than a path
// text may be: the walk finds it, and the delete remedy deletes it.
TEST_F(FrmscanShapeTest, AFileFiveThousandFoldersDownIsFoundAndDeleted) {
    constexpr int kDepth = 5000;
    const FolderChain chain(drive.host(), kDepth);
    chain.file("deep.com", kEicar.toStdString());
    desktop.onPanel = [](frmpanel& shown) {
        if (shown.peligro->isVisibleTo(&shown)) {
            shown.peligro_cmd_eliminar_Click();
        }
    };

    fullScan();

    EXPECT_EQ(window->detectados(), 1);
    EXPECT_EQ(contexto.ruta_virus,
              QString::fromStdString(chainPath("E:\\", kDepth)) + QStringLiteral("deep.com"));
    EXPECT_FALSE(chain.has("deep.com"));
}

// d1 is held while the walk looks at its files; a second process swaps it with
// a folder outside the drive before its sub-folder d2 is entered. d2 now lies
// off the drive and is not entered; what took d1's place on the drive was never
// on the list.
TEST_F(FrmscanShapeTest, AFolderMovedOffTheDriveBeforeItIsEnteredNamesNothing) {
    const QTemporaryDir outside;
    const fs::path outsideD1 = fs::path(outside.path().toStdString()) / "d1";
    fs::create_directories(outsideD1 / "d2");
    drive.write(QStringLiteral("d1/seen.com"), kEicar);
    drive.write(QStringLiteral("d1/d2/moved.com"), kEicar);
    const SwappedFolders swapped(drive.hostPath(QStringLiteral("d1")), outsideD1);
    bool swappedOnce = false;
    desktop.onPanel = [&](frmpanel&) {
        if (!swappedOnce) {
            swappedOnce = true;
            swapped.swap();
        }
    };

    fullScan();

    EXPECT_TRUE(swappedOnce);
    EXPECT_EQ(window->detectados(), 1);
    EXPECT_FALSE(window->txt_log_scan->toPlainText().contains(QStringLiteral("moved.com")));
    EXPECT_TRUE(fs::exists(outsideD1 / "d2" / "moved.com"));
}

} // namespace
} // namespace qv::test
