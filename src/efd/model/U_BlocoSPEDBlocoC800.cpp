// The builders of the CF-e SAT records of block C: coupons, their items, the equipment per
// day with its items by PIS/COFINS situation, and the analytical ICMS totals per coupon (C850)
// or per equipment and day (C890), both over the same coupon rows, so that their ICMS adds up
// to the same sum whichever the file holds.

#include "U_BlocoSPED.h"
#include "U_SQLSPED.h"
#include "U_SQLSPEDBlocoC.h"
#include "U_SituacaoCupomSQL.h"

namespace {

const QString kC8Movto = QStringLiteral("m");
const QString kC8Sat = QStringLiteral("= '59'");
// The SAT serial of equipment f.
const QString kC8NrSat = QStringLiteral("substr(f.num_fab_ecf, 1, 9)");

// Coupon rows m of the establishment joined to their SAT equipment f in use.
QString C8MovtoSat(const QString& CodContribuinte, const QString& CodEstabelecimento,
                   const QString& Modelo = kC8Sat) {
    return QStringLiteral(" from tab_fmovto_ecf m join tab_fecf f on ") +
           SQLSPEDC::EcfCondicao(QStringLiteral("f"), kC8Movto, QStringLiteral("m.dta_movto_ecf"),
                                 Modelo, SQLSPEDC::fuAntes) +
           QStringLiteral(" where 1 = 1") +
           SQLSPEDC::Estab(kC8Movto, CodContribuinte, CodEstabelecimento);
}

// The CF-e rows of the EFD ICMS/IPI records: the establishment's coupon rows on SAT equipment
// in use, dated in the period, whose operation no cancellation marker strikes.
QString C8CuponsPeriodo(const QString& CodContribuinte, const QString& CodEstabelecimento,
                        const QDate& DataInicial, const QDate& DataFinal, TTipoBD TipoBD) {
    const QString periodo = SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD);
    return C8MovtoSat(CodContribuinte, CodEstabelecimento) +
           QStringLiteral(" and m.dta_movto_ecf") + periodo +
           SQLSPEDC::SemMarcadorCancelamento(kC8Movto, periodo);
}

// Every CF-e row the SAT issued in the period, the cancelled ones included: the documents
// written one by one (a cancelled one as such) and the issued range of each day.
QString C8CuponsEmitidos(const QString& CodContribuinte, const QString& CodEstabelecimento,
                         const QDate& DataInicial, const QDate& DataFinal, TTipoBD TipoBD) {
    return C8MovtoSat(CodContribuinte, CodEstabelecimento) +
           QStringLiteral(" and m.dta_movto_ecf") + SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD);
}

// A row that tells its coupon cancelled, in either form the coupon rows store it: flagged, or
// a cancellation marker (the cancelled value with no item value) beside the original rows.
const QString kC8Cancela = QStringLiteral(
    "(coalesce(m.flg_cupom_cancelado, 'N') = 'S' or (coalesce(m.vlr_cancelado, 0) > 0 and "
    "coalesce(m.vlr_item, 0) = 0))");

// A row of a coupon not flagged as cancelled.
const QString kC8Valida = QStringLiteral("coalesce(m.flg_cupom_cancelado, 'N') <> 'S'");
// A row the CF-e's amounts and analytical totals count: of a valid coupon, with a value.
const QString kC8Conta = kC8Valida + QStringLiteral(" and m.vlr_item > 0");

// An ICMS amount of a row: none for the exempt, untaxed, suspended and already-substituted
// situations, whatever the row stores.
QString C8Icms(const QString& Valor) {
    return QStringLiteral(
               "(case when substr(m.cod_fcst_icms, 2, 2) in ('40', '41', '50', '60') then 0.00 "
               "else coalesce(%1, 0) end)")
        .arg(Valor);
}

// The net value of a row: the item less its discount.
const QString kC8Liquido =
    QStringLiteral("(coalesce(m.vlr_item, 0) - coalesce(m.vlr_desconto, 0))");

// The analytical ICMS totals of the valid CF-e rows by CST, CFOP and rate, within each day, or
// within each coupon or SAT day with its key columns.
enum TGrupoC8 { gcDia, gcCupom, gcSatDia };

QString C8Analitico(const QString& CodContribuinte, const QString& CodEstabelecimento,
                    const QDate& DataInicial, const QDate& DataFinal, TTipoBD TipoBD,
                    TGrupoC8 Grupo) {
    const QString dia = QStringLiteral("to_char(m.dta_movto_ecf, 'yyyymmdd')");
    QString chaves;
    QString grupos;
    switch (Grupo) {
        case gcDia:
            grupos = QStringLiteral("m.dta_movto_ecf");
            break;
        case gcCupom:
            chaves = QStringLiteral(", m.num_ecf::text AS PAI_ECF, ") + dia +
                     QStringLiteral(" AS PAI_DIA, m.nr_seq_oper AS PAI_CUPOM");
            grupos = QStringLiteral("m.num_ecf, m.dta_movto_ecf, m.nr_seq_oper");
            break;
        case gcSatDia:
            chaves = QStringLiteral(", ") + kC8NrSat + QStringLiteral(" AS PAI_SAT, ") + dia +
                     QStringLiteral(" AS PAI_DIA");
            grupos = kC8NrSat + QStringLiteral(", m.dta_movto_ecf");
            break;
    }
    const QString aliq = QStringLiteral(
        "(case when substr(m.cod_fcst_icms, 2, 2) in ('40', "
        "'41', '50', '60') then 0.00 else m.alq_icms end)");
    return QStringLiteral("select m.cod_fcst_icms AS CST_ICMS, m.cod_fcfop AS CFOP, ") + aliq +
           QStringLiteral(" AS ALIQ_ICMS, sum") + kC8Liquido + QStringLiteral(" AS VL_OPR, sum") +
           C8Icms(QStringLiteral("m.vlr_bc_icms")) + QStringLiteral(" AS VL_BC_ICMS, sum") +
           C8Icms(QStringLiteral("m.vlr_icms")) +
           QStringLiteral(" AS VL_ICMS, null::text AS COD_OBS") + chaves +
           C8CuponsPeriodo(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD) +
           QStringLiteral(" and ") + kC8Conta + QStringLiteral(" group by ") + grupos +
           QStringLiteral(", m.cod_fcst_icms, m.cod_fcfop, ") + aliq +
           QStringLiteral(" order by ") + grupos + QStringLiteral(", 1, 2, 3");
}

// C810 and C820: the items of one CF-e.
QString C8ItensCfe(const QString& Colunas, const QString& CodContribuinte,
                   const QString& CodEstabelecimento, const QString& NumECF,
                   const QString& NumCupom, const QDate& DataInicial, const QDate& DataFinal,
                   const QDate& Dta_Movto_ECF, TTipoBD TipoBD, const QString& Grupos) {
    return QStringLiteral("select ") + Colunas + C8MovtoSat(CodContribuinte, CodEstabelecimento) +
           QStringLiteral(" and m.num_ecf = ") + SQLSPED::Numero(NumECF, QStringLiteral("NumECF")) +
           QStringLiteral(" and m.nr_seq_oper = ") + SQLSPED::Texto(NumCupom) +
           QStringLiteral(" and m.dta_movto_ecf = ") + SQLSPED::Data(TipoBD, Dta_Movto_ECF) +
           SQLSPEDC::SemMarcadorCancelamento(kC8Movto,
                                             SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD)) +
           QStringLiteral(" group by ") + Grupos +
           QStringLiteral(
               " order by 3, 1, m.cod_fcst_pis, m.cod_fcst_cofins, m.alq_pis, m.alq_cofins");
}

// C870 and C880: one SAT's items of one day by PIS/COFINS situation (the rows and bases of the
// coupons' rule of the contributions), or (Lote) those of every SAT on every day of the period,
// each row with its SAT and day as PAI_SAT and PAI_DIA (yyyymmdd), a SAT day's rows together
// and in the one-day order, ties by the groups.
QString C8ItensDia(const QString& Colunas, const QString& CodContribuinte,
                   const QString& CodEstabelecimento, const QString& NrSat, bool Lote,
                   const QDate& DataInicial, const QDate& DataFinal, TTipoBD TipoBD,
                   const QString& Filtro, const QString& Grupos) {
    const QString sat =
        Lote ? QStringLiteral(" and f.num_fab_ecf is not null")
             : QStringLiteral(" and ") + kC8NrSat + QStringLiteral(" = ") + SQLSPED::Texto(NrSat);
    const QString dias = Lote ? SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD)
                              : QStringLiteral(" = ") + SQLSPED::Data(TipoBD, DataInicial);
    const QString grupos = SQLSPED::CodItem(kC8Movto) + QStringLiteral(", m.cod_fcfop, ") + Grupos;
    QString sql = QStringLiteral("select ") + SQLSPED::CodItem(kC8Movto) +
                  QStringLiteral(
                      " AS COD_ITEM, m.cod_fcfop AS CFOP, sum(m.vlr_item) AS VL_ITEM, "
                      "sum(m.vlr_desconto) AS VL_DESC, ") +
                  Colunas;
    if (Lote)
        sql += QStringLiteral(", ") + kC8NrSat +
               QStringLiteral(" AS PAI_SAT, to_char(m.dta_movto_ecf, 'yyyymmdd') AS PAI_DIA");
    sql += C8MovtoSat(CodContribuinte, CodEstabelecimento, kC8Sat + sat) +
           QStringLiteral(" and m.dta_movto_ecf") + dias + QStringLiteral(" and m.vlr_item > 0") +
           Filtro + SituacaoCupomSQL::ContaContribuicoes(kC8Movto) +
           SQLSPEDC::SemMarcadorCancelamento(kC8Movto) + QStringLiteral(" group by ");
    if (!Lote)
        return sql + grupos + QStringLiteral(" order by 1, 2");
    return sql + kC8NrSat + QStringLiteral(", m.dta_movto_ecf, ") + grupos +
           QStringLiteral(" order by ") + kC8NrSat + QStringLiteral(", m.dta_movto_ecf, 1, 2, ") +
           Grupos;
}

}  // namespace

QString TBlocoSPED::SQLRegistroC800(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, TTipoBD TipoBD) {
    // A coupon with a row that tells it cancelled is a cancelled CF-e ("02"): its
    // identification alone, with no amounts, whatever its original rows hold. The amounts of
    // the others are those of their analytical totals (C850).
    const QString valido = QStringLiteral("not bool_or(") + kC8Cancela + QStringLiteral(")");
    const QString soma = QStringLiteral("case when ") + valido +
                         QStringLiteral(" then sum(%1) filter (where ") + kC8Conta +
                         QStringLiteral(") end");
    const QString zeroValido =
        QStringLiteral("case when ") + valido + QStringLiteral(" then 0.00 end");
    return QStringLiteral("select f.cod_fmodelo AS COD_MOD, case when ") + valido +
           QStringLiteral(
               " then '00' else '02' end AS COD_SIT, m.num_ecf AS NUM_ECF, "
               "substr(m.nr_seq_oper, 1, 6) AS NUM_CFE, to_char(m.dta_movto_ecf, 'ddmmyyyy') AS "
               "DT_DOC, ") +
           soma.arg(kC8Liquido) + QStringLiteral(" AS VL_CFE, ") +
           soma.arg(QStringLiteral("coalesce(m.vlr_pis, 0)")) + QStringLiteral(" AS VL_PIS, ") +
           soma.arg(QStringLiteral("coalesce(m.vlr_cofins, 0)")) +
           QStringLiteral(
               " AS VL_COFINS, m.cod_fparticipante AS CNPJ_CPF, substr(f.num_fab_ecf, 1, 9) AS "
               "NR_SAT, substr(m.chv_cfe, 1, 44) AS CHV_CFE, ") +
           soma.arg(QStringLiteral("coalesce(m.vlr_desconto, 0)")) +
           QStringLiteral(" AS VL_DESC, ") + soma.arg(QStringLiteral("coalesce(m.vlr_item, 0)")) +
           QStringLiteral(" AS VL_MERC, ") + zeroValido + QStringLiteral(" AS VL_OUT_DA, ") +
           soma.arg(C8Icms(QStringLiteral("m.vlr_icms"))) + QStringLiteral(" AS VL_ICMS, ") +
           zeroValido + QStringLiteral(" AS VL_PIS_ST, ") + zeroValido +
           QStringLiteral(" AS VL_COFINS_ST, m.nr_seq_oper AS COD_CUPOM") +
           C8CuponsEmitidos(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD) +
           QStringLiteral(
               " group by f.cod_fmodelo, m.num_ecf, m.nr_seq_oper, m.dta_movto_ecf, "
               "m.cod_fparticipante, f.num_fab_ecf, m.chv_cfe order by f.cod_fmodelo, "
               "m.dta_movto_ecf, 10, 4, 11");
}

QString TBlocoSPED::SQLRegistroC850Lote(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento, const QDate& DataInicial,
                                        const QDate& DataFinal, TTipoBD TipoBD) {
    return C8Analitico(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD,
                       gcCupom);
}

QString TBlocoSPED::SQLRegistroC810(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QString& NumECF,
                                    const QString& NumCupom, const QDate& DataInicial,
                                    const QDate& DataFinal, const QDate& Dta_Movto_ECF,
                                    TTipoBD TipoBD) {
    return C8ItensCfe(
        QStringLiteral("m.cod_fcfop AS CFOP, sum(m.vlr_item) AS VL_ITEM, ") +
            SQLSPED::CodItem(kC8Movto) +
            QStringLiteral(
                " AS COD_ITEM, m.cod_fcst_pis AS CST_PIS, m.vlr_bc_pis AS VL_BC_PIS, m.alq_pis "
                "AS ALIQ_PIS, m.vlr_pis AS VL_PIS, m.cod_fcst_cofins AS CST_COFINS, "
                "m.vlr_bc_cofins AS VL_BC_COFINS, m.alq_cofins AS ALIQ_COFINS, m.vlr_cofins AS "
                "VL_COFINS, ''::text AS COD_CTA"),
        CodContribuinte, CodEstabelecimento, NumECF, NumCupom, DataInicial, DataFinal,
        Dta_Movto_ECF, TipoBD,
        QStringLiteral("m.cod_fcfop, 3, m.cod_fcst_pis, m.vlr_bc_pis, m.alq_pis, m.vlr_pis, "
                       "m.cod_fcst_cofins, m.vlr_bc_cofins, m.alq_cofins, m.vlr_cofins, "
                       "m.cod_fcontabil, m.num_ecf, m.nr_seq_oper"));
}

QString TBlocoSPED::SQLRegistroC820(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QString& NumECF,
                                    const QString& NumCupom, const QDate& DataInicial,
                                    const QDate& DataFinal, const QDate& Dta_Movto_ECF,
                                    TTipoBD TipoBD) {
    return C8ItensCfe(
        QStringLiteral("m.cod_fcfop AS CFOP, sum(m.vlr_item) AS VL_ITEM, ") +
            SQLSPED::CodItem(kC8Movto) +
            QStringLiteral(
                " AS COD_ITEM, m.cod_fcst_pis AS CST_PIS, m.qtd_base_calc_pis AS QUANT_BC_PIS, "
                "m.alq_pis_qtd AS ALIQ_PIS_QUANT, m.alq_pis AS ALQ_PIS, m.vlr_pis AS VL_PIS, "
                "m.cod_fcst_cofins AS CST_COFINS, m.qtd_base_calc_cofins AS QUANT_BC_COFINS, "
                "m.alq_cofins_qtd AS ALIQ_COFINS_QUANT, m.alq_cofins AS ALQ_COFINS, "
                "m.vlr_cofins AS VL_COFINS, ''::text AS COD_CTA"),
        CodContribuinte, CodEstabelecimento, NumECF, NumCupom, DataInicial, DataFinal,
        Dta_Movto_ECF, TipoBD,
        QStringLiteral("m.cod_fcfop, 3, m.cod_fcst_pis, m.qtd_base_calc_pis, m.alq_pis_qtd, "
                       "m.alq_pis, m.vlr_pis, m.cod_fcst_cofins, m.qtd_base_calc_cofins, "
                       "m.alq_cofins_qtd, m.alq_cofins, m.vlr_cofins, m.cod_fcontabil, "
                       "m.num_ecf, m.nr_seq_oper"));
}

QString TBlocoSPED::SQLRegistroC860(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, TTipoBD TipoBD) {
    return QStringLiteral(
               "select f.cod_fmodelo AS COD_MOD, substr(f.num_fab_ecf, 1, 9) AS NR_SAT, "
               "to_char(c.dta_movimento, 'ddmmyyyy') AS DT_DOC, c.num_cupom_ini AS DOC_INI, "
               "c.num_cupom_fim AS DOC_FIM, c.dta_movimento AS DTA_MOVIMENTO from tab_mr_cab c "
               "join tab_fecf f on ") +
           SQLSPEDC::EcfCondicao(QStringLiteral("f"), QStringLiteral("c"),
                                 QStringLiteral("c.dta_movimento"), kC8Sat, SQLSPEDC::fuAntes) +
           QStringLiteral(" where c.dta_movimento") +
           SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) +
           SQLSPEDC::Estab(QStringLiteral("c"), CodContribuinte, CodEstabelecimento) +
           QStringLiteral(" order by 1, c.dta_movimento, 2");
}

QString TBlocoSPED::SQLRegistroC860Cupons(const QString& CodContribuinte,
                                          const QString& CodEstabelecimento,
                                          const QDate& DataInicial, const QDate& DataFinal,
                                          TTipoBD TipoBD) {
    // The first and last coupon numbers the SAT issued that day, cancelled ones included,
    // compared as numbers.
    const QString numero = QStringLiteral("substr(m.nr_seq_oper, 1, 6)");
    const QString ordem = QStringLiteral("(array_agg(%1 order by length(%1) %2, %1 %2))[1]");
    return QStringLiteral("select f.cod_fmodelo AS COD_MOD, ") + kC8NrSat +
           QStringLiteral(" AS NR_SAT, to_char(m.dta_movto_ecf, 'ddmmyyyy') AS DT_DOC, ") +
           ordem.arg(numero, QStringLiteral("asc")) + QStringLiteral(" AS DOC_INI, ") +
           ordem.arg(numero, QStringLiteral("desc")) + QStringLiteral(" AS DOC_FIM") +
           C8CuponsEmitidos(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD) +
           QStringLiteral(" group by f.cod_fmodelo, ") + kC8NrSat +
           QStringLiteral(", m.dta_movto_ecf order by 1, m.dta_movto_ecf, 2");
}

namespace {

// C870: the items by PIS/COFINS situation taxed on the value.
QString C8Valor(const QString& CodContribuinte, const QString& CodEstabelecimento, bool Lote,
                const QString& NrSat, const QDate& DataInicial, const QDate& DataFinal,
                TTipoBD TipoBD) {
    return C8ItensDia(
        QStringLiteral("m.cod_fcst_pis AS CST_PIS, sum(%1) AS VL_BC_PIS, m.alq_pis AS ALIQ_PIS, "
                       "sum(m.vlr_pis) AS VL_PIS, m.cod_fcst_cofins AS CST_COFINS, sum(%2) AS "
                       "VL_BC_COFINS, m.alq_cofins AS ALIQ_COFINS, sum(m.vlr_cofins) AS "
                       "VL_COFINS, ''::text AS COD_CTA")
            .arg(SituacaoCupomSQL::BaseContribuicao(kC8Movto, QStringLiteral("pis")),
                 SituacaoCupomSQL::BaseContribuicao(kC8Movto, QStringLiteral("cofins"))),
        CodContribuinte, CodEstabelecimento, NrSat, Lote, DataInicial, DataFinal, TipoBD,
        QStringLiteral(" and lpad(m.cod_fcst_pis::text, 2, '0') in ('01', '02', '04', '05', '06', "
                       "'07', '08', '09', '49', '99') and (m.vlr_bc_pis > 0 or m.vlr_bc_cofins > "
                       "0)"),
        QStringLiteral("m.cod_fcst_pis, m.alq_pis, m.cod_fcst_cofins, m.alq_cofins"));
}

// C880: the items by PIS/COFINS situation taxed on the quantity.
QString C8Quantidade(const QString& CodContribuinte, const QString& CodEstabelecimento, bool Lote,
                     const QString& NrSat, const QDate& DataInicial, const QDate& DataFinal,
                     TTipoBD TipoBD) {
    return C8ItensDia(
        QStringLiteral(
            "m.cod_fcst_pis AS CST_PIS, sum(m.qtd_base_calc_pis) AS QUANT_BC_PIS, m.alq_pis_qtd "
            "AS ALIQ_PIS_QUANT, sum(m.vlr_pis) AS VL_PIS, m.cod_fcst_cofins AS CST_COFINS, "
            "sum(m.qtd_base_calc_cofins) AS QUANT_BC_COFINS, m.alq_cofins_qtd AS "
            "ALIQ_COFINS_QUANT, sum(m.vlr_cofins) AS VL_COFINS, ''::text AS COD_CTA"),
        CodContribuinte, CodEstabelecimento, NrSat, Lote, DataInicial, DataFinal, TipoBD,
        QStringLiteral(" and lpad(m.cod_fcst_pis::text, 2, '0') in ('03', '05', '06', '07', "
                       "'08', '09', '49', '99') and (m.qtd_base_calc_pis > 0 or "
                       "m.qtd_base_calc_cofins > 0)"),
        QStringLiteral("m.cod_fcst_pis, m.alq_pis_qtd, m.cod_fcst_cofins, m.alq_cofins_qtd"));
}

}  // namespace

QString TBlocoSPED::SQLRegistroC870(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QString& NrSat,
                                    const QDate& DtaMovtoECF, TTipoBD TipoBD) {
    return C8Valor(CodContribuinte, CodEstabelecimento, false, NrSat, DtaMovtoECF, DtaMovtoECF,
                   TipoBD);
}

QString TBlocoSPED::SQLRegistroC880(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QString& NrSat,
                                    const QDate& DtaMovtoECF, TTipoBD TipoBD) {
    return C8Quantidade(CodContribuinte, CodEstabelecimento, false, NrSat, DtaMovtoECF, DtaMovtoECF,
                        TipoBD);
}

QString TBlocoSPED::SQLRegistroC870Lote(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento, const QDate& DataInicial,
                                        const QDate& DataFinal, TTipoBD TipoBD) {
    return C8Valor(CodContribuinte, CodEstabelecimento, true, QString(), DataInicial, DataFinal,
                   TipoBD);
}

QString TBlocoSPED::SQLRegistroC880Lote(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento, const QDate& DataInicial,
                                        const QDate& DataFinal, TTipoBD TipoBD) {
    return C8Quantidade(CodContribuinte, CodEstabelecimento, true, QString(), DataInicial,
                        DataFinal, TipoBD);
}

QString TBlocoSPED::SQLRegistroC890(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QString& /*NumECF*/,
                                    const QDate& DataInicial, const QDate& DataFinal,
                                    const QDate& /*DtaMovtoECF*/, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/,
                                    TTipoSimNao /*FlgApuracao*/) {
    return C8Analitico(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD, gcDia);
}

QString TBlocoSPED::SQLRegistroC890Lote(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento, const QDate& DataInicial,
                                        const QDate& DataFinal, TTipoBD TipoBD) {
    return C8Analitico(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD,
                       gcSatDia);
}
