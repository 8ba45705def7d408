// Every caption of the program's three windows fits its control in every
// language: none is cut off at a control's edges, whatever font the host draws
// the windows in.
#include "platform/desktop/caption_fit.h"
#include "platform/desktop/glow_button.h"
#include "scan/frmpanel.h"
#include "scan/frmscan.h"
#include "scanner/idioma.h"
#include "scanner/scanner_windows.h"
#include "tests/scanner/frmindex_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace qv::test {
namespace {

// One instance runs per key in kLanguageKeys. The fixture supplies the context and variant the
// windows are built with.
class CaptionsFitTest : public FrmindexFixture, public ::testing::WithParamInterface<const char*> {};

// Labels with no text, or with a picture, have no caption and are skipped. Each remaining label is
// checked against its contents rectangle, using its own caption font, text and flags.
void expectEveryCaptionFits(QWidget& window, const std::string& where) {
    int captions = 0;
    for (CaptionLabel* label : window.findChildren<CaptionLabel*>()) {
        if (label->text().isEmpty() || !label->pixmap().isNull()) {
            continue;
        }
        ++captions;
        EXPECT_TRUE(captionFits(label->font(), label->captionFont(), label->captionText(),
                                QRectF(label->contentsRect()), label->captionFlags()))
            << where << "." << label->objectName().toStdString() << ": " << label->text().toStdString();
    }
    // A button's caption font is derived from its font, text and rectangle. Its area is a region
    // inside the rectangle, not the full rect.
    for (GlowButton* button : window.findChildren<GlowButton*>()) {
        ++captions;
        EXPECT_TRUE(captionFits(buttonCaptionFont(button->font(), button->text(), button->rect()),
                                button->text(), buttonCaptionArea(button->rect()), kButtonCaptionFlags))
            << where << "." << button->objectName().toStdString() << ": " << button->text().toStdString();
    }
    // At least one caption must have been checked, so a window where nothing was found cannot pass
    // empty.
    EXPECT_GT(captions, 0) << where;
}

// Cargar_Idioma returns an empty optional when loading succeeds. reiniciar runs before the checks,
// so the scan window is measured with the captions it has after a reset.
TEST_P(CaptionsFitTest, NoCaptionIsCutOff) {
    frmindex ventana(contexto, variante);
    ScannerWindows& windows = ventana.ventanas();
    ASSERT_FALSE(Cargar_Idioma(GetParam(), windows, contexto.mensajes, ScannerBuild::qvguard).has_value());
    windows.scan().reiniciar();

    expectEveryCaptionFits(ventana, "frmindex");
    expectEveryCaptionFits(windows.scan(), "frmscan");
    expectEveryCaptionFits(windows.panel(), "frmpanel");
}

// Each instance is named after its language key, so the keys must be valid test-name characters.
INSTANTIATE_TEST_SUITE_P(Languages, CaptionsFitTest, ::testing::ValuesIn(kLanguageKeys),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

} // namespace
} // namespace qv::test
