// The language tables on the real scan window and alert panel: every step finds
// its control there, and the captions land on the real labels and buttons.
#include "platform/desktop/glow_button.h"
#include "scan/contexto.h"
#include "scan/frmpanel.h"
#include "scan/frmscan.h"
#include "scanner/idioma.h"
#include "tests/scanner/idioma_test_windows.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

class RealScanWindows : public TestWindows {
public:
    RealScanWindows() {
        // This replaces the default factory of TestWindows. It reads contexto only when a window
        // is first named, which happens after construction has finished.
        make = [this](const QString& name) -> std::unique_ptr<QWidget> {
            if (name == kFrmscan) {
                return std::make_unique<qv::frmscan>(contexto);
            }
            return std::make_unique<qv::frmpanel>(contexto);
        };
    }
    Contexto contexto;
};

TEST(IdiomaRealWindows, EveryLanguageReachesEveryControl) {
    for (const char* key : kLanguageKeys) {
        RealScanWindows windows;
        Mensajes mensajes;
        // Each key loads into fresh windows. The streamed message is built only when the
        // expectation fails, so failed is dereferenced only when it holds a value.
        const auto failed = Cargar_Idioma(key, windows, mensajes, ScannerBuild::qvguard);
        EXPECT_FALSE(failed.has_value())
            << key << ": " << failed->window.toStdString() << "." << failed->control.toStdString();
        ASSERT_NE(windows.frmscan, nullptr);
        ASSERT_NE(windows.frmpanel, nullptr);
        // Loading names both windows, so both must exist by now, yet neither may be shown.
        EXPECT_TRUE(windows.frmscan->isHidden()) << key;
        EXPECT_TRUE(windows.frmpanel->isHidden()) << key;
    }
}

TEST(IdiomaRealWindows, CaptionsLandOnTheRealLabelsAndButtons) {
    RealScanWindows windows;
    Mensajes mensajes;
    ASSERT_FALSE(Cargar_Idioma("french", windows, mensajes).has_value());
    // The casts hold because make built the real frmscan and frmpanel types.
    auto& scan = static_cast<frmscan&>(*windows.frmscan);
    auto& panel = static_cast<frmpanel&>(*windows.frmpanel);
    EXPECT_EQ(scan.lbl_archivo->text(), "balayage");
    EXPECT_EQ(scan.lbl_finalizado->text(), "Terminer");
    // cmd_cancelar is read through its "text" property, found by objectName, rather than through a
    // typed member.
    EXPECT_EQ(windows.text(kFrmscan, "cmd_cancelar"), "Annuler");
    EXPECT_EQ(panel.peligro_lbl_recordar->text(),
              QString::fromUtf8("    N'oubliez pas d'action pour la prochaine arrestation."));
    // The close caption is compared with the messages table filled by the same load, not with a
    // fixed string.
    EXPECT_EQ(panel.envia_close->text(), mensajes[10]);
    EXPECT_EQ(panel.peligro_cmd_cuarentena->text(), QString::fromUtf8("Déplacer vers la quarantaine"));
}

} // namespace
} // namespace qv
