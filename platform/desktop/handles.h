#pragma once
// Windows hands windows and icons around as 32-bit handles; so do the records
// of our layer. A handle names its window or icon for as long as it lives.
#include <QIcon>
#include <QtGlobal>

class QWidget;

namespace qv {

// 0 for no window.
quint32 windowHandle(QWidget* window);
// Null when the handle names no living window.
QWidget* windowFromHandle(quint32 handle);

// The same icon always gets the same handle; 0 for a null icon.
quint32 iconHandle(const QIcon& icon);
QIcon iconFromHandle(quint32 handle);

} // namespace qv
