#pragma once
// Stand-ins for the scanner's three windows as the language tables meet them:
// real labels and push buttons, named as on the real windows.
#include "scanner/idioma.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace qv {

// The controls each window carries for the tables: labels and push buttons,
// found by objectName. The main window's and the panel's controls sit inside
// their page containers, as on the real windows.
inline const std::vector<const char*> kFrmindexLabels = {
    "lbl_publicidad",
    "lbl_foro",
    "lbl_paypal",
    "acercade_lbl_traducion",
    "lbl_menu_escaner",
    "lbl_menu_actualizaciones",
    "lbl_menu_cuarentena",
    "lbl_menu_muestras",
    "lbl_menu_herramientas",
    "lbl_menu_acercade",
    "acercade_lbl_versionfirmas",
    "herramientas_lbl_titulo",
    "muestras_lbl_titulo",
    "muestras_lbl_ruta",
    "cuarentena_lbl_titulo",
    "cuarentena_lbl_abrir",
    "actualizaciones_lbl_titulo",
    "actualizaciones_lbl_firmasversion",
    "escaner_lbl_titulo",
    "escaner_lbl_arranque",
    "escaner_lbl_completo",
    "escaner_lbl_perzonalizado",
    "escaner_lbl_wardsweep",
};
inline const std::vector<const char*> kFrmindexButtons = {
    "acercade_cmd_sitioweb",          "acercade_cmd_soporte",     "herramientas_optrestore_web",
    "herramientas_drivefree",         "herramientas_stickreveal", "herramientas_autohalt",
    "herramientas_stickdress",        "herramientas_stickmedic",  "muestras_cmd_enviar",
    "cuarentena_cmd_eliminar",        "cuarentena_cmd_agregar",   "cuarentena_cmd_enviar",
    "actualizaciones_cmd_actualizar",
};
inline const std::vector<const char*> kFrmscanLabels = {
    "lbl_archivo", "lbl_archivosanalizados", "lbl_eventos", "lbl_virus", "lbl_inicio", "lbl_finalizado"};
inline const std::vector<const char*> kFrmscanButtons = {"cmd_pausar", "cmd_cancelar"};
inline const std::vector<const char*> kFrmpanelLabels = {"peligro_lbl_titulo", "peligro_lbl_recordar",
                                                         "envio_title"};
inline const std::vector<const char*> kFrmpanelButtons = {
    "peligro_cmd_ignorar", "peligro_cmd_eliminar", "peligro_cmd_cuarentena",
    "ok_cmd_aceptar",      "envia_close",          "envia_send"};

inline QWidget* pageFor(QWidget& window, const QString& control) {
    static const std::map<QString, QString> kPanelPages = {{"envia", "envio"}};
    QString page = control.section('_', 0, 0);
    if (kPanelPages.contains(page)) {
        page = kPanelPages.at(page);
    }
    if (!control.contains('_') || page == "lbl" || page == "cmd") {
        return &window;
    }
    auto* container = window.findChild<QWidget*>(page, Qt::FindDirectChildrenOnly);
    if (container == nullptr) {
        container = new QWidget(&window);
        container->setObjectName(page);
    }
    return container;
}

inline std::unique_ptr<QWidget> makeWindow(const char* name, const std::vector<const char*>& labels,
                                           const std::vector<const char*>& buttons) {
    auto window = std::make_unique<QWidget>();
    window->setObjectName(name);
    window->setWindowTitle("Quorvex Antivirus");
    for (const char* control : labels) {
        auto* label = new QLabel("design text", pageFor(*window, control));
        label->setObjectName(control);
    }
    // A push button carries its caption as the scanner's GlowButton does.
    for (const char* control : buttons) {
        auto* button = new QPushButton("design text", pageFor(*window, control));
        button->setObjectName(control);
    }
    return window;
}

// The scanner's three windows as the tables meet them: the main window is
// there before, the other two come into being, hidden, when first named.
class TestWindows : public LanguageWindows {
public:
    TestWindows() : frmindex(makeWindow(kFrmindex, kFrmindexLabels, kFrmindexButtons)) {}
    virtual ~TestWindows() = default;

    QWidget* window(const QString& name) override {
        requests.push_back(name);
        if (name == kFrmindex) {
            return frmindex.get();
        }
        if (name == kFrmscan) {
            return loaded(frmscan, kFrmscan);
        }
        if (name == kFrmpanel) {
            return loaded(frmpanel, kFrmpanel);
        }
        return nullptr;
    }

    QString text(const char* window, const char* control) {
        QWidget* w = window == QString(kFrmindex)  ? frmindex.get()
                     : window == QString(kFrmscan) ? frmscan.get()
                                                   : frmpanel.get();
        if (w == nullptr) {
            ADD_FAILURE() << window << " was never created";
            return {};
        }
        QObject* c = w->findChild<QObject*>(control);
        if (c == nullptr) {
            ADD_FAILURE() << control << " is not on " << window;
            return {};
        }
        return c->property("text").toString();
    }

    // Makes the scan window or the alert panel; by default a plain window with
    // their controls.
    std::function<std::unique_ptr<QWidget>(const QString&)> make = [](const QString& name) {
        return name == kFrmscan ? makeWindow(kFrmscan, kFrmscanLabels, kFrmscanButtons)
                                : makeWindow(kFrmpanel, kFrmpanelLabels, kFrmpanelButtons);
    };
    // Called as each window is created, with the state the table has reached.
    std::function<void(const QString&)> onCreate = [](const QString&) {};

    std::unique_ptr<QWidget> frmindex;
    std::unique_ptr<QWidget> frmscan;
    std::unique_ptr<QWidget> frmpanel;
    std::vector<QString> requests;
    int creations = 0;

private:
    QWidget* loaded(std::unique_ptr<QWidget>& slot, const char* name) {
        if (!slot) {
            slot = make(name);
            ++creations;
            onCreate(name);
        }
        return slot.get();
    }
};

} // namespace qv
