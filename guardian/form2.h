#pragma once
// The notification popup: a small borderless window with a title, a message
// and two close spots. FormNotify (mdl_form_notify.h) places and animates it;
// what it keeps for that lives here, one set per popup, with the popup's one
// timer. Any number of popups may be open at once.
#include <QTimer>
#include <QWidget>

class QLabel;

namespace qv::guardian {

// What FormNotify attaches to a popup and the timer procedures read back.
struct NotifyProps {
    qint32 mAlpha = 0;    // target opacity, 0 to 255
    qint32 mShowMode = 0; // 0 slide, 1 zoom, 2 fade
    qint32 mTop = 0;      // bottom edge (slide), centre (zoom) or top edge (fade) of the final place
    qint32 mLeft = 0;     // left edge of the final place, or its centre (zoom)
    qint32 mWidth = 0;    // full width in pixels
    qint32 mHeight = 0;   // full height in pixels
    qint32 TimeOut = 0;   // ms the popup stays fully shown; 0: never hidden by itself
    qint32 mValue = 0;    // opacity (fade), size in per cent (zoom) or visible height (slide)
};

// The procedure the popup's timer runs.
enum class NotifyProc { None, Show, TimeOut, Hide };

class Form2 : public QWidget {
    Q_OBJECT
public:
    // A top-level popup, not yet shown; it deletes itself once closed.
    Form2();
    ~Form2() override;

    QLabel* lbl_titulo;
    QLabel* lbl_info;
    QLabel* lbl_cerrar;
    QLabel* lbl_cerrar2;

    // The close spots only hide the popup: its timer goes on, and it keeps its
    // place among the open popups until its hide phase has closed it.
    void lbl_cerrar_Click();
    void lbl_cerrar2_Click();

    NotifyProps& props() { return props_; }
    const NotifyProps& props() const { return props_; }

    // The popup's timer: runs `proc` every `ms` until stopped or restarted.
    void SetTimer(int ms, NotifyProc proc);
    void KillTimer();
    NotifyProc timerProc() const { return timer_.isActive() ? proc_ : NotifyProc::None; }
    int timerInterval() const { return timer_.interval(); }
    Qt::TimerType timerType() const { return timer_.timerType(); }
    // One tick of the timer: runs its procedure now.
    void timerTick();

    // Closed popups no longer count as open.
    bool isClosed() const { return closed_; }
    // The popups created and not yet closed, hidden ones included.
    static int openCount();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NotifyProps props_;
    QTimer timer_;
    NotifyProc proc_ = NotifyProc::None;
    bool closed_ = false;
};

} // namespace qv::guardian
