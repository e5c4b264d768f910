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

}  // namespace ResumoImpostosSQL
