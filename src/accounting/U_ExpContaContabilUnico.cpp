/*
 * Queries the accounts of the year, loads them into a layout and hands each exported line to
 * Arquivo, counting as it goes.
 */
#include "U_ExpContaContabilUnico.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_LayOutContaContabil01.h"

TExpContaContabilUnico::TExpContaContabilUnico(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TExpContaContabil(ConexaoServidor, parent) {}

void TExpContaContabilUnico::Processar() {
    TExpContaContabil::Processar();
    TClientDataSet contas;
    FConexaoServidor->AbrirSQL(SQLContaContabil(CodEstabelecimento, Exercicio), contas);
    // With no accounts the count stays 0 and Arquivo is not called.
    if (contas.RecordCount() == 0)
        return;
    auto layout = TLayoutBase::Criar<TLayOutContaContabil01>();
    // Just the first character is used, so ";|" separates fields with ";".
    layout->SetTipoSeparadorCampos(Separadores.left(1));
    layout->SetTipoFinalizadorLinha(QStringLiteral("\r"));
    layout->ImportarDataSet(&contas, false);
    TClientDataSet* linhas = layout->DataSetLayOut();
    for (linhas->First(); !linhas->Eof(); linhas->Next()) {
        Arquivo(layout->Exportarlinha(linhas));
        ++NumLinhasProcessadas;
    }
}
