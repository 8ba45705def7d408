#pragma once
// The widget style a test's windows are drawn in, for the span of a scope,
// and what a list shows in it.
#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <algorithm>
#include <ostream>

namespace qv::test {

// Qt's own style, which the tests draw in, and the Windows one.
inline constexpr const char* kWidgetStyles[] = {"fusion", "windows"};

class ScopedWidgetStyle {
public:
    explicit ScopedWidgetStyle(const char* name) { QApplication::setStyle(QString::fromLatin1(name)); }
    ~ScopedWidgetStyle() { QApplication::setStyle(before_); }
    ScopedWidgetStyle(const ScopedWidgetStyle&) = delete;
    ScopedWidgetStyle& operator=(const ScopedWidgetStyle&) = delete;

private:
    QString before_ = QApplication::style()->name();
};

// Where a list shows its rows, in its parent's coordinates (the viewport and
// the room of a scroll bar beside it, whose width may follow the style), the
// entries it shows whole, and the rows as drawn. Two lists show the same when
// the rows are drawn the same as far as both viewports reach.
struct ShownRows {
    QRect area;
    QStringList entries;
    QImage drawn;

    bool operator==(const ShownRows& other) const {
        const QRect common(0, 0, std::min(drawn.width(), other.drawn.width()),
                           std::min(drawn.height(), other.drawn.height()));
        return area == other.area && entries == other.entries &&
               drawn.copy(common) == other.drawn.copy(common);
    }
};

inline void PrintTo(const ShownRows& shown, std::ostream* out) {
    const QRect& a = shown.area;
    *out << a.width() << "x" << a.height() << " at " << a.left() << "," << a.top() << ": "
         << shown.entries.join(QStringLiteral(", ")).toStdString();
}

inline ShownRows shownRows(QAbstractItemView& list) {
    QWidget* viewport = list.viewport();
    QRect area(viewport->mapTo(list.parentWidget(), QPoint(0, 0)), viewport->size());
    if (list.verticalScrollBar()->isVisible()) {
        area.setWidth(area.width() + list.verticalScrollBar()->width());
    }
    QStringList entries;
    const QAbstractItemModel& model = *list.model();
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        if (viewport->rect().contains(list.visualRect(index))) {
            entries << index.data().toString();
        }
    }
    return {area, entries, viewport->grab().toImage()};
}

} // namespace qv::test
