/*
 * Tests the table of file-name rules, the firmas checks that read it, and the lower-casing both
 * checks apply. Analizar_Nombre lowers its name argument in place and gives a rule's verdict when
 * the lowered name equals the rule's name and the size lies strictly between the rule's bounds. A
 * separate rule judges names by a .scr ending. Analizar_Papelera lowers a folder in place and
 * recognises two recycle-bin names. lowerCaseInPlace is tested on its own, including letters
 * beyond ASCII, and the cases print through printable so test names stay ASCII.
 */
#include "detection/firmas.h"
#include "detection/lower_case.h"
#include "detection/name_rules.h"

#include "tests/detection/printable.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace qv {
namespace {

// The verdict both checks give when nothing matches.
constexpr const char* kUnknown = "Desconocido (Nueva Amenaza)";

TEST(NameRulesTest, TheTableHasTheStatedShape) {
    const auto rules = nameRules();
    // The 197 rules are 159 .exe, 14 .bat, 14 .cmd and 10 .com, counted below by the text from
    // each name's last dot.
    ASSERT_EQ(rules.size(), 197u);

    std::map<std::string, int> byExtension;
    std::set<std::string_view> names;
    std::set<std::string_view> verdicts;
    for (const NameRule& rule : rules) {
        // substr of npos would throw, so this also requires each name to hold a dot.
        byExtension[std::string(rule.name.substr(rule.name.rfind('.')))]++;
        EXPECT_TRUE(names.insert(rule.name).second) << "twice: " << rule.name;
        verdicts.insert(rule.verdict);
        // Each verdict ends in .GENERIC-ONE, and 32 distinct verdicts are shared among the 197
        // names.
        EXPECT_TRUE(rule.verdict.ends_with(".GENERIC-ONE")) << rule.name;
        EXPECT_LT(rule.sizeAbove, rule.sizeBelow) << rule.name;
        EXPECT_GE(rule.sizeAbove, 20000) << rule.name;
        EXPECT_LE(rule.sizeBelow, 150176) << rule.name;
        std::string lowered(rule.name);
        lowerCaseInPlace(lowered);
        // Names are stored already lowered and without a backslash, because they are compared with
        // a whole lowered file name.
        EXPECT_EQ(lowered, rule.name);
        EXPECT_EQ(rule.name.find('\\'), std::string_view::npos) << rule.name;
    }
    EXPECT_EQ(byExtension,
              (std::map<std::string, int>{{".exe", 159}, {".bat", 14}, {".cmd", 14}, {".com", 10}}));
    EXPECT_EQ(verdicts.size(), 32u);

    EXPECT_EQ(rules.front().name, "@b@ddon.exe");
    EXPECT_EQ(rules.back().name, "ysep1.exe");
    EXPECT_EQ(rules.back().verdict, "Tr/Magania.GENERIC-ONE");
}

TEST(NameRulesTest, EveryRulesWindowExcludesBothBounds) {
    for (const NameRule& rule : nameRules()) {
        const std::string name(rule.name);
        // One size at each bound and one just inside each, so both bounds must be excluded.
        for (const auto& [size, verdict] : std::map<std::int64_t, std::string>{
                 {rule.sizeAbove, kUnknown},
                 {rule.sizeAbove + 1, std::string(rule.verdict)},
                 {rule.sizeBelow - 1, std::string(rule.verdict)},
                 {rule.sizeBelow, kUnknown},
             }) {
            // A fresh copy for each size, because Analizar_Nombre lowers its argument in place.
            std::string nombre = name;
            EXPECT_EQ(firmas::Analizar_Nombre(nombre, size), verdict) << name << " " << size;
        }
    }
}

struct NameCase {
    std::string name;
    std::int64_t size;
    std::string verdict;
    std::string nameAfter;
};

std::ostream& operator<<(std::ostream& out, const NameCase& c) {
    return out << test::printable(c.name) << " " << c.size;
}

class AnalizarNombreTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(AnalizarNombreTest, JudgesTheLowerCasedName) {
    const NameCase& c = GetParam();
    std::string nombre = c.name;
    EXPECT_EQ(firmas::Analizar_Nombre(nombre, c.size), c.verdict);
    // The name must come back lowered whether or not a rule matched.
    EXPECT_EQ(nombre, c.nameAfter);
}

// svchost.exe holds strictly between 32768 and 72704. A path, a trailing space or another
// extension stops a name rule from matching. The .scr rule looks only at the ending, with a window
// strictly between 77820 and 77830 and another around 81920, so it also matches paths and a bare
// .scr.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnalizarNombreTest,
    ::testing::Values(
        NameCase{"SVCHOST.EXE", 50000, "Bck/Agent.GENERIC-ONE", "svchost.exe"},
        NameCase{"svchost.exe", 32768, kUnknown, "svchost.exe"},
        NameCase{"svchost.exe", 72704, kUnknown, "svchost.exe"},
        NameCase{"svchost.exe", 32769, "Bck/Agent.GENERIC-ONE", "svchost.exe"},
        NameCase{"svchost.exe", 100000, kUnknown, "svchost.exe"},
        NameCase{"E:\\Windows\\svchost.exe", 50000, kUnknown, "e:\\windows\\svchost.exe"},
        NameCase{"svchost.exe ", 50000, kUnknown, "svchost.exe "},
        NameCase{"new folder.exe", 50000, "Tr/Agent.GENERIC-ONE", "new folder.exe"},
        NameCase{"New Folder.EXE", 120000, kUnknown, "new folder.exe"},
        NameCase{"@B@DDON.EXE", 30497, "Tr/KillWin.GENERIC-ONE", "@b@ddon.exe"},
        NameCase{"MIS DOCUMENTOS.exe", 60000, "Worm/Agent.GENERIC-ONE", "mis documentos.exe"},
        NameCase{"autorun.exe", 20465, "Worm-P2P/Agent.q.GENERIC-ONE", "autorun.exe"},
        NameCase{"wcgswa.exe", 150175, "Tr/Inject.GENERIC-ONE", "wcgswa.exe"},
        NameCase{"svchost.com", 50000, kUnknown, "svchost.com"},
        // The ".scr" rule, for names no rule holds.
        NameCase{"FOTO.SCR", 77825, "Tr/Ghost.GENERIC-ONE", "foto.scr"},
        NameCase{"foto.scr", 77820, kUnknown, "foto.scr"},
        NameCase{"foto.scr", 77821, "Tr/Ghost.GENERIC-ONE", "foto.scr"},
        NameCase{"foto.scr", 77829, "Tr/Ghost.GENERIC-ONE", "foto.scr"},
        NameCase{"foto.scr", 77830, kUnknown, "foto.scr"}, NameCase{"foto.scr", 81910, kUnknown, "foto.scr"},
        NameCase{"foto.scr", 81920, "Tr/Ghost.GENERIC-ONE", "foto.scr"},
        NameCase{"foto.scr", 81930, kUnknown, "foto.scr"}, NameCase{"foto.scr", 80000, kUnknown, "foto.scr"},
        NameCase{"E:\\Fotos\\Playa.scr", 81911, "Tr/Ghost.GENERIC-ONE", "e:\\fotos\\playa.scr"},
        NameCase{".SCR", 77825, "Tr/Ghost.GENERIC-ONE", ".scr"}, NameCase{"scr", 77825, kUnknown, "scr"},
        NameCase{"foto.scr.exe", 77825, kUnknown, "foto.scr.exe"},
        NameCase{"foto.scrx", 77825, kUnknown, "foto.scrx"}, NameCase{"", 77825, kUnknown, ""},
        // Accented capitals are lowered as well.
        NameCase{"ÁRBOL ÑANDÚ.EXE", 50000, kUnknown, "árbol ñandú.exe"}));

struct LowerCase {
    std::string text;
    std::string lowered;
};

std::ostream& operator<<(std::ostream& out, const LowerCase& c) {
    return out << test::printable(c.text);
}

class LowerCaseTest : public ::testing::TestWithParam<LowerCase> {};

TEST_P(LowerCaseTest, LowersCapitalsInPlace) {
    std::string text = GetParam().text;
    // İ lowers to a plain i and comes out one byte shorter, and ×, ÷ and ß have no capitals, so
    // they stay. In the last cases, a private-use character and broken bytes are left untouched
    // while the letters next to them are still lowered.
    lowerCaseInPlace(text);
    EXPECT_EQ(text, GetParam().lowered);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LowerCaseTest,
    ::testing::Values(LowerCase{"ABC xyz 019 @[`{", "abc xyz 019 @[`{"},
                      LowerCase{"ÀÉÎÕÜÇÑÆØÞ ×÷ß", "àéîõüçñæøþ ×÷ß"}, LowerCase{"ŠŒŽŸ", "šœžÿ"},
                      LowerCase{"ĀĂĄĆČĎĐĘĚĞĹĽŁŃŇŐŘŚŞŤŮŰŹŻ", "āăąćčďđęěğĺľłńňőřśşťůűźż"}, LowerCase{"İ", "i"},
                      LowerCase{"ΑΒΓΔ ΆΈΏ ДЖЯ ЁЇ", "αβγδ άέώ джя ёї"}, LowerCase{"ＡＢＣ", "ａｂｃ"},
                      // Private-use stand-ins for host names and broken bytes stay as they are.
                      LowerCase{"\xEF\x81\x9C"
                                "A",
                                "\xEF\x81\x9C"
                                "a"},
                      LowerCase{"\xFF"
                                "AB\xC3",
                                "\xFF"
                                "ab\xC3"},
                      LowerCase{"\xC3\x80\xEF\x80\x9C", "\xC3\xA0\xEF\x80\x9C"}));

struct FolderCase {
    std::string folder;
    std::string verdict;
    std::string folderAfter;
};

std::ostream& operator<<(std::ostream& out, const FolderCase& c) {
    return out << test::printable(c.folder);
}

class AnalizarPapeleraTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(AnalizarPapeleraTest, FindsTheRecycleBinsAtTheRoot) {
    std::string carpeta = GetParam().folder;
    // Only an exact lowered recycler or recycled with its trailing backslash gets the heuristic
    // verdict. A missing backslash, a subfolder, a drive prefix and recycle.bin give the unknown
    // verdict.
    EXPECT_EQ(firmas::Analizar_Papelera(carpeta), GetParam().verdict);
    EXPECT_EQ(carpeta, GetParam().folderAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnalizarPapeleraTest,
    ::testing::Values(FolderCase{"RECYCLER\\", "Tr/Magania.HEURISTIC-ONE", "recycler\\"},
                      FolderCase{"recycled\\", "Tr/Magania.HEURISTIC-ONE", "recycled\\"},
                      FolderCase{"Recycled\\", "Tr/Magania.HEURISTIC-ONE", "recycled\\"},
                      FolderCase{"recycler", kUnknown, "recycler"},
                      FolderCase{"RECYCLER\\S-1-5-21\\", kUnknown, "recycler\\s-1-5-21\\"},
                      FolderCase{"E:\\RECYCLER\\", kUnknown, "e:\\recycler\\"},
                      FolderCase{"recycle.bin\\", kUnknown, "recycle.bin\\"}, FolderCase{"", kUnknown, ""}));

} // namespace
} // namespace qv
