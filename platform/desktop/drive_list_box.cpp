#include "platform/desktop/drive_list_box.h"

#include "platform/system/drives.h"

namespace qv {
namespace {

QString lineOf(const sys::Drive& drive) {
    QString line = QChar(QLatin1Char(drive.letter)).toLower() + QStringLiteral(":");
    const QString volume = QString::fromStdString(sys::volumeName(drive.letter));
    if (!volume.isEmpty()) {
        line += QStringLiteral(" [") + volume + u']';
    }
    return line;
}

int lineOfLetter(const QComboBox& box, QChar letter) {
    for (int i = 0; i < box.count(); ++i) {
        if (box.itemText(i).front().toLower() == letter.toLower()) {
            return i;
        }
    }
    return -1;
}

} // namespace

DriveListBox::DriveListBox(QWidget* parent) : QComboBox(parent) {
    Refresh();
}

void DriveListBox::setDrive(const QString& drive) {
    if (drive.isEmpty()) {
        return;
    }
    if (const int line = lineOfLetter(*this, drive.front()); line >= 0) {
        setCurrentIndex(line);
    }
}

void DriveListBox::Refresh() {
    const QString selected = Drive();
    QSignalBlocker quiet(this);
    clear();
    int firstFixed = -1;
    for (const sys::Drive& drive : sys::drives()) {
        if (firstFixed < 0 && drive.type == sys::FixedDrive) {
            firstFixed = count();
        }
        addItem(lineOf(drive));
    }
    const int kept = selected.isEmpty() ? -1 : lineOfLetter(*this, selected.front());
    setCurrentIndex(kept >= 0 ? kept : std::max(firstFixed, count() > 0 ? 0 : -1));
    if (Drive() != selected) {
        quiet.unblock();
        emit currentIndexChanged(currentIndex());
    }
}

} // namespace qv
