/*
 * Resolves the window names the language tables use to widgets. The main window is passed in. The
 * scan window and the alert panel are created on first request and kept until this object is
 * destroyed.
 */
#include "scanner/scanner_windows.h"

#include "scan/frmpanel.h"
#include "scan/frmscan.h"

namespace qv {

ScannerWindows::ScannerWindows(Contexto& contexto, QWidget& frmindex)
    : contexto_(contexto), frmindex_(frmindex) {}

// Defined here, where frmscan and frmpanel are complete, because unique_ptr's deleter needs their
// full types.
ScannerWindows::~ScannerWindows() = default;

QWidget* ScannerWindows::window(const QString& name) {
    if (name == QLatin1String(kFrmindex)) {
        return &frmindex_;
    }
    if (name == QLatin1String(kFrmscan)) {
        return &scan();
    }
    if (name == QLatin1String(kFrmpanel)) {
        return &panel();
    }
    // Any other name yields nullptr.
    return nullptr;
}

frmscan& ScannerWindows::scan() {
    if (!scan_) {
        // Owned by the main window, and centred on it.
        scan_ = std::make_unique<frmscan>(contexto_, &frmindex_);
    }
    return *scan_;
}

frmpanel& ScannerWindows::panel() {
    if (!panel_) {
        // Unlike the scan window, the panel is created without a parent window.
        panel_ = std::make_unique<frmpanel>(contexto_);
    }
    return *panel_;
}

} // namespace qv
