#include "platform/system/drive_root.h"

#include "platform/system/file_identity.h"

#include <algorithm>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <string>
#include <sys/stat.h>

namespace qv::sys {
namespace {

struct KeptRoot {
    std::string text;
    FileIdentity identity;
};

// The identities taken, by letter, each with the root text it was taken for. Every thread resolves
// through the same drives.
class KeptRoots {
public:
    // Whether a folder of this identity is the letter's root: the first one found for a root text is.
    bool holds(char letter, const std::string& text, const FileIdentity& identity) {
        const std::lock_guard lock(mutex_);
        const auto [kept, isNew] = byLetter_.try_emplace(letter, KeptRoot{text, identity});
        if (!isNew && kept->second.text != text) {
            kept->second = {text, identity};
        }
        return kept->second.identity == identity;
    }

    void keepOnly(const std::vector<Drive>& table) {
        const std::lock_guard lock(mutex_);
        std::erase_if(byLetter_, [&table](const auto& kept) {
            return std::none_of(table.begin(), table.end(), [&kept](const Drive& drive) {
                return drive.letter == kept.first && drive.root.native() == kept.second.text;
            });
        });
    }

private:
    std::mutex mutex_;
    std::map<char, KeptRoot> byLetter_;
};

KeptRoots& keptRoots() {
    static KeptRoots roots;
    return roots;
}

// The root's text without the closing slashes and "." steps after its last name: the kernel follows a link
// before either, so with them a link at the root's place would be taken for the folder it leads to.
std::string withoutClosingSteps(std::string text) {
    for (;;) {
        if (text.size() > 1 && text.back() == '/') {
            text.pop_back();
        } else if (text.ends_with("/.")) {
            text.resize(text.size() - 2);
        } else {
            break;
        }
    }
    return text.empty() ? std::string("/") : text;
}

} // namespace

FileDescriptor openDriveRoot(const Drive& drive) {
    const std::string& text = drive.root.native();
    FileDescriptor root(
        ::open(withoutClosingSteps(text).c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (!root.valid() || ::fstat(root.get(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        !keptRoots().holds(drive.letter, text, identityOf(info))) {
        return FileDescriptor();
    }
    return root;
}

void keepRootsNamedBy(const std::vector<Drive>& table) {
    keptRoots().keepOnly(table);
}

} // namespace qv::sys
