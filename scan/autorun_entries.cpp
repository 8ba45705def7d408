#include "scan/autorun_entries.h"

#include "platform/system/twin_paths.h"

#include <string>

namespace qv {
namespace {

// A stick could hold a name in every spelling of its letters; judging each
// reads a whole file, so only so many are.
constexpr std::size_t kMostTwinsJudged = 32;

} // namespace

std::vector<AutorunEntry> autorunEntries(const QString& root, const QString& target, bool textNames) {
    std::vector<AutorunEntry> entries;
    if (textNames) {
        entries.push_back({root + QLatin1Char('\\') + target, target});
    }
    for (const std::string& twin :
         sys::twinPaths(root.toStdString(), target.toStdString(), kMostTwinsJudged)) {
        const QString nombre = QString::fromStdString(twin);
        entries.push_back({root + QLatin1Char('\\') + nombre, nombre});
    }
    return entries;
}

std::optional<JudgedEntry>
judgeEntries(const std::vector<AutorunEntry>& entries,
             const std::function<std::optional<Judgement>(const AutorunEntry&)>& judge) {
    std::optional<JudgedEntry> chosen;
    for (const AutorunEntry& entry : entries) {
        std::optional<Judgement> judgement = judge(entry);
        if (!judgement) {
            continue;
        }
        if (isThreat(judgement->veredicto)) {
            return JudgedEntry{entry, std::move(*judgement)};
        }
        if (!chosen) {
            chosen = JudgedEntry{entry, std::move(*judgement)};
        }
    }
    return chosen;
}

} // namespace qv
