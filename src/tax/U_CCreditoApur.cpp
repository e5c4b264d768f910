/*
 * Ties the credit header to its detail list: the list is created and destroyed with the other
 * child objects, and its rows are deleted or saved according to the operation under way on the
 * header.
 */
#include "U_CCreditoApur.h"

#include "U_ApuracaoComum.h"
#include "U_CCreditoApurDet.h"
#include "U_ConexaoServidor.h"

TCCreditoApur::TCCreditoApur(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocioEscrita(ConexaoServidor, parent) {
    FFlgControlaTransacao = true;
}

void TCCreditoApur::CriarObjetosFilhos() {
    TClasseNegocioEscrita::CriarObjetosFilhos();
    // The list receives the meta-object of the detail class, which tells it what kind of rows it
    // holds.
    FListaDetalhe = new TListaFilhos(FConexaoServidor, nullptr, &TCCreditoApurDet::staticMetaObject,
                                     this, this);
}

void TCCreditoApur::DestruirObjetosFilhos() {
    TClasseNegocioEscrita::DestruirObjetosFilhos();
    delete FListaDetalhe;
    // ProcessarFilhos tests this pointer, so it must not keep the address of the deleted list.
    FListaDetalhe = nullptr;
}

void TCCreditoApur::ProcessarFilhos() {
    if (FListaDetalhe == nullptr)
        return;
    if (FTipoOperacao == toExclusao) {
        // Reads the stored detail first when the list was never read.
        FListaDetalhe->ExcluirFilhos();
        return;
    }
    FListaDetalhe->GravarFilhos();
}

void TCCreditoApur::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    ApuracaoComum::CopiarColunas(*this, DataSet);
}

QString TCCreditoApur::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    ApuracaoComum::InclusaoIntegracaoNaoImplementada("TCCreditoApur");
}

QString TCCreditoApur::RetornarDescCampo(const QString& /*NomeCampo*/) {
    // No column has a description here, whatever name is asked for.
    return QString();
}
