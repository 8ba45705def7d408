#include "scanner/quarantine_page.h"

#include "platform/desktop/desktop.h"
#include "platform/system/files.h"
#include "platform/system/launch.h"
#include "scan/contexto.h"
#include "scan/funciones.h"
#include "scanner/file_picker.h"
#include "scanner/samples_page.h"

#include <QListWidget>
#include <QString>

namespace qv {

QuarantinePage::QuarantinePage(Contexto& contexto, QListWidget* cuarentena_listcuarentena,
                               SamplesPage& muestras, QWidget* owner)
    : contexto_(contexto), list_(cuarentena_listcuarentena), muestras_(muestras), owner_(owner) {}

QString QuarantinePage::selectedEntry() const {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

QString QuarantinePage::quarantineFolder() const {
    return contexto_.app_path + QStringLiteral("\\Cuarentena\\");
}

void QuarantinePage::cuarentena_lbl_abrir_Click() {
    contexto_.desktop->Shell(QStringLiteral("explorer.exe ") + contexto_.app_path +
                                 QStringLiteral("\\cuarentena"),
                             sys::WindowState::MaximizedFocus);
}

void QuarantinePage::cuarentena_cmd_eliminar_Click() {
    // With nothing selected the path names the folder itself, which no file
    // deletion removes: nothing happens and the list stays as it is.
    if (sys::deleteFile((quarantineFolder() + selectedEntry()).toStdString())) {
        Cargar_Cuarentena(contexto_);
    }
}

void QuarantinePage::cuarentena_cmd_enviar_Click() {
    muestras_.offer(quarantineFolder() + selectedEntry());
}

void QuarantinePage::cuarentena_cmd_agregar_Click() {
    const QString ruta = pickFile(contexto_, owner_, QStringLiteral("Mover a cuarentena"));
    if (!isPickable(contexto_, ruta)) {
        return;
    }
    // The file the user chose is the one that name leads to now: the move
    // acts on no other. A failing step ends it silently; what got done shows
    // in the list.
    quarantineFile(contexto_, ruta, sys::targetIdentity(sys::entryIdentity(ruta.toStdString())));
    Cargar_Cuarentena(contexto_);
}

} // namespace qv
