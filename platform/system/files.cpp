#include "platform/system/files.h"

namespace qv::sys {
bool exists(std::string_view) {
    return false;
}
std::optional<std::int64_t> fileLength(std::string_view) {
    return std::nullopt;
}
bool copyFile(std::string_view, std::string_view, bool) {
    return false;
}
bool deleteFile(std::string_view) {
    return false;
}
bool makeFolder(std::string_view) {
    return false;
}
std::optional<std::string> readFirstLine(std::string_view) {
    return std::nullopt;
}
bool writeTextFile(std::string_view, std::string_view) {
    return false;
}
bool writeBinaryFile(std::string_view, std::span<const std::byte>, bool) {
    return false;
}
std::optional<FileReader> FileReader::open(std::string_view) {
    return std::nullopt;
}
FileReader::FileReader(int fd, std::int64_t length) : fd_(fd), length_(length) {}
FileReader::FileReader(FileReader&& other) noexcept = default;
FileReader& FileReader::operator=(FileReader&& other) noexcept = default;
FileReader::~FileReader() = default;
std::size_t FileReader::read(void*, std::size_t) {
    return 0;
}
bool FileReader::refill() {
    return false;
}
} // namespace qv::sys
