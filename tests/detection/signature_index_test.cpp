/*
 * Tests the signature index. buildIndex turns rows of key and verdict into a slot array, Table
 * pairs the rows with the slots, and find looks a key up. OwnedTable holds the strings, the rows
 * built from them and the slots together, and it rebuilds the rows on each build. The tests cover
 * a full-size table, colliding keys, exact matching and key validation.
 */
#include "detection/signature_index.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace qv::signatures {
namespace {

// Distinct keys that share their first 16 characters, so that their slots are
// bound to collide.
std::string collidingKey(int n) {
    char tail[17];
    std::snprintf(tail, sizeof tail, "%016X", n);
    // For example, n = 10 gives sixteen A's followed by 000000000000000A.
    return std::string(16, 'A') + tail;
}

std::string spreadKey(std::uint32_t n) {
    char key[33];
    // Four 8-digit hex fields make 32 characters, with one more byte for the terminator; the
    // second field is n itself, so distinct n give distinct keys.
    std::snprintf(key, sizeof key, "%08X%08X%08X%08X", n * 2654435761u, n, ~n, n * 40503u);
    return key;
}

struct OwnedTable {
    std::vector<std::string> keys;
    std::vector<std::string> verdicts;
    std::vector<Row> rows;
    std::vector<std::uint32_t> slots;

    void add(std::string key, std::string verdict) {
        keys.push_back(std::move(key));
        verdicts.push_back(std::move(verdict));
    }
    Table build() {
        rows.clear();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            rows.push_back({keys[i], verdicts[i]});
        }
        slots = buildIndex(rows);
        return Table(rows, slots);
    }
};

TEST(SignatureIndexTest, AFullSizeTableFindsTheFirstRowOfEveryKey) {
    OwnedTable owned;
    for (std::uint32_t i = 0; i < 4588; ++i) {
        // i % 4580 repeats keys 0 to 7 in rows 4580 to 4587, and those later verdicts must lose to
        // the first rows.
        owned.add(spreadKey(i % 4580), "row " + std::to_string(i));
    }
    const Table table = owned.build();
    // There must be at least two slots per row.
    EXPECT_GE(owned.slots.size(), 2 * owned.rows.size());
    for (std::uint32_t i = 0; i < 4580; ++i) {
        EXPECT_EQ(table.find(spreadKey(i)), "row " + std::to_string(i));
    }
    for (std::uint32_t i = 4580; i < 4700; ++i) {
        EXPECT_EQ(table.find(spreadKey(i)), std::nullopt);
    }
}

TEST(SignatureIndexTest, CollidingKeysAreKeptApart) {
    OwnedTable owned;
    for (int i = 0; i < 40; ++i) {
        owned.add(collidingKey(i), "first " + std::to_string(i));
    }
    // Keys 0, 3, up to 39 get a second row, which find must not return.
    for (int i = 0; i < 40; i += 3) {
        owned.add(collidingKey(i), "later " + std::to_string(i));
    }
    const Table table = owned.build();
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(table.find(collidingKey(i)), "first " + std::to_string(i));
    }
    EXPECT_EQ(table.find(collidingKey(40)), std::nullopt);
}

TEST(SignatureIndexTest, OnlyTheWholeExactKeyMatches) {
    OwnedTable owned;
    owned.add("44D88612FEA8A8F36DE82E1278ABB02F", "Eicar Test File");
    const Table table = owned.build();
    EXPECT_EQ(table.find("44D88612FEA8A8F36DE82E1278ABB02F"), "Eicar Test File");
    // These are a prefix, a longer key, lower case and a changed last digit.
    for (const std::string other :
         {"", "44D88612FEA8A8F36DE82E1278ABB02", "44D88612FEA8A8F36DE82E1278ABB02FF",
          "44d88612fea8a8f36de82e1278abb02f", "44D88612FEA8A8F36DE82E1278ABB02E"}) {
        EXPECT_EQ(table.find(other), std::nullopt) << other;
    }
}

TEST(SignatureIndexTest, KeysAreThirtyTwoUpperCaseHexDigits) {
    EXPECT_TRUE(isKey("0123456789ABCDEF0123456789ABCDEF"));
    EXPECT_FALSE(isKey("0123456789abcdef0123456789ABCDEF"));
    EXPECT_FALSE(isKey("0123456789ABCDEF0123456789ABCDE"));
    EXPECT_FALSE(isKey("0123456789ABCDEF0123456789ABCDEG"));
    EXPECT_FALSE(isKey(""));
    OwnedTable owned;
    owned.add("not a key", "x");
    EXPECT_THROW(owned.build(), std::invalid_argument);
}

} // namespace
} // namespace qv::signatures
