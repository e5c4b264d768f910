#pragma once

#include <QString>
#include <span>

#include "U_TiposFiscaisTabela.h"

class TClientDataSet;

// The classifications of an establishment that is industrial or equivalent to industrial
// (EFD ICMS/IPI table 4.5.5), kept in its column cod_clas_estab_ind and declared in record 0002.
namespace ClassificacaoIndustrial {

// The table's codes ("00" to "09") with their descriptions, in code order.
std::span<const TItemTipoFiscal> Itens();
// Whether Codigo is one of the table's codes.
bool Valida(const QString& Codigo);
// The CHAVE_COMBO / DESC_COMBO rows of the table ("00 - Industrial - Transformação").
void MontarDataSet(TClientDataSet* DataSet);

}  // namespace ClassificacaoIndustrial
