#include "U_OutrasIcmsItem.h"

#include <QStringList>

#include "U_ValorContabilItem.h"

namespace {

// The item's own ST, FCP-ST (charged and retained) and IPI.
QString TributosProprios(const QString& Item) {
    return QStringLiteral(
               "coalesce(%1.vlr_icms_st, 0) + coalesce(%1.vlr_fcpst, 0) + "
               "coalesce(%1.vlr_fcpstret, 0) + coalesce(%1.vlr_ipi, 0)")
        .arg(Item);
}

}  // namespace

namespace OutrasIcmsItem {

QString Resto(const QString& Item, const QString& Contabil) {
    return QStringLiteral(
               "greatest(coalesce(%2, 0) - coalesce(%1.vlr_base_calc_icms, 0) - "
               "coalesce(%1.vlr_icms_isentos, 0) - (%3), 0)")
        .arg(Item, Contabil, TributosProprios(Item));
}

QString DoLivro(const QString& Item) {
    return QStringLiteral("(coalesce(%1.vlr_icms_outros, 0) + %2)")
        .arg(Item, TributosProprios(Item));
}

QString Acertar(const QString& Condicao, const QString& Documento) {
    static const QStringList chave = {
        QStringLiteral("cod_fcontribuinte"), QStringLiteral("cod_festabelecimento"),
        QStringLiteral("flg_docto_fiscal"),  QStringLiteral("cod_fparticipante"),
        QStringLiteral("cod_fsistema"),      QStringLiteral("chv_escrita"),
        QStringLiteral("cod_fdocto_fiscal"), QStringLiteral("cod_fdocto_fiscal_item")};
    QStringList juncao;
    for (const QString& c : chave)
        juncao << QStringLiteral("vo.%1 = i.%1").arg(c);
    const QString resto = Resto(QStringLiteral("i"), QStringLiteral("vo.vlr_contabil"));
    // Goods documents only (kinds 2 and 3): a service item's value is its PIS base.
    return QStringLiteral(
               "update tab_fdocto_fiscal_item i set vlr_icms_outros = %1 from (%2) vo where %3 "
               "and i.flg_docto_fiscal in ('2', '3') and i.vlr_icms_outros is distinct from %1")
        .arg(resto, ValorContabilItem::Itens(Condicao, Documento),
             juncao.join(QStringLiteral(" and ")));
}

}  // namespace OutrasIcmsItem
