#include "platform/desktop/drive_list_box.h"

#include "platform/system/drives.h"
#include "platform/system/paths.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <filesystem>
#include <optional>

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

// The letter of the drive that holds the current folder, as a program started
// from that folder finds its drive list set.
std::optional<QChar> currentDrive() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    const std::optional<std::string> winFolder = error ? std::nullopt : sys::windowsPath(folder);
    if (!winFolder || winFolder->empty()) {
        return std::nullopt;
    }
    return QChar(QLatin1Char(winFolder->front()));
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

// A style draws the closed box's line in the button text's colour, or in the
// text's where it draws the box as an edit field, and the arrow in the button
// text's too; the open list draws its lines in the text's.
void DriveListBox::setTextColour(const QColor& colour) {
    textColour_ = colour;
    QPalette lines = view()->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        lines.setColor(group, QPalette::Text, colour);
    }
    view()->setPalette(lines);
    update();
}

void DriveListBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (textColour_.isValid() && isEnabled()) {
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
            option.palette.setColor(role, textColour_);
        }
    }
    painter.setPen(option.palette.color(QPalette::Text));
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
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
    int line = selected.isEmpty() ? -1 : lineOfLetter(*this, selected.front());
    if (const auto current = currentDrive(); line < 0 && current) {
        line = lineOfLetter(*this, *current);
    }
    setCurrentIndex(line >= 0 ? line : std::max(firstFixed, count() > 0 ? 0 : -1));
    if (Drive() != selected) {
        quiet.unblock();
        emit currentIndexChanged(currentIndex());
    }
}

} // namespace qv
