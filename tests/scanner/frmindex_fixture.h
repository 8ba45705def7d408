#pragma once
// The scanner's main window on a temporary device E:, the program "in" its root,
// with the scripted desktop and a day on which the signatures are one day old.
#include "platform/system/attributes.h"
#include "scan/contexto.h"
#include "scanner/frmindex.h"
#include "scanner/variante.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scripted_desktop.h"
#include "tests/support/temp_drive.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace qv::test {

// The signatures are dated 11/02/2010.
inline constexpr char kSignatureDayPlusOne[] = "2010-02-12 10:00:00";

class FrmindexFixture : public ::testing::Test {
protected:
    FrmindexFixture() {
        setToday(kSignatureDayPlusOne);
        contexto.desktop = &desktop;
        contexto.app_path = drive.root();
        contexto.app_exename = QStringLiteral("quorvex");
    }
    ~FrmindexFixture() override { ventana.reset(); }

    void setToday(const char* when) {
        today_.reset();
        today_.emplace("QUORVEX_NOW", when);
    }

    // Writes the language file with its content as given, hidden and system
    // as the USB wizard leaves it.
    void writeLanguageFile(const QByteArray& content, int attributes = sys::Hidden | sys::System) {
        drive.write(QStringLiteral("quorvex.ini"), content);
        sys::setAttributes("E:\\quorvex.ini", attributes);
    }

    // Makes the window and runs its start-up; the window is shown afterwards,
    // as the program shows it.
    frmindex& load() {
        ventana = std::make_unique<frmindex>(contexto, variante);
        ventana->Form_Load();
        ventana->show();
        return *ventana;
    }

    std::optional<ScopedEnv> today_;
    TempDrive drive{'E'};
    ScriptedDesktop desktop;
    Contexto contexto;
    Variante variante;
    std::unique_ptr<frmindex> ventana;
};

} // namespace qv::test
