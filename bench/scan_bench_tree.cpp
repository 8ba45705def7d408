// Generates the scan benchmark's tree: files spread evenly over a tree of
// folders, three quarters of them with an extension the scan digests, sizes
// from 1 byte to 170 KB, a few EICAR test files among them.
//
//   scan_bench_tree <folder> <files> <folders> [--links-to <tree>]
//
// With --links-to the files are hard links to the files of an existing tree,
// taken in turn, so a tree ten times larger needs no more memory to stay in
// the page cache.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kCandidates[] = {".exe", ".com", ".cmd", ".bat", ".scr", ".vbs"};
constexpr std::string_view kOthers[] = {".dll", ".txt", ".dat", ".ini"};
constexpr std::uint64_t kMaxSize = 170 * 1024;
constexpr int kFilesPerThreat = 2000;
constexpr int kBranching = 8;
constexpr std::string_view kEicar = R"(X5O!P%@AP[4\PZX54(P^)7CC)7}$EICAR-STANDARD-ANTIVIRUS-TEST-FILE!$H+H*)";

struct Random {
    std::uint64_t state;
    std::uint64_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
};

std::vector<fs::path> makeFolders(const fs::path& root, int count) {
    // Folder 0 is the root; folder i lies in folder (i - 1) / kBranching.
    std::vector<fs::path> folders{root};
    for (int i = 1; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "dir%05d", i);
        folders.push_back(folders[static_cast<std::size_t>((i - 1) / kBranching)] / name);
        fs::create_directories(folders.back());
    }
    return folders;
}

std::vector<fs::path> filesOf(const fs::path& tree) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(tree)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

void writeContents(const fs::path& file, std::uint64_t size, Random& random, bool eicar) {
    std::ofstream out(file, std::ios::binary);
    if (eicar) {
        out << kEicar;
        return;
    }
    std::vector<std::uint64_t> words((size + 7) / 8);
    for (auto& word : words) {
        word = random.next();
    }
    out.write(reinterpret_cast<const char*>(words.data()), static_cast<std::streamsize>(size));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && !(argc == 6 && std::string_view(argv[4]) == "--links-to")) {
        std::fprintf(stderr, "usage: %s <folder> <files> <folders> [--links-to <tree>]\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    const int fileCount = std::atoi(argv[2]);
    const int folderCount = std::max(1, std::atoi(argv[3]));
    fs::create_directories(root);
    const std::vector<fs::path> folders = makeFolders(root, folderCount);
    const std::vector<fs::path> sources = argc == 6 ? filesOf(argv[5]) : std::vector<fs::path>{};

    Random random{0x9E3779B97F4A7C15ull};
    for (int i = 0; i < fileCount; ++i) {
        // Three of every four files of a folder have a candidate extension,
        // every extension taking its turn.
        const int inFolder = i / folderCount;
        const std::string_view extension =
            inFolder % 4 == 3
                ? kOthers[static_cast<std::size_t>(inFolder / 4) % std::size(kOthers)]
                : kCandidates[static_cast<std::size_t>(inFolder - inFolder / 4) % std::size(kCandidates)];
        char name[32];
        std::snprintf(name, sizeof name, "f%07d", i);
        const fs::path file = folders[static_cast<std::size_t>(i) % folders.size()] /
                              (std::string(name) + std::string(extension));
        if (!sources.empty()) {
            fs::create_hard_link(sources[static_cast<std::size_t>(i) % sources.size()], file);
            continue;
        }
        const std::uint64_t size = 1 + random.next() % kMaxSize;
        writeContents(file, size, random, inFolder % 4 != 3 && i % kFilesPerThreat == kFilesPerThreat / 2);
    }
    return 0;
}
