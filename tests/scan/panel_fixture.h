#pragma once
// What the alert panel's tests share: a device mapped as E: holding the program
// (its own folder and protected root both E:\), a scripted desktop, a fixed
// clock and date form, a private RunOnce store and logon runner, and the panel itself.
#include "platform/desktop/glow_button.h"
#include "platform/system/attributes.h"
#include "platform/system/files.h"
#include "scan/contexto.h"
#include "scan/frmpanel.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scripted_desktop.h"
#include "tests/support/temp_drive.h"

#include <QByteArray>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>

namespace qv::test {

// A remedy of the threat page, by its button.
struct Remedy {
    const char* name;
    GlowButton* frmpanel::*button;
};

inline void PrintTo(const Remedy& remedy, std::ostream* out) {
    *out << remedy.name;
}

class PanelTest : public ::testing::Test {
protected:
    PanelTest() {
        contexto.desktop = &desktop;
        contexto.carpeta_programa = drive.root();
        contexto.app_path = drive.root();
        contexto.mensajes[4] = QStringLiteral("Infected file: ");
        contexto.mensajes[5] = QStringLiteral("Threat found: ");
        contexto.mensajes[6] = QStringLiteral("Restart to remove this threat.");
        contexto.mensajes[7] = QStringLiteral("Scan finished");
        contexto.mensajes[8] = QStringLiteral("All done.");
        panel = std::make_unique<frmpanel>(contexto);
    }

    // The page visible while the panel is on show, by its name.
    QString pageOnShow() const {
        for (QWidget* page : {panel->peligro, panel->envio, panel->ok}) {
            if (!page->isHidden()) {
                return page->objectName();
            }
        }
        return {};
    }

    // The next modal showing records its page and closes it as a user would:
    // Ignore on the threat page, the close button elsewhere.
    void closeNextShowing(QStringList& pages) {
        desktop.onModal([this, &pages](QWidget*) {
            pages << pageOnShow();
            if (!panel->peligro->isHidden()) {
                panel->peligro_cmd_ignorar->click();
            } else if (!panel->envio->isHidden()) {
                panel->envia_close->click();
            } else {
                panel->ok_cmd_aceptar->click();
            }
        });
    }

    // The file a path of the drive names, as a check that judged it there knows it.
    static std::optional<sys::FileIdentity> judged(const QString& relative) {
        QString winPath = QStringLiteral("E:\\") + relative;
        winPath.replace(QLatin1Char('/'), QLatin1Char('\\'));
        return sys::targetIdentity(sys::entryIdentity(winPath.toStdString()));
    }

    std::optional<int> attributesOf(const QString& winPath) const {
        return sys::getAttributes(winPath.toStdString());
    }

    TempDrive drive{'E'};
    QTemporaryDir userConfig;
    ScopedEnv config{"XDG_CONFIG_HOME", userConfig.path().toLocal8Bit().toStdString()};
    ScopedEnv data{"XDG_DATA_HOME", userConfig.path().toLocal8Bit().toStdString()};
    ScopedEnv clock{"QUORVEX_NOW", "2010-02-11 10:20:30"};
    ScopedEnv dateForm{"QUORVEX_DATE_FORMAT", "%d/%m/%Y"};
    ScopedEnv timeForm{"QUORVEX_TIME_FORMAT", "%H:%M:%S"};
    ScriptedDesktop desktop;
    Contexto contexto;
    std::unique_ptr<frmpanel> panel;
};

} // namespace qv::test
