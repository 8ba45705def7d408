// The digest's block transform and whole-file digest against OpenSSL's MD5, with
// a closing summary of the two ratios:
//   transform speed  >= 80% of OpenSSL's on 16 KiB buffers,
//   file digest cost <= 1.2 times OpenSSL's MD5 of the same bytes, read the same way.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "detection/md5.h"
#include "detection/md5_block.h"
#include "platform/system/files.h"

#include <benchmark/benchmark.h>
#include <openssl/md5.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Each transform iteration digests this many bytes; transformQuorvex passes it as whole blocks by
// integer division, while SetBytesProcessed counts all of it.
constexpr std::size_t kBufferSize = 16 * 1024;
// Each size gets one sample file, a quorvex and an openssl file digest benchmark, and a line in
// printRatios, which walks this same list.
const std::vector<std::int64_t> kFileSizes = {1024, 4 * 1024, 16 * 1024, 64 * 1024, 170 * 1024};

// A linear congruential generator with a fixed seed, so every run and both digests see identical
// bytes. It keeps only the top byte of each 32-bit state.
std::vector<std::uint8_t> patternBytes(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    std::uint32_t state = 12345;
    for (auto& byte : bytes) {
        // The state wraps modulo 2^32 through unsigned overflow.
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

// A temporary folder mapped as drive B: holding one file of each size.
class BenchDrive {
public:
    BenchDrive() {
        // mkdtemp replaces the XXXXXX in place, so pattern then holds the real folder name.
        char pattern[] = "/tmp/quorvex-digest-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        folder_ = pattern;
        // For example, the folder /tmp/quorvex-digest-bench-abc123 gives
        // "C=/:3;B=/tmp/quorvex-digest-bench-abc123:3".
        const std::string drives = "C=/:3;B=" + folder_.string() + ":3";
        setenv("QUORVEX_DRIVES", drives.c_str(), 1);
        for (const std::int64_t size : kFileSizes) {
            const auto bytes = patternBytes(static_cast<std::size_t>(size));
            // The temporary stream closes at the end of this statement, so each file is complete
            // before any benchmark reads it.
            std::ofstream(folder_ / fileName(size), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
    }
    ~BenchDrive() { std::filesystem::remove_all(folder_); }

    static std::string fileName(std::int64_t size) { return "sample" + std::to_string(size) + ".bin"; }
    // For example, 4096 gives B:\sample4096.bin, which reaches the temporary folder through the B
    // mapping above.
    static std::string windowsPath(std::int64_t size) { return "B:\\" + fileName(size); }

private:
    std::filesystem::path folder_;
};

void transformQuorvex(benchmark::State& state) {
    const auto buffer = patternBytes(kBufferSize);
    // The registers are never reset, so each iteration chains on the last one's result.
    qv::md5_block::State registers = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
    for (auto _ : state) {
        qv::md5_block::transform(registers, buffer.data(), kBufferSize / qv::md5_block::kBlockSize);
        // Keeps the registers observable, so the transforms cannot be dropped as unused work.
        benchmark::DoNotOptimize(registers);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBufferSize));
}

void transformOpenSsl(benchmark::State& state) {
    const auto buffer = patternBytes(kBufferSize);
    MD5_CTX context;
    // The context is initialised once and keeps absorbing, which matches the chained registers of
    // transformQuorvex.
    MD5_Init(&context);
    for (auto _ : state) {
        MD5_Update(&context, buffer.data(), buffer.size());
        benchmark::DoNotOptimize(context);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBufferSize));
}

void fileDigestQuorvex(benchmark::State& state) {
    const std::string path = BenchDrive::windowsPath(state.range(0));
    qv::MD5 md5;
    for (auto _ : state) {
        const std::string digest = md5.DigestFileToHexStr(path);
        // An empty digest counts as a failure; SkipWithError marks the run so the reporter leaves
        // it out of the ratios.
        if (digest.empty()) {
            state.SkipWithError("no digest");
            break;
        }
        benchmark::DoNotOptimize(digest);
    }
    // range(0) is the file size, so the bytes processed are iterations times that size.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void fileDigestOpenSsl(benchmark::State& state) {
    const std::string path = BenchDrive::windowsPath(state.range(0));
    // The same chunk size qv::MD5 reads with, so both sides read the file the same way.
    std::vector<std::uint8_t> chunk(qv::MD5::kReadChunkSize);
    for (auto _ : state) {
        // The file is reopened each iteration, as the quorvex side is handed only a path each
        // time.
        auto reader = qv::sys::FileReader::open(path);
        if (!reader) {
            state.SkipWithError("cannot open");
            break;
        }
        MD5_CTX context;
        MD5_Init(&context);
        // A read of zero bytes ends the loop.
        while (const std::size_t got = reader->read(chunk.data(), chunk.size())) {
            MD5_Update(&context, chunk.data(), got);
        }
        unsigned char digest[MD5_DIGEST_LENGTH];
        MD5_Final(digest, &context);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Keeps each benchmark's time per iteration (the median when it was repeated) so
// the ratios can be printed at the end.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    // Runs with errors are skipped. Plain iteration runs go to times_ and median aggregates to
    // medians_, while mean and stddev are ignored. The console output stays unchanged.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            if (run.run_type == Run::RT_Iteration) {
                // The name carries the argument, for example "file_digest/quorvex/4096", which is
                // the form printRatios builds.
                times_[run.run_name.str()] = run.GetAdjustedRealTime();
            } else if (run.aggregate_name == "median") {
                medians_[run.run_name.str()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const {
        std::printf("\n");
        printRatio("transform speed vs OpenSSL MD5 (16 KiB buffers)", "transform/openssl",
                   "transform/quorvex", "goal >= 0.80x");
        // Starts at 0.0 rather than empty and becomes empty once any size goes unmeasured, so the
        // worst line prints only when every size was measured.
        std::optional<double> worst = 0.0;
        for (const std::int64_t size : kFileSizes) {
            const std::string suffix = "/" + std::to_string(size);
            const auto ratio =
                printRatio("file digest cost vs OpenSSL MD5, " + std::to_string(size) + " bytes",
                           "file_digest/quorvex" + suffix, "file_digest/openssl" + suffix, "goal <= 1.20x");
            worst = worst && ratio ? std::optional(std::max(*worst, *ratio)) : std::nullopt;
        }
        if (worst) {
            std::printf("file digest cost vs OpenSSL MD5, worst of 1 KiB..170 KiB: %.2fx (goal <= 1.20x)\n",
                        *worst);
        }
    }

private:
    std::optional<double> printRatio(const std::string& label, const std::string& over,
                                     const std::string& under, const char* goal) const {
        const auto a = time(over);
        const auto b = time(under);
        if (!a || !b) {
            std::printf("%s: not measured\n", label.c_str());
            return std::nullopt;
        }
        std::printf("%s: %.2fx (%s)\n", label.c_str(), *a / *b, goal);
        return *a / *b;
    }

    std::optional<double> time(const std::string& name) const {
        // Medians are looked up first, so with repetitions the median wins over the last plain
        // run.
        for (const auto* times : {&medians_, &times_}) {
            if (const auto found = times->find(name); found != times->end()) {
                return found->second;
            }
        }
        return std::nullopt;
    }

    std::map<std::string, double> times_;
    std::map<std::string, double> medians_;
};

} // namespace

int main(int argc, char** argv) {
    // Built before registration, so the files and QUORVEX_DRIVES exist before any benchmark runs;
    // its destructor removes the folder when main returns.
    const BenchDrive drive;
    benchmark::RegisterBenchmark("transform/quorvex", transformQuorvex);
    benchmark::RegisterBenchmark("transform/openssl", transformOpenSsl);
    for (const std::int64_t size : kFileSizes) {
        // The same name is used for every size; Arg appends "/size", which keeps the runs apart.
        benchmark::RegisterBenchmark("file_digest/quorvex", fileDigestQuorvex)->Arg(size);
        benchmark::RegisterBenchmark("file_digest/openssl", fileDigestOpenSsl)->Arg(size);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    SummaryReporter reporter;
    // The custom reporter replaces the default one but still prints through ConsoleReporter, and
    // printRatios runs only after every benchmark has finished.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
