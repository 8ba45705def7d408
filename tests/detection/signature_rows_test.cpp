// The generator's C++ literals: whatever the bytes, the literal is plain ASCII
// and stands for exactly them, so no byte of the data can end a literal early or
// break a line of the generated source.
#include "detection/generator/signature_rows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LiteralCase {
    std::string text;
    const char* literal;
};

TEST(SignatureRowsTest, ALiteralStandsForEveryByteOfItsText) {
    const LiteralCase cases[] = {
        {"Worm/AutoRun.uff", R"("Worm/AutoRun.uff")"},
        {"Worm/\"Quoted\\\"", R"("Worm/\042Quoted\134\042")"},
        {"\xC3\xA9t\xC3\xA9", R"("\303\251t\303\251")"},
        {"line\nbreak\r", R"("line\012break\015")"},
        {std::string("nul\0\x01\x7F", 6), R"("nul\000\001\177")"},
    };
    for (const LiteralCase& c : cases) {
        EXPECT_EQ(qv::signatures::cStringLiteral(c.text), c.literal);
    }
}

} // namespace
