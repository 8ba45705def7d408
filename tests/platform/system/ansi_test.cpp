/*
 * Checks the conversion between the single-byte code page and UTF-8 through fromAnsi and toAnsi.
 * Each byte value must come back unchanged, the page's own characters must map both ways, and text
 * the page cannot hold must turn into question marks.
 */
#include "platform/system/ansi.h"

#include <gtest/gtest.h>

namespace qv::sys {
namespace {

TEST(AnsiTest, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    // The round trip covers NUL and bytes with no character of their own, such as 0x81, which the
    // table below maps to U+0081.
    EXPECT_EQ(toAnsi(fromAnsi(all)), all);
}

TEST(AnsiTest, ConvertsTheCodePagesOwnCharacters) {
    const struct {
        const char* ansi;
        const char* utf8;
    } cases[] = {
        {"plain", "plain"},
        {"\x80", "\xE2\x82\xAC"},         // euro sign
        {"\x8A\x9A", "\xC5\xA0\xC5\xA1"}, // Š š
        {"\x9F", "\xC5\xB8"},             // Ÿ
        {"\xE1\xF1\xDC", "\xC3\xA1\xC3\xB1\xC3\x9C"},
        {"\x81", "\xC2\x81"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fromAnsi(c.ansi), c.utf8) << c.ansi;
        EXPECT_EQ(toAnsi(c.utf8), c.ansi) << c.utf8;
    }
}

TEST(AnsiTest, WhatTheCodePageCannotHoldBecomesAQuestionMark) {
    EXPECT_EQ(toAnsi("\xE4\xB8\xAD"), "?"); // a CJK character
    EXPECT_EQ(toAnsi("a\xFF"
                     "b"),
              "a?b");                             // a byte that is no UTF-8
    EXPECT_EQ(toAnsi("\xF0\x9F\x98\x80x"), "?x"); // outside the basic plane
}

} // namespace
} // namespace qv::sys
