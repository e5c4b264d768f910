#pragma once

// What the ECF tests share: the ECF units of the inventory fixture's establishment, a Z
// reduction that passes every check, coupon items written straight into the table, and the
// cleaning of the ECF tables.

#include <QDate>
#include <QString>

#include "BancoEsquemaTeste.h"
#include "TesteInventario.h"
#include "U_ClasseNegocio.h"
#include "U_MovtoECF.h"
#include "U_ReducaoZ.h"

namespace TesteECF {

using TesteInventario::kContribuinte;
using TesteInventario::kEstabelecimento;
using TesteInventario::kLicenca;

// The day of the reductions and coupons.
inline const QDate kDiaECF(2024, 3, 20);

// ECF 1: active since 01/01/2024, model "2D" without its model text; ECF 2: inactive, in
// service from 01/01/2023 to 30/06/2023.
inline QString SQLUnidadesECF() {
    return TesteInventario::SQLCadastros() +
           QStringLiteral(
               ";INSERT INTO tab_fecf (cod_fcontribuinte, cod_festabelecimento, cod_fecf, "
               "dta_registro, cod_fmodelo, num_fab_ecf, modelo_ecf, dta_inativacao, flg_ativo, "
               "cnpj_licenca) VALUES ('%1', '%2', 1, date '2024-01-01', '2D', 'FAB001', null, "
               "null, 'S', '%3'), ('%1', '%2', 2, date '2023-01-01', '2D', 'FAB002', 'MX-20', "
               "date '2023-06-30', 'N', '%3') ON CONFLICT DO NOTHING")
               .arg(kContribuinte, kEstabelecimento, kLicenca);
}

inline QString SQLLimparECF() {
    return QStringLiteral(
        "DELETE FROM tab_fmovto_ecf; DELETE FROM tab_freducaoz_old; DELETE FROM tab_fecf; "
        "DELETE FROM tab_fescrita_fiscal");
}

// A coupon item of ECF `Ecf` on `Dia` written straight into the table: product P1 (or the one
// given), coupon `Cupom` (text), item value `Valor`.
inline QString SQLItemCupom(qint64 Numero, const QString& Cupom, double Valor,
                            const QDate& Dia = kDiaECF, int Ecf = 1,
                            const QString& Produto = QStringLiteral("P1")) {
    return QStringLiteral(
               "INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
               "dta_movto_ecf, nr_seq_oper, num_fmovto_ecf, cod_fproduto, cod_ftipo_ativ_item, "
               "cod_fbarras, und_mvto_ecf, qtd_item, vlr_item, vlr_desconto, vlr_pis, "
               "cod_fsistema, cnpj_licenca) VALUES ('%1', '%2', %3, date '%4', '%5', %6, '%7', "
               "0, '7891000100103', 'UN', 1, %8, 0.10, 0.20, 'TARQUELO01', '%9')")
        .arg(kContribuinte, kEstabelecimento)
        .arg(Ecf)
        .arg(Dia.toString(Qt::ISODate), Cupom)
        .arg(Numero)
        .arg(Produto)
        .arg(Valor, 0, 'f', 2)
        .arg(kLicenca);
}

// A reduction of ECF 1 on the day that passes every check: CRO 3, CRZ 41, COO 100 to 200.
inline TNegocioPtr<TReducaoZ> Reducao(TConexaoServidor* c, const QDate& dia = kDiaECF) {
    auto o = TClasseNegocio::Novo<TReducaoZ>(c);
    o->Setcnpj_licenca(kLicenca);
    o->cod_fcontribuinte = kContribuinte;
    o->cod_festabelecimento = kEstabelecimento;
    o->num_ecf = 1;
    o->dta_reducaoz = dia;
    o->num_cro = 3;
    o->num_crz = 41;
    o->num_coo_ini = 100;
    o->num_coo_fin = 200;
    o->vlr_bruto = 80;
    return o;
}

// A coupon item of the day's first coupon that passes every check.
inline TNegocioPtr<TMovtoECF> ItemCupom(TConexaoServidor* c) {
    auto i = TClasseNegocio::Novo<TMovtoECF>(c, nullptr);
    i->Setcnpj_licenca(kLicenca);
    i->cod_fcontribuinte = kContribuinte;
    i->cod_festabelecimento = kEstabelecimento;
    i->num_ecf = 1;
    i->dta_movto_ecf = kDiaECF;
    i->nr_seq_oper = QStringLiteral("121");
    i->cod_fproduto = QStringLiteral("P1");
    i->cod_fbarras = QStringLiteral("7891000100103");
    i->cod_fsistema = QStringLiteral("TARQUELO01");
    i->qtd_item = 1;
    i->vlr_item = 9.9;
    return i;
}

}  // namespace TesteECF
