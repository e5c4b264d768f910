// The query texts of the emergency summary maps: the coupon items of the in-service model-59
// units, the map rows of a period, the rate lines of one unit and day, and the search list.

#include "U_ConexaoServidor.h"
#include "U_FiltroLicenca.h"
#include "U_MapaResumo.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_ReducaoZ.h"

namespace {

// The source system of the generated maps: the coupons come from the CF-e SAT import.
const QString kSistemaMapaGerado = QStringLiteral("VOLMERIK  ");

// Writes the day as an ISO literal, which PostgreSQL reads the same way under any date style: 5
// March 2024 becomes date '2024-03-05'. An invalid QDate formats to an empty text, and the server
// then refuses the whole query, so callers must pass valid dates.
QString DataMapaSQL(const QDate& Data) {
    return QStringLiteral("date '") + Data.toString(Qt::ISODate) + QLatin1Char('\'');
}

// A coupon text column as a number, 0 when empty or not a number.
QString NumeroTextoMapa(const QString& Coluna) {
    // The coalesce turns a code that is not a number into 0 instead of null, so such coupons still
    // group together and still compare by equality, as number 0.
    return QStringLiteral("coalesce(") + PesquisaTabelaCodigo::CodigoTextoComoNumero(Coluna) +
           QStringLiteral(", 0)");
}

// The joins every coupon read shares: the unit (model 59, in service on the movement day) and
// the establishment.
QString JuncoesUnidadeMapa() {
    // The text goes straight after "tab_fmovto_ecf me" and its conditions name that alias, so a
    // query that uses it must call the coupon table me. As inner joins these also filter: an item
    // drops out when its unit is not model 59 or was not in service on dta_movto_ecf, or when its
    // establishment is not registered.
    return QStringLiteral(
               " inner join tab_fecf e on e.cod_fcontribuinte = me.cod_fcontribuinte and "
               "e.cod_festabelecimento = me.cod_festabelecimento and e.cod_fecf = me.num_ecf and "
               "e.cod_fmodelo = '59' and ") +
           TReducaoZ::SQLUnidadeEmServico(QStringLiteral("e"), QStringLiteral("me.dta_movto_ecf")) +
           QStringLiteral(
               " inner join tab_festabelecimento est on est.cod_fcontribuinte = "
               "me.cod_fcontribuinte and est.cod_festabelecimento = me.cod_festabelecimento");
}

}  // namespace

// The result is appended directly after a finished condition, both in where clauses and in the
// join to tab_mr_cab, so it has to bring its own leading "and" or be empty.
QString TMapaResumo::FiltroLicencaItens(const QString& Alias) const {
    return FiltroLicenca(Licenca, Alias);
}

// Gives one row per coupon item, which the header and rate-line queries wrap as the derived table
// v. NUM_ECF is the unit number stored on the coupon, and ECF_NUMERO is a separate text column
// read as a number. The tenant filter has to sit in here: the tenant is not among the columns
// returned, so the outer queries could not apply it.
QString TMapaResumo::MontarSQLViewVendas(const QString& Contribuinte,
                                         const QString& Estabelecimento, const QDate& DataInicial,
                                         const QDate& DataFinal, const QString& sTipo) {
    // VALOR is the item less its cancelled part, nulls counting as 0: vlr_item 100.00 with
    // vlr_cancelado 30.00 gives 70.00. Discount and surcharge do not enter it; they travel in
    // their own columns for the header query to total.
    QString sql =
        QStringLiteral(
            "select me.num_ecf as NUM_ECF, me.num_fmovto_ecf::text as ROW_ID, me.lj_codig as "
            "LJ_CODIG, me.lj_associacao as LJ_ASSOCIACAO, me.dta_movto_ecf as DATA, "
            "me.pr_codint as PR_CODINT, ") +
        NumeroTextoMapa(QStringLiteral("me.ecf_numero")) +
        QStringLiteral(
            " as ECF_NUMERO, me.cod_fbarras as COD_FBARRAS, me.alq_pis as ALQ_PIS, "
            "me.alq_cofins as ALQ_COFINS, me.alq_icms as ALQ_ICMS, me.cod_fcst_pis as "
            "COD_FCST_PIS, me.cod_fcst_cofins as COD_FCST_COFINS, me.qtd_item as QTD_ITEM, "
            "coalesce(me.vlr_item, 0.00) - coalesce(me.vlr_cancelado, 0.00) as VALOR, "
            "me.vlr_bc_pis as VLR_BC_PIS, me.vlr_pis as VLR_PIS, me.vlr_bc_cofins as "
            "VLR_BC_COFINS, me.vlr_cofins as VLR_COFINS, me.qtd_base_calc_pis::numeric(15, 5) "
            "as QTD_BASE_CALC_PIS, me.qtd_base_calc_cofins::numeric(15, 5) as "
            "QTD_BASE_CALC_COFINS, me.alq_pis_qtd as ALQ_PIS_QTD, me.alq_cofins_qtd as "
            "ALQ_COFINS_QTD, me.vlr_bc_icms as VLR_BC_ICMS, me.vlr_icms as VLR_ICMS, "
            "me.vlr_icms_isento as VLR_ICMS_ISENTO, me.vlr_icms_nt as VLR_TOT_NAO_TRIBUTADO, "
            "me.qtd_item_canc as QTD_ITEM_CANC, me.vlr_cancelado as VLR_CANCELADO, "
            "me.vlr_desconto as VLR_DESCONTO, me.vlr_acrescimo as VLR_ACRESCIMO, me.cod_fcfop "
            "as COD_FCFOP, me.nom_adquirente as NOM_ADQUIRENTE, me.vlr_rateio_desconto as "
            "VLR_RATEIO_DESCONTO, me.cod_fcst_icms::varchar(3) as COD_FCST_ICMS, "
            "me.hra_movto_ecf as HORA, ") +
        NumeroTextoMapa(QStringLiteral("me.nr_seq_oper")) +
        QStringLiteral(
            " as NR_SEQ_OPER, me.num_cpf_cnpj::varchar(14) as NUM_CPF_CNPJ, me.flg_ind_trib as "
            "FLG_TRIBUTACAO, me.flg_pendente_devolucao as FLG_PENDENTE_DEVOLUCAO, "
            "me.flg_nf_devolucao as FLG_NF_DEVOLUCAO, me.cod_fcontribuinte as "
            "COD_FCONTRIBUINTE, me.cod_festabelecimento as COD_FESTABELECIMENTO, "
            "me.num_fmovto_ecf as NUM_FMOVTO_ECF, me.chv_cfe as CHV_CFE from tab_fmovto_ecf me") +
        JuncoesUnidadeMapa() + QStringLiteral(" where me.cod_fcontribuinte = ") +
        TConexaoServidor::Texto(Contribuinte) + FiltroLicencaItens(QStringLiteral("me")) +
        QStringLiteral(" and me.dta_movto_ecf between ") + DataMapaSQL(DataInicial) +
        QStringLiteral(" and ") + DataMapaSQL(DataFinal);
    // Only "DET", in upper or lower case, narrows the view to one establishment. Any other sTipo
    // behaves as "CAB" and leaves that choice to the outer query.
    if (sTipo.compare(QLatin1String("DET"), Qt::CaseInsensitive) == 0)
        sql += QStringLiteral(" and me.cod_festabelecimento = ") +
               TConexaoServidor::Texto(Estabelecimento);
    return sql;
}

// Groups the view's items into map rows. The keys also include LJ_ASSOCIACAO and the unit's serial
// number and model, so a difference in one of them splits a day into more rows. The left join
// keeps items whose ECF_NUMERO matches no registered unit; their rows come out with null
// NUM_FAB_EQUIPAMENTO and MODELO_ECF.
QString TMapaResumo::MontarSQLCabecalho(const QString& Contribuinte, const QString& Estabelecimento,
                                        const QDate& DataInicial, const QDate& DataFinal,
                                        qint64 ECF) {
    // VLR_TOT_LIQ is the sum of VALOR, and VLR_BRUTO adds the discounts and the cancelled values
    // to it. With VALOR totalling 70.00, discounts 5.00 and cancellations 30.00, the gross is
    // 105.00. Surcharges are totalled only in VLR_TOT_ACRESCIMO.
    QString sql =
        QStringLiteral("select v.LJ_ASSOCIACAO, v.COD_FCONTRIBUINTE, v.COD_FESTABELECIMENTO, ") +
        TConexaoServidor::Texto(kSistemaMapaGerado) +
        QStringLiteral(
            " as COD_FSISTEMA, 0 as NUM_ID, v.ECF_NUMERO as NUM_ECF, '159' as NUM_FUNCAO_PDV, "
            "v.DATA, v.FLG_TRIBUTACAO, 2 as FLG_IND_EQUIPAMENTO, null as NUM_CONT_REDUCAO, "
            "null as NUM_CONT_DOC_CANC, sum(coalesce(v.VLR_ACRESCIMO, 0.00)) as "
            "VLR_TOT_ACRESCIMO, 0.00 as VLR_TOT_DIFERIMENTO, 0.00 as VLR_TOT_SUSPENSAO, 0.00 as "
            "VLR_TOT_SUBSTITUTO, 0.00 as VLR_TOT_REDUZIDA, sum(coalesce(v.VLR_ICMS_ISENTO, "
            "0.00)) as VLR_TOT_ISENTAS, sum(coalesce(v.VLR_TOT_NAO_TRIBUTADO, 0.00)) as "
            "VLR_TOT_NAO_TRIBUTADO, ecf.num_fab_ecf as NUM_FAB_EQUIPAMENTO, ecf.modelo_ecf as "
            "MODELO_ECF, null as FLG_TP_OBTENCAO_INFO, null as MAPA_DOC_FISCAL, null as "
            "DTA_EXP_FISCAL, sum(v.VALOR) + (sum(coalesce(v.VLR_DESCONTO, 0.00)) + "
            "sum(coalesce(v.VLR_CANCELADO, 0.00))) as VLR_BRUTO, sum(coalesce(v.VLR_DESCONTO, "
            "0.00)) as VLR_TOT_DESCONTO, sum(coalesce(v.VLR_CANCELADO, 0.00)) as "
            "VLR_TOT_CANCEL, sum(v.VALOR) as VLR_TOT_LIQ from (") +
        MontarSQLViewVendas(Contribuinte, Estabelecimento, DataInicial, DataFinal,
                            QStringLiteral("CAB")) +
        // The unit the ERP number names, as registered on the day (a unit registered again
        // would otherwise count the day twice).
        QStringLiteral(
            ") v left join tab_fecf ecf on ecf.cod_festabelecimento = v.COD_FESTABELECIMENTO "
            "and ecf.cod_fcontribuinte = v.COD_FCONTRIBUINTE and ecf.cod_fecf = v.ECF_NUMERO "
            "and ") +
        TReducaoZ::SQLUnidadeEmServico(QStringLiteral("ecf"), QStringLiteral("v.DATA")) +
        QStringLiteral(" where v.COD_FCONTRIBUINTE = ") + TConexaoServidor::Texto(Contribuinte);
    // The "CAB" view has no establishment condition, so this is the one place where the header
    // query narrows to an establishment.
    if (!Estabelecimento.trimmed().isEmpty())
        sql += QStringLiteral(" and v.COD_FESTABELECIMENTO = ") +
               TConexaoServidor::Texto(Estabelecimento.trimmed());
    // This compares the coupon's own unit number, whereas the column returned under the name
    // NUM_ECF is ECF_NUMERO.
    if (ECF > 0)
        sql += QStringLiteral(" and v.NUM_ECF = ") + QString::number(ECF);
    // The date leads the sort so that the rows of a day arrive together and the days ascend: maps
    // are written one day per transaction, and each continues the totals of the unit's previous
    // map.
    sql += QStringLiteral(" and v.DATA between ") + DataMapaSQL(DataInicial) +
           QStringLiteral(" and ") + DataMapaSQL(DataFinal) +
           QStringLiteral(
               " group by v.LJ_ASSOCIACAO, v.COD_FCONTRIBUINTE, v.COD_FESTABELECIMENTO, v.DATA, "
               "v.ECF_NUMERO, v.FLG_TRIBUTACAO, ecf.num_fab_ecf, ecf.modelo_ecf "
               "order by v.DATA, v.ECF_NUMERO, v.COD_FESTABELECIMENTO, v.FLG_TRIBUTACAO");
    return sql;
}

// Gives one line per ICMS rate, from items flagged 'T' only, so a map with another flag gets no
// lines from it. A null rate falls in the same line as rate 0. Unlike the header query, it needs
// one establishment and one unit: there is no value that means all of them.
QString TMapaResumo::MontarSQLDetalhe(const QString& Contribuinte, const QString& Estabelecimento,
                                      qint64 NUM_ECF, const QDate& DataInicial,
                                      const QDate& DataFinal) {
    // The tax is worked out from the rate and VALOR, not read from the item's stored VLR_ICMS, and
    // is rounded once, after the sum. At 18%, items of 10.03 and 10.04 give 3.6126, stored as
    // 3.61; rounding each item first would give 1.81 + 1.81 = 3.62.
    return QStringLiteral("select v.LJ_ASSOCIACAO, v.COD_FCONTRIBUINTE, v.COD_FESTABELECIMENTO, ") +
           TConexaoServidor::Texto(kSistemaMapaGerado) +
           QStringLiteral(
               " as COD_FSISTEMA, 0 as NUM_ID, v.ECF_NUMERO as NUM_ECF, 0 as NUM_SEQ_OPERACAO, "
               "159 as NUM_FUNCAO_PDV, v.DATA, 0 as FLG_IND_EQUIPAMENTO, 0 as "
               "FLG_TP_ARREDONDAMENTO, 'ICMS' as FLG_TP_IMPOSTO, v.FLG_TRIBUTACAO, "
               "coalesce(v.ALQ_ICMS, 0) as ALQ_TRIBUTACAO, sum(v.VALOR) as VLR_BASE_CALC, "
               "sum(coalesce(v.ALQ_ICMS, 0) / 100 * v.VALOR)::numeric(17, 2) as VLR_ICMS, "
               "sum(v.VALOR) as VLR_TOT_LIQ from (") +
           MontarSQLViewVendas(Contribuinte, Estabelecimento, DataInicial, DataFinal,
                               QStringLiteral("DET")) +
           QStringLiteral(") v where v.COD_FCONTRIBUINTE = ") +
           TConexaoServidor::Texto(Contribuinte) +
           QStringLiteral(" and v.COD_FESTABELECIMENTO = ") +
           TConexaoServidor::Texto(Estabelecimento) + QStringLiteral(" and v.DATA between ") +
           DataMapaSQL(DataInicial) + QStringLiteral(" and ") + DataMapaSQL(DataFinal) +
           QStringLiteral(" and v.FLG_TRIBUTACAO = 'T' and v.NUM_ECF = ") +
           QString::number(NUM_ECF) +
           QStringLiteral(
               " group by v.LJ_ASSOCIACAO, v.COD_FCONTRIBUINTE, v.COD_FESTABELECIMENTO, v.DATA, "
               "v.ECF_NUMERO, v.FLG_TRIBUTACAO, coalesce(v.ALQ_ICMS, 0) "
               "order by v.DATA, v.ECF_NUMERO, coalesce(v.ALQ_ICMS, 0)");
}

// ECF is matched exactly here, so 0 does not stand for every unit as it does in the header query.
// VLR_TOT_LIQ sums vlr_item as stored, without taking off the cancelled value.
QString TMapaResumo::RetornaSQLMapaEmergencial(const QString& Contribuinte,
                                               const QString& Estabelecimento,
                                               const QDate& DataInicial, const QDate& DataFinal,
                                               qint64 ECF) {
    // The tenant filter on mr belongs to the join's on condition. In a where clause it would
    // discard the days without a map, whose mr columns are null, and those are the days shown with
    // VLR_TOT_MAPA 0.00.
    return QStringLiteral(
               "select ' '::varchar(1) as SELECIONA, v.COD_FCONTRIBUINTE, "
               "v.COD_FESTABELECIMENTO, v.DATA, v.NUM_ECF, v.FLG_TRIBUTACAO, v.VLR_TOT_LIQ, "
               "coalesce(mr.vlr_tot_liq, 0.00) as VLR_TOT_MAPA from (select me.cod_fcontribuinte "
               "as COD_FCONTRIBUINTE, me.cod_festabelecimento as COD_FESTABELECIMENTO, "
               "me.dta_movto_ecf as DATA, me.num_ecf::integer as NUM_ECF, me.flg_ind_trib as "
               "FLG_TRIBUTACAO, sum(coalesce(me.vlr_item, 0.00)) as VLR_TOT_LIQ from "
               "tab_fmovto_ecf me") +
           JuncoesUnidadeMapa() + QStringLiteral(" where me.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(Contribuinte) + FiltroLicencaItens(QStringLiteral("me")) +
           QStringLiteral(" and me.cod_festabelecimento = ") +
           TConexaoServidor::Texto(Estabelecimento) +
           QStringLiteral(" and coalesce(trim(me.chv_cfe), '') = '' and me.num_ecf = ") +
           QString::number(ECF) + QStringLiteral(" and me.dta_movto_ecf between ") +
           DataMapaSQL(DataInicial) + QStringLiteral(" and ") + DataMapaSQL(DataFinal) +
           QStringLiteral(
               " group by me.cod_fcontribuinte, me.cod_festabelecimento, me.dta_movto_ecf, "
               "me.num_ecf, me.flg_ind_trib, e.num_fab_ecf, e.modelo_ecf) v left join "
               "tab_mr_cab mr on mr.cod_fcontribuinte = v.COD_FCONTRIBUINTE and "
               "mr.cod_festabelecimento = v.COD_FESTABELECIMENTO and mr.num_ecf = v.NUM_ECF and "
               "mr.dta_movimento = v.DATA") +
           FiltroLicencaItens(QStringLiteral("mr")) + QStringLiteral(" order by v.DATA");
}
