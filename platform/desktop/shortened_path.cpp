#include "platform/desktop/shortened_path.h"

#include <algorithm>
#include <array>

namespace qv {
namespace {

constexpr QChar kSeparator = u'\\';
constexpr QChar kLeftOut = u'\u2026';

// A run of the path's characters that may be shortened: [begin, end).
struct Span {
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype length() const { return end - begin; }
};

// The parts of a path that may be shortened, in the order they give way.
struct PathParts {
    Span between;
    Span stem;
    Span firstFolder;
    Span extension;

    std::array<Span, 4> inCutOrder() const { return {between, stem, firstFolder, extension}; }
};

qsizetype afterSeparators(const QString& path, qsizetype from) {
    while (from < path.size() && path[from] == kSeparator) {
        ++from;
    }
    return from;
}

PathParts partsOf(const QString& path) {
    PathParts parts;
    const qsizetype nameBegin = path.lastIndexOf(kSeparator) + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    // A name that begins with its only dot has no extension.
    const qsizetype stemEnd = dot > nameBegin ? dot : path.size();
    parts.stem = {nameBegin, stemEnd};
    if (stemEnd < path.size()) {
        parts.extension = {stemEnd + 1, path.size()};
    }
    if (nameBegin == 0) {
        return parts;
    }
    // The drive is all before the first backslash; the first folder follows
    // the backslashes after it, unless the file's name does.
    const qsizetype folderBegin = afterSeparators(path, path.indexOf(kSeparator));
    if (folderBegin >= nameBegin) {
        return parts;
    }
    const qsizetype folderEnd = path.indexOf(kSeparator, folderBegin);
    parts.firstFolder = {folderBegin, folderEnd};
    const qsizetype betweenBegin = afterSeparators(path, folderEnd);
    if (betweenBegin < nameBegin) {
        parts.between = {betweenBegin, nameBegin - 1};
    }
    return parts;
}

// The span's characters less `cut` of them from its middle, "…" in their place.
QString shortened(const QString& path, const Span& span, qsizetype cut) {
    const QString whole = path.mid(span.begin, span.length());
    if (cut == 0) {
        return whole;
    }
    const qsizetype kept = span.length() - cut;
    return whole.left(kept - kept / 2) + kLeftOut + whole.right(kept / 2);
}

} // namespace

QString shortenedPath(const QString& path, int cut) {
    std::array<Span, 4> spans = partsOf(path).inCutOrder();
    std::array<qsizetype, 4> cuts{};
    qsizetype left = std::max(cut, 0);
    for (std::size_t i = 0; i < spans.size(); ++i) {
        cuts[i] = std::min(left, spans[i].length());
        left -= cuts[i];
    }
    // Spans replaced from the path's end backwards keep the places of those before.
    std::array<std::size_t, 4> byPlace{0, 1, 2, 3};
    std::sort(byPlace.begin(), byPlace.end(),
              [&](std::size_t a, std::size_t b) { return spans[a].begin > spans[b].begin; });
    QString result = path;
    for (const std::size_t i : byPlace) {
        if (cuts[i] > 0) {
            result.replace(spans[i].begin, spans[i].length(), shortened(path, spans[i], cuts[i]));
        }
    }
    return result;
}

int shortestCut(const QString& path) {
    qsizetype total = 0;
    for (const Span& span : partsOf(path).inCutOrder()) {
        total += span.length();
    }
    return static_cast<int>(total);
}

} // namespace qv
