// A path shortened for a place too small for it keeps its drive, its first
// folder and its file's name longest: the folders between go first, then the
// middle of the name before its extension, then the first folder, and last
// the extension.
#include "platform/desktop/shortened_path.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(ShortenedPathTest, LeavesOutCharactersInTheOrderThatKeepsTheFileTellable) {
    const struct {
        const char* path;
        int cut;
        const char* shortened;
    } cases[] = {
        {R"(E:\\carpeta\a\b\c\virus.exe)", 0, R"(E:\\carpeta\a\b\c\virus.exe)"},
        {R"(E:\\carpeta\abcdef\virus.exe)", 1, "E:\\\\carpeta\\abc\u2026ef\\virus.exe"},
        {R"(E:\\carpeta\abcdef\virus.exe)", 2, "E:\\\\carpeta\\ab\u2026ef\\virus.exe"},
        // The folders between go whole before the name loses anything; the
        // doubled backslash of a drive root stays.
        {R"(E:\\carpeta\a\b\c\virus.exe)", 5, "E:\\\\carpeta\\\u2026\\virus.exe"},
        {R"(E:\\carpeta\a\b\c\virus.exe)", 6, "E:\\\\carpeta\\\u2026\\vi\u2026us.exe"},
        {R"(E:\\carpeta\a\b\c\virus.exe)", 10, "E:\\\\carpeta\\\u2026\\\u2026.exe"},
        // Then the first folder, and last the extension after its dot.
        {R"(E:\\carpeta\a\b\c\virus.exe)", 10 + 2, "E:\\\\car\u2026ta\\\u2026\\\u2026.exe"},
        {R"(E:\\carpeta\a\b\c\virus.exe)", 10 + 7, "E:\\\\\u2026\\\u2026\\\u2026.exe"},
        {R"(E:\\carpeta\a\b\c\virus.exe)", 10 + 7 + 3, "E:\\\\\u2026\\\u2026\\\u2026.\u2026"},
        {R"(E:\\carpeta\a\b\c\virus.exe)", 100, "E:\\\\\u2026\\\u2026\\\u2026.\u2026"},
        // A file in the first folder or at the root has no folders between.
        {R"(E:\carpeta\virus.exe)", 1, "E:\\carpeta\\vi\u2026us.exe"},
        {R"(E:\\virus.exe)", 2, "E:\\\\vi\u2026s.exe"},
        {R"(E:\\virus.exe)", 5 + 3, "E:\\\\\u2026.\u2026"},
        // The last dot of the name begins its extension; a folder's dot does not.
        {R"(E:\\a.b\x\virus.tar.gz)", 1 + 5, "E:\\\\a.b\\\u2026\\vi\u2026ar.gz"},
        {R"(E:\\a.b\x\virus)", 1 + 2, "E:\\\\a.b\\\u2026\\vi\u2026s"},
        {R"(E:\\carpeta\.htaccess)", 9, "E:\\\\carpeta\\\u2026"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shortenedPath(QString::fromUtf8(c.path), c.cut), QString::fromUtf8(c.shortened))
            << c.path << " cut " << c.cut;
    }
}

TEST(ShortenedPathTest, TheShortestCutLeavesEveryPartAtItsMark) {
    const struct {
        const char* path;
        int cut;
    } cases[] = {
        {R"(E:\\carpeta\a\b\c\virus.exe)", 5 + 5 + 7 + 3},
        {R"(E:\\virus.exe)", 5 + 3},
        {R"(E:\)", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(shortestCut(path), c.cut) << c.path;
        EXPECT_EQ(shortenedPath(path, shortestCut(path)), shortenedPath(path, shortestCut(path) + 1))
            << c.path;
    }
}

} // namespace
} // namespace qv
