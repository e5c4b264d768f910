#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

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

// One kind of document: its table, its items' table and the key columns of its own.
struct TTabelasDocumento {
    QString Documentos;  // the documents' table
    QString Itens;       // their items' table
    QString Chave;       // the document's number in the key
    QString Tipo;        // the document's kind in the key
};

inline TTabelasDocumento DocumentosFiscais() {
    return {QStringLiteral("tab_fdocto_fiscal"), QStringLiteral("tab_fdocto_fiscal_item"),
            QStringLiteral("cod_fdocto_fiscal"), QStringLiteral("flg_docto_fiscal")};
}

inline TTabelasDocumento OutrosDocumentos() {
    return {QStringLiteral("tab_fdocto_ex"), QStringLiteral("tab_fdocto_ex_item"),
            QStringLiteral("cod_fdocto_ex"), QStringLiteral("flg_docto_ex")};
}

// A statement of the items of the documents that Condicao selects (a condition over the
// documents under the alias D), each item row (its key and the columns ColunasItem, every
// column when none is given) with the document's columns ColunasDocumento (names the items'
// table does not use).
//
// An item carries no date. The period's documents, found by the period index, give their
// bookkeeping keys (taxpayer, kind, period key), few for a period; the items of each key are
// read through the items' index of that key, and joined to the documents by hashing. A period
// so costs what its own documents and items cost, however many periods the tables hold: the
// items are neither looked up document by document nor all read. The keys are taken from the
// table (not from a materialized list of the documents), so that the planner counts them and
// their items from the statistics. The documents, the items and the statement itself are
// fenced (offset 0): a condition of the statement around it on an item's columns, whose
// selectivity the planner cannot know (a case over the CFOP), would otherwise make it expect a
// handful of items and scan the documents again for each.
inline QString ItensDoPeriodo(const TTabelasDocumento& t, const QString& D, const QString& Condicao,
                              const QStringList& ColunasDocumento,
                              const QStringList& ColunasItem = {}) {
    const QStringList chave = {QStringLiteral("cod_fcontribuinte"),
                               QStringLiteral("cod_festabelecimento"),
                               t.Chave,
                               t.Tipo,
                               QStringLiteral("cod_fparticipante"),
                               QStringLiteral("chv_escrita"),
                               QStringLiteral("cod_fsistema")};
    const auto lista = [](const QString& Alias, const QStringList& Colunas) {
        QStringList s;
        for (const QString& c : Colunas)
            s << Alias + QLatin1Char('.') + c;
        return s.join(QStringLiteral(", "));
    };
    QStringList junta;
    for (const QString& c : chave)
        junta << QStringLiteral("i.%1 = %2.%1").arg(c, D);
    const QString documento =
        ColunasDocumento.isEmpty() ? QString() : QStringLiteral(", ") + lista(D, ColunasDocumento);
    const QString item = ColunasItem.isEmpty() ? QStringLiteral("i.*")
                                               : lista(QStringLiteral("i"), chave + ColunasItem);
    return QStringLiteral(
               "select %1%2 from (select %3%2 from %4 %5 where %6 offset 0) %5 join (select "
               "i.* from (select distinct %5.cod_fcontribuinte, %5.%7, %5.chv_escrita from %4 "
               "%5 where %6) k cross join lateral (select %1 from %8 i where "
               "i.cod_fcontribuinte = k.cod_fcontribuinte and i.%7 = k.%7 and i.chv_escrita = "
               "k.chv_escrita offset 0) i offset 0) i on %9 offset 0")
        .arg(item, documento, lista(D, chave), t.Documentos, D, Condicao, t.Tipo, t.Itens,
             junta.join(QStringLiteral(" and ")));
}

}  // namespace ResumoImpostosSQL
