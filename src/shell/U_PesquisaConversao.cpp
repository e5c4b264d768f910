// The conversions of a saved filter's type tables: codes, descriptions and SQL.

#include "U_Pesquisa.h"
#include "U_PesquisaSQL.h"

// Only the first character counts: "2" gives OR, and anything else, an empty text included, gives
// AND. The codes must match those written by OperadorLogicoToString.
TOperadorLogico TPesquisa::StringToOperadorLogico(const QString& Valor) {
    return Valor.startsWith(QLatin1Char('2')) ? olOr : olAnd;
}

QString TPesquisa::OperadorLogicoToString(TOperadorLogico Valor) {
    return Valor == olOr ? QStringLiteral("2") : QStringLiteral("1");
}

QString TPesquisa::OperadorLogicoToDescricao(TOperadorLogico Valor) {
    return Valor == olOr ? QStringLiteral("Conjunção (Ou) ") : QStringLiteral("Conjunção (E) ");
}

QString TPesquisa::OperadorLogicoToSQL(TOperadorLogico Valor) {
    // The spaces are part of the result, because MontarWhere puts it directly before an opening
    // parenthesis.
    return Valor == olOr ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
}

TOperadorRelacional TPesquisa::StringToOperadorRelacional(const QString& Valor) {
    bool ok = false;
    // Spaces and a leading zero do no harm, so " 07" reads as 7; a text that is not a number falls
    // back to equality.
    const int n = Valor.trimmed().toInt(&ok);
    if (!ok || n < 1 || n > 11)
        return orIgual;
    return TOperadorRelacional(n);
}

QString TPesquisa::OperadorRelacionalToString(TOperadorRelacional Valor) {
    // Pads to the two characters of the CODIGO field in the comparison list: 7 becomes "07".
    return QString::number(int(Valor)).rightJustified(2, QLatin1Char('0'));
}

QString TPesquisa::OperadorRelacionaltoDescricao(TOperadorRelacional Valor) {
    // These texts fill a 25-character field in MontarListasFixas; the longest has 22, its final
    // space included. Each enum value has its own case, and a number outside them ends in the
    // empty string below.
    switch (Valor) {
        case orIgual:
            return QStringLiteral("for igual =");
        case orDiferente:
            return QStringLiteral("for diferente <> ");
        case orMaiorQ:
            return QStringLiteral("for maior que >");
        case orMenorQ:
            return QStringLiteral("for menor que < ");
        case orMaiorOuIgual:
            return QStringLiteral("for maior ou igual >= ");
        case orMenorOuIgual:
            return QStringLiteral("for menor ou igual <= ");
        case orEntreValores:
            return QStringLiteral("estiver entre ");
        case orComecarCom:
            return QStringLiteral("comece com");
        case orTerminarCom:
            return QStringLiteral("termine com");
        case orContem:
            return QStringLiteral("contenha");
        case orIgualaNulo:
            return QStringLiteral("for igual = Nulo");
        case orDiferentedeNulo:
            return QStringLiteral("for diferente <> Nulo ");
    }
    return QString();
}

QString TPesquisa::OperadorRelacionaltoSQL(TOperadorRelacional Valor, const QString& Valor1,
                                           const QString& Valor2) {
    return PesquisaSQL::OperadorRelacionalToSQL(Valor, Valor1, Valor2);
}

TOrdemConsulta TPesquisa::FlgToOrdemConsulta(const QString& Valor) {
    // As with the conjunctions, the first character decides: "1" is descending, and an empty or
    // unknown flag is ascending.
    return Valor.startsWith(QLatin1Char('1')) ? ocDesc : ocAsc;
}

QString TPesquisa::OrdemConsultaToFlg(TOrdemConsulta Valor) {
    return Valor == ocDesc ? QStringLiteral("1") : QStringLiteral("0");
}

QString TPesquisa::OrdemConsultatoDescricao(TOrdemConsulta Valor) {
    return Valor == ocDesc ? QStringLiteral("Descendente") : QStringLiteral("Ascendente");
}

QString TPesquisa::OrdemConsultatoSQL(TOrdemConsulta Valor) {
    // LerOrdens collects these keywords, and RetornarSQLPesquisa writes them after the column
    // names in both ORDER BY clauses.
    return Valor == ocDesc ? QStringLiteral("DESC") : QStringLiteral("ASC");
}
