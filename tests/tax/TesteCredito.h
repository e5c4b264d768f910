#pragma once

// What the credit-control tests share: the taxpayer, a credit type, a keyed control row that
// passes every check, and the cleaning of the credit tables.

#include <QDate>
#include <QString>

#include "BancoEsquemaTeste.h"
#include "TesteRegistros.h"
#include "U_CCreditoControle.h"
#include "U_ClasseNegocio.h"

namespace TesteCredito {

using TesteRegistros::kContribuinte;
using TesteRegistros::kLicenca;

// The period of origin of the credits.
inline const QDate kIniCredito(2024, 1, 1);
inline const QDate kFimCredito(2024, 1, 31);

inline QString SQLCadastrosCredito() {
    return TesteRegistros::SQLContribuintes() +
           QStringLiteral(
               ";INSERT INTO tab_ftipo_credito (cod_ftipo_credito, des_tipo_credito) VALUES "
               "(101, 'Alíquota Básica - Mercado Interno') ON CONFLICT (cod_ftipo_credito) DO "
               "UPDATE SET des_tipo_credito = excluded.des_tipo_credito");
}

inline QString SQLLimparCredito() {
    return QStringLiteral("DELETE FROM tab_fcredito_utilizado; DELETE FROM tab_fccredito_controle");
}

// A keyed PIS control row of January 2024, number `Numero`, credit 100.00 of which 30.00 were
// used earlier.
inline TNegocioPtr<TCCreditoControle> Controle(TConexaoServidor* c, qint64 Numero) {
    auto o = TClasseNegocio::Novo<TCCreditoControle>(c);
    o->Setcnpj_licenca(kLicenca);
    o->cod_fcontribuinte = kContribuinte;
    o->num_ccredito_controle = Numero;
    o->dta_ini_escrita = kIniCredito;
    o->dta_fim_escrita = kFimCredito;
    o->flg_tipo_contrib = QStringLiteral("1");
    o->flg_ind_origem_reg = QStringLiteral("I");
    o->cod_ftipo_credito = 101;
    o->flg_ind_cred_ori = QStringLiteral("01");
    o->vlr_cred_apu = 100;
    o->vlr_cred_desc_pa_ant = 30;
    return o;
}

}  // namespace TesteCredito
