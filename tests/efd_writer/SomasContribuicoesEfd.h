#pragma once

// The sums of an EFD Contribuições file that its block M must repeat: the base and value of the
// PIS and COFINS detail records against M210 and M610.

#include <QString>
#include <QStringList>
#include <cstddef>
#include <iterator>
#include <utility>

#include "U_TiposBasicos.h"

namespace SomasContribuicoesEfd {

// A PIS or COFINS detail record of the contributions file: its CST, base and value fields.
struct TDetalheContrib {
    const char* Registro;
    int Cst, Base, Valor;
};

// The records of the month's revenue, PIS and COFINS (field numbers of the official layout).
inline constexpr TDetalheContrib kDetalhesPis[] = {
    {"C170", 25, 26, 30}, {"C175", 5, 6, 10}, {"C181", 2, 6, 10},  {"C481", 2, 4, 8},
    {"C491", 3, 6, 10},   {"C870", 6, 7, 9},  {"A170", 9, 10, 12}, {"F100", 7, 8, 10},
    {"F550", 3, 5, 7},    {"F500", 3, 5, 7},  {"C381", 2, 5, 9},   {"C601", 2, 4, 6},
    {"D201", 2, 4, 6},    {"D601", 5, 6, 8},
};
inline constexpr TDetalheContrib kDetalhesCofins[] = {
    {"C170", 31, 32, 36}, {"C175", 11, 12, 16}, {"C185", 2, 6, 10},   {"C485", 2, 4, 8},
    {"C495", 3, 6, 10},   {"C870", 10, 11, 13}, {"A170", 13, 14, 16}, {"F100", 11, 12, 14},
    {"F550", 8, 10, 12},  {"F500", 8, 10, 12},  {"C385", 2, 5, 9},    {"C605", 2, 4, 6},
    {"D205", 2, 4, 6},    {"D605", 5, 6, 8},
};

// The base and value of the detail lines whose CST has its contribution computed (01 to 05).
inline std::pair<Currency, Currency> SomaDetalhes(const QStringList& Linhas,
                                                  const TDetalheContrib* Detalhes, std::size_t N) {
    Currency base, valor;
    for (std::size_t i = 0; i < N; ++i) {
        const TDetalheContrib& d = Detalhes[i];
        const QString inicio = QStringLiteral("|%1|").arg(QLatin1String(d.Registro));
        for (const QString& l : Linhas) {
            if (!l.startsWith(inicio))
                continue;
            const int cst = l.section(QLatin1Char('|'), d.Cst, d.Cst).toInt();
            if (cst < 1 || cst > 5)
                continue;
            base += Currency::FromString(l.section(QLatin1Char('|'), d.Base, d.Base));
            valor += Currency::FromString(l.section(QLatin1Char('|'), d.Valor, d.Valor));
        }
    }
    return {base, valor};
}

inline std::pair<Currency, Currency> SomaPis(const QStringList& Linhas) {
    return SomaDetalhes(Linhas, kDetalhesPis, std::size(kDetalhesPis));
}

inline std::pair<Currency, Currency> SomaCofins(const QStringList& Linhas) {
    return SomaDetalhes(Linhas, kDetalhesCofins, std::size(kDetalhesCofins));
}

// Σ of M210 (M610) VL_BC_CONT and VL_CONT_APUR.
inline std::pair<Currency, Currency> SomaApuracao(const QStringList& Linhas,
                                                  const QString& Registro) {
    Currency base, valor;
    for (const QString& l : Linhas)
        if (l.startsWith(QStringLiteral("|%1|").arg(Registro))) {
            base += Currency::FromString(l.section(QLatin1Char('|'), 4, 4));
            valor += Currency::FromString(l.section(QLatin1Char('|'), 11, 11));
        }
    return {base, valor};
}

}  // namespace SomasContribuicoesEfd
