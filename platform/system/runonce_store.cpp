/*
 * Keeps RunOnce values as name/data pairs in a per-user text file, one escaped pair per line, and
 * runs them at logon. Every access goes through LockedStore, which holds the file's exclusive lock
 * for one whole read-modify-write: the whole store is parsed, the list is changed, and everything
 * is written back. The logon runner empties the store under the lock and then releases it. It acts
 * only on commands of the one delete form, deleting their path itself, and removes the autostart
 * entry once it finds the store empty.
 */
#include "platform/system/runonce_store.h"

#include "platform/system/files.h"
#include "platform/system/user_store.h"

#include <algorithm>
#include <sstream>
#include <system_error>

namespace qv::sys {
namespace {

namespace fs = std::filesystem;

using Values = std::vector<std::pair<std::string, std::string>>;

// deleteCommandPath accepts a command only when it starts with this text and ends with a closing
// quote.
constexpr std::string_view kDeleteCommandPrefix = "cmd /c del \"";

// One value a line, "name<TAB>data", with backslash, tab and line ends escaped.
std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // Escaping the backslash itself lets unescaped tell a written "\t" pair from a tab. For
        // example, data holding a real tab is written as backslash-t, so it can never split its
        // line at that tab.
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end is kept as it is. After a backslash, anything but t, n or r
        // stands for itself, so a doubled backslash gives one backslash and "\x" gives "x".
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char code = text[++i];
        out += code == 't' ? '\t' : code == 'n' ? '\n' : code == 'r' ? '\r' : code;
    }
    return out;
}

Values parseStore(const std::string& content) {
    Values values;
    std::istringstream lines(content);
    for (std::string line; std::getline(lines, line);) {
        // Only the first tab splits the line, and escaped names hold no raw tab. A line without a
        // tab, such as an empty or damaged one, is skipped rather than failing the whole parse.
        const auto tab = line.find('\t');
        if (tab != std::string::npos) {
            values.emplace_back(unescaped(line.substr(0, tab)), unescaped(line.substr(tab + 1)));
        }
    }
    return values;
}

std::string formatStore(const Values& values) {
    std::string content;
    for (const auto& [name, data] : values) {
        // Every pair ends in a line end, so an empty list gives empty content, which parseStore
        // reads back as no values.
        content += escaped(name) + '\t' + escaped(data) + '\n';
    }
    return content;
}

// The store, opened and locked for one read-modify-write.
class LockedStore {
public:
    // Opening takes the exclusive lock, waiting for any other holder, and keeps it until this
    // object is destroyed.
    LockedStore() : file_(runOnceStorePath()) {}

    bool valid() const { return file_.valid(); }
    Values read() const { return parseStore(file_.read()); }
    bool write(const Values& values) const { return file_.write(formatStore(values)); }

private:
    LockedStoreFile file_;
};

bool isPathCharacterAccepted(char c) {
    // Characters below a blank, the quote, "*" and "?" are refused. Because of the unsigned cast,
    // bytes from 0x80 up pass, so non-ASCII names are kept.
    return static_cast<unsigned char>(c) >= ' ' && c != '"' && c != '*' && c != '?';
}

} // namespace

fs::path runOnceStorePath() {
    return userStorePath("runonce");
}

fs::path autostartEntryPath() {
    return userConfigFolder() / "autostart" / "quorvex-runonce.desktop";
}

bool setRunOnceValue(std::string_view name, std::string_view value) {
    LockedStore store;
    if (!store.valid()) {
        return false;
    }
    Values values = store.read();
    // When the name already exists, the first match keeps its place and only its data changes, so
    // the written order is preserved. A new name goes to the end.
    const auto same =
        std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == name; });
    if (same != values.end()) {
        same->second = value;
    } else {
        values.emplace_back(name, value);
    }
    return store.write(values);
}

std::vector<std::pair<std::string, std::string>> runOnceValues() {
    LockedStore store;
    // A store that cannot be opened or locked reads as no values.
    return store.valid() ? store.read() : Values{};
}

std::optional<std::string> deleteCommandPath(std::string_view command) {
    if (!command.starts_with(kDeleteCommandPrefix) || !command.ends_with('"')) {
        return std::nullopt;
    }
    // The path is the text between the prefix and the final quote: a command that deletes a quoted
    // "C:\x\y.tmp" gives C:\x\y.tmp.
    const std::string_view path =
        command.substr(kDeleteCommandPrefix.size(), command.size() - kDeleteCommandPrefix.size() - 1);
    // The path must be a drive letter, a colon, a backslash and at least one more character. A
    // bare "C:\", relative paths and paths starting with two backslashes are refused.
    const bool absolute = path.size() > 3 && path[1] == ':' && path[2] == '\\' &&
                          ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    if (!absolute || !std::all_of(path.begin(), path.end(), isPathCharacterAccepted)) {
        return std::nullopt;
    }
    return std::string(path);
}

LogonRunResult runLogonCommands() {
    Values values;
    {
        // Like Windows, each value is removed before its command runs, so it runs at most once.
        LockedStore store;
        if (!store.valid()) {
            // With no lock, every count stays zero and nothing is deleted.
            return {};
        }
        values = store.read();
        // The lock is released at the closing brace, before any deletion. Values other programs
        // store while the deletions run therefore stay in the store for the next logon.
        store.write({});
    }
    LogonRunResult result;
    for (const auto& [name, command] : values) {
        const auto path = deleteCommandPath(command);
        if (!path) {
            ++result.refused;
        } else if (deleteFile(*path)) {
            ++result.deleted;
        } else {
            ++result.failed;
        }
    }
    std::error_code error;
    // The store is read again under a new lock, so the autostart entry is removed only when
    // nothing was added during the run. The error_code keeps a missing entry or a failed removal
    // from throwing.
    if (runOnceValues().empty()) {
        fs::remove(autostartEntryPath(), error);
    }
    return result;
}

} // namespace qv::sys
