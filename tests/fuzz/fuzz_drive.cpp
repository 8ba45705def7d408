#include "tests/fuzz/fuzz_drive.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace qv::fuzz {

namespace fs = std::filesystem;

FuzzDrive::FuzzDrive() {
    std::string pattern = (fs::temp_directory_path() / "quorvex-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create the fuzz drive's folder");
    }
    host_ = pattern;
    const std::string table = "C=/:3;E=" + host_.string() + ":2";
    ::setenv("QUORVEX_DRIVES", table.c_str(), 1);
}

FuzzDrive::~FuzzDrive() {
    clear();
    std::error_code ignored;
    fs::remove(host_, ignored);
}

std::string FuzzDrive::writeRootFile(std::string_view name, std::string_view bytes) const {
    const fs::path file = host_ / std::string(name);
    std::error_code ignored;
    fs::remove(file, ignored);
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return "E:\\" + std::string(name);
}

void FuzzDrive::clear() const {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(host_, error)) {
        fs::remove_all(entry.path(), error);
    }
}

} // namespace qv::fuzz
