/*
 * Maps the picker's entry texts to languages through one table. entradasIdioma lists the texts in
 * table order, idiomaDeEntrada finds a text by exact match, and idiomaAplicado turns a miss into
 * English.
 */
#include "guardian/idioma.h"

namespace qv::guardian {
namespace {

struct Entrada {
    const char* texto;
    Idioma idioma;
};

// The row order is the picker's order; if a text appeared twice, the first row would win.
constexpr Entrada kEntradas[] = {
    {"Spanish", Idioma::spanish}, {"Deutsch", Idioma::deutsch}, {"English", Idioma::english},
    {"French", Idioma::french},   {"Italian", Idioma::italian}, {"Portuguese", Idioma::portuguese},
};

} // namespace

QStringList entradasIdioma() {
    QStringList entradas;
    for (const Entrada& entrada : kEntradas) {
        entradas << QString::fromLatin1(entrada.texto);
    }
    return entradas;
}

std::optional<Idioma> idiomaDeEntrada(const QString& entrada) {
    for (const Entrada& candidata : kEntradas) {
        if (entrada == QLatin1StringView(candidata.texto)) {
            return candidata.idioma;
        }
    }
    return std::nullopt;
}

Idioma idiomaAplicado(const QString& entrada) {
    return idiomaDeEntrada(entrada).value_or(Idioma::english);
}

} // namespace qv::guardian
