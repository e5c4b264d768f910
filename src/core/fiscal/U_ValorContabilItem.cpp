#include "U_ValorContabilItem.h"

#include <QStringList>

namespace {

const QStringList& ChaveItem() {
    static const QStringList chave = {
        QStringLiteral("cod_fcontribuinte"), QStringLiteral("cod_festabelecimento"),
        QStringLiteral("flg_docto_fiscal"),  QStringLiteral("cod_fparticipante"),
        QStringLiteral("cod_fsistema"),      QStringLiteral("chv_escrita"),
        QStringLiteral("cod_fdocto_fiscal"), QStringLiteral("cod_fdocto_fiscal_item")};
    return chave;
}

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

QString Itens(const QString& Condicao, const QString& Documento) {
    QStringList chave, juncao, particao;
    for (const QString& c : ChaveItem()) {
        chave << QStringLiteral("vci.") + c;
        if (c != QLatin1String("cod_fdocto_fiscal_item")) {
            juncao << QStringLiteral("vci.%1 = %2.%1").arg(c, Documento);
            particao << QStringLiteral("vci.") + c;
        }
    }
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
    return QStringLiteral(
               "select %1, %2 as vlr_contabil from tab_fdocto_fiscal %3 join "
               "tab_fdocto_fiscal_item vci on %4 where %5 window doc as (partition by %6), ate "
               "as (doc order by vci.cod_fdocto_fiscal_item rows between unbounded preceding "
               "and current row)")
        .arg(chave.join(QStringLiteral(", ")), valor, d, juncao.join(QStringLiteral(" and ")),
             Condicao, particao.join(QStringLiteral(", ")));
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

QString MercadoriaLiquida(const QString& Item) {
    return QStringLiteral("(%1.vlr_item - coalesce(%1.vlr_desconto, 0))").arg(Item);
}

}  // namespace ValorContabilItem
