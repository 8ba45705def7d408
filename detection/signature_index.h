#pragma once
// The signature table as rows in their table order plus an open-addressing index
// from key to the first row that holds it, so a lookup costs the same for any size
// of table and a key that stands twice keeps its first verdict.
#include "detection/veredicto.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace qv::signatures {

struct Row {
    std::string_view key;
    std::string_view verdict;
};

inline constexpr std::size_t kKeyLength = 32;
inline constexpr std::uint32_t kEmptySlot = 0xFFFFFFFFu;

// 32 characters, each 0-9 or A-F.
bool isKey(std::string_view text);

// Slot positions for every distinct key, each holding the number of the first row
// with that key; kEmptySlot elsewhere. The slot count is a power of two with at
// least half of the slots empty.
std::vector<std::uint32_t> buildIndex(std::span<const Row> rows);

class Table {
public:
    constexpr Table(std::span<const Row> rows, std::span<const std::uint32_t> slots)
        : rows_(rows), slots_(slots) {}

    // The verdict of the first row whose key equals `key` exactly.
    std::optional<std::string_view> find(std::string_view key) const;
    // The same, "Desconocido (Nueva Amenaza)" when no row holds the key.
    std::string_view verdictOf(std::string_view key) const { return find(key).value_or(verdicts::kUnknown); }
    std::span<const Row> rows() const { return rows_; }

private:
    std::span<const Row> rows_;
    std::span<const std::uint32_t> slots_;
};

// The table built into the program from the signature data file.
const Table& builtInTable();

} // namespace qv::signatures
