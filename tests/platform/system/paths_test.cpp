#include "platform/system/paths.h"

#include "platform/system/attributes.h"
#include "platform/system/dir_listing.h"
#include "platform/system/files.h"
#include "platform/system/folder.h"
#include "platform/system/letter_case.h"
#include "tests/platform/system/temp_drive.h"
#include "tests/support/host_path.h"
#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <optional>
#include <utility>
#include <vector>

namespace qv::sys {
namespace {

namespace fs = std::filesystem;
using qv::test::hostPath;
using qv::test::ScopedEnv;
using test::TempDrive;

// The Windows form of one escaped host byte.
std::string escapedByte(unsigned char byte) {
    const char32_t c = 0xF000 + byte;
    return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
            static_cast<char>(0x80 | (c & 0x3F))};
}

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        drive.file("virus.exe", "x");
        drive.file("Cuarentena/x.txt");
        drive.file("Dir/Sub/a.txt");
        drive.file("\xC3\x81RBOL.txt"); // ÁRBOL.txt
        drive.file("Readme.txt");
        drive.file("README.TXT");
    }
    TempDrive drive;
};

struct Resolution {
    const char* windows;
    std::optional<const char*> host; // below the drive root
};

TEST_F(PathsTest, ResolvesWindowsPathTexts) {
    const Resolution cases[] = {
        {"E:\\", ""},
        {"E:", ""},
        {"e:\\virus.exe", "virus.exe"},
        {"E:\\\\virus.exe", "virus.exe"},
        {"E:\\\\\\Dir\\\\Sub\\a.txt", "Dir/Sub/a.txt"},
        {"E:\\CUARENTENA\\X.TXT", "Cuarentena/x.txt"},
        {"E:\\cuarentena\\nuevo.txt", "Cuarentena/nuevo.txt"},
        {"E:\\..\\..\\virus.exe", "virus.exe"},
        {"E:\\Dir\\Sub\\..\\..\\..\\..\\virus.exe", "virus.exe"},
        {"E:\\Dir\\.\\Sub\\a.txt", "Dir/Sub/a.txt"},
        {"E:/Dir/Sub/a.txt", "Dir/Sub/a.txt"},
        {"E:\\\xC3\xA1rbol.TXT", "\xC3\x81RBOL.txt"},
        {"E:\\virus.exe.", "virus.exe"},
        {"E:\\virus.exe  ", "virus.exe"},
        {"E:\\README.TXT", "README.TXT"},
        {"E:\\Readme.txt", "README.TXT"}, // its twin owns the plain name
        {"E:\\readme.txt", "README.TXT"},
        {"Q:\\virus.exe", std::nullopt},
        {"E:\\a*b", std::nullopt},
        {"E:\\a:b", std::nullopt},
        {"E:\\a?b", std::nullopt},
        {"E:\\a|b", std::nullopt},
        {"\\\\server\\share\\x", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windows);
        const auto host = hostPath(c.windows);
        ASSERT_EQ(host.has_value(), c.host.has_value());
        if (host) {
            const fs::path expected = **c.host ? drive.root() / *c.host : drive.root();
            EXPECT_EQ(*host, expected);
        }
    }
}

// Where names differ only in case, the first in byte order owns the plain name and every other one has a
// twin form of its own that keeps its extension and leads back to it alone.
TEST_F(PathsTest, TwinsDifferingOnlyInCaseEachHaveOneName) {
    // Dir\\Sub comes with the fixture.
    for (const char* name : {"x.EXE", "x.exe", "x.Exe", "Dir/SUB/a.txt"}) {
        drive.file(name);
    }
    const std::string exe = twinName("x.exe");
    const std::string Exe = twinName("x.Exe");
    const std::string sub = twinName("Sub");
    EXPECT_TRUE(exe.ends_with(".exe"));
    EXPECT_TRUE(Exe.ends_with(".Exe"));
    EXPECT_FALSE(sameNameIgnoringCase(exe, Exe));
    EXPECT_EQ(plainName(exe), "x.exe");
    EXPECT_EQ(plainName("x.exe"), "x.exe");
    EXPECT_EQ(plainPath("E:\\" + sub + "\\a.txt"), "E:\\Sub\\a.txt");
    const std::pair<std::string, const char*> cases[] = {
        {"E:\\x.EXE", "x.EXE"},
        {"E:\\x.exe", "x.EXE"},
        {"E:\\X.exe", "x.EXE"},
        {"E:\\" + exe, "x.exe"},
        {"E:\\" + Exe, "x.Exe"},
        {"E:\\DIR\\" + sub + "\\A.TXT", "Dir/Sub/a.txt"},
        {"E:\\Dir\\sub\\a.txt", "Dir/SUB/a.txt"},
    };
    for (const auto& [windows, host] : cases) {
        SCOPED_TRACE(windows);
        EXPECT_EQ(hostPath(windows), drive.root() / host);
    }
    // A twin form names nothing where the entry has no twin.
    EXPECT_NE(hostPath("E:\\" + twinName("virus.exe")), drive.root() / "virus.exe");
}

TEST_F(PathsTest, NamesNoWindowsNameCanHoldMapBackToTheSameEntry) {
    const std::string hostNames[] = {
        "a:b",
        "back\\slash",
        "q?*\"<>|",
        "ctl\x01x",
        "bad\xFF\xFEname",
        "\xEF\x80\x81private",
        "plain.txt",
        "\xC3\xB1"
        "and\xC3\xBA",
    };
    for (const auto& name : hostNames) {
        SCOPED_TRACE(name);
        drive.file(name);
        const std::string windows = windowsName(name);
        EXPECT_EQ(windows.find_first_of("\\/:*?\"<>|\x01"), std::string::npos);
        EXPECT_NE(windows.back(), '.');
        EXPECT_NE(windows.back(), ' ');
        EXPECT_EQ(hostName(windows), name);
        EXPECT_EQ(hostPath("E:\\" + windows), drive.root() / name);
        EXPECT_EQ(windowsPath(drive.root() / name), "E:\\" + windows);
    }
    EXPECT_EQ(windowsName("a:b"), "a" + escapedByte(':') + "b");
    EXPECT_EQ(windowsName("plain.txt"), "plain.txt");
}

struct TrailingRow {
    const char* what;
    std::vector<std::string> hosts;
    // Each name a listing of the folder gives, with the host entry it names.
    std::vector<std::pair<std::string, std::string>> listed;
};

// Trailing dots and blanks count as case does: "virus.exe." is listed as virus.exe, so that the ".exe"
// pattern finds it; beside an entry of the same plain name, the first in byte order owns the name and the
// other one has a twin form that keeps the plain name's extension. Every listed name leads back to its
// own entry, and no entry has two names.
TEST(TrailingDotsTest, NamesEndingInDotsOrBlanksAreListedByTheirPlainName) {
    const TrailingRow rows[] = {
        {"a trailing dot", {"virus.exe."}, {{"virus.exe", "virus.exe."}}},
        {"a trailing blank", {"virus2.exe "}, {{"virus2.exe", "virus2.exe "}}},
        {"three dots", {"x.exe..."}, {{"x.exe", "x.exe..."}}},
        {"dots and blanks", {"y.exe. . "}, {{"y.exe", "y.exe. . "}}},
        {"a folder", {"dir./a.exe"}, {{"dir", "dir."}}},
        {"beside its plain name",
         {"virus.exe", "virus.exe."},
         {{"virus.exe", "virus.exe"}, {twinName("virus.exe."), "virus.exe."}}},
        {"beside its plain name in the other case",
         {"VIRUS.EXE.", "virus.exe"},
         {{"VIRUS.EXE", "VIRUS.EXE."}, {twinName("virus.exe"), "virus.exe"}}},
        {"two of them", {"z.exe ", "z.exe."}, {{"z.exe", "z.exe "}, {twinName("z.exe."), "z.exe."}}},
        {"nothing but dots and blanks", {". ."}, {{windowsName(". ."), ". ."}}},
    };
    for (const TrailingRow& row : rows) {
        SCOPED_TRACE(row.what);
        test::TempDrive drive;
        for (const std::string& host : row.hosts) {
            drive.file(host, host);
        }
        std::vector<std::pair<std::string, std::string>> listed;
        DirListing listing("E:\\*", Hidden | System | Directory);
        while (const auto entry = listing.next()) {
            const auto host = hostPath("E:\\" + entry->name);
            ASSERT_TRUE(host) << entry->name;
            listed.emplace_back(entry->name, host->lexically_relative(drive.root()).string());
        }
        EXPECT_EQ(listed, row.listed);
        for (const auto& [name, host] : row.listed) {
            if (row.listed.size() == 1) {
                EXPECT_EQ(windowsPath(drive.root() / host), "E:\\" + name);
            }
            if (name.ends_with(".exe")) {
                DirListing exe("E:\\*.exe", Hidden | System);
                bool found = false;
                while (const auto entry = exe.next()) {
                    found = found || entry->name == name;
                }
                EXPECT_TRUE(found) << name;
            }
        }
    }
}

TEST_F(PathsTest, EscapedNamesNeverLeaveTheirFolder) {
    const std::string dotDot = escapedByte('.') + escapedByte('.');
    EXPECT_NE(hostName(dotDot), "..");
    EXPECT_EQ(hostName("a" + escapedByte('/') + "b").find('/'), std::string::npos);
    EXPECT_EQ(hostName("a" + escapedByte(0) + "b").find('\0'), std::string::npos);
    // An escaped form that windowsName never gives does not reach the entry of another name.
    drive.file("\xC3\xA9");
    EXPECT_NE(hostPath("E:\\" + escapedByte(0xC3) + escapedByte(0xA9)), drive.root() / "\xC3\xA9");
    for (const auto& text : {"E:\\" + dotDot + "\\virus.exe", "E:\\Dir\\" + dotDot + "\\" + dotDot + "\\x"}) {
        const auto host = hostPath(text);
        ASSERT_TRUE(host);
        EXPECT_EQ(host->lexically_normal().string().rfind(drive.root().string(), 0), 0u) << *host;
        EXPECT_NE(host->lexically_normal(), drive.root() / "virus.exe");
    }
}

// A device may carry symbolic links to anywhere on the host: a write, a deletion or an attribute change
// aimed at them must never reach the host's files.
TEST_F(PathsTest, SymbolicLinksNeverLeadOffTheDrive) {
    const TempDrive host; // another folder of the host, outside drive E:
    host.file("secret.txt", "x");
    host.folder("etc");
    fs::create_symlink(host.root() / "secret.txt", drive.root() / "autorun.inf");
    fs::create_symlink(host.root() / "etc", drive.root() / "outside");
    fs::create_symlink("Dir", drive.root() / "inside");
    fs::create_symlink("..", drive.root() / "Dir" / "up");
    fs::create_symlink("loop", drive.root() / "loop");
    const ScopedEnv table("QUORVEX_DRIVES", "C=/:3;E=" + drive.root().string() + ":2");

    for (const char* text : {"E:\\autorun.inf", "E:\\AUTORUN.INF", "E:\\outside", "E:\\outside\\new.txt",
                             "E:\\loop", "E:\\loop\\x"}) {
        EXPECT_EQ(hostPath(text), std::nullopt) << text;
    }
    EXPECT_EQ(hostPath("E:\\inside\\Sub\\a.txt"), drive.root() / "inside" / "Sub" / "a.txt");
    EXPECT_EQ(hostPath("E:\\Dir\\up\\virus.exe"), drive.root() / "Dir" / "up" / "virus.exe");
    // The host's whole tree is drive C:, so its own links stay usable there.
    EXPECT_EQ(hostPath("C:" + (drive.root() / "autorun.inf").string()), drive.root() / "autorun.inf");
}

// A path may leave the drive through one link and come back through another, found beside the drive:
// where it ends does not make it the drive's, and nothing beside the drive is deleted through it.
TEST_F(PathsTest, APathThatLeavesTheDriveAndComesBackNamesNothing) {
    const TempDrive beside;
    fs::create_symlink(drive.root(), beside.root() / "back");
    fs::create_symlink(beside.root(), drive.root() / "away");
    const ScopedEnv table("QUORVEX_DRIVES", "C=/:3;E=" + drive.root().string() + ":2");

    for (const char* text : {"E:\\away\\back", "E:\\away\\back\\virus.exe", "E:\\AWAY\\back\\Dir"}) {
        EXPECT_EQ(hostPath(text), std::nullopt) << text;
    }
    EXPECT_FALSE(deleteFile("E:\\away\\back"));
    EXPECT_TRUE(fs::is_symlink(beside.root() / "back"));
}

// A link's target is followed as the kernel follows it, never cleaned as text: "sub/.." is the folder above
// where sub leads, which a link off the drive puts off the drive too.
TEST_F(PathsTest, LinksAreFollowedAsTheKernelFollowsThem) {
    const TempDrive outside;
    outside.folder("folder/inner");
    outside.file("folder/vbin/vsleep", "outside");
    drive.file("vbin/vsleep", "root");
    drive.folder("deep/inner");
    drive.file("deep/vbin/vsleep", "deep");
    const fs::path root = drive.root();
    fs::create_symlink(outside.root() / "folder" / "inner", root / "sub");
    fs::create_symlink(root / "deep" / "inner", root / "deeplink");
    const struct {
        const char* link;
        fs::path target;
        std::optional<const char*> content; // what the link's name reads, none when it names nothing
    } cases[] = {
        {"evil.exe", root / "sub" / ".." / "vbin" / "vsleep", std::nullopt},
        {"evilrel.exe", fs::path("sub") / ".." / "vbin" / "vsleep", std::nullopt},
        {"good.exe", root / "deeplink" / ".." / "vbin" / "vsleep", "deep"},
        {"rel.exe", fs::path("deeplink") / ".." / "vbin" / "vsleep", "deep"},
        {"deep/inner/up.exe", fs::path("..") / ".." / "vbin" / "vsleep", "root"},
        {"dots.exe", root.string() + "/./deep//vbin/vsleep", "deep"},
        {"same.exe", root / "vbin" / "vsleep", "root"},
        {"around.exe", root / ".." / root.filename() / "vbin" / "vsleep", std::nullopt},
        {"sibling.exe", root.string() + "x/vbin/vsleep", std::nullopt},
        {"above.exe", root / "..", std::nullopt},
    };
    for (const auto& c : cases) {
        fs::create_symlink(c.target, root / c.link);
    }
    // Chains of absolute links: the kernel follows 40 on one path, and so does the layer.
    for (int i = 0; i < 40; ++i) {
        fs::create_symlink(root / ("chain" + std::to_string(i + 1)), root / ("chain" + std::to_string(i)));
    }
    fs::create_symlink(root / "vbin" / "vsleep", root / "chain40");
    const ScopedEnv table("QUORVEX_DRIVES", "C=/:3;E=" + root.string() + ":2");

    const auto read = [](const std::string& winPath) -> std::optional<std::string> {
        auto reader = FileReader::open(winPath);
        if (!reader) {
            return std::nullopt;
        }
        std::string bytes(64, '\0');
        bytes.resize(reader->read(bytes.data(), bytes.size()));
        return bytes;
    };
    for (const auto& c : cases) {
        std::string winPath = "E:\\" + fs::path(c.link).string();
        std::replace(winPath.begin(), winPath.end(), '/', '\\');
        SCOPED_TRACE(winPath);
        EXPECT_EQ(read(winPath), c.content ? std::optional<std::string>(*c.content) : std::nullopt);
        EXPECT_EQ(exists(winPath), c.content.has_value());
        const auto identity = entryIdentity(winPath);
        ASSERT_TRUE(identity);
        EXPECT_EQ(identity->target.has_value(), c.content.has_value());
        if (!c.content) {
            EXPECT_EQ(hostPath(winPath), std::nullopt);
        }
    }
    EXPECT_EQ(read("E:\\chain1"), "root") << "40 links";
    EXPECT_EQ(read("E:\\chain0"), std::nullopt) << "41 links";
}

// The components that the targets of links add to one path have a budget of 4,096: a path whose links add one
// more names nothing, however few they are. Each target here climbs up and comes back into l many times.
TEST_F(PathsTest, LinksAddAtMostTheirBudgetOfComponentsToAPath) {
    drive.file("l/x.txt", "x");
    const auto climbs = [](int times) {
        std::string target;
        for (int i = 0; i < times; ++i) {
            target += "../l/";
        }
        return target;
    };
    const fs::path l = drive.root() / "l";
    fs::create_symlink(climbs(800) + "x.txt", l / "inner");       // 1,601 components
    fs::create_symlink(climbs(800) + "inner", l / "middle");      // 1,601 more
    fs::create_symlink(climbs(446) + "./middle", l / "within");   // 894 more: 4,096 in all
    fs::create_symlink(climbs(446) + "././middle", l / "beyond"); // 895 more: 4,097
    const ScopedEnv table("QUORVEX_DRIVES", "C=/:3;E=" + drive.root().string() + ":2");

    EXPECT_TRUE(FileReader::open("E:\\l\\within").has_value());
    EXPECT_FALSE(FileReader::open("E:\\l\\beyond").has_value());
    EXPECT_FALSE(exists("E:\\l\\beyond"));
}

// A folder held open and moved off the drive meanwhile: a link in it that goes up by ".." does not go up
// from where the folder now lies.
TEST_F(PathsTest, AHeldFolderMovedOffTheDriveLeadsNowhereUpward) {
    const TempDrive outside;
    outside.file("secret.txt", "outside");
    drive.file("secret.txt", "inside");
    drive.folder("a");
    fs::create_symlink(fs::path("..") / "secret.txt", drive.root() / "a" / "up");
    const ScopedEnv table("QUORVEX_DRIVES", "C=/:3;E=" + drive.root().string() + ":2");
    Folder folder("E:\\a");
    ASSERT_TRUE(folder.isOpen());
    ASSERT_TRUE(folder.find("up"));

    fs::rename(drive.root() / "a", outside.root() / "a");

    EXPECT_FALSE(folder.open("up", O_RDONLY).valid());
    EXPECT_EQ(folder.reportedPath(), std::nullopt);
}

TEST_F(PathsTest, HostPathsBackToWindowsTexts) {
    drive.folder("Dir/Sub");
    const ScopedEnv table("QUORVEX_DRIVES", "C=/:3;E=" + drive.root().string() +
                                                ":2;F=" + (drive.root() / "Dir").string() + ":2");
    EXPECT_EQ(windowsPath(drive.root()), "E:\\");
    EXPECT_EQ(windowsPath(drive.root() / "Cuarentena"), "E:\\Cuarentena");
    EXPECT_EQ(windowsPath(drive.root() / "Cuarentena" / ""), "E:\\Cuarentena");
    EXPECT_EQ(windowsPath(drive.root() / "Dir"), "F:\\");
    EXPECT_EQ(windowsPath(drive.root() / "Dir" / "Sub" / "a.txt"), "F:\\Sub\\a.txt");
    EXPECT_EQ(windowsPath("/"), "C:\\");
    const ScopedEnv onlyE("QUORVEX_DRIVES", "E=" + drive.root().string() + ":2");
    EXPECT_EQ(windowsPath("/usr"), std::nullopt);
    EXPECT_EQ(windowsPath(drive.root().string() + "x/y"), std::nullopt); // a sibling sharing the prefix
}

TEST(NameOrderTest, ComparesWithoutRegardToCase) {
    EXPECT_TRUE(sameNameIgnoringCase("CUARENTENA", "Cuarentena"));
    EXPECT_TRUE(sameNameIgnoringCase("\xC3\x91"
                                     "and\xC3\x9A",
                                     "\xC3\xB1"
                                     "and\xC3\xBA"));          // ÑandÚ / ñandú
    EXPECT_TRUE(sameNameIgnoringCase("\xC5\x93", "\xC5\x92")); // œ / Œ
    EXPECT_FALSE(sameNameIgnoringCase("a", "b"));
    // One case mapping: whatever is lower-cased alike compares alike.
    EXPECT_TRUE(sameNameIgnoringCase("\xEF\xBC\xA1.exe", "\xEF\xBD\x81.EXE")); // full-width A / a
    EXPECT_TRUE(sameNameIgnoringCase("\xD4\xB1", "\xD5\xA1"));                 // Armenian Ա / ա
    EXPECT_TRUE(sameNameIgnoringCase("\xCF\x82", "\xCE\xA3"));                 // ς / Σ
    EXPECT_TRUE(sameNameIgnoringCase("\xC3\xBF", "\xC5\xB8"));                 // ÿ / Ÿ
    for (char32_t c = 0; c < 0x10000; ++c) {
        EXPECT_EQ(foldedLetter(smallLetter(c)), foldedLetter(c)) << static_cast<unsigned>(c);
    }
    EXPECT_TRUE(nameLess("apple", "Banana"));
    EXPECT_TRUE(nameLess("Banana", "cherry"));
    EXPECT_TRUE(nameLess("A", "a")); // a tie falls to the exact text, so the order is total
    EXPECT_FALSE(nameLess("a", "A"));
}

} // namespace
} // namespace qv::sys
