#include "platform/system/letter_case.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace qv::sys {
namespace {

// A run of capitals: either each one is `offset` below its small letter, or (with `pairs`) capitals and
// small letters alternate, the capital on the parity of `first`.
struct CaseRange {
    char32_t first;
    char32_t last;
    std::int32_t offset;
    bool pairs;
};

constexpr std::array<CaseRange, 40> kCapitals = {{
    {0x0041, 0x005A, 32, false}, {0x00C0, 0x00D6, 32, false},    {0x00D8, 0x00DE, 32, false},
    {0x0100, 0x012F, 1, true},   {0x0130, 0x0130, -199, false},  {0x0132, 0x0137, 1, true},
    {0x0139, 0x0148, 1, true},   {0x014A, 0x0177, 1, true},      {0x0178, 0x0178, -121, false},
    {0x0179, 0x017E, 1, true},   {0x01CD, 0x01DC, 1, true},      {0x01DE, 0x01EF, 1, true},
    {0x01F8, 0x021F, 1, true},   {0x0222, 0x0233, 1, true},      {0x0386, 0x0386, 38, false},
    {0x0388, 0x038A, 37, false}, {0x038C, 0x038C, 64, false},    {0x038E, 0x038F, 63, false},
    {0x0391, 0x03A1, 32, false}, {0x03A3, 0x03AB, 32, false},    {0x03D8, 0x03EF, 1, true},
    {0x0400, 0x040F, 80, false}, {0x0410, 0x042F, 32, false},    {0x0460, 0x0481, 1, true},
    {0x048A, 0x04BF, 1, true},   {0x04C0, 0x04C0, 15, false},    {0x04C1, 0x04CE, 1, true},
    {0x04D0, 0x052F, 1, true},   {0x0531, 0x0556, 48, false},    {0x10A0, 0x10C5, 7264, false},
    {0x1E00, 0x1E95, 1, true},   {0x1E9E, 0x1E9E, -7615, false}, {0x1EA0, 0x1EFF, 1, true},
    {0x1F08, 0x1F0F, -8, false}, {0x1F18, 0x1F1D, -8, false},    {0x1F28, 0x1F2F, -8, false},
    {0x1F38, 0x1F3F, -8, false}, {0x2160, 0x216F, 16, false},    {0x24B6, 0x24CF, 26, false},
    {0xFF21, 0xFF3A, 32, false},
}};

// The final sigma is a second small letter of the capital sigma.
constexpr char32_t kFinalSigma = 0x03C2;
constexpr char32_t kCapitalSigma = 0x03A3;

bool isCapitalOf(const CaseRange& range, char32_t c) {
    return c >= range.first && c <= range.last && (!range.pairs || (c - range.first) % 2 == 0);
}

// The capital whose small letter c is; the first run that has one wins (so "i" goes back to "I", not to
// the dotted capital).
char32_t capitalOfSmall(char32_t c) {
    for (const CaseRange& range : kCapitals) {
        const auto capital = static_cast<char32_t>(static_cast<std::int32_t>(c) - range.offset);
        if (isCapitalOf(range, capital)) {
            return capital;
        }
    }
    return c;
}

} // namespace

char32_t smallLetter(char32_t c) {
    if (c < 0x80) {
        return c >= 'A' && c <= 'Z' ? c + 32 : c;
    }
    const auto range = std::find_if(kCapitals.begin(), kCapitals.end(),
                                    [c](const CaseRange& r) { return isCapitalOf(r, c); });
    return range == kCapitals.end() ? c : static_cast<char32_t>(static_cast<std::int32_t>(c) + range->offset);
}

char32_t foldedLetter(char32_t c) {
    if (c < 0x80) {
        return c >= 'a' && c <= 'z' ? c - 32 : c;
    }
    if (c == kFinalSigma) {
        return kCapitalSigma;
    }
    return capitalOfSmall(smallLetter(c));
}

} // namespace qv::sys
