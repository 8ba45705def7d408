#pragma once
// The scanner's three windows as the language tables address them: the main
// window, which exists first, and the scan window and the alert panel, each
// made, hidden, the first time something names it, and kept for the rest of
// the program.
#include "scanner/idioma.h"

#include <memory>

namespace qv {

struct Contexto;
class frmpanel;
class frmscan;

class ScannerWindows : public LanguageWindows {
public:
    ScannerWindows(Contexto& contexto, QWidget& frmindex);
    ~ScannerWindows() override;

    // "frmindex", "frmscan" or "frmpanel"; nullptr for any other name.
    QWidget* window(const QString& name) override;

    frmscan& scan();
    frmpanel& panel();

private:
    Contexto& contexto_;
    QWidget& frmindex_;
    std::unique_ptr<frmscan> scan_;
    std::unique_ptr<frmpanel> panel_;
};

} // namespace qv
