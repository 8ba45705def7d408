#include "platform/desktop/choice_list.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QResizeEvent>
#include <QStyledItemDelegate>

namespace qv {
namespace {

constexpr int kRowAir = 2;

int rowHeightFor(const QFont& font) {
    return QFontMetrics(font).height() + kRowAir;
}

// Rows of the list's row height; the focus is marked on a chosen row only, as
// a row drawn with the focus and no choice reads as chosen.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(rowHeightFor(option.font));
        return size;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!option->state.testFlag(QStyle::State_Selected)) {
            option->state &= ~QStyle::State_HasFocus;
        }
    }
};

} // namespace

ChoiceList::ChoiceList(QWidget* parent) : QListWidget(parent) {
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setItemDelegate(new RowDelegate(this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int ChoiceList::rowHeight() const {
    return rowHeightFor(font());
}

// A list taking the focus makes its first row the current one; with nothing
// chosen, that would leave the first arrow key to pass over it.
void ChoiceList::focusInEvent(QFocusEvent* event) {
    const bool nothingChosen = selectedItems().isEmpty() && !currentIndex().isValid();
    QListWidget::focusInEvent(event);
    if (nothingChosen && selectedItems().isEmpty()) {
        selectionModel()->clearCurrentIndex();
    }
}

void ChoiceList::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    fitWholeRows();
}

void ChoiceList::changeEvent(QEvent* event) {
    QListWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        fitWholeRows();
    }
}

void ChoiceList::fitWholeRows() {
    const int shown = contentsRect().height();
    const int row = rowHeight();
    const int spare = row > 0 && shown > row ? shown % row : 0;
    setViewportMargins(0, 0, 0, spare);
}

} // namespace qv
