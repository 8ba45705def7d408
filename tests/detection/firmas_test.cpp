/*
 * Checks signature lookup: Buscar_Firma maps a hex digest to the verdict of the first table row
 * with an identical key, or to "Desconocido (Nueva Amenaza)" when no row matches. The parameter
 * cases show the match is exact, so lowercase, padded or shortened digests fall through. Further
 * tests pin the table's version and date strings, the isThreat split of verdicts, and the order
 * and shape of the built-in rows. A last test runs end to end: MD5 digests files on a temporary
 * drive and the digests are looked up.
 */
#include "detection/firmas.h"
#include "detection/md5.h"
#include "detection/signature_index.h"
#include "tests/support/temp_drive.h"

#include "tests/detection/printable.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv {
namespace {

// One lookup: the digest passed in and the verdict expected for it.
struct LookupCase {
    std::string digest;
    std::string verdict;
};

// gtest prints each case as its digest through test::printable.
std::ostream& operator<<(std::ostream& out, const LookupCase& c) {
    return out << test::printable(c.digest);
}

class BuscarFirmaTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(BuscarFirmaTest, GivesTheFirstMatchingRowsVerdict) {
    const std::string digest = GetParam().digest;
    EXPECT_EQ(firmas::Buscar_Firma(digest), GetParam().verdict);
    // The lookup must leave the caller's digest as it was.
    EXPECT_EQ(digest, GetParam().digest);
}

// Keys stored twice resolve to their first row: 103BD3... gives Trojan/Agent.NAV rather than
// Worm/Delf.CRQ, and D41D8C... gives a threat although a later row calls it GoodWare.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuscarFirmaTest,
    ::testing::Values(LookupCase{"0002D5A04C6FE02DD2D6EBCA55ECA7E4", "Bck/Rbot.sad"},
                      LookupCase{"44D88612FEA8A8F36DE82E1278ABB02F", "Eicar Test File"},
                      LookupCase{"D41D8CD98F00B204E9800998ECF8427E", "Virus-VBS/AutoRun.S"},
                      LookupCase{"FFF39FC1A5752F768085EBDDB74A82CA", "Rootkit/FakeNotepad.u"},
                      LookupCase{"BC8AF959518372825DBB792DDB386D41", "GoodWare"},
                      LookupCase{"3EF7A85D480F70FC377E91F630630F3C", "GoodWare"},
                      LookupCase{"0566D2A969B9283C51073C428F2A0656", "Tr-PSW/OnLineGames.pmc"},
                      LookupCase{"103BD3254C4AA8786ED1545261238D8F", "Trojan/Agent.NAV"},
                      LookupCase{"709860EB568AA166E256D8E09E1F9B39", "Tr/Buzus.bcmk"},
                      LookupCase{"B5141E0A40C00311E67982570F88DC48", "Worm/AutoRun.dkl"},
                      LookupCase{"B3F11AA15350470615E7B8FCCB6111CD", "Worm/AutoRun.doy"},
                      LookupCase{"", "Desconocido (Nueva Amenaza)"},
                      LookupCase{"44d88612fea8a8f36de82e1278abb02f", "Desconocido (Nueva Amenaza)"},
                      LookupCase{" 44D88612FEA8A8F36DE82E1278ABB02F", "Desconocido (Nueva Amenaza)"},
                      LookupCase{"44D88612FEA8A8F36DE82E1278ABB02F ", "Desconocido (Nueva Amenaza)"},
                      LookupCase{"44D88612FEA8A8F36DE82E1278ABB02", "Desconocido (Nueva Amenaza)"},
                      LookupCase{"00000000000000000000000000000000", "Desconocido (Nueva Amenaza)"}));

TEST(FirmasTest, VersionAndDateOfTheTable) {
    EXPECT_EQ(firmas::Version_Firmas(), "0447");
    EXPECT_EQ(firmas::Fecha_Firmas(), "11/02/2010");
}

// The split is case-sensitive: only the exact string "GoodWare" and the unknown verdict are not
// threats, so "goodware" counts as one.
TEST(FirmasTest, ThreatsAreTheVerdictsThatAreNeitherUnknownNorGoodWare) {
    EXPECT_TRUE(isThreat("Eicar Test File"));
    EXPECT_TRUE(isThreat("Tr/Magania.HEURISTIC-ONE"));
    EXPECT_TRUE(isThreat("goodware"));
    EXPECT_FALSE(isThreat("GoodWare"));
    EXPECT_FALSE(isThreat("Desconocido (Nueva Amenaza)"));
}

// Known rows must appear as an ordered subsequence: each search starts past the previous match, so
// other rows may lie between them, and a row listed twice must occur twice.
TEST(FirmasTest, TheBuiltInTableKeepsTheKnownRowsInTheirOrder) {
    const std::vector<signatures::Row> known = {
        {"0002D5A04C6FE02DD2D6EBCA55ECA7E4", "Bck/Rbot.sad"},
        {"0566D2A969B9283C51073C428F2A0656", "Tr-PSW/OnLineGames.pmc"},
        {"0566D2A969B9283C51073C428F2A0656", "Tr-PSW/OnLineGames.pmc"},
        {"103BD3254C4AA8786ED1545261238D8F", "Trojan/Agent.NAV"},
        {"103BD3254C4AA8786ED1545261238D8F", "Worm/Delf.CRQ"},
        {"136B3FE59F122DD07AAA6676CBCA6B45", "Tr/NSAnti.jp"},
        {"136B3FE59F122DD07AAA6676CBCA6B45", "Tr/NSAnti.jp"},
        {"44D88612FEA8A8F36DE82E1278ABB02F", "Eicar Test File"},
        {"5FF3032589802E2352C73320467378DB", "Tr/Winusb.p"},
        {"5FF3032589802E2352C73320467378DB", "Tr/Winusb.p"},
        {"709860EB568AA166E256D8E09E1F9B39", "Tr/Buzus.bcmk"},
        {"709860EB568AA166E256D8E09E1F9B39", "Tr-PSW/OnLineGames.hdd"},
        {"B5141E0A40C00311E67982570F88DC48", "Worm/AutoRun.dkl"},
        {"B3F11AA15350470615E7B8FCCB6111CD", "Worm/AutoRun.doy"},
        {"B3F11AA15350470615E7B8FCCB6111CD", "Worm/AutoRun.doy"},
        {"B5141E0A40C00311E67982570F88DC48", "Worm/AutoRun.dhz"},
        {"D41D8CD98F00B204E9800998ECF8427E", "Virus-VBS/AutoRun.S"},
        {"FFF39FC1A5752F768085EBDDB74A82CA", "Rootkit/FakeNotepad.u"},
        {"3EF7A85D480F70FC377E91F630630F3C", "GoodWare"},
        {"6D0E3219DBDA5FDB25A4CF73468D63AE", "GoodWare"},
        {"98EBB5011749367220E7210A1E7992E3", "GoodWare"},
        {"BC8AF959518372825DBB792DDB386D41", "GoodWare"},
        {"D41D8CD98F00B204E9800998ECF8427E", "GoodWare"},
    };
    const auto rows = signatures::builtInTable().rows();
    auto at = rows.begin();
    for (const auto& row : known) {
        // Key and verdict must both match; a repeated key with another verdict counts as a
        // distinct row.
        at = std::find_if(at, rows.end(), [&row](const signatures::Row& r) {
            return r.key == row.key && r.verdict == row.verdict;
        });
        // The streamed text names the first known row that could not be found in order.
        ASSERT_NE(at, rows.end()) << row.key << " " << row.verdict;
        ++at;
    }
    // The last five rows are the clean files.
    ASSERT_GE(rows.size(), 5u);
    EXPECT_TRUE(
        std::all_of(rows.end() - 5, rows.end(), [](const auto& r) { return r.verdict == "GoodWare"; }));
    // Besides the order, every row's key has to pass signatures::isKey.
    EXPECT_TRUE(
        std::all_of(rows.begin(), rows.end(), [](const auto& r) { return signatures::isKey(r.key); }));
}

// Files are written to temporary drive T and then digested by path.
TEST(FirmasTest, TheEicarFileIsFoundFromItsBytes) {
    test::TempDrive drive('T', 2);
    drive.write("eicar.com", R"(X5O!P%@AP[4\PZX54(P^)7CC)7}$EICAR-STANDARD-ANTIVIRUS-TEST-FILE!$H+H*)");
    drive.write("block.bin", QByteArray(64, 'x'));
    MD5 md5;
    EXPECT_EQ(firmas::Buscar_Firma(md5.DigestFileToHexStr("T:\\\\eicar.com")), "Eicar Test File");
    // Any file of exactly one block digests like an empty one, a known threat.
    EXPECT_EQ(firmas::Buscar_Firma(md5.DigestFileToHexStr("T:\\block.bin")), "Virus-VBS/AutoRun.S");
    // A missing file's digest, whatever it comes out as, matches no row.
    EXPECT_EQ(firmas::Buscar_Firma(md5.DigestFileToHexStr("T:\\missing.bin")), "Desconocido (Nueva Amenaza)");
}

} // namespace
} // namespace qv
