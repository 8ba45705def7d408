#pragma once
// The list box the pickers are built of, as a Windows list box behaves: one
// entry chosen at a time, and none drawn as chosen until the user picks one
// (the focus coming to the list marks no entry; the first arrow key then
// picks the first). Rows are as high as a Windows list box makes them for its
// font, and where the list's height holds no whole number of rows the last
// part row is left blank, so no half entry shows at the list's bottom edge.
// Its border is the list's own, a flat line of one pixel, whatever the widget
// style would draw: the windows lay a list out a pixel beyond each side of its
// frame to cut that border away, and a wider one would take rows from view.
#include <QListWidget>

namespace qv {

class ChoiceList : public QListWidget {
    Q_OBJECT
public:
    explicit ChoiceList(QWidget* parent = nullptr);

    // The height of a row: a line of the list's font with a pixel of air above
    // and below, 13 pixels for the 8.25 pt form default.
    int rowHeight() const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitWholeRows();
};

} // namespace qv
