// render_windows [FOLDER]
// Starts the scanner on a demo device once per language, on the offscreen
// platform, and saves every page of the main window, the scan window during and
// after a full scan, the three pages of the alert panel, the scan page of the
// device-scan build, the guardian's language picker and tray menu, and the
// two setup programs' windows as PNG files in
// FOLDER/<language>/ (default: the build folder's screenshots/).
#include "device_scan/variante_qvguard.h"
#include "guardian/contexto.h"
#include "guardian/fmrguardiantr.h"
#include "guardian/frmidioma.h"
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

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <iostream>
#include <utility>

namespace {

class Renderer {
public:
    Renderer(const QString& language, const QDir& output) : language_(language), output_(output) {}

    // One run of the scanner in the language: false when something could not
    // be saved.
    bool run() {
        QTemporaryDir device;
        qv::demo::DemoDevice demo;
        demo.language = language_.toStdString();
        qv::demo::layOut(device.path().toStdString() + "/E", demo);
        qputenv("QUORVEX_DRIVES", ("C=/:3;E=" + device.path() + "/E:2").toLocal8Bit());

        qv::QtDesktop desktop;
        qv::Contexto contexto;
        contexto.desktop = &desktop;
        contexto.app_path = QStringLiteral("E:\\");
        contexto.app_exename = QStringLiteral("quorvex");
        qv::Variante quorvex;
        qv::frmindex window(contexto, quorvex);
        window.Form_Load();
        window.show();

        const QStringList pages = {QStringLiteral("escaner"),      QStringLiteral("actualizaciones"),
                                   QStringLiteral("cuarentena"),   QStringLiteral("muestras"),
                                   QStringLiteral("herramientas"), QStringLiteral("acercade")};
        for (int i = 0; i < pages.size(); ++i) {
            emit window.menuLabels()[i]->clicked();
            save(window, QStringLiteral("frmindex_") + pages[i]);
        }
        emit window.menuLabels()[0]->clicked();

        // The full scan of the demo device: every panel that comes up is saved
        // once per page and answered as a user in a hurry would.
        qv::frmpanel& panel = window.ventanas().panel();
        qv::frmscan& scan = window.ventanas().scan();
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (!panel.isVisible()) {
                return;
            }
            if (panel.peligro->isVisible()) {
                saveOnce(scan, QStringLiteral("frmscan_scanning"));
                saveOnce(panel, QStringLiteral("frmpanel_peligro"));
                panel.peligro_cmd_ignorar->click();
            } else if (panel.envio->isVisible()) {
                saveOnce(panel, QStringLiteral("frmpanel_envio"));
                panel.envia_close->click();
            } else {
                saveOnce(panel, QStringLiteral("frmpanel_ok"));
                panel.ok_cmd_aceptar->click();
            }
        });
        answer.start(20);
        window.escaner_lbl_completo_Click();
        save(scan, QStringLiteral("frmscan_finished"));
        qv::Mostrar_Terminado(contexto);
        answer.stop();
        scan.hide();

        // The device-scan build started without a hand-over, as the guardian's
        // tray starts it: its scan page has the device choices greyed and no
        // watch choice.
        qv::VarianteQvguard qvguard;
        qv::frmindex guardianWindow(contexto, qvguard);
        guardianWindow.Form_Load();
        guardianWindow.show();
        save(guardianWindow, QStringLiteral("frmindex_qvguard_escaner"));

        // The guardian: its picker, and its tray menu with its submenus open.
        qv::guardian::Contexto guardia{&desktop, QStringLiteral("C:\\")};
        qv::guardian::fmrguardiantr tray(guardia);
        tray.aplicarIdioma(qv::languageOfKey(language_));
        qv::guardian::frmidioma picker(guardia, tray);
        picker.show();
        save(picker, QStringLiteral("frmidioma"));
        const std::pair<QMenu*, const char*> menus[] = {
            {tray.menu, "menu"}, {tray.links, "links"}, {tray.actualizar, "actualizar"}};
        for (const auto& [menu, name] : menus) {
            menu->adjustSize();
            save(*menu, QStringLiteral("fmrguardiantr_") + QLatin1StringView(name));
        }
        renderSetup(desktop);
        return ok_;
    }

private:
    // The setup programs from the build's install folder: the wizard's picker
    // and its four pages, the menu's picker and its window.
    void renderSetup(qv::Desktop& desktop) {
        const QString folder =
            QStringLiteral("C:") + QStringLiteral(QUORVEX_INSTALL_DIR).replace(u'/', u'\\');
        qv::usb::frmidioma wizardPicker(desktop, folder);
        wizardPicker.show();
        save(wizardPicker, QStringLiteral("quorvexusb_frmidioma"));
        const auto entries = qv::usb::entradasDelSelector();
        for (std::size_t row = 0; row < entries.size(); ++row) {
            if (language_ == QLatin1StringView(entries[row].clave)) {
                wizardPicker.listidioma->setCurrentRow(static_cast<int>(row));
            }
        }
        wizardPicker.cancelar_Click();
        qv::usb::frmindex& wizard = *wizardPicker.asistente();
        save(wizard, QStringLiteral("quorvexusb_frmindex_bienvenida"));
        wizard.siguiente_Click();
        wizard.disco->setDrive(QStringLiteral("e"));
        save(wizard, QStringLiteral("quorvexusb_frmindex_dispositivo"));
        // The installing page as it opens; no tick runs.
        wizard.siguiente_Click();
        wizard.Timerpro->stop();
        save(wizard, QStringLiteral("quorvexusb_frmindex_instalando"));
        wizard.siguiente_Click();
        save(wizard, QStringLiteral("quorvexusb_frmindex_terminado"));
        wizard.hide();

        qv::menu::frmmenu menu(desktop, folder);
        auto* menuPicker = new qv::menu::frmidioma(desktop, menu);
        menuPicker->show();
        save(*menuPicker, QStringLiteral("quorvexinstall_frmidioma"));
        const QString button =
            language_ == QLatin1StringView("french") ? QStringLiteral("GlowButton1") : language_;
        menuPicker->findChild<qv::GlowButton*>(button)->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        save(menu, QStringLiteral("quorvexinstall_frmmenu"));
        menu.hide();
    }

    void saveOnce(QWidget& widget, const QString& name) {
        if (!saved_.contains(name)) {
            save(widget, name);
        }
    }

    void save(QWidget& widget, const QString& name) {
        const QString file = output_.filePath(name + QStringLiteral(".png"));
        if (widget.grab().save(file)) {
            saved_ << name;
            std::cout << file.toStdString() << "\n";
        } else {
            std::cerr << "render_windows: cannot save " << file.toStdString() << "\n";
            ok_ = false;
        }
    }

    QString language_;
    QDir output_;
    QStringList saved_;
    bool ok_ = true;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A day on which the signatures are fresh, so no warning waits for a click.
    qputenv("QUORVEX_NOW", "2010-02-12 10:00:00");
    QApplication app(argc, argv);
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(QUORVEX_SCREENSHOTS);

    bool ok = true;
    for (const char* key : qv::kLanguageKeys) {
        const QString language = QString::fromLatin1(key);
        QDir output(root);
        if (!output.mkpath(language) || !output.cd(language)) {
            std::cerr << "render_windows: cannot make " << output.filePath(language).toStdString() << "\n";
            return 1;
        }
        ok = Renderer(language, output).run() && ok;
    }
    return ok ? 0 : 1;
}
