#include "U_ClientDataSet.h"
#include "U_DataLivroSQL.h"
#include "U_ResumoImpostos.h"
#include "U_ResumoImpostosSQL.h"
#include "U_SituacaoCupomSQL.h"
#include "U_SituacaoDocumentoSQL.h"
#include "U_ValorContabilItem.h"

using namespace ResumoImpostosSQL;

namespace {

// The IPI code of the item under the alias dfi in two digits; null when it has none.
const char* const kCstIpiLivro =
    "lpad(nullif(trim(cast(dfi.cod_fcst_ipi as varchar)), ''), 2, '0')";

// The codes of operations exempt, not taxed, at a zero rate or immune: their value goes to
// "Isentas/Não Trib.".
const char* const kCstIpiIsentas = "('01', '02', '03', '04', '51', '52', '53', '54')";

}  // namespace

QString TResumoImpostos::SQLLivroApuraIPI(const QString& CodContribuinte,
                                          const QString& CodEstabelecimento,
                                          const QDate& DtaInicial, const QDate& DtaFinal,
                                          int TipoOperacao, bool /*FlgListarServicos*/) const {
    // The documents of the book: the establishment's, of the operation, in the period, that
    // count by their situation.
    const QString documentos =
        QStringLiteral(
            "dfc.cod_fcontribuinte = %1 and dfc.cod_festabelecimento = %2 and "
            "dfc.flg_docto_fiscal in %3 and coalesce(dfc.flg_docto_extemporaneo, 'N') = 'N' and "
            "%6 between %4 and %5")
            .arg(Lit(CodContribuinte), Lit(CodEstabelecimento), TiposDocto(TipoOperacao),
                 DataCurta(DtaInicial), DataCurta(DtaFinal),
                 DataLivroSQL::Documento(QStringLiteral("dfc"))) +
        SituacaoDocumentoSQL::Conta(QStringLiteral("dfc"));
    const QString cst = QLatin1String(kCstIpiLivro);
    // An operation with credit (an entry under code 00, or with none, as the ledger credits) or
    // with debit (an exit under code 50, or any exit that charged IPI, which the ledger debits)
    // shows its base and its tax; any other shows neither. Its accounting value is split over
    // the columns so that they add up to it: the base, then the rest under "Isentas/Não Trib."
    // for an exempt, zero-rated, immune or untaxed code without credit or debit, else under
    // "Outras" (the IPI itself, freight and the like of a taxed line; suspension and other
    // codes).
    const QString tributada =
        TipoOperacao == 0 ? QStringLiteral("coalesce(") + cst + QStringLiteral(", '00') = '00'")
                          : QStringLiteral("(") + cst +
                                QStringLiteral(" = '50' or coalesce(dfi.vlr_ipi, 0) <> 0)");
    const QString linha =
        QStringLiteral(
            "select dfi.cod_fcfop as cfop, coalesce(vci.vlr_contabil, 0) as contabil, case when "
            "%1 then coalesce(dfi.vlr_base_calc_ipi, 0) else 0 end as base, case when %1 then "
            "coalesce(dfi.vlr_ipi, 0) else 0 end as imposto, case when not (%1) and coalesce(%2 "
            "in %3, false) then coalesce(vci.vlr_contabil, 0) else 0 end as isentos from "
            "tab_fdocto_fiscal_item dfi join tab_fdocto_fiscal dfc on dfc.cod_fcontribuinte = "
            "dfi.cod_fcontribuinte and dfc.cod_festabelecimento = dfi.cod_festabelecimento and "
            "dfc.cod_fdocto_fiscal = dfi.cod_fdocto_fiscal and dfc.flg_docto_fiscal = "
            "dfi.flg_docto_fiscal and dfc.cod_fparticipante = dfi.cod_fparticipante and "
            "dfc.chv_escrita = dfi.chv_escrita and dfc.cod_fsistema = dfi.cod_fsistema%4 where "
            "dfi.cod_fcontribuinte = %5 and dfi.cod_festabelecimento = %6 and "
            "coalesce(dfi.cod_fcfop, 0) <> 5929 and dfi.flg_docto_fiscal in ('0', '1', '2', "
            "'3') and %7")
            .arg(tributada, cst, QLatin1String(kCstIpiIsentas),
                 ValorContabilItem::Juncao(documentos, QStringLiteral("dfc"), QStringLiteral("dfi"),
                                           QStringLiteral("vci")),
                 Lit(CodContribuinte), Lit(CodEstabelecimento), documentos);
    return QStringLiteral(
               "select x.cfop as CFOP, sum(x.contabil) as CONTABIL, sum(x.base) as BASE, "
               "sum(x.imposto) as IMPOSTO, sum(x.contabil - x.base - x.isentos) as OUTROS, "
               "sum(x.isentos) as ISENTOS, c.des_cfop as DES from (") +
           linha +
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
    // Only the documents that count by their situation, dated as the books date them. An
    // invoice item sells its goods net of its discount.
    return QStringLiteral(
               "select sum(v.vlr_item) as VALOR_BRUTO from (select %5 as vlr_item from "
               "tab_fdocto_fiscal_item dfi join tab_fdocto_fiscal dfc on dfc.cod_fcontribuinte = "
               "dfi.cod_fcontribuinte and dfc.cod_festabelecimento = dfi.cod_festabelecimento and "
               "dfc.cod_fdocto_fiscal = dfi.cod_fdocto_fiscal and dfc.flg_docto_fiscal = "
               "dfi.flg_docto_fiscal and dfc.cod_fparticipante = dfi.cod_fparticipante and "
               "dfc.chv_escrita = dfi.chv_escrita and dfc.cod_fsistema = dfi.cod_fsistema%9 where "
               "dfc.flg_docto_fiscal in ('1', '3') and %8 between %3 and %4 and "
               "coalesce(dfi.cod_fcfop, 0) <> 5929%6 "
               "and dfi.cod_fcontribuinte = %1 and "
               "dfi.cod_festabelecimento = %2 union all select dxi.vlr_item from "
               "tab_fdocto_ex_item dxi join tab_fdocto_ex dxc on dxc.cod_fcontribuinte = "
               "dxi.cod_fcontribuinte and dxc.cod_festabelecimento = dxi.cod_festabelecimento and "
               "dxc.cod_fdocto_ex = dxi.cod_fdocto_ex and dxc.flg_docto_ex = dxi.flg_docto_ex and "
               "dxc.cod_fparticipante = dxi.cod_fparticipante and dxc.chv_escrita = "
               "dxi.chv_escrita and dxc.cod_fsistema = dxi.cod_fsistema where dxc.flg_docto_ex in "
               "('1', '3') and coalesce(dxc.dta_ent_sai_aquis_serv, dxc.dta_docto_ex) between %3 "
               "and %4%7 and dxi.cod_fcontribuinte = %1 and dxi.cod_festabelecimento = %2 union "
               "all select "
               "ecf.vlr_item from tab_fmovto_ecf ecf join tab_festabelecimento E on "
               "E.cod_fcontribuinte = ecf.cod_fcontribuinte and E.cod_festabelecimento = "
               "ecf.cod_festabelecimento where ecf.dta_movto_ecf between %3 and %4%10 and "
               "ecf.cod_fcontribuinte = %1 and ecf.cod_festabelecimento = %2) v")
        .arg(contrib, estab, ini, fim,
             ValorContabilItem::MercadoriaLiquida(QStringLiteral("dfi"), QStringLiteral("dfc"),
                                                  QStringLiteral("vp")),
             SituacaoDocumentoSQL::Conta(QStringLiteral("dfc")),
             SituacaoDocumentoSQL::Conta(QStringLiteral("dxc")),
             DataLivroSQL::Documento(QStringLiteral("dfc")),
             ValorContabilItem::JuncaoPartes(QStringLiteral("dfi"), QStringLiteral("vp")),
             SituacaoCupomSQL::Conta(QStringLiteral("ecf")) +
                 SituacaoCupomSQL::EquipamentoEmUso(QStringLiteral("ecf"), true, true));
}

void TResumoImpostos::CarregarValorBrutoSimples(TClientDataSet* DataSet,
                                                const QString& CodContribuinte,
                                                const QString& CodEstabelecimento,
                                                const QDate& DtaInicial, const QDate& DtaFinal) {
    Abrir(SQLValorBrutoSimples(CodContribuinte, CodEstabelecimento, DtaInicial, DtaFinal), DataSet);
}
