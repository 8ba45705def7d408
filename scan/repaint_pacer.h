#pragma once
// Holds a window's repaints to the pace of its screen. A scan changes its labels
// several times per file and yields after each change; painting the window at
// every yield would cost more than the scan's own work. The captions change at
// once, so whoever reads a label reads the exact text; only the painting waits
// for the next frame, and the last change is always painted.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWidget;

namespace qv {

class RepaintPacer : public QObject {
public:
    explicit RepaintPacer(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int frameMilliseconds() const;

    QWidget* window_;
    QElapsedTimer sinceLastPaint_;
    QTimer nextFrame_;
};

} // namespace qv
