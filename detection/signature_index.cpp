/*
 * Builds and searches an open-addressing hash index over signature rows. Keys are 32 upper-case
 * hex characters. The slot of a key is found by mixing its first 16 characters, and a collision
 * moves to the next slot with linear probing, wrapping around. buildIndex makes the slot array
 * that Table::find probes; both must use the same firstSlot.
 */
#include "detection/signature_index.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>

namespace qv::signatures {
namespace {

// The first character becomes the lowest byte. The caller must supply at least 8 readable bytes.
std::uint64_t littleEndian64(const char* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(p[i]);
    }
    return v;
}

// Keys are digests, so their first 16 characters already spread evenly; the
// multiplications only fold them into the slot bits.
std::size_t firstSlot(std::string_view key, std::size_t slotCount) {
    // Reads 16 characters, which is why callers check the length first. The mask needs slotCount
    // to be a power of two.
    std::uint64_t h = littleEndian64(key.data()) * 0x9E3779B97F4A7C15u ^ littleEndian64(key.data() + 8);
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93u;
    h ^= h >> 32;
    return static_cast<std::size_t>(h) & (slotCount - 1);
}

} // namespace

bool isKey(std::string_view text) {
    return text.size() == kKeyLength && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
           });
}

std::vector<std::uint32_t> buildIndex(std::span<const Row> rows) {
    // A row number must never equal kEmptySlot, or a filled slot would read as empty.
    if (rows.size() >= kEmptySlot) {
        throw std::length_error("too many signature rows");
    }
    // Twice the row count rounded up to a power of two, at least 16: 100 rows give 256 slots and 3
    // rows give 16. Since half the slots stay empty, every probe reaches an empty slot.
    std::vector<std::uint32_t> slots(std::bit_ceil(std::max<std::size_t>(2 * rows.size(), 16)), kEmptySlot);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::string_view key = rows[row].key;
        if (!isKey(key)) {
            throw std::invalid_argument("not a signature key: " + std::string(key));
        }
        std::size_t slot = firstSlot(key, slots.size());
        // Probing stops at an empty slot or at the slot already holding this key. A duplicate
        // therefore keeps the earlier row, and a later row with the same key is never stored.
        while (slots[slot] != kEmptySlot && rows[slots[slot]].key != key) {
            slot = (slot + 1) & mask;
        }
        if (slots[slot] == kEmptySlot) {
            slots[slot] = static_cast<std::uint32_t>(row);
        }
    }
    return slots;
}

std::optional<std::string_view> Table::find(std::string_view key) const {
    if (key.size() != kKeyLength) {
        return std::nullopt;
    }
    const std::size_t mask = slots_.size() - 1;
    // The loop ends because the index always has an empty slot. A lowercase key is never found,
    // since isKey admitted only upper-case keys into the index.
    for (std::size_t slot = firstSlot(key, slots_.size());; slot = (slot + 1) & mask) {
        const std::uint32_t row = slots_[slot];
        if (row == kEmptySlot) {
            return std::nullopt;
        }
        if (rows_[row].key == key) {
            return rows_[row].verdict;
        }
    }
}

} // namespace qv::signatures
