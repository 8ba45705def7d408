#include "scan/work_list.h"

namespace qv {

QString rootWorkList(const QString& carpetaPrograma) {
    const QString folder =
        carpetaPrograma.endsWith(QLatin1Char('\\')) ? carpetaPrograma : carpetaPrograma + QLatin1Char('\\');
    return folder + QChar(u'\0');
}

QString WorkList::takeFront() {
    qsizetype end = text_.indexOf(QChar(u'\0'), front_);
    if (end < 0) {
        end = text_.size();
    }
    QString entry = text_.mid(front_, end - front_);
    front_ = end + 1;
    // Once everything before the read position is spent, the text starts over
    // instead of growing for the whole scan.
    if (front_ >= text_.size()) {
        text_.clear();
        front_ = 0;
    }
    return entry;
}

void WorkList::append(const QString& folder) {
    text_ += folder;
    text_ += QChar(u'\0');
}

} // namespace qv
