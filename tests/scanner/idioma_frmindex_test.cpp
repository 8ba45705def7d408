// The language tables on the program's own three windows, reached as the main
// window reaches them: every step of every language finds exactly one control of
// its name, of the kind the step expects, and the text lands on it.
#include "detection/firmas.h"
#include "platform/desktop/glow_button.h"
#include "scan/frmpanel.h"
#include "scan/frmscan.h"
#include "scanner/idioma.h"
#include "scanner/idioma_tablas.h"
#include "tests/scanner/frmindex_fixture.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::test {
namespace {

// Every group of steps, in the order the tables run them.
std::vector<LanguageStep> allSteps() {
    // Concatenates the step groups in the listed order, the order the tables run them in; message
    // steps are included here and skipped by the test.
    std::vector<LanguageStep> steps;
    for (auto group : {frmindexLinkAndPageSteps, updateMessageSteps, frmindexScanPageSteps, frmscanSteps,
                       frmpanelThreatSteps, scanMessageSteps, frmpanelSamplesSteps, signatureAgeMessageSteps,
                       deviceQuestionSteps}) {
        steps.insert(steps.end(), group().begin(), group().end());
    }
    return steps;
}

// The push buttons among the captioned controls; every other one is a label.
bool isButton(const QString& control) {
    // Decided by name alone: anything containing cmd_, anything starting envia_, and every
    // herramientas_ control except herramientas_lbl_titulo; so herramientas_autohalt is a button
    // and herramientas_lbl_titulo a label.
    return control.contains(QLatin1String("cmd_")) || control.startsWith(QLatin1String("envia_")) ||
           (control.startsWith(QLatin1String("herramientas_")) && control != "herramientas_lbl_titulo");
}

// key is passed to Cargar_Idioma as it stands; idioma picks the column of each step's texts that
// must appear, so a key that falls back to English is paired with Idioma::english.
struct Case {
    const char* key;
    Idioma idioma;
    ScannerBuild build;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.key << (c.build == ScannerBuild::qvguard ? "_qvguard" : "_quorvex");
}

class RealWindowsTest : public FrmindexFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(RealWindowsTest, EveryStepFindsItsOneControlAndLeavesItsText) {
    const Case& c = GetParam();
    frmindex ventana(contexto, variante);
    ScannerWindows& windows = ventana.ventanas();

    // The streamed names are only evaluated if the assertion fails, that is when failed holds the
    // window and control the table stopped at.
    const auto failed = Cargar_Idioma(c.key, windows, contexto.mensajes, c.build);
    ASSERT_FALSE(failed.has_value()) << failed->window.toStdString() << "." << failed->control.toStdString();
    // The table creates the scan window and the panel on its way and must leave both hidden.
    EXPECT_TRUE(windows.scan().isHidden());
    EXPECT_TRUE(windows.panel().isHidden());

    // The enum value indexes each step's texts, one entry per language.
    const auto language = static_cast<std::size_t>(c.idioma);
    for (const LanguageStep& step : allSteps()) {
        // Message steps fill the message table, not a control.
        if (step.kind == StepKind::message) {
            continue;
        }
        const QString name = QString::fromLatin1(step.control);
        const std::string where = std::string(step.window) + "." + step.control;
        QWidget* window = windows.window(QString::fromLatin1(step.window));
        ASSERT_NE(window, nullptr) << where;
        const QList<QWidget*> found = window->findChildren<QWidget*>(name);
        // Exactly one match: a second control of the same name would make the step's target
        // ambiguous.
        ASSERT_EQ(found.size(), 1) << where;
        QWidget* control = found.front();

        QString expected = QString::fromUtf8(step.texts[language]);
        // Address steps store a link in kAddressProperty and are checked there instead of on the
        // caption.
        if (step.kind == StepKind::address) {
            EXPECT_EQ(control->property(kAddressProperty).toString(), expected) << where;
            continue;
        }
        // The signature version is appended right after the caption, with no separator.
        if (step.kind == StepKind::captionThenSuffix) {
            expected += QString::fromStdString(firmas::Version_Firmas());
        }
        if (isButton(name)) {
            auto* button = qobject_cast<GlowButton*>(control);
            // A control of the wrong widget kind for its name fails here, naming its window and
            // control.
            ASSERT_NE(button, nullptr) << where << " is no push button";
            EXPECT_EQ(button->text(), expected) << where;
        } else {
            auto* label = qobject_cast<QLabel*>(control);
            ASSERT_NE(label, nullptr) << where << " is no label";
            EXPECT_EQ(label->text(), expected) << where;
        }
    }
}

// The last three run the qvguard build; its Spanish key with a capital S must give the English
// texts.
INSTANTIATE_TEST_SUITE_P(Languages, RealWindowsTest,
                         ::testing::Values(Case{"spanish", Idioma::spanish, ScannerBuild::quorvex},
                                           Case{"english", Idioma::english, ScannerBuild::quorvex},
                                           Case{"portuguese", Idioma::portuguese, ScannerBuild::quorvex},
                                           Case{"deutsch", Idioma::deutsch, ScannerBuild::quorvex},
                                           Case{"italian", Idioma::italian, ScannerBuild::quorvex},
                                           Case{"french", Idioma::french, ScannerBuild::quorvex},
                                           Case{"spanish", Idioma::spanish, ScannerBuild::qvguard},
                                           Case{"Spanish", Idioma::english, ScannerBuild::qvguard},
                                           Case{"french", Idioma::french, ScannerBuild::qvguard}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.key) +
                                    (info.param.build == ScannerBuild::qvguard ? "_qvguard" : "_quorvex");
                         });

} // namespace
} // namespace qv::test
