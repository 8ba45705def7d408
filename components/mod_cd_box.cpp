/*
 * Builds the dialog's filter list from a "%"-separated description and runs the open-file dialog
 * through Desktop. It then shapes the answer as a fixed 255-character buffer would: the path, one
 * U+0000 and blank padding, with the blanks trimmed off again before returning.
 */
#include "components/mod_cd_box.h"

#include "platform/desktop/desktop.h"

#include <QStringList>

namespace qv::modCDBox {
namespace {

// The dialog's file buffer: 255 blanks, 256 with its terminator.
constexpr qsizetype kFileBufferLength = 255;

// Only U+0020 counts as a blank, unlike QString::trimmed, so the U+0000 that ShowOpen puts after
// the path survives the trim.
QString trimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ') {
        ++first;
    }
    while (last > first && text[last - 1] == u' ') {
        --last;
    }
    return text.mid(first, last - first);
}

} // namespace

QString BuildFilter(const QString& description) {
    QString list;
    if (description.isEmpty()) {
        return list;
    }
    const QChar terminator(u'\0');
    // Empty items are kept, so "Exe$exe%" yields a second entry with an empty description and
    // extension; text after a second "$" in an item is ignored.
    for (const QString& item : description.split(u'%')) {
        const QStringList parts = item.split(u'$');
        const QString extension = parts.value(1);
        list += parts.value(0) + QStringLiteral(" (*.") + extension + QLatin1Char(')') + terminator +
                QStringLiteral("*.") + extension + terminator;
    }
    return list;
}

QString ShowOpen(Desktop& desktop, const QString& filter, const QString& initialFolder, const QString& title,
                 QWidget* owner) {
    const QString chosen = desktop.GetOpenFileName({BuildFilter(filter), initialFolder, title, owner});
    // A path too long for the buffer comes back empty, the same as a cancel.
    if (chosen.isEmpty() || chosen.size() > kFileBufferLength) {
        return {};
    }
    QString buffer = chosen;
    // For example, a 10-character path gets U+0000 and 244 blanks to fill 255, and trimming leaves
    // 11 characters; at exactly 255 nothing is added.
    if (buffer.size() < kFileBufferLength) {
        buffer += QChar(u'\0');
        buffer += QString(kFileBufferLength - buffer.size(), u' ');
    }
    return trimBlanks(buffer);
}

} // namespace qv::modCDBox
