/*
 * Checks DirListing, which yields the entries of a folder that match a DOS pattern and an
 * attribute filter, and matchesPattern, which holds the name rules. The fixture builds one drive
 * with plain, hidden and system files, a folder and a hidden folder. The tests check filtering and
 * case-insensitive order, that listings do not affect each other, that a listing over an open
 * Folder sees fresh changes, and that an unreadable folder shows through failed().
 */
#include "platform/system/dir_listing.h"

#include "platform/system/attributes.h"
#include "platform/system/files.h"
#include "platform/system/folder.h"
#include "platform/system/paths.h"
#include "tests/platform/system/temp_drive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace qv::sys {
namespace {

using test::TempDrive;

// Drains a listing into its names, in the order it yields them.
std::vector<std::string> names(std::string_view pattern, int filter) {
    std::vector<std::string> found;
    DirListing listing(pattern, filter);
    while (const auto entry = listing.next())
        found.push_back(entry->name);
    return found;
}

class DirListingTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"b.exe", "A.EXE", "c.com", "hidden.exe", "system.exe", "NTDETECT.COM",
                                 "readme", "x.exe1", "sub/inner.exe", "Other/x.txt"})
            drive.file(name, "x");
        setAttributes("E:\\hidden.exe", Hidden);
        setAttributes("E:\\system.exe", System | ReadOnly);
        // Hides a folder, yet its contents can still be listed by path, as the E:\other case
        // shows.
        setAttributes("E:\\Other", Hidden);
    }
    TempDrive drive;
};

TEST_F(DirListingTest, PatternsFiltersAndOrder) {
    using V = std::vector<std::string>;
    // The rows show order by name regardless of case, and Normal dropping hidden, system and
    // folder entries. Directory brings in folders, plus "." and ".." in subfolders but not at the
    // root. A bare root lists as "*.*" does, "*." keeps only names without a dot, a doubled
    // backslash is tolerated, and a missing folder or unknown drive lists nothing.
    const struct {
        const char* pattern;
        int filter;
        V expected;
    } cases[] = {
        {"E:\\*.exe", Normal, V{"A.EXE", "b.exe"}},
        {"E:\\\\*.EXE", Hidden | System, V{"A.EXE", "b.exe", "hidden.exe", "system.exe"}},
        {"E:\\*.com", Hidden | System, V{"c.com", "NTDETECT.COM"}},
        {"E:\\?.exe", Normal, V{"A.EXE", "b.exe"}},
        {"E:\\*.*", Normal, V{"A.EXE", "b.exe", "c.com", "NTDETECT.COM", "readme", "x.exe1"}},
        {"E:\\*", Directory, V{"A.EXE", "b.exe", "c.com", "NTDETECT.COM", "readme", "sub", "x.exe1"}},
        {"E:\\*.*", Directory | Hidden,
         V{"A.EXE", "b.exe", "c.com", "hidden.exe", "NTDETECT.COM", "Other", "readme", "sub", "x.exe1"}},
        {"E:\\readme.*", Normal, V{"readme"}},
        {"E:\\*.", Normal, V{"readme"}},
        {"E:\\", Normal, V{"A.EXE", "b.exe", "c.com", "NTDETECT.COM", "readme", "x.exe1"}},
        {"E:\\sub\\*.*", Directory, V{".", "..", "inner.exe"}},
        {"E:\\SUB\\*.exe", Directory, V{"inner.exe"}},
        {"E:\\sub\\*.*", Normal, V{"inner.exe"}},
        {"E:\\other\\*.*", Directory, V{".", "..", "x.txt"}},
        {"E:\\missing\\*.*", Directory, V{}},
        {"Q:\\*.*", Directory, V{}},
        {"E:\\a.exe", Normal, V{"A.EXE"}},
        {"E:\\autorun.inf", Directory, V{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(names(c.pattern, c.filter), c.expected);
    }
}

TEST_F(DirListingTest, EntriesCarryTheirAttributes) {
    // "s*" matches sub and system.exe, which come in that order.
    DirListing listing("E:\\s*", Directory | Hidden | System);
    const auto sub = listing.next();
    const auto system = listing.next();
    ASSERT_TRUE(sub && system);
    EXPECT_EQ(sub->name, "sub");
    EXPECT_EQ(sub->attributes, Directory);
    // A folder's entry reports only Directory, and system.exe reports its System | ReadOnly.
    EXPECT_EQ(system->attributes, System | ReadOnly);
    EXPECT_FALSE(listing.next());
}

TEST_F(DirListingTest, ListingsNeverDisturbEachOther) {
    DirListing outer("E:\\*.exe", Normal);
    EXPECT_EQ(outer.next()->name, "A.EXE");
    // A full listing taken while the outer one is halfway through leaves the outer one's position
    // alone.
    EXPECT_EQ(
        names("E:\\*.*", Directory),
        (std::vector<std::string>{"A.EXE", "b.exe", "c.com", "NTDETECT.COM", "readme", "sub", "x.exe1"}));
    deleteFile("E:\\b.exe");
    drive.file("aa.exe");
    // The outer listing still yields b.exe after its deletion, and it never yields aa.exe, which
    // was created later.
    EXPECT_EQ(outer.next()->name, "b.exe");
    EXPECT_FALSE(outer.next());
}

// A folder held open and listed again sees every change made between its listings, even one that keeps
// every name as it was.
TEST_F(DirListingTest, AFolderListedAgainSeesWhatChanged) {
    namespace fs = std::filesystem;
    using Listed = std::vector<std::pair<std::string, int>>;
    const struct {
        const char* change;
        std::function<void(const fs::path&)> make;
        Listed after;
    } cases[] = {
        {"a file became a folder of the same name",
         [](const fs::path& root) {
             fs::remove(root / "w.exe");
             fs::create_directory(root / "w.exe");
         },
         {{"link.exe", Directory}, {"w.exe", Directory}}},
        {"a link now leads to a folder",
         [](const fs::path& root) {
             fs::remove(root / "link.exe");
             fs::create_directory_symlink("sub", root / "link.exe");
         },
         {{"link.exe", Directory}, {"w.exe", Normal}}},
        {"a twin came",
         [](const fs::path& root) { std::ofstream(root / "W.EXE") << "x"; },
         {{"link.exe", Normal}, {"W.EXE", Normal}, {twinName("w.exe"), Normal}}},
        {"a file went", [](const fs::path& root) { fs::remove(root / "link.exe"); }, {{"w.exe", Normal}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Each case builds its own drive, and the first count of two shows that E: names this one.
        TempDrive fresh;
        fresh.file("w.exe", "x");
        fresh.folder("sub");
        // A relative link to w.exe; while unchanged, it is listed as Normal, like the file it
        // leads to.
        fs::create_symlink("w.exe", fresh.root() / "link.exe");
        Folder folder("E:\\");
        const auto listed = [&folder] {
            Listed found;
            DirListing listing(folder, "*.exe", Hidden | System | Directory, ListingDetail::KindOnly);
            while (const auto entry = listing.next()) {
                found.emplace_back(entry->name, entry->attributes);
            }
            return found;
        };
        // "*.exe" leaves out sub, so only w.exe and link.exe are listed before the change.
        ASSERT_EQ(listed().size(), 2u);
        c.make(fresh.root());
        EXPECT_EQ(listed(), c.after);
    }
}

// A listing tells a folder it cannot read from one without matching names.
TEST_F(DirListingTest, AFolderThatCannotBeListedIsAFailedListing) {
    const struct {
        const char* pattern;
        bool failed;
    } cases[] = {
        {"E:\\nothing.here", false}, {"E:\\sub\\*.com", false}, {"E:\\missing\\*", true},
        {"E:\\readme\\*", true},     {"Q:\\*", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        DirListing listing(c.pattern, Hidden | System | Directory);
        // failed() is true only when the folder itself cannot be read: missing, a file, or on an
        // unknown drive. A readable folder with no matching name is not a failure.
        EXPECT_EQ(listing.failed(), c.failed);
        EXPECT_FALSE(listing.next().has_value());
    }
}

TEST(DosPatternTest, MatchesAsDos) {
    const struct {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"virus.exe", "*.exe", true},
        {"VIRUS.EXE", "*.exe", true},
        {"virus.exe1", "*.exe", false},
        {"a.b.exe", "*.exe", true},
        {"noext", "*.*", true},
        {".", "*.*", true},
        {"..", "*", true},
        {".", "*.exe", false},
        {"ab.exe", "?.exe", false},
        {"a.exe", "?.exe", true},
        {"\xC3\xB1.txt", "\xC3\x91.TXT", true},
        {"readme", "readme.*", true},
        {"readme.txt", "*.", false},
        {"readme", "*.", true},
        {"autorun.inf", "autorun.inf", true},
    };
    // Matching ignores case, also for the UTF-8 ñ and Ñ, and "?" stands for exactly one character.
    // "*.exe" matches a.b.exe but not virus.exe1, and "." and ".." match "*.*" and "*".
    for (const auto& c : cases)
        EXPECT_EQ(matchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

} // namespace
} // namespace qv::sys
