/*
 * Picks the font and text a path caption is drawn with: the first form of its font that fits the
 * caption whole or, failing all, the last form with the path line shortened by a binary search for
 * the least cut that fits.
 */
#include "platform/desktop/path_caption_label.h"

#include "platform/desktop/shortened_path.h"

#include <QStringList>
#include <algorithm>

namespace qv {

PathCaptionLabel::PathCaptionLabel(int pathLine, QWidget* parent)
    : CaptionLabel(parent), pathLine_(pathLine) {}

FittedCaption PathCaptionLabel::fittedCaption() const {
    const QString shown = shownCaption(text());
    const std::vector<QFont> forms = shrinkingForms(font(), kLegiblePoints);
    const auto fitting =
        std::find_if(forms.begin(), forms.end(), [&](const QFont& form) { return fitsBox(form, shown); });
    if (fitting != forms.end()) {
        return {*fitting, shown};
    }
    const QFont& legible = forms.back();
    QStringList lines = shown.split(QLatin1Char('\n'));
    // The caption has no line at that index, so there is no path to shorten and it is drawn whole.
    if (pathLine_ >= lines.size()) {
        return {legible, shown};
    }
    const QString path = lines[pathLine_];
    const auto withCut = [&](int cut) {
        lines[pathLine_] = shortenedPath(path, cut);
        return lines.join(QLatin1Char('\n'));
    };
    // The least cut that fits: a shorter path never takes more lines. Where
    // none fits, the shortest path.
    const int shortest = shortestCut(path);
    // The search covers cuts 1 to shortest. For example, with shortest 10: cut 5 fits (most 5),
    // cut 2 fails (least 3), cut 4 fits (most 4), cut 3 fails (least 4), and cut 4 is used. A
    // shortest of 0 skips the loop and keeps the path whole.
    int least = std::min(1, shortest);
    int most = shortest;
    while (least < most) {
        const int cut = least + (most - least) / 2;
        if (fitsBox(legible, withCut(cut))) {
            most = cut;
        } else {
            least = cut + 1;
        }
    }
    return {legible, withCut(least)};
}

} // namespace qv
