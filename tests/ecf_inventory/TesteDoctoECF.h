#pragma once

// What the ECF document window tests share: the inventory fixture's taxpayer, branch and
// products, ECF unit 1 of the branch in service since 2020, a stored reduction of 10/03/2024
// with two coupons (121 with items of P1 and P2, 122 with one item of P3), the inconsistency
// filter that names it, and the cleaning of the ECF tables.

#include <QDate>
#include <QString>

#include "TesteInventario.h"
#include "U_FiltroInconsistenciaFiscal.h"

namespace TesteDoctoECF {

using TesteInventario::kContribuinte;
using TesteInventario::kEstabelecimento;
using TesteInventario::kLicenca;

inline const QDate kDiaReducao(2024, 3, 10);
// Items of the stored day: coupon 121 holds items 9001 and 9002, coupon 122 item 9003.
inline const qint64 kItemCupom121 = 9002;

inline QString SQLLimparECF() {
    return QStringLiteral(
        "DELETE FROM tab_fmovto_ecf; DELETE FROM tab_freducaoz_old; DELETE FROM tab_fecf; "
        "DELETE FROM tab_fescrita_fiscal");
}

inline QString SQLCadastrosECF() {
    return TesteInventario::SQLCadastros() +
           QStringLiteral(
               ";INSERT INTO tab_fecf (cod_fcontribuinte, cod_festabelecimento, cod_fecf, "
               "dta_registro, num_fab_ecf, modelo_ecf, flg_ativo, cnpj_licenca) VALUES ('%1', "
               "'%2', 1, date '2020-01-01', 'FAB0001', 'ECF-IF', 'S', '%3')")
               .arg(kContribuinte, kEstabelecimento, kLicenca);
}

// The reduction of 10/03/2024 (CRO 3, CRZ 40, COO 120 to 130) and its three items.
inline QString SQLDiaGuardado() {
    const QString item = QStringLiteral(
        "('%1', '%2', 1, date '2024-03-10', '%4', %5, '%6', 0, '789%5', 'UN', 1, %7, "
        "'LEDRAVON01', '%3')");
    return QStringLiteral(
               "INSERT INTO tab_freducaoz_old (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
               "dta_reducaoz, num_cro, num_crz, num_coo_ini, num_coo_fin, mapa_id, cod_fsistema, "
               "flg_status_reg, cnpj_licenca) VALUES ('%1', '%2', 1, date '2024-03-10', 3, 40, "
               "120, 130, 40, 'LEDRAVON01', 1, '%3');"
               "INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
               "dta_movto_ecf, nr_seq_oper, num_fmovto_ecf, cod_fproduto, cod_ftipo_ativ_item, "
               "cod_fbarras, und_mvto_ecf, qtd_item, vlr_item, cod_fsistema, cnpj_licenca) "
               "VALUES ")
               .arg(kContribuinte, kEstabelecimento, kLicenca) +
           QStringList{item.arg(kContribuinte, kEstabelecimento, kLicenca, QStringLiteral("121"),
                                QStringLiteral("9001"), QStringLiteral("P1"), QStringLiteral("10")),
                       item.arg(kContribuinte, kEstabelecimento, kLicenca, QStringLiteral("121"),
                                QStringLiteral("9002"), QStringLiteral("P2"), QStringLiteral("20")),
                       item.arg(kContribuinte, kEstabelecimento, kLicenca, QStringLiteral("122"),
                                QStringLiteral("9003"), QStringLiteral("P3"), QStringLiteral("30"))}
               .join(QLatin1Char(','));
}

// The filter the inconsistency viewer gives for the stored reduction.
inline TFiltroInconsistenciaFiscal FiltroDiaGuardado() {
    TFiltroInconsistenciaFiscal f;
    f.Origem = tdDoctoECF;
    f.CodFcontribuinte = kContribuinte;
    f.CodFestabelecimento = kEstabelecimento;
    f.FlgDoctoFiscal = QStringLiteral("1");
    f.CodFParticipante = QStringLiteral("0");
    f.CodFsistema = QStringLiteral("LEDRAVON01");
    f.ChvEscrita = 3;
    f.CodFDoctoFiscal = 40;
    f.DtaDoctoFiscal = QDateTime(kDiaReducao, QTime());
    return f;
}

}  // namespace TesteDoctoECF
