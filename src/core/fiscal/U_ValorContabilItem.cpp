#include "U_ValorContabilItem.h"

#include <QList>
#include <QStringList>
#include <utility>

namespace ValorContabilItem {

const QStringList& ChaveItem() {
    static const QStringList chave = {
        QStringLiteral("cod_fcontribuinte"), QStringLiteral("cod_festabelecimento"),
        QStringLiteral("flg_docto_fiscal"),  QStringLiteral("cod_fparticipante"),
        QStringLiteral("cod_fsistema"),      QStringLiteral("chv_escrita"),
        QStringLiteral("cod_fdocto_fiscal"), QStringLiteral("cod_fdocto_fiscal_item")};
    return chave;
}

}  // namespace ValorContabilItem

namespace {

// The document's amount (Documento.Coluna) shared among its items by their value.
QString Rateio(const QString& Documento, const QString& Coluna) {
    const QString a = QStringLiteral("coalesce(%1.%2, 0)").arg(Documento, Coluna);
    return QStringLiteral(
               "case when %1 = 0 then 0 else coalesce(round(%1 * sum(coalesce(vci.vlr_item, 0)) "
               "over ate / nullif(sum(coalesce(vci.vlr_item, 0)) over doc, 0), 2) - round(%1 * "
               "(sum(coalesce(vci.vlr_item, 0)) over ate - coalesce(vci.vlr_item, 0)) / "
               "nullif(sum(coalesce(vci.vlr_item, 0)) over doc, 0), 2), 0) end")
        .arg(a);
}

// The item's share of the document's amount when no item of its document carries one, else zero.
QString Capa(const QString& Documento, const QString& Coluna) {
    return QStringLiteral("case when sum(coalesce(vci.%1, 0)) over doc <> 0 then 0 else %2 end")
        .arg(Coluna, Rateio(Documento, Coluna));
}

// The item's own amount when any item of its document carries one, else its share of the
// document's.
QString Parte(const QString& Documento, const QString& Coluna) {
    return QStringLiteral(
               "case when sum(coalesce(vci.%1, 0)) over doc <> 0 then coalesce(vci.%1, 0) else "
               "%2 end")
        .arg(Coluna, Rateio(Documento, Coluna));
}

}  // namespace

namespace ValorContabilItem {

namespace {

// The items of the documents Condicao selects, one row per item: its key and Colunas (select
// expressions over the item vci and the document Documento, with the windows doc, the item's
// document, and ate, its items up to the item).
QString PorItem(const QString& Condicao, const QString& Documento, const QStringList& NoItem,
                const TFontes& Fontes, const QString& Colunas) {
    QStringList chave, juncao, particao;
    for (const QString& c : ChaveItem()) {
        chave << QStringLiteral("vci.") + c;
        if (c != QLatin1String("cod_fdocto_fiscal_item")) {
            // The key's columns are never null: "is not distinct from" is their equality.
            juncao << (NoItem.contains(c) ? QStringLiteral("vci.%1 is not distinct from %2.%1")
                                          : QStringLiteral("vci.%1 = %2.%1"))
                          .arg(c, Documento);
            particao << QStringLiteral("vci.") + c;
        }
    }
    return QStringLiteral(
               "select %1, %2 from %7 %3 join %8 vci on %4 where %5 window doc "
               "as (partition by %6), ate as (doc order by vci.cod_fdocto_fiscal_item rows "
               "between unbounded preceding and current row)")
        .arg(chave.join(QStringLiteral(", ")), Colunas, Documento,
             juncao.join(QStringLiteral(" and ")), Condicao, particao.join(QStringLiteral(", ")),
             Fontes.Documentos, Fontes.Itens);
}

}  // namespace

QString Itens(const QString& Condicao, const QString& Documento, const QStringList& NoItem,
              const TFontes& Fontes) {
    const QString d = Documento;
    const QString valor = QStringLiteral("coalesce(vci.vlr_item, 0) - ") +
                          Parte(d, QStringLiteral("vlr_desconto")) + QStringLiteral(" - ") +
                          Parte(d, QStringLiteral("vlr_abatimento")) + QStringLiteral(" + ") +
                          Parte(d, QStringLiteral("vlr_frete")) + QStringLiteral(" + ") +
                          Parte(d, QStringLiteral("vlr_seguro")) + QStringLiteral(" + ") +
                          Parte(d, QStringLiteral("vlr_outras_despesas")) + QStringLiteral(" + ") +
                          Parte(d, QStringLiteral("vlr_fcpst")) +
                          QStringLiteral(
                              " + coalesce(vci.vlr_ii, 0) + "
                              "coalesce(nullif(vci.vlr_icms_st_dif, 0), vci.vlr_icms_st, 0) + "
                              "coalesce(nullif(vci.vlr_ipi_dif, 0), vci.vlr_ipi, 0)");
    return PorItem(Condicao, Documento, NoItem, Fontes, valor + QStringLiteral(" as vlr_contabil"));
}

QString PartesCapa(const QString& Condicao, const QString& Documento, const TFontes& Fontes) {
    QStringList colunas;
    for (const char* c : {"vlr_desconto", "vlr_frete", "vlr_seguro", "vlr_outras_despesas"})
        colunas << Capa(Documento, QLatin1String(c)) + QStringLiteral(" as %1_capa").arg(c);
    return PorItem(Condicao, Documento, QStringList(), Fontes, colunas.join(QStringLiteral(", ")));
}

QString Juncao(const QString& Condicao, const QString& Documento, const QString& Item,
               const QString& Alias) {
    return QStringLiteral(" left join (") + Itens(Condicao, Documento) + QStringLiteral(") ") +
           Alias + QStringLiteral(" on ") + MesmoItem(Alias, Item);
}

QString MesmoItem(const QString& A, const QString& B) {
    QStringList juncao;
    for (const QString& c : ChaveItem())
        juncao << QStringLiteral("%1.%3 = %2.%3").arg(A, B, c);
    return juncao.join(QStringLiteral(" and "));
}

namespace {

// The document amounts an item's revenue may take a share of, each with its sign.
const QList<std::pair<QString, int>>& ColunasReceita() {
    static const QList<std::pair<QString, int>> colunas = {
        {QStringLiteral("vlr_desconto"), -1},
        {QStringLiteral("vlr_abatimento"), -1},
        {QStringLiteral("vlr_frete"), 1},
        {QStringLiteral("vlr_seguro"), 1},
        {QStringLiteral("vlr_outras_despesas"), 1}};
    return colunas;
}

const QList<std::pair<QString, int>>& ColunasMercadoria() {
    static const QList<std::pair<QString, int>> colunas = {{QStringLiteral("vlr_desconto"), -1}};
    return colunas;
}

// The sum of the item's own amounts of the columns, each with its sign.
QString Proprias(const QString& Item, const QList<std::pair<QString, int>>& Colunas) {
    QString proprias = QStringLiteral("0");
    for (const auto& [coluna, sinal] : Colunas)
        proprias += (sinal < 0 ? QStringLiteral(" - ") : QStringLiteral(" + ")) +
                    QStringLiteral("coalesce(%1.%2, 0)").arg(Item, coluna);
    return proprias;
}

// The sum of the item's own amounts of the columns (each with its sign), plus, for each column
// no item of its document carries while the document has an amount, the item's share of the
// document's (the rule of Parte above, per item). The shares are read by one sub-query, and
// only for the items of documents that have such an amount: the few that need them.
QString PartesItem(const QString& Item, const QString& Documento,
                   const QList<std::pair<QString, int>>& Colunas) {
    QStringList juncao;
    for (const QString& c : ChaveItem())
        if (c != QLatin1String("cod_fdocto_fiscal_item"))
            juncao << QStringLiteral("x.%1 = %2.%1").arg(c, Item);
    const QString ate = QStringLiteral(
                            "coalesce(sum(coalesce(x.vlr_item, 0)) filter (where "
                            "x.cod_fdocto_fiscal_item %2 %1.cod_fdocto_fiscal_item), 0)")
                            .arg(Item);
    const QString ateItem = ate.arg(QStringLiteral("<="));
    const QString antes = ate.arg(QStringLiteral("<"));
    const QString total = QStringLiteral("nullif(sum(coalesce(x.vlr_item, 0)), 0)");
    QStringList condicoes, partes;
    for (const auto& [coluna, sinal] : Colunas) {
        const QString s = sinal < 0 ? QStringLiteral(" - ") : QStringLiteral(" + ");
        const QString d = QStringLiteral("coalesce(%1.%2, 0)").arg(Documento, coluna);
        condicoes << QStringLiteral("(coalesce(%1.%2, 0) = 0 and %3 <> 0)").arg(Item, coluna, d);
        partes << s + QStringLiteral(
                          "case when sum(coalesce(x.%1, 0)) = 0 then round(%2 * %3 / %5, 2) - "
                          "round(%2 * %4 / %5, 2) else 0 end")
                          .arg(coluna, d, ateItem, antes, total);
    }
    return QStringLiteral(
               "(%1 + case when %2 then coalesce((select 0%3 from tab_fdocto_fiscal_item x "
               "where %4), 0) else 0 end)")
        .arg(Proprias(Item, Colunas), condicoes.join(QStringLiteral(" or ")),
             partes.join(QString()), juncao.join(QStringLiteral(" and ")));
}

// The same shares as PartesItem, as a column of the items of the documents that have such an
// amount (alias x, their document xd), read by window functions over the document's items.
QString PartesJanela(const QList<std::pair<QString, int>>& Colunas) {
    const QString ateItem = QStringLiteral("sum(coalesce(x.vlr_item, 0)) over ate");
    const QString antes = ateItem + QStringLiteral(" - coalesce(x.vlr_item, 0)");
    const QString total = QStringLiteral("nullif(sum(coalesce(x.vlr_item, 0)) over doc, 0)");
    QStringList condicoes, partes;
    for (const auto& [coluna, sinal] : Colunas) {
        const QString s = sinal < 0 ? QStringLiteral(" - ") : QStringLiteral(" + ");
        const QString d = QStringLiteral("coalesce(xd.%1, 0)").arg(coluna);
        condicoes << QStringLiteral("(coalesce(x.%1, 0) = 0 and %2 <> 0)").arg(coluna, d);
        partes << s + QStringLiteral(
                          "case when sum(coalesce(x.%1, 0)) over doc = 0 then round(%2 * (%3) / "
                          "%5, 2) - round(%2 * (%4) / %5, 2) else 0 end")
                          .arg(coluna, d, ateItem, antes, total);
    }
    return QStringLiteral("case when %1 then coalesce(0%2, 0) else 0 end")
        .arg(condicoes.join(QStringLiteral(" or ")), partes.join(QString()));
}

}  // namespace

QString JuncaoPartes(const QString& Item, const QString& Alias) {
    QStringList chave, documento, particao, temValor;
    for (const QString& c : ChaveItem()) {
        chave << QStringLiteral("x.") + c;
        if (c != QLatin1String("cod_fdocto_fiscal_item")) {
            documento << QStringLiteral("xd.%1 = x.%1").arg(c);
            particao << QStringLiteral("x.") + c;
        }
    }
    // Without coalesce, so the planner reads the columns' statistics and foresees the few
    // documents that have such an amount.
    for (const auto& c : ColunasReceita())
        temValor << QStringLiteral("xd.%1 <> 0").arg(c.first);
    return QStringLiteral(
               " left join (select %1, %2 AS vlr_partes_mercadoria, %3 AS vlr_partes_receita "
               "from tab_fdocto_fiscal xd join tab_fdocto_fiscal_item x on %4 where %5 window "
               "doc as (partition by %6), ate as (doc order by x.cod_fdocto_fiscal_item rows "
               "between unbounded preceding and current row)) %7 on ")
               .arg(chave.join(QStringLiteral(", ")), PartesJanela(ColunasMercadoria()),
                    PartesJanela(ColunasReceita()), documento.join(QStringLiteral(" and ")),
                    temValor.join(QStringLiteral(" or ")), particao.join(QStringLiteral(", ")),
                    Alias) +
           MesmoItem(Alias, Item);
}

namespace {

// The item's goods value with its own amounts of Colunas, or its shares of the document's: read
// from the join Partes (its column ColunaPartes) when given, else by a sub-query per item.
QString ValorComPartes(const QString& Item, const QString& Documento, const QString& Partes,
                       const QList<std::pair<QString, int>>& Colunas, const QString& ColunaPartes) {
    if (!Partes.isEmpty())
        return QStringLiteral("(%1.vlr_item + %2 + coalesce(%3.%4, 0))")
            .arg(Item, Proprias(Item, Colunas), Partes, ColunaPartes);
    return QStringLiteral("(%1.vlr_item + %2)").arg(Item, PartesItem(Item, Documento, Colunas));
}

}  // namespace

QString MercadoriaLiquida(const QString& Item, const QString& Documento, const QString& Partes) {
    return ValorComPartes(Item, Documento, Partes, ColunasMercadoria(),
                          QStringLiteral("vlr_partes_mercadoria"));
}

QString Receita(const QString& Item, const QString& Documento, const QString& Partes) {
    return ValorComPartes(Item, Documento, Partes, ColunasReceita(),
                          QStringLiteral("vlr_partes_receita"));
}

QString BaseContribuicao(const QString& Item, const QString& Documento, bool Pis,
                         const QString& Partes) {
    const QString base =
        Pis ? QStringLiteral("coalesce(%1.vlr_base_calc_pis, 0)").arg(Item)
            : QStringLiteral("coalesce(%1.vlr_base_calc_cofins, %1.vlr_base_calc_pis, 0)")
                  .arg(Item);
    return QStringLiteral("(case when %1 = 0 and coalesce(%2.%3, 0) <> 0 then %4 else %1 end)")
        .arg(base, Item, Pis ? QStringLiteral("vlr_pis") : QStringLiteral("vlr_cofins"),
             Receita(Item, Documento, Partes));
}

}  // namespace ValorContabilItem
