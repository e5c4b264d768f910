#pragma once

#include <QDate>
#include <QString>

#include "U_DialetoSQL.h"

// Pieces shared by the statements of the tax summaries and fiscal books.
namespace ResumoImpostosSQL {

// A text value as a quoted literal, inner quotes doubled; the empty text stays '' (so an
// equality with it selects nothing).
inline QString Lit(const QString& Valor) {
    QString v = Valor;
    v.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

// A DD/MM/YYYY text converted by the database; the empty text is null (selects nothing).
inline QString DataTexto(const QString& Valor) {
    return Valor.isEmpty()
               ? QStringLiteral("to_date(null, 'DD/MM/YYYY')")
               : QStringLiteral("to_date(") + Lit(Valor) + QStringLiteral(", 'DD/MM/YYYY')");
}

inline QString DataCurta(const QDate& Data) {
    return DataTexto(Data.isValid() ? Data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

// The first character of a CFOP column, a missing CFOP read as '0000'.
inline QString PrimeiroCfop(const QString& Coluna) {
    return QStringLiteral("substr(coalesce(cast(") + Coluna +
           QStringLiteral(" as varchar), '0000'), 1, 1)");
}

// The sum of a column, NULL read as 0.
inline QString Soma(const QString& Coluna) {
    return QStringLiteral("sum(coalesce(") + Coluna + QStringLiteral(", 0))");
}

// The document kinds of an operation: 0 entries ('0','2'), anything else exits ('1','3').
inline QString TiposDocto(int TipoOperacao) {
    return TipoOperacao == 0 ? QStringLiteral("('0', '2')") : QStringLiteral("('1', '3')");
}

// The items (table Itens, alias I) of each document D (key column Chave, kind column Tipo),
// to follow "from <documents> D": each document's items are reached through the items' key,
// so that a period costs the same however many periods the tables hold (a join the planner
// were free to choose would read every stored item once the tables grow).
inline QString ItensDoDocumento(const QString& Itens, const QString& I, const QString& D,
                                const QString& Chave, const QString& Tipo) {
    return QStringLiteral(
               "cross join lateral (select * from %1 %2 where %2.cod_fcontribuinte = "
               "%3.cod_fcontribuinte and %2.cod_festabelecimento = %3.cod_festabelecimento and "
               "%2.%4 = %3.%4 and %2.%5 = %3.%5 and %2.cod_fparticipante = %3.cod_fparticipante "
               "and %2.chv_escrita = %3.chv_escrita and %2.cod_fsistema = %3.cod_fsistema offset "
               "0) %2")
        .arg(Itens, I, D, Chave, Tipo);
}

}  // namespace ResumoImpostosSQL
