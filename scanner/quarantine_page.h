#pragma once
// The quarantine page: the entries of the quarantine folder, with the folder
// opened in the file explorer, an entry deleted or handed to the samples page,
// and any chosen file moved into quarantine.
class QListWidget;
class QString;
class QWidget;

namespace qv {

struct Contexto;
class SamplesPage;

class QuarantinePage {
public:
    // `cuarentena_listcuarentena` is the page's list (the main window fills it
    // from contexto.cuarentena), `owner` the main window.
    QuarantinePage(Contexto& contexto, QListWidget* cuarentena_listcuarentena, SamplesPage& muestras,
                   QWidget* owner);

    // Click on cuarentena_lbl_abrir: the quarantine folder in the file explorer.
    void cuarentena_lbl_abrir_Click();
    // Click on cuarentena_cmd_eliminar: delete the selected entry at once.
    void cuarentena_cmd_eliminar_Click();
    // Click on cuarentena_cmd_enviar: offer the selected entry as a sample.
    void cuarentena_cmd_enviar_Click();
    // Click on cuarentena_cmd_agregar: move a chosen file into quarantine.
    void cuarentena_cmd_agregar_Click();

private:
    // The selected entry's text, empty when none is selected.
    QString selectedEntry() const;
    QString quarantineFolder() const;

    Contexto& contexto_;
    QListWidget* list_;
    SamplesPage& muestras_;
    QWidget* owner_;
};

} // namespace qv
