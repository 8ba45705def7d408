#pragma once
// The drive list control: the machine's drives from the drive table, one line
// each ("c:", "e: [STICK]"), one of them selected.
#include <QComboBox>

namespace qv {

class DriveListBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveListBox(QWidget* parent = nullptr);

    // The selected line; its first character is the drive's letter.
    QString Drive() const { return currentText(); }
    // Selects the drive of the text's first letter; other texts change nothing.
    void setDrive(const QString& drive);

    // Reads the drive table again, keeping the selected drive when it is still
    // there and otherwise selecting the drive of the current folder, or where
    // that is not listed the first fixed drive.
    void Refresh();

    // The colour its lines are drawn in, in the box and in its open list
    // alike; the box's frame and arrow keep the style's colours.
    void setTextColour(const QColor& colour);
    QColor textColour() const { return textColour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor textColour_;
};

} // namespace qv
