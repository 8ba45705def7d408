#pragma once
// A scan window and an alert panel over a temporary E: drive, with a desktop
// that answers every showing of the panel by its page (ignore the threat, close
// the samples, accept the completion) unless the test acts first.
#include "platform/desktop/glow_button.h"
#include "scan/contexto.h"
#include "scan/frmpanel.h"
#include "scan/frmscan.h"
#include "tests/support/scripted_desktop.h"
#include "tests/support/temp_drive.h"

#include <QByteArray>
#include <QLabel>
#include <QListWidget>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace qv::test {

// The 68 bytes of the EICAR anti-malware test file: a threat by signature.
inline const QByteArray kEicar =
    QByteArrayLiteral(R"(X5O!P%@AP[4\PZX54(P^)7CC)7}$EICAR-STANDARD-ANTIVIRUS-TEST-FILE!$H+H*)");

// Bytes no signature knows, the same for the same size and seed.
inline QByteArray unknownBytes(int size, unsigned seed = 1) {
    QByteArray bytes(size, Qt::Uninitialized);
    unsigned state = seed * 2654435761u + 12345u;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 16);
    }
    return bytes;
}

inline QString visiblePage(const frmpanel& panel) {
    if (panel.peligro->isVisibleTo(&panel)) {
        return QStringLiteral("peligro");
    }
    if (panel.envio->isVisibleTo(&panel)) {
        return QStringLiteral("envio");
    }
    if (panel.ok->isVisibleTo(&panel)) {
        return QStringLiteral("ok");
    }
    return QStringLiteral("none");
}

class PanelAnsweringDesktop : public ScriptedDesktop {
public:
    // Runs after the pending events of every yield.
    std::function<void()> onYield;
    // Runs with the panel on show, before its default answer.
    std::function<void(frmpanel&)> onPanel;
    // The page of each showing of the panel, in order.
    QStringList pages;

    void DoEvents() override {
        ScriptedDesktop::DoEvents();
        if (onYield) {
            onYield();
        }
    }

    void ShowModal(QWidget* window) override {
        if (qobject_cast<frmpanel*>(window) != nullptr) {
            onModal([this](QWidget* shown) {
                auto& panel = static_cast<frmpanel&>(*shown);
                const QString page = visiblePage(panel);
                pages << page;
                if (onPanel) {
                    onPanel(panel);
                }
                if (!panel.isVisible()) {
                    return;
                }
                if (page == u"peligro") {
                    panel.peligro_cmd_ignorar_Click();
                } else if (page == u"envio") {
                    panel.envia_close_Click();
                } else {
                    panel.ok_cmd_aceptar_Click();
                }
            });
        }
        ScriptedDesktop::ShowModal(window);
    }
};

class ScanWindowTest : public ::testing::Test {
protected:
    ScanWindowTest() {
        contexto.desktop = &desktop;
        contexto.carpeta_programa = QStringLiteral("E:\\");
        contexto.app_path = QStringLiteral("E:\\");
        contexto.app_exename = QStringLiteral("quorvex");
        contexto.mensajes[4] = QStringLiteral("Infected file: ");
        contexto.mensajes[5] = QStringLiteral("Threat: ");
        contexto.mensajes[7] = QStringLiteral("Done");
        contexto.mensajes[8] = QStringLiteral("The scan has ended.");
        contexto.mensajes[10] = QStringLiteral("Close");
        contexto.mensajes[11] = QStringLiteral(" holds ");
        contexto.mensajes[12] = QStringLiteral("Paused");
        panel = std::make_unique<frmpanel>(contexto);
        window = std::make_unique<frmscan>(contexto);
        // What the language tables would have set.
        window->lbl_archivo->setText(QStringLiteral("Scanning: "));
        window->lbl_archivosanalizados->setText(QStringLiteral("Files: "));
        window->lbl_virus->setText(QStringLiteral("Threats: "));
        window->lbl_inicio->setText(QStringLiteral("Start: "));
        window->lbl_finalizado->setText(QStringLiteral("End: "));
        window->cmd_cancelar->setText(QStringLiteral("Cancel"));
    }

    // Starts a scan as the main window does: reset, show, scan.
    void scan(const QString& que) {
        window->reiniciar();
        window->show();
        window->Escanea(que);
    }
    void fullScan() { scan(contexto.carpeta_programa + QChar(u'\0')); }

    QStringList samples() const {
        QStringList list;
        for (int i = 0; i < panel->listvirus->count(); ++i) {
            list << panel->listvirus->item(i)->text();
        }
        return list;
    }

    TempDrive drive{'E'};
    PanelAnsweringDesktop desktop;
    Contexto contexto;
    std::unique_ptr<frmpanel> panel;
    std::unique_ptr<frmscan> window;
};

} // namespace qv::test
