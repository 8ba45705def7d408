#include "tools/demo_device/demo_device.h"

#include "platform/system/attributes.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace qv::demo {
namespace {

namespace fs = std::filesystem;

// The test file every antivirus knows. It is put together here, at run time,
// so that no file of the repository carries it.
std::string eicarTestFile() {
    const std::string_view start = R"(X5O!P%@AP[4\PZX54(P^)7CC)7})";
    const std::string_view end = "$EICAR-STANDARD-ANTIVIRUS-TEST-FILE!$H+H*";
    return std::string(start) + std::string(end);
}

// Bytes no signature knows, the same at every run for the same name.
std::string filler(std::string_view name, std::size_t size) {
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    for (const char c : name) {
        state = (state ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
    }
    std::string bytes(size, '\0');
    bytes.replace(0, 2, "MZ");
    for (std::size_t i = 2; i < size; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        bytes[i] = static_cast<char>(state & 0xFF);
    }
    return bytes;
}

std::string crlfLines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (const std::string_view line : lines) {
        text.append(line).append("\r\n");
    }
    return text;
}

void write(const fs::path& root, const fs::path& relative, const std::string& bytes, int attributes = 0) {
    const fs::path path = root / relative;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + path.string());
    }
    out.close();
    if (attributes != 0 && !sys::setHostAttributes(path, attributes)) {
        throw std::runtime_error("cannot set the attributes of " + path.string());
    }
}

constexpr int kHiddenSystem = sys::Hidden | sys::System;

} // namespace

void layOut(const fs::path& root, const DemoDevice& device) {
    if (fs::exists(root) && !fs::is_empty(root)) {
        throw std::runtime_error(root.string() + " is not empty");
    }
    fs::create_directories(root);

    // The worm: autorun.inf starts its copy on the stick, which hides under
    // the name of a Windows boot file with a one where the t should be.
    write(
        root, "autorun.inf",
        crlfLines({"[AutoRun]", "open=ntde1ect.com", "shell\\open=Abrir", "shell\\open\\Command=ntde1ect.com",
                   "shell\\explore=Explorar", "shell\\explore\\Command=ntde1ect.com"}),
        kHiddenSystem | sys::ReadOnly);
    write(root, "ntde1ect.com", filler("ntde1ect.com", 100000), kHiddenSystem);
    // Its helper, known by name and size.
    write(root, "raidhost.exe", filler("raidhost.exe", 60000), sys::Hidden);
    // A dropper left directly in the recycle bin folder.
    write(root, "RECYCLER/isee.exe", filler("isee.exe", 4096), kHiddenSystem);
    // The test file, under a name nobody would suspect.
    write(root, "Fotos de las vacaciones.com", eicarTestFile());

    // Programs the signatures do not know, of the size worth a look in the lab.
    write(root, "juego.exe", filler("juego.exe", 64000));
    write(root, "instalar.bat", filler("instalar.bat", 15000));
    write(root, "Documentos/informe.exe", filler("informe.exe", 35000));
    write(root, "Documentos/lista de compras.txt", crlfLines({"pan", "leche", "manzanas"}));
    // The user's own portable programs, which are never offered as samples.
    write(root, "Portables/visor.exe", filler("visor.exe", 50000));

    write(root, "quorvex.ini", crlfLines({device.language}), kHiddenSystem);

    if (!device.program.empty()) {
        const fs::path scanner = root / "quorvex.exe";
        fs::copy_file(device.program, scanner, fs::copy_options::overwrite_existing);
        fs::permissions(scanner, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    }
}

} // namespace qv::demo
