#include "U_PartesCapaEncenadas.h"

namespace PartesCapaEncenadas {

ValorContabilItem::TFontes Fontes() {
    ValorContabilItem::TFontes fontes;
    fontes.Documentos = QStringLiteral(
        "(select cod_fcontribuinte, cod_festabelecimento, flg_docto_fiscal, cod_fparticipante, "
        "cod_fsistema, chv_escrita, cod_edocto_fiscal as cod_fdocto_fiscal, vlr_desconto, "
        "vlr_abatimento, vlr_frete, vlr_seguro, vlr_outras_despesas, vlr_fcpst, cnpj_licenca "
        "from tab_edocto_fiscal)");
    fontes.Itens = QStringLiteral(
        "(select d.cod_fcontribuinte, d.cod_festabelecimento, d.flg_docto_fiscal, "
        "d.cod_fparticipante, d.cod_fsistema, d.chv_escrita, d.cod_edocto_fiscal as "
        "cod_fdocto_fiscal, x.cod_edocto_fiscal_item as cod_fdocto_fiscal_item, x.vlr_item, "
        "x.vlr_desconto, x.vlr_abatimento, x.vlr_frete, x.vlr_seguro, x.vlr_outras_despesas, "
        "x.vlr_fcpst, null::numeric as vlr_ii, x.vlr_icms_st_dif, x.vlr_icms_st, x.vlr_ipi_dif, "
        "x.vlr_ipi, x.cod_fcst_icms, x.vlr_base_calc_icms from tab_edocto_fiscal_item x join "
        "tab_edocto_fiscal d on x.cod_fcontribuinte = d.cod_fcontribuinte and "
        "x.cod_festabelecimento = d.cod_festabelecimento and x.flg_docto_fiscal = "
        "d.flg_docto_fiscal and x.cod_fparticipante = d.cod_fparticipante and x.chv_escrita = "
        "d.chv_escrita and x.cod_edocto_fiscal = d.cod_edocto_fiscal and x.cnpj_licenca is not "
        "distinct from d.cnpj_licenca)");
    return fontes;
}

QString Juncao(const QString& Item, const QString& Alias) {
    // The item's own document, read only when its header has a discount or freight: the
    // statement runs for each item, and most documents have neither.
    const QString documento = QStringLiteral(
                                  "cpd.cod_fcontribuinte = %1.cod_fcontribuinte and "
                                  "cpd.cod_festabelecimento = %1.cod_festabelecimento and "
                                  "cpd.flg_docto_fiscal = %1.flg_docto_fiscal and "
                                  "cpd.cod_fparticipante = %1.cod_fparticipante and "
                                  "cpd.chv_escrita = %1.chv_escrita and cpd.cod_fdocto_fiscal = "
                                  "%1.cod_edocto_fiscal and cpd.cnpj_licenca is not distinct "
                                  "from %1.cnpj_licenca and (cpd.vlr_desconto <> 0 or "
                                  "cpd.vlr_frete <> 0)")
                                  .arg(Item);
    return QStringLiteral(
               " left join lateral (%1) %2 on %2.cod_fdocto_fiscal_item = "
               "%3.cod_edocto_fiscal_item")
        .arg(ValorContabilItem::PartesCapa(documento, QStringLiteral("cpd"), Fontes()), Alias,
             Item);
}

}  // namespace PartesCapaEncenadas
