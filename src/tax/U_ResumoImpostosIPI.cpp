#include "U_ClientDataSet.h"
#include "U_ResumoImpostos.h"
#include "U_ResumoImpostosSQL.h"
#include "U_ValorContabilItem.h"

using namespace ResumoImpostosSQL;

QString TResumoImpostos::SQLLivroApuraIPI(const QString& CodContribuinte,
                                          const QString& CodEstabelecimento,
                                          const QDate& DtaInicial, const QDate& DtaFinal,
                                          int TipoOperacao, bool /*FlgListarServicos*/) const {
    // The documents of the book: the establishment's, of the operation, in the period.
    const QString documentos =
        QStringLiteral(
            "dfc.cod_fcontribuinte = %1 and dfc.cod_festabelecimento = %2 and "
            "dfc.flg_docto_fiscal in %3 and coalesce(dfc.flg_docto_extemporaneo, 'N') = 'N' and "
            "coalesce(dfc.dta_ent_sai_exec_serv, dfc.dta_docto_fiscal) between %4 and %5")
            .arg(Lit(CodContribuinte), Lit(CodEstabelecimento), TiposDocto(TipoOperacao),
                 DataCurta(DtaInicial), DataCurta(DtaFinal));
    const QString contabil = Soma(QStringLiteral("vci.vlr_contabil"));
    const QString interno =
        QStringLiteral(
            "select dfi.cod_fcfop as cfop, %1 as CONTABIL, %2 as BASE, %3 as IMPOSTO, case when "
            "dfi.cod_fcst_ipi in ('01', '03', '04', '05', '49', '51', '53', '54', '55', '99') "
            "then %2 else 0 end as OUTROS, case when dfi.cod_fcst_ipi in ('02', '52') then %2 "
            "else 0 end as ISENTOS, dfi.cod_fcst_ipi from tab_fdocto_fiscal_item dfi join "
            "tab_fdocto_fiscal dfc on dfc.cod_fcontribuinte = dfi.cod_fcontribuinte and "
            "dfc.cod_festabelecimento = dfi.cod_festabelecimento and dfc.cod_fdocto_fiscal = "
            "dfi.cod_fdocto_fiscal and dfc.flg_docto_fiscal = dfi.flg_docto_fiscal and "
            "dfc.cod_fparticipante = dfi.cod_fparticipante and dfc.chv_escrita = dfi.chv_escrita "
            "and dfc.cod_fsistema = dfi.cod_fsistema left join tab_fuf up on cast(up.cod_uf_ibge "
            "as varchar) = substr(cast(dfc.cod_fmunicipio_part as varchar), 1, 2)%9 where "
            "dfi.cod_fcontribuinte = %4 and dfi.cod_festabelecimento = %5 and "
            "coalesce(dfi.cod_fcfop, 0) <> 5929 and dfi.flg_docto_fiscal in ('0', '1', '2', "
            "'3') and dfc.flg_docto_fiscal in %6 and coalesce(dfc.flg_docto_extemporaneo, 'N') "
            "= 'N' and coalesce(dfc.dta_ent_sai_exec_serv, dfc.dta_docto_fiscal) between %7 and "
            "%8 group by dfi.cod_fcfop, dfi.cod_fcst_ipi")
            .arg(contabil, Soma(QStringLiteral("dfi.vlr_base_calc_ipi")),
                 Soma(QStringLiteral("dfi.vlr_ipi")), Lit(CodContribuinte), Lit(CodEstabelecimento),
                 TiposDocto(TipoOperacao), DataCurta(DtaInicial), DataCurta(DtaFinal),
                 ValorContabilItem::Juncao(documentos, QStringLiteral("dfc"), QStringLiteral("dfi"),
                                           QStringLiteral("vci")));
    return QStringLiteral(
               "select x.cfop as CFOP, sum(x.CONTABIL) as CONTABIL, sum(x.BASE) as BASE, "
               "sum(x.IMPOSTO) as IMPOSTO, sum(x.OUTROS) as OUTROS, sum(x.ISENTOS) as ISENTOS, "
               "c.des_cfop as DES from (") +
           interno +
           QStringLiteral(
               ") x left join TAB_FCFOP c on c.cod_fcfop = x.cfop group by x.cfop, "
               "c.des_cfop order by x.cfop");
}

void TResumoImpostos::CarregarLivroApuraIPI(TClientDataSet* DataSet, const QString& CodContribuinte,
                                            const QString& CodEstabelecimento,
                                            const QDate& DtaInicial, const QDate& DtaFinal,
                                            int TipoOperacao, bool FlgListarServicos) {
    Abrir(SQLLivroApuraIPI(CodContribuinte, CodEstabelecimento, DtaInicial, DtaFinal, TipoOperacao,
                           FlgListarServicos),
          DataSet);
}

QString TResumoImpostos::SQLValorBrutoSimples(const QString& CodContribuinte,
                                              const QString& CodEstabelecimento,
                                              const QDate& DtaInicial,
                                              const QDate& DtaFinal) const {
    const QString contrib = Lit(CodContribuinte);
    const QString estab = Lit(CodEstabelecimento);
    const QString ini = DataCurta(DtaInicial);
    const QString fim = DataCurta(DtaFinal);
    // Cancelled, denied and voided documents ('02' to '05') are no sale. An invoice item sells
    // its goods net of its discount.
    return QStringLiteral(
               "select sum(v.vlr_item) as VALOR_BRUTO from (select %5 as vlr_item from "
               "tab_fdocto_fiscal_item dfi join tab_fdocto_fiscal dfc on dfc.cod_fcontribuinte = "
               "dfi.cod_fcontribuinte and dfc.cod_festabelecimento = dfi.cod_festabelecimento and "
               "dfc.cod_fdocto_fiscal = dfi.cod_fdocto_fiscal and dfc.flg_docto_fiscal = "
               "dfi.flg_docto_fiscal and dfc.cod_fparticipante = dfi.cod_fparticipante and "
               "dfc.chv_escrita = dfi.chv_escrita and dfc.cod_fsistema = dfi.cod_fsistema where "
               "dfc.flg_docto_fiscal in ('1', '3') and dfc.dta_ent_sai_exec_serv between %3 and "
               "%4 and coalesce(dfi.cod_fcfop, 0) <> 5929 and coalesce(dfc.cod_fsituacao, '00') "
               "not in ('02', '03', '04', '05') and dfi.cod_fcontribuinte = %1 and "
               "dfi.cod_festabelecimento = %2 union all select dxi.vlr_item from "
               "tab_fdocto_ex_item dxi join tab_fdocto_ex dxc on dxc.cod_fcontribuinte = "
               "dxi.cod_fcontribuinte and dxc.cod_festabelecimento = dxi.cod_festabelecimento and "
               "dxc.cod_fdocto_ex = dxi.cod_fdocto_ex and dxc.flg_docto_ex = dxi.flg_docto_ex and "
               "dxc.cod_fparticipante = dxi.cod_fparticipante and dxc.chv_escrita = "
               "dxi.chv_escrita and dxc.cod_fsistema = dxi.cod_fsistema where dxc.flg_docto_ex in "
               "('1', '3') and dxc.dta_ent_sai_aquis_serv between %3 and %4 and "
               "coalesce(dxc.cod_fsituacao, '00') not in ('02', '03', '04', '05') and "
               "dxi.cod_fcontribuinte = %1 and dxi.cod_festabelecimento = %2 union all select "
               "ecf.vlr_item from tab_fmovto_ecf ecf join tab_festabelecimento E on "
               "E.cod_fcontribuinte = ecf.cod_fcontribuinte and E.cod_festabelecimento = "
               "ecf.cod_festabelecimento where ecf.dta_movto_ecf between %3 and %4 and "
               "coalesce(ecf.qtd_cancelado, 0) <> ecf.qtd_item and "
               "coalesce(ecf.flg_cupom_cancelado, 'N') <> 'S' and ecf.cod_fcontribuinte = %1 and "
               "ecf.cod_festabelecimento = %2) v")
        .arg(contrib, estab, ini, fim,
             ValorContabilItem::MercadoriaLiquida(QStringLiteral("dfi"), QStringLiteral("dfc")));
}

void TResumoImpostos::CarregarValorBrutoSimples(TClientDataSet* DataSet,
                                                const QString& CodContribuinte,
                                                const QString& CodEstabelecimento,
                                                const QDate& DtaInicial, const QDate& DtaFinal) {
    Abrir(SQLValorBrutoSimples(CodContribuinte, CodEstabelecimento, DtaInicial, DtaFinal), DataSet);
}
