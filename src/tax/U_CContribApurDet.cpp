/*
 * Detail rows that take their identity from the contribution header: the key is copied at
 * construction, and the stored rows are found by the header's current key.
 */
#include "U_CContribApurDet.h"

#include "U_ApuracaoComum.h"
#include "U_ConexaoServidor.h"
#include "U_ccontribapur.h"

TCContribApurDet::TCContribApurDet(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                   QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    // Keys the row at once. A virtual call in a constructor runs this class's version, not that of
    // a derived class.
    AcertarChaveObjetoFilho(ObjetoPai);
}

void TCContribApurDet::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    // The cast also gives null for a header of another class; the key then stays as it is.
    const auto* pai = qobject_cast<const Tccontribapur*>(ObjetoPai);
    if (pai == nullptr)
        return;
    cod_fcontribuinte = pai->cod_fcontribuinte;
    dta_ini_escrita = pai->dta_ini_escrita;
    dta_fim_escrita = pai->dta_fim_escrita;
    flg_tipo_contrib = pai->flg_tipo_contrib;
    // A header without a tenant does not erase the one the row already has.
    if (!pai->cnpj_licenca().isEmpty())
        Setcnpj_licenca(pai->cnpj_licenca());
}

QString TCContribApurDet::SQLListarFilhos() {
    // Without a contribution header there is no key to search by, so the query text is empty.
    const auto* pai = qobject_cast<const Tccontribapur*>(FObjetoNegocioPai);
    if (pai == nullptr)
        return QString();
    return QStringLiteral("select * from tab_fccontrib_apur_det where cod_fcontribuinte = ") +
           TConexaoServidor::Texto(pai->cod_fcontribuinte) +
           QStringLiteral(" and dta_ini_escrita = ") +
           FConexaoServidor->DataToSQL(pai->dta_ini_escrita) +
           QStringLiteral(" and dta_fim_escrita = ") +
           FConexaoServidor->DataToSQL(pai->dta_fim_escrita) +
           QStringLiteral(" and flg_tipo_contrib = ") +
           TConexaoServidor::Texto(pai->flg_tipo_contrib);
}

void TCContribApurDet::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    ApuracaoComum::CopiarColunas(*this, DataSet);
}

QString TCContribApurDet::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    // The call does not return, so no return statement is needed.
    ApuracaoComum::InclusaoIntegracaoNaoImplementada("TCContribApurDet");
}
