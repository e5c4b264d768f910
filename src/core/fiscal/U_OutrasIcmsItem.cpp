/*
 * Builds SQL text and runs none of it: callers pass aliases and value expressions and get back an
 * expression, an update or a query. The private tax fragments feed Isentas and Resto, PartesDoItem
 * binds those two to fixed aliases, and Acertar and Partes set the pair against the accounting
 * values from ValorContabilItem. Items of other documents take a separate path, where an amount
 * stated by the issuer comes first.
 */
#include "U_OutrasIcmsItem.h"

#include <QStringList>
#include <utility>

#include "U_InstrucaoMontada.h"
#include "U_ValorContabilItem.h"

namespace {

// The item's own ST, FCP-ST and IPI (an FCP-ST retained before is no part of the value).
QString TributosProprios(const QString& Item) {
    return QStringLiteral(
               "coalesce(%1.vlr_icms_st, 0) + coalesce(%1.vlr_fcpst, 0) + coalesce(%1.vlr_ipi, 0)")
        .arg(Item);
}

// The ST, FCP-ST and IPI the document charged on the item, which its accounting value holds
// whether or not the item credits them.
QString TributosDoValor(const QString& Item) {
    // A zero in a _dif column counts as not stated and falls back to the item's own column: dif 0
    // with ST 12 gives 12, dif 30 with ST 0 gives 30.
    return QStringLiteral(
               "coalesce(nullif(%1.vlr_icms_st_dif, 0), %1.vlr_icms_st, 0) + "
               "coalesce(%1.vlr_fcpst, 0) + coalesce(nullif(%1.vlr_ipi_dif, 0), %1.vlr_ipi, 0)")
        .arg(Item);
}

}  // namespace

namespace OutrasIcmsItem {

bool Isenta(const QString& Cst) {
    static const QStringList isentas = {QStringLiteral("20"), QStringLiteral("30"),
                                        QStringLiteral("40"), QStringLiteral("41"),
                                        QStringLiteral("70")};
    // The last two digits decide, so "020" and "20" both match; a CSOSN such as "300" ends in "00"
    // and does not.
    const QString c = Cst.trimmed();
    return c.size() >= 2 && isentas.contains(c.right(2));
}

QString IsentaSQL(const QString& Cst) {
    // Probes the database rule with value 1, base 0 and taxes 0: the whole 1 lies outside the
    // base, so the result is positive just for an exempt situation.
    return QStringLiteral("(icms_isentas_item(%1, 1, 0, 0) > 0)").arg(Cst);
}

QString Isentas(const QString& Item, const QString& Contabil) {
    return QStringLiteral("icms_isentas_item(%1.cod_fcst_icms, %2, %1.vlr_base_calc_icms, %3)")
        .arg(Item, Contabil, TributosDoValor(Item));
}

QString Resto(const QString& Item, const QString& Contabil, const QString& Isentos) {
    // Subtracts the item's own taxes, while Isentas subtracts the charged ones. With value 130,
    // base 100 and an ST of 30 charged but not credited, the exempt part is 0 and the 30 lands
    // here.
    return QStringLiteral("icms_outras_item(%2, %1.vlr_base_calc_icms, %3, %4)")
        .arg(Item, Contabil, Isentos, TributosProprios(Item));
}

QString DoLivro(const QString& Item, const QString& Contabil) {
    // The cap works on an IPI inside the base: value 110, base 110, IPI 10 and nothing stored give
    // least(10, 0), so 0.
    return QStringLiteral(
               "least(coalesce(%1.vlr_icms_outros, 0) + %2, greatest(coalesce(%3, 0) - "
               "coalesce(%1.vlr_base_calc_icms, 0) - coalesce(%1.vlr_icms_isentos, 0), 0))")
        .arg(Item, TributosProprios(Item), Contabil);
}

QString OutroDocumento(const QString& Item, bool Isentas) {
    // This arg call fills %1 and leaves %2 open, for each column below to add its own subtraction
    // or nothing.
    const QString resto = QStringLiteral(
                              "greatest(coalesce(%1.vlr_item, 0) - "
                              "coalesce(%1.vlr_base_calc_icms, 0)%2, 0)")
                              .arg(Item);
    const QString isento = IsentaSQL(Item + QStringLiteral(".cod_fcst_icms"));
    if (Isentas)
        return QStringLiteral(
                   "coalesce(nullif(%1.vlr_icms_isentos_dif, 0), case when %2 then %3 "
                   "else 0 end)")
            .arg(Item, isento, resto.arg(QString()));
    // With item 100, base 60, a stated exempt 10 and situation 90, the other part is 30, so the
    // three add up to 100.
    return QStringLiteral(
               "coalesce(nullif(%1.vlr_icms_outros_dif, 0), case when not (%2) then "
               "%3 else 0 end)")
        .arg(Item, isento,
             resto.arg(QStringLiteral(" - coalesce(%1.vlr_icms_isentos_dif, 0)").arg(Item)));
}

QString ContabilOutroDocumento(const QString& Item) {
    return QStringLiteral("coalesce(%1.vlr_base_calc_icms, 0) + ").arg(Item) +
           OutroDocumento(Item, false) + QStringLiteral(" + ") + OutroDocumento(Item, true) +
           QStringLiteral(" + coalesce(%1.vlr_icms_st, 0) + coalesce(%1.vlr_ipi_dif, 0)").arg(Item);
}

namespace {

// The exempt part and the rest of the item under the alias "i" whose accounting value is the
// column vlr_contabil of the alias "vo".
std::pair<QString, QString> PartesDoItem() {
    // The aliases "i" and "vo" must match those written in the statements of Acertar and Partes.
    const QString contabil = QStringLiteral("vo.vlr_contabil");
    const QString isentos = Isentas(QStringLiteral("i"), contabil);
    return {isentos, Resto(QStringLiteral("i"), contabil, isentos)};
}

}  // namespace

// "is distinct from" also catches null columns, and rows already holding both amounts are not
// rewritten.
QString Acertar(const QString& Condicao, const QString& Documento, const QStringList& NoItem) {
    const auto [isentos, resto] = PartesDoItem();
    // Goods documents only (kinds 2 and 3): a service item's value is its PIS base.
    return QStringLiteral(
               "update tab_fdocto_fiscal_item i set vlr_icms_isentos = %1, vlr_icms_outros = %2 "
               "from (%3) vo where %4 and i.flg_docto_fiscal in ('2', '3') and "
               "(i.vlr_icms_isentos is distinct from %1 or i.vlr_icms_outros is distinct from "
               "%2)")
        .arg(isentos, resto, ValorContabilItem::Itens(Condicao, Documento, NoItem),
             ValorContabilItem::MesmoItem(QStringLiteral("vo"), QStringLiteral("i")));
}

QString Partes(const QString& Condicao, const QString& Documento,
               const ValorContabilItem::TFontes& Fontes) {
    const auto [isentos, resto] = PartesDoItem();
    QStringList chave;
    // The key columns exist on both sides of the join, so each needs the "vo." prefix to be
    // unambiguous.
    for (const QString& c : ValorContabilItem::ChaveItem())
        chave << QStringLiteral("vo.") + c;
    return QStringLiteral(
               "select %1, %2 as vlr_icms_isentos, %3 as vlr_icms_outros from (%4) vo join %5 i "
               "on %6 where i.flg_docto_fiscal in ('2', '3')")
        .arg(chave.join(QStringLiteral(", ")), isentos, resto,
             ValorContabilItem::Itens(Condicao, Documento, QStringList(), Fontes), Fontes.Itens,
             ValorContabilItem::MesmoItem(QStringLiteral("vo"), QStringLiteral("i")));
}

TInstrucaoParametrizada Acertar(const std::function<void(TInstrucaoMontada&)>& Condicao,
                                const QString& Documento, const QStringList& NoItem) {
    // The statement around a mark no SQL text holds, the condition written in its place.
    const QString marca(QChar(0x1f));
    const QString sql = Acertar(marca, Documento, NoItem);
    // Just the first mark is replaced, so this relies on the condition being written exactly once
    // in the statement.
    const qsizetype onde = sql.indexOf(marca);
    TInstrucaoMontada instrucao;
    instrucao.Sql(sql.left(onde));
    Condicao(instrucao);
    instrucao.Sql(sql.mid(onde + marca.size()));
    return instrucao.Instrucao();
}

}  // namespace OutrasIcmsItem
