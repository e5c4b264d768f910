#pragma once

#include <QString>
#include <span>

#include "U_LayoutBase.h"

class TClientDataSet;

// One field of a record of the ERP integration file, as its layout declares it. The field names
// are the column names of the table the record's business class writes.
struct TCampoIntegracao {
    int Idx;
    const char* Nome;
    TTipoCampoLayout Tipo;
    int Tamanho;
    int Decimal;
    const char* Padrao;
    bool Obrigatorio;
    const char* Descricao;
};

// The field tables of the ERP integration file's records and the conversions its layouts share.
namespace IntegracaoFiscal {

// The fields of a record type ("ZQ00" to "ZQ11", "0401", "ZQ50") in line order; empty for any
// other type.
std::span<const TCampoIntegracao> Campos(const QString& Registro);

// ddmmyyyy rewritten as dd/mm/yyyy, without any test.
QString DataComBarras(const QString& Valor);
// A ddmmyyyy date rewritten as dd/mm/yyyy when it is a real date; empty otherwise.
QString DataValidada(const QString& Valor);
// Filled on the left with "0" to Tamanho characters; a longer value keeps its first Tamanho.
QString ZerosEsquerda(const QString& Valor, int Tamanho);
// Whether the row's CHV_ESCRITA is the file's bookkeeping key. A row of another period raises
// the key message when lines are stored one by one, and is left out silently in batches.
bool ChaveEscritaConfere(TClientDataSet* DataSet, int ChaveEscrita, bool GravarLote);

}  // namespace IntegracaoFiscal
