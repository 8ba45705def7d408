#pragma once
// The alert panel: one borderless window with three pages. The threat page
// `peligro` shows a threat and offers quarantine, delete and ignore; the samples
// page `envio` lists unrecognised files a scan collected; the completion page
// `ok` says that the work is done. Callers fill a page, make it the only visible
// one and show the panel modally; a handler hides it and the caller goes on.
// The panel is made once per program (the language tables set its captions) and
// only hidden between showings.
#include <QWidget>

class QLabel;
class QListWidget;

namespace qv {

struct Contexto;
class GlowButton;

class frmpanel : public QWidget {
    Q_OBJECT
public:
    enum class Pagina { peligro, envio, ok };

    // Registers itself as the program's panel (contexto.panel) for the module
    // functions that show or hide it; unregisters when destroyed.
    explicit frmpanel(Contexto& contexto, QWidget* parent = nullptr);
    ~frmpanel() override;

    // Threat page.
    QWidget* peligro;
    QLabel* peligro_lbl_titulo;
    QLabel* peligro_lbl_info;
    QLabel* peligro_op_re1; // lies over peligro_op_re: the remember option off
    QLabel* peligro_op_re;  // the remember option on
    QLabel* peligro_lbl_recordar;
    GlowButton* peligro_cmd_cuarentena;
    GlowButton* peligro_cmd_eliminar;
    GlowButton* peligro_cmd_ignorar;

    // Samples page.
    QWidget* envio;
    QLabel* envio_title;
    QWidget* envio_listfnd;
    QListWidget* listvirus; // the scan adds full paths while it holds fewer than kMaxMuestras
    GlowButton* envia_send;
    GlowButton* envia_close;

    // Completion page.
    QWidget* ok;
    QLabel* ok_lbl_titulo;
    QLabel* ok_lbl_info;
    GlowButton* ok_cmd_aceptar;

    // The sample list takes no more entries than this.
    static constexpr int kMaxMuestras = 5;

    // The remedy last chosen on the threat page: 0 none yet, 1 quarantine,
    // 2 delete, 3 ignore. Kept from one showing (and one scan) to the next.
    int accion = 0;

    // The remember option: on while peligro_op_re1 is hidden.
    bool recordar() const;

    // Makes the given page the only visible one.
    void showPage(Pagina pagina);

    // Shows the panel modally, without an owner; returns when a handler hides
    // it. A panel already on show stays as it is and the call returns at once.
    void showModally();

    // Handlers.
    void Form_Activate(); // runs once at each showing: the replay of the remembered remedy
    void peligro_cmd_cuarentena_Click();
    void peligro_cmd_eliminar_Click();
    void peligro_cmd_ignorar_Click();
    void peligro_op_re1_Click();
    void peligro_op_re_Click();
    void envia_send_Click();
    void envia_close_Click();
    void ok_cmd_aceptar_Click();

    // A fresh showing runs Form_Activate once the window is up, as the
    // activation of a modal window does; a remembered remedy may hide the panel
    // again before show() returns.
    void setVisible(bool visible) override;

private:
    Contexto& contexto_;
};

} // namespace qv
