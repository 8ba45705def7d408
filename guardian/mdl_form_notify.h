#pragma once
// Shows a popup beside the desktop's panel, stacked over the popups already
// open, and animates it in and out with its own 10 ms timer: it grows in, stays
// for its time-out, shrinks out and closes.
#include "guardian/taskbar.h"

#include <QString>

namespace qv::guardian {

class Form2;

enum NotifyShowMode : qint32 {
    NotifySlide = 0,
    NotifyZoom = 1,
    NotifyFade = 2,
};

// Whether windows can be made translucent; always so here.
bool IsWin2000OrLater();

// Places, shows and starts animating the popup. The show mode is slide, zoom
// or fade (any other value neither places nor shows it); the time-out is in ms,
// 0 for a popup that stays until the user hides it; alpha the final opacity,
// 0 to 255. `sound` names a sound file to play with the popup, or is empty.
void FormNotify(Form2& popup, qint32 showMode, qint32 timeOut, qint32 alpha, const QString& sound,
                const ScreenGeometry& screen = primaryScreenGeometry());

// One step of the animation; grow in the show phase, not in the hide phase.
void NotifyZoomStep(Form2& popup, bool grow);
void NotifyFadeStep(Form2& popup, bool grow);
void NotifySlideStep(Form2& popup, bool grow);

// What the popup's timer runs: the steps of the show phase, the end of the
// time-out, the steps of the hide phase.
void NotifyShowTimerProc(Form2& popup);
void NotifyTimeOutProc(Form2& popup);
void NotifyHideTimerProc(Form2& popup);

} // namespace qv::guardian
