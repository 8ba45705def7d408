/*
 * Hands out 32-bit numbers for windows and icons from one process-wide table made on first use.
 * One counter serves both, so a window and an icon never share a number, and no number is reused.
 */
#include "platform/desktop/handles.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace qv {
namespace {

// Handles start high and step by 4, as the system's do, so that no handle is
// mistaken for a small count or an index.
constexpr quint32 kFirstHandle = 0x10010;
constexpr quint32 kHandleStep = 4;
constexpr const char* kHandleProperty = "qv_window_handle";

struct HandleTable {
    quint32 next = kFirstHandle;
    QHash<quint32, QPointer<QWidget>> windows;
    QHash<qint64, quint32> iconKeys;
    QHash<quint32, QIcon> icons;

    quint32 take() {
        const quint32 handle = next;
        next += kHandleStep;
        return handle;
    }
};

HandleTable& table() {
    static HandleTable handles;
    return handles;
}

} // namespace

quint32 windowHandle(QWidget* window) {
    if (window == nullptr) {
        return 0;
    }
    // The handle rides on the window as a dynamic property, so asking again returns the same
    // number.
    const QVariant known = window->property(kHandleProperty);
    if (known.isValid()) {
        return known.toUInt();
    }
    const quint32 handle = table().take();
    window->setProperty(kHandleProperty, handle);
    // Held as a QPointer, which turns null when the window is destroyed, so windowFromHandle then
    // returns null.
    table().windows.insert(handle, window);
    return handle;
}

QWidget* windowFromHandle(quint32 handle) {
    return table().windows.value(handle).data();
}

quint32 iconHandle(const QIcon& icon) {
    if (icon.isNull()) {
        return 0;
    }
    auto& handles = table();
    // Icons match by cacheKey, so copies of one icon share a handle; the stored copy is what
    // iconFromHandle returns.
    if (const auto found = handles.iconKeys.constFind(icon.cacheKey()); found != handles.iconKeys.cend()) {
        return *found;
    }
    const quint32 handle = handles.take();
    handles.iconKeys.insert(icon.cacheKey(), handle);
    handles.icons.insert(handle, icon);
    return handle;
}

QIcon iconFromHandle(quint32 handle) {
    return table().icons.value(handle);
}

} // namespace qv
