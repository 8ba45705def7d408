#pragma once
// The nested event loop of a modal showing: it runs until the window hides or
// goes away, whichever desktop drives it.
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace qv {

class ModalLoop : public QObject {
public:
    explicit ModalLoop(QWidget* window);
    ~ModalLoop() override;

    // Returns at once when the window is no longer on show.
    void run();
    QEventLoop& loop() { return loop_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    QEventLoop loop_;
};

} // namespace qv
