#pragma once
// Whether every text a window shows is drawn whole: every caption within its
// label or button face, every list row and the drive list's line within their
// boxes. A failure names the window, the control and its text.
#include <QWidget>
#include <string>

namespace qv::test {

// Checks every control of the window that is on show with it; returns how
// many texts were checked.
int expectNoTextIsCut(QWidget& window, const std::string& where);

} // namespace qv::test
