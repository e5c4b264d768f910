/*
 * Detail rows of a credit header, identified by the header's eight key values. The same eight are
 * copied into a new row and used to select the stored ones, so a change to the key has to be made
 * in both places.
 */
#include "U_CCreditoApurDet.h"

#include "U_ApuracaoComum.h"
#include "U_CCreditoApur.h"
#include "U_ConexaoServidor.h"

TCCreditoApurDet::TCCreditoApurDet(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                   QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    // A row built with its header is keyed from the start; if the header's key changes later,
    // AcertarChaveObjetoFilho has to run again.
    AcertarChaveObjetoFilho(ObjetoPai);
}

void TCCreditoApurDet::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    // A null header or one of another class leaves the key untouched.
    const auto* pai = qobject_cast<const TCCreditoApur*>(ObjetoPai);
    if (pai == nullptr)
        return;
    cod_fcontribuinte = pai->cod_fcontribuinte;
    dta_ini_escrita = pai->dta_ini_escrita;
    dta_fim_escrita = pai->dta_fim_escrita;
    flg_tipo_contrib = pai->flg_tipo_contrib;
    // This and the next three values tell apart the several credits one period can hold for the
    // same contribution type; without them the rows of different credits would mix.
    flg_ind_origem_reg = pai->flg_ind_origem_reg;
    cod_ftipo_credito = pai->cod_ftipo_credito;
    flg_ind_cred_ori = pai->flg_ind_cred_ori;
    alq_contrib = pai->alq_contrib;
    // The tenant is replaced only when the header has one.
    if (!pai->cnpj_licenca().isEmpty())
        Setcnpj_licenca(pai->cnpj_licenca());
}

QString TCCreditoApurDet::SQLListarFilhos() {
    const auto* pai = qobject_cast<const TCCreditoApur*>(FObjetoNegocioPai);
    // No credit header means no key, and so an empty query text.
    if (pai == nullptr)
        return QString();
    // The rate is part of the key but is held as a double, which cannot store 1.65 exactly;
    // written with four decimals, the binary tail stays out of the comparison. The credit type is
    // a number and goes in unquoted.
    return QStringLiteral("select * from tab_fccredito_apur_det where cod_fcontribuinte = ") +
           TConexaoServidor::Texto(pai->cod_fcontribuinte) +
           QStringLiteral(" and dta_ini_escrita = ") +
           FConexaoServidor->DataToSQL(pai->dta_ini_escrita) +
           QStringLiteral(" and dta_fim_escrita = ") +
           FConexaoServidor->DataToSQL(pai->dta_fim_escrita) +
           QStringLiteral(" and flg_tipo_contrib = ") +
           TConexaoServidor::Texto(pai->flg_tipo_contrib) +
           QStringLiteral(" and flg_ind_origem_reg = ") +
           TConexaoServidor::Texto(pai->flg_ind_origem_reg) +
           QStringLiteral(" and cod_ftipo_credito = ") + QString::number(pai->cod_ftipo_credito) +
           QStringLiteral(" and flg_ind_cred_ori = ") +
           TConexaoServidor::Texto(pai->flg_ind_cred_ori) + QStringLiteral(" and alq_contrib = ") +
           TConexaoServidor::FloatToSQL(pai->alq_contrib, 4);
}

void TCCreditoApurDet::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    ApuracaoComum::CopiarColunas(*this, DataSet);
}

QString TCCreditoApurDet::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    ApuracaoComum::InclusaoIntegracaoNaoImplementada("TCCreditoApurDet");
}
