/*
 * The MD5 compression function of RFC 1321 over whole 64-byte blocks. Each block is read as
 * sixteen little-endian words and run through four rounds of sixteen steps each, and the result is
 * added into the caller's four registers. Blocks are taken in order and each one builds on the
 * registers the previous one left, so the caller owns the state, the padding and the length.
 */
#include "detection/md5_block.h"

#include <bit>
#include <cstring>

namespace qv::md5_block {
namespace {

// Reverses the four bytes of a word, for example 0x11223344 becomes 0x44332211.
constexpr std::uint32_t byteSwap(std::uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0x0000FF00u) | ((v << 8) & 0x00FF0000u) | (v << 24);
}

// Returns the same value on any host: bytes 01 02 03 04 always give 0x04030201. memcpy reads the
// four bytes without assuming that p is aligned.
inline std::uint32_t loadLittleEndian(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big) {
        v = byteSwap(v);
    }
    return v;
}

// The four step functions, in forms that keep each step's dependency chain short.
struct F {
    // Equal to (x & y) | (~x & z): where a bit of x is 1, z ^ (y ^ z) leaves y, and where it is 0
    // the result is z.
    static std::uint32_t apply(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
        return z ^ (x & (y ^ z));
    }
};
// The two halves of G never overlap, so it can be added; that lets the half
// without x start before x is known.
struct G {
    static std::uint32_t apply(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
        return (x & z) + (y & ~z);
    }
};
// Round three: the parity of the three words.
struct H {
    static std::uint32_t apply(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return x ^ y ^ z; }
};
// Round four.
struct I {
    static std::uint32_t apply(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return y ^ (x | ~z); }
};

// The message word and the constant are added first: they do not wait for the
// previous step.
template <typename Fn, int Shift>
inline void step(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t word,
                 std::uint32_t constant) {
    // All additions wrap modulo 2^32 because the operands are unsigned. Only a changes, and the
    // caller rotates the register roles from step to step.
    a = b + std::rotl(a + (word + constant) + Fn::apply(b, c, d), Shift);
}

// Needs 64 readable bytes at block; the word copy x lets each round take its words in its own
// order.
inline void transformOne(State& state, const std::uint8_t* block) {
    std::uint32_t x[16];
    for (int i = 0; i < 16; ++i) {
        x[i] = loadLittleEndian(block + 4 * i);
    }
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];

    // Round one takes the words in order x[0] to x[15].
    step<F, 7>(a, b, c, d, x[0], 0xD76AA478);
    step<F, 12>(d, a, b, c, x[1], 0xE8C7B756);
    step<F, 17>(c, d, a, b, x[2], 0x242070DB);
    step<F, 22>(b, c, d, a, x[3], 0xC1BDCEEE);
    step<F, 7>(a, b, c, d, x[4], 0xF57C0FAF);
    step<F, 12>(d, a, b, c, x[5], 0x4787C62A);
    step<F, 17>(c, d, a, b, x[6], 0xA8304613);
    step<F, 22>(b, c, d, a, x[7], 0xFD469501);
    step<F, 7>(a, b, c, d, x[8], 0x698098D8);
    step<F, 12>(d, a, b, c, x[9], 0x8B44F7AF);
    step<F, 17>(c, d, a, b, x[10], 0xFFFF5BB1);
    step<F, 22>(b, c, d, a, x[11], 0x895CD7BE);
    step<F, 7>(a, b, c, d, x[12], 0x6B901122);
    step<F, 12>(d, a, b, c, x[13], 0xFD987193);
    step<F, 17>(c, d, a, b, x[14], 0xA679438E);
    step<F, 22>(b, c, d, a, x[15], 0x49B40821);

    // Round two takes word (1 + 5i) mod 16 at step i: 1, 6, 11, 0, and so on.
    step<G, 5>(a, b, c, d, x[1], 0xF61E2562);
    step<G, 9>(d, a, b, c, x[6], 0xC040B340);
    step<G, 14>(c, d, a, b, x[11], 0x265E5A51);
    step<G, 20>(b, c, d, a, x[0], 0xE9B6C7AA);
    step<G, 5>(a, b, c, d, x[5], 0xD62F105D);
    step<G, 9>(d, a, b, c, x[10], 0x02441453);
    step<G, 14>(c, d, a, b, x[15], 0xD8A1E681);
    step<G, 20>(b, c, d, a, x[4], 0xE7D3FBC8);
    step<G, 5>(a, b, c, d, x[9], 0x21E1CDE6);
    step<G, 9>(d, a, b, c, x[14], 0xC33707D6);
    step<G, 14>(c, d, a, b, x[3], 0xF4D50D87);
    step<G, 20>(b, c, d, a, x[8], 0x455A14ED);
    step<G, 5>(a, b, c, d, x[13], 0xA9E3E905);
    step<G, 9>(d, a, b, c, x[2], 0xFCEFA3F8);
    step<G, 14>(c, d, a, b, x[7], 0x676F02D9);
    step<G, 20>(b, c, d, a, x[12], 0x8D2A4C8A);

    // Round three takes word (5 + 3i) mod 16 at step i: 5, 8, 11, 14, and so on.
    step<H, 4>(a, b, c, d, x[5], 0xFFFA3942);
    step<H, 11>(d, a, b, c, x[8], 0x8771F681);
    step<H, 16>(c, d, a, b, x[11], 0x6D9D6122);
    step<H, 23>(b, c, d, a, x[14], 0xFDE5380C);
    step<H, 4>(a, b, c, d, x[1], 0xA4BEEA44);
    step<H, 11>(d, a, b, c, x[4], 0x4BDECFA9);
    step<H, 16>(c, d, a, b, x[7], 0xF6BB4B60);
    step<H, 23>(b, c, d, a, x[10], 0xBEBFBC70);
    step<H, 4>(a, b, c, d, x[13], 0x289B7EC6);
    step<H, 11>(d, a, b, c, x[0], 0xEAA127FA);
    step<H, 16>(c, d, a, b, x[3], 0xD4EF3085);
    step<H, 23>(b, c, d, a, x[6], 0x04881D05);
    step<H, 4>(a, b, c, d, x[9], 0xD9D4D039);
    step<H, 11>(d, a, b, c, x[12], 0xE6DB99E5);
    step<H, 16>(c, d, a, b, x[15], 0x1FA27CF8);
    step<H, 23>(b, c, d, a, x[2], 0xC4AC5665);

    // Round four takes word 7i mod 16 at step i: 0, 7, 14, 5, and so on.
    step<I, 6>(a, b, c, d, x[0], 0xF4292244);
    step<I, 10>(d, a, b, c, x[7], 0x432AFF97);
    step<I, 15>(c, d, a, b, x[14], 0xAB9423A7);
    step<I, 21>(b, c, d, a, x[5], 0xFC93A039);
    step<I, 6>(a, b, c, d, x[12], 0x655B59C3);
    step<I, 10>(d, a, b, c, x[3], 0x8F0CCC92);
    step<I, 15>(c, d, a, b, x[10], 0xFFEFF47D);
    step<I, 21>(b, c, d, a, x[1], 0x85845DD1);
    step<I, 6>(a, b, c, d, x[8], 0x6FA87E4F);
    step<I, 10>(d, a, b, c, x[15], 0xFE2CE6E0);
    step<I, 15>(c, d, a, b, x[6], 0xA3014314);
    step<I, 21>(b, c, d, a, x[13], 0x4E0811A1);
    step<I, 6>(a, b, c, d, x[4], 0xF7537E82);
    step<I, 10>(d, a, b, c, x[11], 0xBD3AF235);
    step<I, 15>(c, d, a, b, x[2], 0x2AD7D2BB);
    step<I, 21>(b, c, d, a, x[9], 0xEB86D391);

    // The block's result is added to the incoming registers rather than replacing them, modulo
    // 2^32, so the next block continues from both.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

} // namespace

// blocks must hold count * 64 bytes; a count of zero leaves the state unchanged.
void transform(State& state, const std::uint8_t* blocks, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        transformOne(state, blocks + i * kBlockSize);
    }
}

} // namespace qv::md5_block
