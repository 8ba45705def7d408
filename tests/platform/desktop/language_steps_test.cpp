// The runner of per-language text tables on real widgets: captions, addresses,
// text table, the variant's own steps, and the first failing step ending a run.
#include "platform/desktop/language_steps.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <array>

namespace qv {
namespace {

// One window "w" holding a label, a button, a menu item and a plain widget.
class OneWindow : public LanguageWindows {
public:
    // Steps find controls by object name inside window "w".
    OneWindow() {
        frame.setObjectName("w");
        label->setObjectName("label");
        button->setObjectName("button");
        item->setObjectName("item");
        plain->setObjectName("plain");
    }
    // Only "w" resolves; any other name yields null, which the failing-step test relies on.
    QWidget* window(const QString& name) override { return name == "w" ? &frame : nullptr; }

    QWidget frame;
    // The controls are children of frame, so they are deleted with it.
    QLabel* label = new QLabel(&frame);
    QPushButton* button = new QPushButton(&frame);
    QAction* item = new QAction(&frame);
    QWidget* plain = new QWidget(&frame);
};

// The tests map entries to languages as follows: deutsch picks "hallo", italian picks "ciao",
// french picks "bonjour" and spanish picks "hola".
constexpr LanguageTexts kHello = {"hola", "hello", "olá", "hallo", "ciao", "bonjour"};
constexpr LanguageTexts kBye = {"adiós", "bye", "tchau", "tschüss", "ciao ciao", "au revoir"};

TEST(LanguageStepsTest, EachKindLandsWhereItNamesInTheRunsLanguage) {
    OneWindow windows;
    std::array<QString, 3> table;
    constexpr LanguageStep steps[] = {
        caption("w", "label", kHello),
        captionThenSuffix("w", "button", kBye),
        caption("w", "item", kBye),
        address("w", "label", kBye),
        message(2, kHello),
    };
    // The run uses German, writes into a three-slot table, uses the suffix " 0447", and leaves
    // variant steps off.
    const LanguageRun run{Idioma::deutsch, windows, table, QStringLiteral(" 0447"), false};

    // An empty result means that no step failed.
    EXPECT_FALSE(runLanguageSteps(steps, run).has_value());

    EXPECT_EQ(windows.label->text(), QString::fromUtf8("hallo"));
    // captionThenSuffix appends the run's suffix directly after the text, leading space included.
    EXPECT_EQ(windows.button->text(), QString::fromUtf8("tschüss 0447"));
    EXPECT_EQ(windows.item->text(), QString::fromUtf8("tschüss"));
    // address stores its text in the kAddressProperty property, leaving the label's text from the
    // first step as it was.
    EXPECT_EQ(windows.label->property(kAddressProperty).toString(), QString::fromUtf8("tschüss"));
    EXPECT_EQ(table[2], QString::fromUtf8("hallo"));
    // Table slots no message step names stay empty.
    EXPECT_TRUE(table[0].isEmpty());
}

TEST(LanguageStepsTest, WindowCaptionAndTooltipsLandOnTheWindowAndItsControls) {
    OneWindow windows;
    constexpr LanguageStep steps[] = {windowCaption("w", kHello), tooltip("w", "button", kBye),
                                      tooltip("w", "item", kHello)};

    // No step writes to the table, so an empty one and no suffix suffice.
    EXPECT_FALSE(runLanguageSteps(steps, {Idioma::italian, windows, {}, {}, false}).has_value());

    EXPECT_EQ(windows.frame.windowTitle(), QStringLiteral("ciao"));
    EXPECT_EQ(windows.button->toolTip(), QStringLiteral("ciao ciao"));
    EXPECT_EQ(windows.item->toolTip(), QStringLiteral("ciao"));
    // A tooltip step leaves the control's caption untouched.
    EXPECT_TRUE(windows.button->text().isEmpty());
}

TEST(LanguageStepsTest, VariantStepsRunOnlyWhenTheRunAsksForThem) {
    OneWindow windows;
    constexpr LanguageStep steps[] = {variantMessage(0, kHello), message(1, kBye)};
    // A variantMessage is written only when the run's variant flag is true, while a plain message
    // is written either way.
    for (bool variant : {false, true}) {
        std::array<QString, 2> table;
        EXPECT_FALSE(runLanguageSteps(steps, {Idioma::french, windows, table, {}, variant}).has_value());
        EXPECT_EQ(table[0], variant ? QStringLiteral("bonjour") : QString());
        EXPECT_EQ(table[1], QStringLiteral("au revoir"));
    }
}

TEST(LanguageStepsTest, TheFirstFailingStepEndsTheRunAndIsHandedBack) {
    struct Case {
        const char* window;
        const char* control;
    };
    // No such window, no such control, a control without a caption.
    for (const Case& c : {Case{"other", "label"}, Case{"w", "missing"}, Case{"w", "plain"}}) {
        OneWindow windows;
        std::array<QString, 1> table;
        // The first step succeeds before the bad one, and the two steps after it must never run.
        const LanguageStep steps[] = {caption("w", "button", kHello), caption(c.window, c.control, kHello),
                                      caption("w", "label", kHello), message(0, kHello)};

        const auto failed = runLanguageSteps(steps, {Idioma::spanish, windows, table, {}, false});

        ASSERT_TRUE(failed.has_value());
        // The failure names the window and control as written in the failing step.
        EXPECT_EQ(failed->window, c.window);
        EXPECT_EQ(failed->control, c.control);
        EXPECT_EQ(windows.button->text(), "hola");
        EXPECT_TRUE(windows.label->text().isEmpty());
        EXPECT_TRUE(table[0].isEmpty());
    }
}

} // namespace
} // namespace qv
