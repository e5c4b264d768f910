#include "U_DoctoFiscalItemColunas.h"

#include "U_DoctoFiscalFilhoChave.h"

namespace DoctoFiscalItemColunas {

const QStringList& Comuns() {
    static const QStringList kColunas = {
        QStringLiteral("cod_fcontribuinte"),
        QStringLiteral("cod_festabelecimento"),
        QStringLiteral("cod_fdocto_fiscal"),
        QStringLiteral("flg_docto_fiscal"),
        QStringLiteral("cod_fdocto_fiscal_item"),
        QStringLiteral("cod_fproduto"),
        QStringLiteral("des_complementar"),
        QStringLiteral("qtd_item"),
        QStringLiteral("und_item"),
        QStringLiteral("vlr_item"),
        QStringLiteral("vlr_desconto"),
        QStringLiteral("cod_fnat_bc_cred"),
        QStringLiteral("flg_orig_cred"),
        QStringLiteral("flg_movto"),
        QStringLiteral("cod_fcst_icms"),
        QStringLiteral("cod_fcfop"),
        QStringLiteral("cod_fnatureza_operacao"),
        QStringLiteral("vlr_base_calc_icms"),
        QStringLiteral("alq_icms"),
        QStringLiteral("vlr_icms"),
        QStringLiteral("vlr_base_calc_icms_st"),
        QStringLiteral("alq_icms_st"),
        QStringLiteral("vlr_icms_st"),
        QStringLiteral("flg_apur_ipi"),
        QStringLiteral("cod_fcst_ipi"),
        QStringLiteral("cod_fenquadramento"),
        QStringLiteral("vlr_base_calc_ipi"),
        QStringLiteral("alq_ipi"),
        QStringLiteral("vlr_ipi"),
        QStringLiteral("cod_fcst_pis"),
        QStringLiteral("vlr_base_calc_pis"),
        QStringLiteral("alq_pis"),
        QStringLiteral("qtd_base_calc_pis"),
        QStringLiteral("alq_pis_qtd"),
        QStringLiteral("vlr_pis"),
        QStringLiteral("cod_fcst_cofins"),
        QStringLiteral("vlr_base_calc_cofins"),
        QStringLiteral("alq_cofins"),
        QStringLiteral("qtd_base_calc_cofins"),
        QStringLiteral("alq_cofins_qtd"),
        QStringLiteral("vlr_cofins"),
        QStringLiteral("cod_fplano_contas"),
        QStringLiteral("cod_fcentro_custo"),
        QStringLiteral("flg_status_reg"),
        QStringLiteral("cod_fparticipante"),
        QStringLiteral("cod_fsistema"),
        QStringLiteral("vlr_icms_outros"),
        QStringLiteral("vlr_icms_isentos"),
        QStringLiteral("cod_ftipo_ativ_item"),
        QStringLiteral("cod_fncm"),
        QStringLiteral("cod_ftipi"),
        QStringLiteral("cod_fnat_rec_pis"),
        QStringLiteral("cod_fnat_rec_cofins"),
    };
    return kColunas;
}

const QSet<QString>& TextosComuns() {
    static const QSet<QString> kTextos = {
        QStringLiteral("cod_fcontribuinte"),
        QStringLiteral("cod_festabelecimento"),
        QStringLiteral("flg_docto_fiscal"),
        QStringLiteral("cod_fproduto"),
        QStringLiteral("des_complementar"),
        QStringLiteral("und_item"),
        QStringLiteral("flg_orig_cred"),
        QStringLiteral("flg_movto"),
        QStringLiteral("flg_apur_ipi"),
        QStringLiteral("flg_status_reg"),
        QStringLiteral("cod_fparticipante"),
        QStringLiteral("cod_fsistema"),
        QStringLiteral("cod_fncm"),
        QStringLiteral("cod_fnat_bc_cred"),
        QStringLiteral("cod_fcst_icms"),
        QStringLiteral("cod_fnatureza_operacao"),
        QStringLiteral("cod_fcst_ipi"),
        QStringLiteral("cod_fenquadramento"),
        QStringLiteral("cod_fcentro_custo"),
        QStringLiteral("cod_fnat_rec_pis"),
        QStringLiteral("cod_fnat_rec_cofins"),
    };
    return kTextos;
}

const QSet<QString>& InteirosComuns() {
    static const QSet<QString> kInteiros = {
        QStringLiteral("cod_fdocto_fiscal"),   QStringLiteral("cod_fdocto_fiscal_item"),
        QStringLiteral("cod_fcfop"),           QStringLiteral("cod_fcst_pis"),
        QStringLiteral("cod_fcst_cofins"),     QStringLiteral("cod_fplano_contas"),
        QStringLiteral("cod_ftipo_ativ_item"), QStringLiteral("cod_ftipi"),
        QStringLiteral("chv_escrita"),
    };
    return kInteiros;
}

QString SQLListarItens(const QString& Tabela, const TDoctoFiscal* Documento, bool Servicos) {
    return QStringLiteral("select prd.des_produto, dfi.* from ") + Tabela +
           QStringLiteral(
               " dfi LEFT JOIN tab_fproduto prd ON (prd.cod_fcontribuinte = dfi.cod_fcontribuinte "
               "AND prd.cod_ftipo_ativ_item = dfi.cod_ftipo_ativ_item AND prd.cod_fproduto = "
               "dfi.cod_fproduto) where") +
           DoctoFiscalFilhoChave::Filtro(Documento, QStringLiteral("dfi"), false) +
           (Servicos ? QStringLiteral(" and dfi.COD_FTIPO_ATIV_ITEM = 9")
                     : QStringLiteral(" and dfi.COD_FTIPO_ATIV_ITEM <> 9"));
}

}  // namespace DoctoFiscalItemColunas
