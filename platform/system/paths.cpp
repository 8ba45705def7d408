/*
 * Converts between host file names and Windows names. Bytes a Windows name cannot hold are escaped
 * into U+F000..U+F0FF, one code point per byte, and hostName undoes this only for text windowsName
 * would produce, so each Windows name leads to one host entry. Twin forms escape every byte of a
 * host name and add the plain name's extension; twinHost and plainName undo them. foldedName gives
 * the key that sameNameIgnoringCase and nameLess compare. splitWindowsPath resolves a path text
 * against the current folder, and windowsPath maps a host path through the drive root it lies
 * deepest under.
 */
#include "platform/system/paths.h"

#include "platform/system/drives.h"
#include "platform/system/letter_case.h"
#include "platform/system/utf8.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace qv::sys {
namespace {

namespace fs = std::filesystem;

// Host names reach the programs with what Windows cannot hold moved into this private-use block, one
// code point per byte, as other compatibility layers do it.
constexpr char32_t kEscapeBase = 0xF000;
// The block spans exactly 256 code points, so an escaped code point minus kEscapeBase is always
// the byte it stands for.
constexpr char32_t kEscapeLast = 0xF0FF;

// Below 0x20 covers every control character, NUL included.
bool isForbiddenInName(char32_t c) {
    return c < 0x20 || c == '\\' || c == '/' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
           c == '>' || c == '|';
}

void appendEscapedBytes(std::string& out, std::string_view bytes) {
    for (const char b : bytes) {
        utf8::append(out, kEscapeBase + static_cast<unsigned char>(b));
    }
}

bool isPlainAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

// Either separator splits, and empty pieces are dropped: "\a//b\" gives "a" and "b".
std::vector<std::string_view> splitComponents(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || isSeparator(text[i])) {
            if (i > start) {
                parts.push_back(text.substr(start, i - start));
            }
            start = i + 1;
        }
    }
    return parts;
}

// Only decoded code points are checked; bytes that are not UTF-8 never count as forbidden here.
bool holdsForbiddenCharacter(std::string_view component) {
    bool forbidden = false;
    utf8::forEachCodePoint(component, [&forbidden](std::optional<char32_t> c, std::string_view) {
        forbidden = forbidden || (c && isForbiddenInName(*c));
    });
    return forbidden;
}

std::optional<std::string> currentWindowsFolder() {
    std::error_code error;
    const fs::path current = fs::current_path(error);
    if (error) {
        return std::nullopt;
    }
    return windowsPath(current);
}

// On success depth is the number of root components matched, which windowsPath then skips in the
// host path. Empty root components, as a trailing separator gives, are skipped: "/media/usb/"
// matches "/media/usb/x" with depth 3.
bool isUnder(const fs::path& host, const fs::path& root, std::size_t& depth) {
    auto h = host.begin();
    depth = 0;
    for (const auto& part : root) {
        if (part.empty()) {
            continue;
        }
        if (h == host.end() || *h != part) {
            return false;
        }
        ++h, ++depth;
    }
    return true;
}

// The extension a twin form keeps: that of the entry's plain name, from its last dot on.
std::string_view extensionOf(std::string_view name) {
    // A leading dot is no extension: ".profile" gives none, "a.tar.gz" gives ".gz".
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? std::string_view() : name.substr(dot);
}

} // namespace

std::u32string foldedName(std::string_view text) {
    std::u32string folded;
    folded.reserve(text.size());
    // Plain ASCII takes a byte-by-byte path; otherwise an undecodable sequence is keyed by its
    // first byte in the escape block, the same code point windowsName gives that byte.
    if (isPlainAscii(text)) {
        for (const char c : text) {
            folded += foldedLetter(static_cast<unsigned char>(c));
        }
        return folded;
    }
    utf8::forEachCodePoint(text, [&folded](std::optional<char32_t> c, std::string_view bytes) {
        folded += c ? foldedLetter(*c) : kEscapeBase + static_cast<unsigned char>(bytes.front());
    });
    return folded;
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    return foldedName(a) == foldedName(b);
}

bool nameLess(std::string_view a, std::string_view b) {
    const std::u32string fa = foldedName(a);
    const std::u32string fb = foldedName(b);
    // Ties fall back to byte order, so names equal but for case still sort in a fixed order:
    // "README" before "Readme".
    if (fa != fb) {
        return fa < fb;
    }
    return a < b;
}

std::string windowsName(std::string_view host) {
    if (host == "." || host == "..") {
        return std::string(host);
    }
    // Windows drops trailing dots and blanks ("virus.exe." is virus.exe); a name of nothing else keeps
    // them, escaped, so that it still has a name.
    std::size_t keep = host.size();
    // "virus.exe. " keeps 9 bytes and becomes "virus.exe"; "..." keeps 0 and becomes three escaped
    // dots.
    while (keep > 0 && (host[keep - 1] == '.' || host[keep - 1] == ' ')) {
        --keep;
    }
    std::string out;
    if (keep == 0) {
        appendEscapedBytes(out, host);
        return out;
    }
    const std::string_view name = host.substr(0, keep);
    // Most names are ASCII that Windows can hold as it stands.
    if (isPlainAscii(name) && std::none_of(name.begin(), name.end(), [](char c) {
            return isForbiddenInName(static_cast<unsigned char>(c));
        })) {
        return std::string(name);
    }
    out.reserve(name.size());
    utf8::forEachCodePoint(name, [&out](std::optional<char32_t> c, std::string_view bytes) {
        // A code point already in the escape block is escaped as well, so hostName never mistakes
        // it for an escape.
        if (!c || isForbiddenInName(*c) || (*c >= kEscapeBase && *c <= kEscapeLast)) {
            appendEscapedBytes(out, bytes);
        } else {
            out.append(bytes);
        }
    });
    return out;
}

std::string hostName(std::string_view win) {
    std::string out;
    out.reserve(win.size());
    utf8::forEachCodePoint(win, [&out](std::optional<char32_t> c, std::string_view bytes) {
        // Escapes of byte 0 and '/' are left as written, since no host name can hold those bytes.
        const char32_t byte = c ? *c - kEscapeBase : 0;
        if (c && *c >= kEscapeBase && *c <= kEscapeLast && byte != 0 && byte != '/') {
            out += static_cast<char>(byte);
        } else {
            out.append(bytes);
        }
    });
    // Only the form windowsName gives stands for an escaped host name; any other text is taken as written,
    // so that two Windows names never reach one host entry.
    if (out == "." || out == ".." || windowsName(out) != win) {
        return std::string(win);
    }
    return out;
}

std::string_view withoutTrailingDotsAndBlanks(std::string_view component) {
    if (component == "." || component == "..") {
        return component;
    }
    while (!component.empty() && (component.back() == '.' || component.back() == ' ')) {
        component.remove_suffix(1);
    }
    return component;
}

// "readme.txt." gives its 11 escaped bytes followed by ".txt", the extension of its plain name
// "readme.txt".
std::string twinName(std::string_view host) {
    std::string out;
    appendEscapedBytes(out, host);
    out += extensionOf(windowsName(host));
    return out;
}

std::optional<std::string> twinHost(std::string_view win) {
    std::string host;
    std::size_t pos = 0;
    // Reads the leading escape code points up to the first other one; whatever follows must be
    // exactly the extension, which the rebuild by twinName below checks.
    while (pos < win.size()) {
        std::size_t length = 1;
        const auto c = utf8::decode(win, pos, length);
        if (!c || *c < kEscapeBase || *c > kEscapeLast) {
            break;
        }
        host += static_cast<char>(*c - kEscapeBase);
        pos += length;
    }
    if (host.empty() || host == "." || host == ".." ||
        host.find_first_of(std::string_view("/\0", 2)) != std::string::npos) {
        return std::nullopt;
    }
    if (twinName(host) != win) {
        return std::nullopt;
    }
    return host;
}

std::string plainName(std::string_view win) {
    const auto host = twinHost(win);
    return host ? windowsName(*host) : std::string(win);
}

// Unlike splitComponents, empty components and separators are kept, so the text keeps its shape;
// "C:" passes through unchanged.
std::string plainPath(std::string_view winPath) {
    std::string plain;
    plain.reserve(winPath.size());
    std::size_t start = 0;
    for (std::size_t i = 0; i <= winPath.size(); ++i) {
        if (i == winPath.size() || isSeparator(winPath[i])) {
            plain += plainName(winPath.substr(start, i - start));
            if (i < winPath.size()) {
                plain += winPath[i];
            }
            start = i + 1;
        }
    }
    return plain;
}

std::optional<WindowsPathParts> splitWindowsPath(std::string_view winPath) {
    std::string absolute;
    // A ':' in second place is taken as absolute on that drive, so "C:x" reads as "C:\x".
    if (winPath.size() >= 2 && winPath[1] == ':') {
        absolute = winPath;
    } else if (winPath.size() >= 2 && isSeparator(winPath[0]) && isSeparator(winPath[1])) {
        return std::nullopt; // network shares have no drive here
    } else {
        const auto current = currentWindowsFolder();
        if (!current) {
            return std::nullopt;
        }
        // An empty text stands for the current folder; "\x" on a current folder "E:\a" gives
        // "E:\x", "x" gives "E:\a\x".
        absolute = isSeparator(winPath.empty() ? 'x' : winPath[0])
                       ? current->substr(0, 2) + std::string(winPath)
                       : *current + "\\" + std::string(winPath);
    }
    WindowsPathParts parts{absolute[0], {}};
    for (std::string_view component : splitComponents(std::string_view(absolute).substr(2))) {
        // Trimming comes first, so "..." and ". " trim to empty and are skipped.
        component = withoutTrailingDotsAndBlanks(component);
        if (component.empty() || component == ".") {
            continue;
        }
        if (component == "..") {
            // ".." at the drive's root stays at the root.
            if (!parts.components.empty()) {
                parts.components.pop_back();
            }
            continue;
        }
        // Separators are already split off, so this catches ':', the other reserved characters and
        // control characters.
        if (holdsForbiddenCharacter(component)) {
            return std::nullopt;
        }
        parts.components.emplace_back(component);
    }
    return parts;
}

std::optional<std::string> windowsPath(const fs::path& host) {
    std::error_code error;
    // Resolves "." and ".." textually, without following links.
    const fs::path normal = fs::absolute(host, error).lexically_normal();
    if (error) {
        return std::nullopt;
    }
    std::optional<Drive> best;
    std::size_t bestDepth = 0;
    for (const auto& drive : drives()) {
        for (const fs::path& root :
             {drive.root.lexically_normal(), fs::weakly_canonical(drive.root, error)}) {
            std::size_t depth = 0;
            // The deepest match wins and an equal depth keeps the drive listed first: roots "/"
            // and "/media/usb" give depths 1 and 3 for "/media/usb/a".
            if (!root.empty() && isUnder(normal, root, depth) && (!best || depth > bestDepth)) {
                best = drive;
                bestDepth = depth;
            }
        }
    }
    if (!best) {
        return std::nullopt;
    }
    // The drive root itself adds no component and stays "E:\"; any deeper path is joined with
    // single backslashes, each name through windowsName.
    std::string text{best->letter, ':', '\\'};
    auto part = normal.begin();
    for (std::size_t i = 0; i < bestDepth; ++i) {
        ++part;
    }
    bool first = true;
    for (; part != normal.end(); ++part) {
        if (part->empty()) {
            continue;
        }
        if (!first) {
            text += '\\';
        }
        text += windowsName(part->string());
        first = false;
    }
    return text;
}

} // namespace qv::sys
