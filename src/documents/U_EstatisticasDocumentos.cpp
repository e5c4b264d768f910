#include "U_EstatisticasDocumentos.h"

#include "U_ClientDataSet.h"
#include "U_DoctoFiscal.h"
#include "U_ListaFilhos.h"

void TEstatisticasDocumentos::Registrar(TConexaoServidor* Conexao, TDoctoFiscal& Documento) {
    FDocumentos.RegistrarLinha(Conexao);
    TListaFilhos* itens = Documento.ListaDoctoFiscalItem();
    if (itens != nullptr && itens->DataSetControle() != nullptr)
        FItens.RegistrarLinhas(Conexao, itens->DataSetControle()->RecordCount());
}
