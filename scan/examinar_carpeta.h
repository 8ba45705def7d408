#pragma once
#include <QString>

class QWidget;

namespace qv {

struct Contexto;

// Lets the user pick a folder in the desktop's folder browser, owned by the
// window that asks, with `titulo` as its prompt; the browser's tree starts at
// `raiz`, or where the browser likes when none is given. Returns the picked
// folder's path as the desktop gives it ("E:\" for a drive root, "E:\docs"
// otherwise), or an empty text when the user cancels.
QString Examinar_Carpeta(Contexto& contexto, QWidget* owner, const QString& titulo, const QString& raiz = {});

} // namespace qv
