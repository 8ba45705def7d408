#pragma once
// The samples page: the user picks a file to offer to the maker, and the send
// button opens the maker's sample page in the browser with that file's path in
// the address. The program itself transmits no file. A file that the signature
// table already names as a threat is refused.
#include <QString>
#include <functional>

class QLabel;
class QWidget;

namespace qv {

struct Contexto;

// Files of this many bytes or more are offered without a digest.
inline constexpr qint64 kLongestLookedUpSample = 174080;

class SamplesPage {
public:
    // `muestras_lbl_ruta` is the page's path label, `owner` the main window,
    // `showPage` the main window's switch to this page.
    SamplesPage(Contexto& contexto, QLabel* muestras_lbl_ruta, QWidget* owner,
                std::function<void()> showPage);

    // Click on the path label: pick a sample.
    void muestras_lbl_ruta_Click();
    // Mouse move over the path label: its tooltip shows the whole path.
    void muestras_lbl_ruta_MouseMove();
    // Click on muestras_cmd_enviar: open the sample page for the path shown.
    void muestras_cmd_enviar_Click();

    // Shows a path as the sample to offer and switches to this page, as the
    // quarantine page's hand-over does.
    void offer(const QString& ruta);

private:
    Contexto& contexto_;
    QLabel* label_;
    QWidget* owner_;
    std::function<void()> showPage_;
};

} // namespace qv
