#include "platform/system/paths.h"

#include "platform/system/drives.h"
#include "platform/system/utf8.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace qv::sys {
namespace {

namespace fs = std::filesystem;

// Host names reach the programs with what Windows cannot hold moved into this private-use block, one
// code point per byte, as other compatibility layers do it.
constexpr char32_t escapeBase = 0xF000;
constexpr char32_t escapeLast = 0xF0FF;

bool isForbiddenInName(char32_t c) {
    return c < 0x20 || c == '\\' || c == '/' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
           c == '>' || c == '|';
}

void appendEscapedBytes(std::string& out, std::string_view bytes) {
    for (const char b : bytes)
        utf8::append(out, escapeBase + static_cast<unsigned char>(b));
}

char32_t upperCase(char32_t c) {
    if (c >= 'a' && c <= 'z')
        return c - 0x20;
    if (c < 0x80)
        return c;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) ||
        (c >= 0x430 && c <= 0x44F))
        return c - 0x20;
    if (c == 0xFF)
        return 0x178;
    if (c == 0x3C2)
        return 0x3A3;
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    const bool oddPairs =
        (c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    const bool evenPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((oddPairs && (c & 1) == 1) || (evenPairs && (c & 1) == 0))
        return c - 1;
    return c;
}

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

std::vector<std::string_view> splitComponents(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || isSeparator(text[i])) {
            if (i > start)
                parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// Windows ignores trailing dots and blanks of a name ("virus.exe." opens virus.exe).
std::string_view withoutTrailingDotsAndBlanks(std::string_view component) {
    if (component == "." || component == "..")
        return component;
    while (!component.empty() && (component.back() == '.' || component.back() == ' '))
        component.remove_suffix(1);
    return component;
}

bool holdsForbiddenCharacter(std::string_view component) {
    bool forbidden = false;
    utf8::forEachCodePoint(component, [&forbidden](std::optional<char32_t> c, std::string_view) {
        forbidden = forbidden || (c && isForbiddenInName(*c));
    });
    return forbidden;
}

// The host entry of folder that a Windows name component stands for: the exact name when it exists, else
// the first entry whose Windows name matches regardless of case, else the exact name for creation.
std::string matchComponent(const fs::path& folder, std::string_view component) {
    std::string exact = hostName(component);
    std::error_code error;
    if (fs::symlink_status(folder / exact, error).type() != fs::file_type::not_found && !error)
        return exact;
    const std::u32string wanted = foldedName(component);
    std::optional<std::string> best;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (foldedName(windowsName(name)) == wanted && (!best || name < *best))
            best = std::move(name);
    }
    return best ? *best : exact;
}

std::optional<std::string> currentWindowsFolder() {
    std::error_code error;
    const fs::path current = fs::current_path(error);
    if (error)
        return std::nullopt;
    return windowsPath(current);
}

bool isUnder(const fs::path& host, const fs::path& root, std::size_t& depth) {
    auto h = host.begin();
    depth = 0;
    for (const auto& part : root) {
        if (part.empty())
            continue;
        if (h == host.end() || *h != part)
            return false;
        ++h, ++depth;
    }
    return true;
}

// A symbolic link on a device may point anywhere on the host (or back into itself): whatever a path
// reaches through links must still lie on its own drive, or the path names nothing.
bool canonicalStaysOnDrive(const fs::path& host, const fs::path& driveRoot) {
    std::error_code error;
    const fs::path realRoot = fs::weakly_canonical(driveRoot, error);
    if (error)
        return false;
    const fs::path real = fs::weakly_canonical(host, error);
    std::size_t depth = 0;
    return !error && isUnder(real, realRoot, depth);
}

// Whether the kernel reaches the path from the root without ever leaving it: one look, where reading every
// link on the way would cost a call per component. False when it cannot (or cannot tell); errno says why.
bool resolvesBeneath(int rootFd, const fs::path& relative) {
    open_how how{};
    how.flags = O_PATH | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH;
    const long fd = ::syscall(SYS_openat2, rootFd, relative.c_str(), &how, sizeof how);
    if (fd < 0)
        return false;
    ::close(static_cast<int>(fd));
    return true;
}

// A drive's folder, held open while a path is resolved on it.
class OpenDriveRoot {
public:
    explicit OpenDriveRoot(const fs::path& root)
        : fd_(::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}
    OpenDriveRoot(const OpenDriveRoot&) = delete;
    OpenDriveRoot& operator=(const OpenDriveRoot&) = delete;
    ~OpenDriveRoot() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // Whether the folder is there: a drive whose folder is gone (a device pulled out) is no drive.
    bool present() const { return fd_ >= 0; }
    int fd() const { return fd_; }

private:
    int fd_;
};

// Whether the path names an existing entry that the kernel reaches from the drive root without leaving it.
bool existsBeneath(const fs::path& host, const fs::path& driveRoot, const OpenDriveRoot& root) {
    const fs::path relative = host.lexically_relative(driveRoot);
    return !relative.empty() && relative != "." && resolvesBeneath(root.fd(), relative);
}

bool staysOnDrive(const fs::path& host, const fs::path& driveRoot, const OpenDriveRoot& root) {
    fs::path relative = host.lexically_relative(driveRoot);
    if (relative.empty() || relative == "." || driveRoot.lexically_normal() == "/")
        return true;
    // What does not exist yet leads nowhere: then the part of the path that exists must stay on the drive.
    bool beneath = false;
    while (!relative.empty() && !(beneath = resolvesBeneath(root.fd(), relative)) &&
           (errno == ENOENT || errno == ENOTDIR))
        relative = relative.parent_path();
    // A link that leaves, loops or points at the drive by its absolute host path, and a kernel that cannot
    // resolve beneath a folder, are settled by reading the links.
    return beneath || relative.empty() || canonicalStaysOnDrive(host, driveRoot);
}

} // namespace

std::u32string foldedName(std::string_view text) {
    std::u32string folded;
    folded.reserve(text.size());
    utf8::forEachCodePoint(text, [&folded](std::optional<char32_t> c, std::string_view bytes) {
        folded += c ? upperCase(*c) : escapeBase + static_cast<unsigned char>(bytes.front());
    });
    return folded;
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    return foldedName(a) == foldedName(b);
}

bool nameLess(std::string_view a, std::string_view b) {
    const std::u32string fa = foldedName(a);
    const std::u32string fb = foldedName(b);
    if (fa != fb)
        return fa < fb;
    return a < b;
}

std::string windowsName(std::string_view host) {
    if (host == "." || host == "..")
        return std::string(host);
    std::size_t keep = host.size();
    while (keep > 0 && (host[keep - 1] == '.' || host[keep - 1] == ' '))
        --keep;
    std::string out;
    out.reserve(host.size());
    utf8::forEachCodePoint(host.substr(0, keep), [&out](std::optional<char32_t> c, std::string_view bytes) {
        if (!c || isForbiddenInName(*c) || (*c >= escapeBase && *c <= escapeLast))
            appendEscapedBytes(out, bytes);
        else
            out.append(bytes);
    });
    appendEscapedBytes(out, host.substr(keep));
    return out;
}

std::string hostName(std::string_view win) {
    std::string out;
    out.reserve(win.size());
    utf8::forEachCodePoint(win, [&out](std::optional<char32_t> c, std::string_view bytes) {
        const char32_t byte = c ? *c - escapeBase : 0;
        if (c && *c >= escapeBase && *c <= escapeLast && byte != 0 && byte != '/')
            out += static_cast<char>(byte);
        else
            out.append(bytes);
    });
    // Only the form windowsName gives stands for an escaped host name; any other text is taken as written,
    // so that two Windows names never reach one host entry.
    if (out == "." || out == ".." || windowsName(out) != win)
        return std::string(win);
    return out;
}

std::optional<fs::path> hostPath(std::string_view winPath) {
    std::string absolute;
    if (winPath.size() >= 2 && winPath[1] == ':') {
        absolute = winPath;
    } else if (winPath.size() >= 2 && isSeparator(winPath[0]) && isSeparator(winPath[1])) {
        return std::nullopt; // network shares have no drive here
    } else {
        const auto current = currentWindowsFolder();
        if (!current)
            return std::nullopt;
        absolute = isSeparator(winPath.empty() ? 'x' : winPath[0])
                       ? current->substr(0, 2) + std::string(winPath)
                       : *current + "\\" + std::string(winPath);
    }
    const auto drive = configuredDrive(absolute[0]);
    if (!drive)
        return std::nullopt;
    const OpenDriveRoot root(drive->root);
    if (!root.present())
        return std::nullopt;

    std::vector<std::string_view> components;
    for (std::string_view component : splitComponents(std::string_view(absolute).substr(2))) {
        component = withoutTrailingDotsAndBlanks(component);
        if (component.empty() || component == ".")
            continue;
        if (component == "..") {
            if (!components.empty())
                components.pop_back();
            continue;
        }
        if (holdsForbiddenCharacter(component))
            return std::nullopt;
        components.push_back(component);
    }

    // Mostly the path names an entry exactly as it is written, on its drive: one look of the kernel at the
    // whole path settles that, and each component then matches exactly too.
    fs::path host = drive->root;
    for (const auto component : components)
        host /= hostName(component);
    if (existsBeneath(host, drive->root, root))
        return host;
    std::error_code error;
    if (fs::symlink_status(host, error).type() == fs::file_type::not_found || error) {
        host = drive->root;
        for (const auto component : components)
            host /= matchComponent(host, component);
    }
    if (!staysOnDrive(host, drive->root, root))
        return std::nullopt;
    return host;
}

std::optional<std::string> windowsPath(const fs::path& host) {
    std::error_code error;
    const fs::path normal = fs::absolute(host, error).lexically_normal();
    if (error)
        return std::nullopt;
    std::optional<Drive> best;
    std::size_t bestDepth = 0;
    for (const auto& drive : drives()) {
        for (const fs::path& root :
             {drive.root.lexically_normal(), fs::weakly_canonical(drive.root, error)}) {
            std::size_t depth = 0;
            if (!root.empty() && isUnder(normal, root, depth) && (!best || depth > bestDepth)) {
                best = drive;
                bestDepth = depth;
            }
        }
    }
    if (!best)
        return std::nullopt;
    std::string text{best->letter, ':', '\\'};
    auto part = normal.begin();
    for (std::size_t i = 0; i < bestDepth; ++i)
        ++part;
    bool first = true;
    for (; part != normal.end(); ++part) {
        if (part->empty())
            continue;
        if (!first)
            text += '\\';
        text += windowsName(part->string());
        first = false;
    }
    return text;
}

} // namespace qv::sys
