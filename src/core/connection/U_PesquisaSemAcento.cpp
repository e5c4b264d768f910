/*
 * Folds accents and case on both sides of a LIKE: Texto does it in the program for the pattern,
 * Expressao in SQL for the column, both from the same pair of letter tables.
 */
#include "U_PesquisaSemAcento.h"

#include "U_DialetoSQL.h"

namespace PesquisaSemAcento {

namespace {
// The accented letters a search passes over, lower and upper case, and their plain capitals.
const QString kComAcento = QStringLiteral("áàâãäåéèêëíìîïóòôõöúùûüçñýÿÁÀÂÃÄÅÉÈÊËÍÌÎÏÓÒÔÕÖÚÙÛÜÇÑÝ");
// Paired by position with kComAcento, so both must keep the same length: "ç" at index 23 becomes
// the "C" at index 23.
const QString kSemAcento = QStringLiteral("AAAAAAEEEEIIIIOOOOOUUUUCNYYAAAAAAEEEEIIIIOOOOOUUUUCNY");
}  // namespace

QString Texto(const QString& Valor) {
    QString v = Valor;
    for (qsizetype i = 0; i < v.size(); ++i) {
        const qsizetype p = kComAcento.indexOf(v.at(i));
        if (p >= 0)
            v[i] = kSemAcento.at(p);
    }
    return v.toUpper();
}

QString Expressao(const QString& Expressao) {
    return QStringLiteral("translate(upper(") + Expressao + QStringLiteral("), ") +
           TDialetoSQL::Texto(kComAcento) + QStringLiteral(", ") + TDialetoSQL::Texto(kSemAcento) +
           QLatin1Char(')');
}

QString CondicaoLike(const QString& Expressao, const QString& Padrao) {
    return PesquisaSemAcento::Expressao(Expressao) + QStringLiteral(" like ") +
           TDialetoSQL::Texto(Texto(Padrao)) + QStringLiteral(" escape ''");
}

}  // namespace PesquisaSemAcento
