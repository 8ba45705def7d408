#pragma once
// The open-file dialog module: asks the user for one file.
#include <QString>

class QWidget;

namespace qv {

class Desktop;

namespace modCDBox {

// "Ejecutables$exe%Batch$bat" -> "Ejecutables (*.exe)", U+0000, "*.exe", U+0000,
// "Batch (*.bat)", U+0000, "*.bat", U+0000. The extension "*" stands for every
// file. An item without "$" gets an empty extension.
QString BuildFilter(const QString& description);

// Runs the dialog modally over the owner and returns the chosen path followed by
// one U+0000 (callers drop it), or an empty text on cancel. The path travels in
// a buffer of 255 characters: a path of exactly 255 comes back without its
// U+0000, a longer one makes the dialog fail. A typed name of a missing file is
// accepted.
QString ShowOpen(Desktop& desktop, const QString& filter, const QString& initialFolder, const QString& title,
                 QWidget* owner);

} // namespace modCDBox
} // namespace qv
