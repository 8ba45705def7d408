/*
 * Checks the language table on its own. It covers the six picker entries in their fixed order, the
 * mapping from an entry's text to a language, which takes only the exact text, and idiomaAplicado,
 * which falls back to English for any text that is not an entry.
 */
#include "guardian/idioma.h"

#include <gtest/gtest.h>

namespace qv::guardian {
namespace {

TEST(GuardianIdioma, PickerListsTheSixEntriesUnsortedInItsOrder) {
    EXPECT_EQ(entradasIdioma(),
              QStringList({"Spanish", "Deutsch", "English", "French", "Italian", "Portuguese"}));
}

TEST(GuardianIdioma, AnEntrySelectsItsLanguageOnlyWhenWrittenExactly) {
    struct Case {
        const char* texto;
        std::optional<Idioma> idioma;
    };
    // Only the exact spelling selects a language: a lower-case or upper-case spelling, a trailing
    // space, an empty string or an unknown name each give no language.
    const Case cases[] = {
        {"Spanish", Idioma::spanish}, {"English", Idioma::english}, {"Portuguese", Idioma::portuguese},
        {"French", Idioma::french},   {"Italian", Idioma::italian}, {"Deutsch", Idioma::deutsch},
        {"spanish", std::nullopt},    {"SPANISH", std::nullopt},    {"Spanish ", std::nullopt},
        {"", std::nullopt},           {"Klingon", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(idiomaDeEntrada(QString::fromLatin1(c.texto)), c.idioma) << c.texto;
    }
}

TEST(GuardianIdioma, AnyOtherTextRunsTheGuardianInEnglish) {
    EXPECT_EQ(idiomaAplicado(""), Idioma::english);
    // Here case counts: "deutsch" is no entry and so gives English, unlike the picker's reading of
    // the language file.
    EXPECT_EQ(idiomaAplicado("deutsch"), Idioma::english);
    EXPECT_EQ(idiomaAplicado("Deutsch"), Idioma::deutsch);
}

} // namespace
} // namespace qv::guardian
