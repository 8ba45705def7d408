// Signature lookups on a synthetic table of the full size (4,588 rows, eight keys
// standing twice), through the same index the built-in table uses.
#include "detection/firmas.h"
#include "detection/signature_index.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kRows = 4588;
// The last eight rows reuse earlier keys, so the index sees duplicates.
constexpr std::size_t kRepeatedKeys = 8;

// Gives 32 uppercase hex digits from two 64-bit mixes of n, plus a NUL in key[33]; n = 0 gives a =
// 1 and b = 0xBF58476D1CE4E5B9, so the key is "0000000000000001BF58476D1CE4E5B9".
std::string syntheticKey(std::uint64_t n) {
    std::uint64_t a = n * 0x9E3779B97F4A7C15u + 1;
    std::uint64_t b = (a ^ (a >> 31)) * 0xBF58476D1CE4E5B9u;
    char key[33];
    std::snprintf(key, sizeof key, "%016llX%016llX", static_cast<unsigned long long>(a),
                  static_cast<unsigned long long>(b));
    return key;
}

struct SyntheticTable {
    std::vector<std::string> keys;
    std::vector<std::string> verdicts;
    std::vector<qv::signatures::Row> rows;
    std::vector<std::uint32_t> slots;

    SyntheticTable() {
        for (std::size_t i = 0; i < kRows; ++i) {
            // The last rows repeat earlier keys, as the real table does.
            const std::size_t keyNumber = i < kRows - kRepeatedKeys ? i : (i - (kRows - kRepeatedKeys)) * 97;
            keys.push_back(syntheticKey(keyNumber));
            verdicts.push_back("Worm/Synthetic." + std::to_string(i));
        }
        for (std::size_t i = 0; i < kRows; ++i) {
            rows.push_back({keys[i], verdicts[i]});
        }
        slots = qv::signatures::buildIndex(rows);
    }

    qv::signatures::Table table() const { return {rows, slots}; }
};

// What Buscar_Firma does, on the synthetic table: the verdict as a new text.
void lookupKnownKeys(benchmark::State& state) {
    const SyntheticTable synthetic;
    const auto table = synthetic.table();
    std::size_t next = 0;
    for (auto _ : state) {
        const qv::Veredicto verdict(table.verdictOf(synthetic.keys[next]));
        benchmark::DoNotOptimize(verdict);
        // Steps through every table key in turn, wrapping back to 0 after row 4587.
        next = next + 1 == kRows ? 0 : next + 1;
    }
}

void lookupUnknownKeys(benchmark::State& state) {
    const SyntheticTable synthetic;
    const auto table = synthetic.table();
    std::vector<std::string> unknown;
    for (std::size_t i = 0; i < kRows; ++i) {
        // n times an odd constant is one-to-one modulo 2^64, so these first halves differ from
        // those of numbers 0 to 4579, and none of these keys is in the table.
        unknown.push_back(syntheticKey(1'000'000 + i));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const qv::Veredicto verdict(table.verdictOf(unknown[next]));
        benchmark::DoNotOptimize(verdict);
        next = next + 1 == kRows ? 0 : next + 1;
    }
}

void buscarFirmaBuiltIn(benchmark::State& state) {
    const std::string eicar = "44D88612FEA8A8F36DE82E1278ABB02F";
    for (auto _ : state) {
        // A fixed key through the built-in table, with the verdict built anew each time.
        const qv::Veredicto verdict = qv::firmas::Buscar_Firma(eicar);
        benchmark::DoNotOptimize(verdict);
    }
}

} // namespace

BENCHMARK(lookupKnownKeys)->Name("buscar_firma/full_size_synthetic/known");
BENCHMARK(lookupUnknownKeys)->Name("buscar_firma/full_size_synthetic/unknown");
BENCHMARK(buscarFirmaBuiltIn)->Name("buscar_firma/built_in/eicar");

BENCHMARK_MAIN();
