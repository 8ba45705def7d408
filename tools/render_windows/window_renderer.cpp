#include "tools/render_windows/window_renderer.h"

#include "device_scan/variante_qvguard.h"
#include "guardian/contexto.h"
#include "guardian/fmrguardiantr.h"
#include "guardian/form2.h"
#include "guardian/frmidioma.h"
#include "guardian/frmindex.h"
#include "platform/desktop/click_label.h"
#include "platform/desktop/drive_list_box.h"
#include "platform/desktop/glow_button.h"
#include "platform/desktop/qt_desktop.h"
#include "scan/contexto.h"
#include "scan/frmpanel.h"
#include "scan/frmscan.h"
#include "scan/funciones.h"
#include "scanner/frmindex.h"
#include "scanner/idioma.h"
#include "scanner/variante.h"
#include "setup/menu/frmidioma.h"
#include "setup/menu/frmmenu.h"
#include "setup/usb_wizard/frmidioma.h"
#include "setup/usb_wizard/frmindex.h"
#include "tools/demo_device/demo_device.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <utility>

namespace qv::render {
namespace {

class Renderer {
public:
    Renderer(const QString& language, const Shot& shot) : language_(language), shot_(shot) {}

    void run() {
        QTemporaryDir device;
        qv::demo::DemoDevice demo;
        demo.language = language_.toStdString();
        qv::demo::layOut(device.path().toStdString() + "/E", demo);
        qputenv("QUORVEX_DRIVES", ("C=/:3;E=" + device.path() + "/E:2").toLocal8Bit());
        qputenv("QUORVEX_NOW", "2010-02-12 10:00:00");

        QtDesktop desktop;
        renderScanner(desktop);
        renderGuardian(desktop);
        renderSetup(desktop);
    }

private:
    // The scanner on the demo device: its pages, a full scan with every panel
    // that comes up, and the device-scan build's scan page.
    void renderScanner(QtDesktop& desktop) {
        Contexto contexto;
        contexto.desktop = &desktop;
        contexto.app_path = QStringLiteral("E:\\");
        contexto.app_exename = QStringLiteral("quorvex");
        Variante quorvex;
        frmindex window(contexto, quorvex);
        window.Form_Load();
        window.show();

        const QStringList pages = {QStringLiteral("escaner"),      QStringLiteral("actualizaciones"),
                                   QStringLiteral("cuarentena"),   QStringLiteral("muestras"),
                                   QStringLiteral("herramientas"), QStringLiteral("acercade")};
        for (int i = 0; i < pages.size(); ++i) {
            emit window.menuLabels()[i]->clicked();
            shot(QStringLiteral("frmindex_") + pages[i], window);
        }
        emit window.menuLabels()[0]->clicked();

        // Every panel that comes up is drawn once per page and answered as a
        // user in a hurry would.
        frmpanel& panel = window.ventanas().panel();
        frmscan& scan = window.ventanas().scan();
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (!panel.isVisible()) {
                return;
            }
            if (panel.peligro->isVisible()) {
                // The scan window is drawn with no text cursor in its log: the
                // log holds the focus or not depending on whether the window
                // system got to activating the scan window yet, and the cursor
                // blinks on a timer of its own.
                scan.txt_log_scan->clearFocus();
                shotOnce(QStringLiteral("frmscan_scanning"), scan);
                shotOnce(QStringLiteral("frmpanel_peligro"), panel);
                panel.peligro_cmd_ignorar->click();
            } else if (panel.envio->isVisible()) {
                shotOnce(QStringLiteral("frmpanel_envio"), panel);
                panel.envia_close->click();
            } else {
                shotOnce(QStringLiteral("frmpanel_ok"), panel);
                panel.ok_cmd_aceptar->click();
            }
        });
        answer.start(20);
        window.escaner_lbl_completo_Click();
        shot(QStringLiteral("frmscan_finished"), scan);
        Mostrar_Terminado(contexto);
        answer.stop();
        scan.hide();
        window.hide();

        // The device-scan build started without a hand-over, as the guardian's
        // tray starts it: its scan page has the device choices greyed and no
        // watch choice.
        VarianteQvguard qvguard;
        frmindex guardianWindow(contexto, qvguard);
        guardianWindow.Form_Load();
        guardianWindow.show();
        shot(QStringLiteral("frmindex_qvguard_escaner"), guardianWindow);
        guardianWindow.hide();
    }

    // The guardian: its picker, its tray menu with its submenus open, and the
    // three popups an update check ends in.
    void renderGuardian(QtDesktop& desktop) {
        guardian::Contexto guardia{&desktop, QStringLiteral("C:\\")};
        guardian::fmrguardiantr tray(guardia);
        tray.aplicarIdioma(languageOfKey(language_));
        guardian::frmidioma picker(guardia, tray);
        picker.show();
        shot(QStringLiteral("frmidioma"), picker);
        picker.hide();
        const std::pair<QMenu*, const char*> menus[] = {
            {tray.menu, "menu"}, {tray.links, "links"}, {tray.actualizar, "actualizar"}};
        for (const auto& [menu, name] : menus) {
            menu->adjustSize();
            shot(QStringLiteral("fmrguardiantr_") + QLatin1StringView(name), *menu);
        }

        guardian::frmindex update(guardia);
        update.aplicarIdioma(languageOfKey(language_));
        const std::pair<int, const char*> popups[] = {{guardian::kAlDia, "aldia"},
                                                      {guardian::kErrorConexion, "error"},
                                                      {guardian::kActualizado, "actualizado"}};
        for (const auto& [mensaje, name] : popups) {
            guardian::Form2 popup;
            popup.lbl_titulo->setText(update.mensajes[guardian::kTituloAviso]);
            popup.lbl_info->setText(update.mensajes[static_cast<std::size_t>(mensaje)] +
                                    (mensaje == guardian::kActualizado ? QStringLiteral("0448") : QString()));
            shot(QStringLiteral("form2_") + QLatin1StringView(name), popup);
        }
    }

    // The setup programs from the build's install folder: the wizard's picker
    // and its four pages, the menu's picker and its window.
    void renderSetup(QtDesktop& desktop) {
        const QString folder =
            QStringLiteral("C:") + QStringLiteral(QUORVEX_INSTALL_DIR).replace(u'/', u'\\');
        usb::frmidioma wizardPicker(desktop, folder);
        wizardPicker.show();
        shot(QStringLiteral("quorvexusb_frmidioma"), wizardPicker);
        const auto entries = usb::entradasDelSelector();
        for (std::size_t row = 0; row < entries.size(); ++row) {
            if (language_ == QLatin1StringView(entries[row].clave)) {
                wizardPicker.listidioma->setCurrentRow(static_cast<int>(row));
            }
        }
        wizardPicker.cancelar_Click();
        usb::frmindex& wizard = *wizardPicker.asistente();
        shot(QStringLiteral("quorvexusb_frmindex_bienvenida"), wizard);
        wizard.siguiente_Click();
        wizard.disco->setDrive(QStringLiteral("e"));
        shot(QStringLiteral("quorvexusb_frmindex_dispositivo"), wizard);
        // The installing page as it opens; no tick runs.
        wizard.siguiente_Click();
        wizard.Timerpro->stop();
        shot(QStringLiteral("quorvexusb_frmindex_instalando"), wizard);
        wizard.siguiente_Click();
        shot(QStringLiteral("quorvexusb_frmindex_terminado"), wizard);
        wizard.hide();

        menu::frmmenu menu(desktop, folder);
        auto* menuPicker = new menu::frmidioma(desktop, menu);
        menuPicker->show();
        shot(QStringLiteral("quorvexinstall_frmidioma"), *menuPicker);
        const QString button =
            language_ == QLatin1StringView("french") ? QStringLiteral("GlowButton1") : language_;
        menuPicker->findChild<GlowButton*>(button)->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shot(QStringLiteral("quorvexinstall_frmmenu"), menu);
        menu.hide();
    }

    void shotOnce(const QString& name, QWidget& window) {
        if (!taken_.contains(name)) {
            shot(name, window);
        }
    }

    void shot(const QString& name, QWidget& window) {
        taken_.insert(name);
        shot_(name, window);
    }

    QString language_;
    const Shot& shot_;
    QSet<QString> taken_;
};

} // namespace

void renderWindows(const QString& language, const Shot& shot) {
    Renderer(language, shot).run();
}

} // namespace qv::render
