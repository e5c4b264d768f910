#pragma once

// What the emergency-map tests share: two CF-e SAT units (model 59) of the inventory fixture's
// establishment and their coupon items of March 2024, written straight into the table.
//
// Unit 1, 01/03: coupon 10 with 100.00 and 50.00 (5.00 cancelled) at 18%; coupon 11 with 40.00
// (10.00 cancelled) and 20.00 (all cancelled) at 7%: liquid 175.00, gross 210.00, three
// cancelled items in two coupons. Unit 1, 02/03: coupon 12 with 80.00 at 18%. Unit 2, 01/03:
// coupon 20 with 60.00 at 12%.

#include <QDate>
#include <QString>

#include "TesteECF.h"

namespace TesteMapaEmergencial {

using TesteECF::kContribuinte;
using TesteECF::kEstabelecimento;
using TesteECF::kLicenca;

inline const QDate kDia1(2024, 3, 1);
inline const QDate kDia2(2024, 3, 2);

inline QString SQLLimparMapas() {
    return QStringLiteral("DELETE FROM tab_mr_det; DELETE FROM tab_mr_cab; ") +
           TesteECF::SQLLimparECF();
}

// A coupon item of unit `Ecf` (its ERP number the same) on `Dia`.
inline QString SQLItemSat(qint64 Numero, int Ecf, const QDate& Dia, const QString& Cupom,
                          double Valor, double Cancelado, double Aliquota,
                          const QString& Tributacao = QStringLiteral("T")) {
    return QStringLiteral(
               "INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
               "dta_movto_ecf, nr_seq_oper, num_fmovto_ecf, cod_fproduto, cod_ftipo_ativ_item, "
               "und_mvto_ecf, cod_fbarras, qtd_item, vlr_item, vlr_cancelado, alq_icms, "
               "flg_ind_trib, "
               "ecf_numero, cod_fmodelo, cod_fsistema, cnpj_licenca) VALUES ('%1', '%2', %3, "
               "date '%4', '%5', %6, 'P1', 0, 'UN', '789', 1, %7, %8, %9, '%10', '%3', '59', "
               "'VOLMERIK  ', '%11');")
        .arg(kContribuinte, kEstabelecimento)
        .arg(Ecf)
        .arg(Dia.toString(Qt::ISODate), Cupom)
        .arg(Numero)
        .arg(Valor, 0, 'f', 2)
        .arg(Cancelado, 0, 'f', 2)
        .arg(Aliquota, 0, 'f', 2)
        .arg(Tributacao, kLicenca);
}

inline QString SQLCenario() {
    return TesteECF::SQLUnidadesECF() +
           QStringLiteral(
               ";DELETE FROM tab_fecf; INSERT INTO tab_fecf (cod_fcontribuinte, "
               "cod_festabelecimento, cod_fecf, dta_registro, cod_fmodelo, num_fab_ecf, "
               "modelo_ecf, flg_ativo, cnpj_licenca) VALUES ('%1', '%2', 1, date '2024-01-01', "
               "'59', 'SAT001', 'SAT-A', 'S', '%3'), ('%1', '%2', 2, date '2024-01-01', '59', "
               "'SAT002', 'SAT-B', 'S', '%3');")
               .arg(kContribuinte, kEstabelecimento, kLicenca) +
           SQLItemSat(1, 1, kDia1, QStringLiteral("10"), 100.00, 0, 18) +
           SQLItemSat(2, 1, kDia1, QStringLiteral("10"), 50.00, 5.00, 18) +
           SQLItemSat(3, 1, kDia1, QStringLiteral("11"), 40.00, 10.00, 7) +
           SQLItemSat(4, 1, kDia1, QStringLiteral("11"), 20.00, 20.00, 7) +
           SQLItemSat(5, 1, kDia2, QStringLiteral("12"), 80.00, 0, 18) +
           SQLItemSat(6, 2, kDia1, QStringLiteral("20"), 60.00, 0, 12);
}

// Each map of the taxpayer as "dd/mm ecf: GT start-GT end CRZ/CRO seq canc coupons liquid",
// in day and unit order.
inline QString SQLResumoMapas() {
    return QStringLiteral(
        "select string_agg(to_char(dta_movimento, 'DD/MM') || ' ' || num_ecf || ': ' || "
        "vlr_gt_inicial || '-' || vlr_gt_final || ' ' || num_cont_crz || '/' || num_cont_cro || "
        "' ' || num_seq_operacao || ' ' || coalesce(num_cont_doc_canc, -1) || ' ' || "
        "num_cupom_ini || '-' || num_cupom_fim || ' ' || vlr_tot_liq, ', ' order by "
        "dta_movimento, num_ecf, num_id) from tab_mr_cab");
}

}  // namespace TesteMapaEmergencial
