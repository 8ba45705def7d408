#include "scanner/cuarentena_pagina.h"

#include "platform/desktop/desktop.h"
#include "platform/system/files.h"
#include "platform/system/launch.h"
#include "scan/contexto.h"
#include "scan/funciones.h"
#include "scanner/muestras.h"
#include "scanner/muestras_selector.h"

#include <QListWidget>
#include <QString>

namespace qv {

PaginaCuarentena::PaginaCuarentena(Contexto& contexto, QListWidget* cuarentena_listcuarentena,
                                   PaginaMuestras& muestras, QWidget* owner)
    : contexto_(contexto), cuarentena_listcuarentena_(cuarentena_listcuarentena), muestras_(muestras),
      owner_(owner) {}

QString PaginaCuarentena::entradaSeleccionada() const {
    const QList<QListWidgetItem*> selected = cuarentena_listcuarentena_->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

QString PaginaCuarentena::carpetaCuarentena() const {
    return contexto_.app_path + QStringLiteral("\\Cuarentena\\");
}

void PaginaCuarentena::cuarentena_lbl_abrir_Click() {
    contexto_.desktop->Shell(QStringLiteral("explorer.exe ") + contexto_.app_path +
                                 QStringLiteral("\\cuarentena"),
                             sys::WindowState::MaximizedFocus);
}

void PaginaCuarentena::cuarentena_cmd_eliminar_Click() {
    // With nothing selected the path names the folder itself, which no file
    // deletion removes: nothing happens and the list stays as it is.
    if (sys::deleteFile((carpetaCuarentena() + entradaSeleccionada()).toStdString())) {
        Cargar_Cuarentena(contexto_);
    }
}

void PaginaCuarentena::cuarentena_cmd_enviar_Click() {
    muestras_.ofrecer(carpetaCuarentena() + entradaSeleccionada());
}

void PaginaCuarentena::cuarentena_cmd_agregar_Click() {
    const QString ruta = pickFile(contexto_, owner_, QStringLiteral("Mover a cuarentena"));
    if (!isPickable(contexto_, ruta)) {
        return;
    }
    // A failing step ends the move silently; what got done shows in the list.
    quarantineFile(contexto_, ruta);
    Cargar_Cuarentena(contexto_);
}

} // namespace qv
