/*
 * Declares the columns of the import tax table (element II): its own key, three keys of parent
 * records and four amounts. No row has a version, so the set is the same for every layout version.
 */
#include "U_LayOutNFEP.h"

void TLayOutNFEP::DefinirCampos() {
    TLayOutNfeBase::DefinirCampos();
    // The four amounts share size 15 with 2 decimals and have an empty default, while the keys
    // default to "0".
    static constexpr TCampoNfe Campos[] = {
        {1, "ID_REGP", "Identificador do Registro REGP Chave Primaria", tclInteger, 0, 0, "0",
         true},
        {2, "ID_REGH", "Identificador do Registro REGH Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {3, "ID_REGA", "Identificador do Registro REGA Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {4, "ID_REGM", "Identificador do Registro REGM Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {5, "VLR_BASE_CALCULO", "(vBC)-Valor da BC do Imposto de Importação", tclCurrency, 15, 2,
         "", false},
        {6, "VLR_DESPESAS_ADUANEIRAS", "(vDespAdu)-Valor das despesas aduaneiras", tclCurrency, 15,
         2, "", false},
        {7, "VLR_IMPOSTO_IMPORTACAO", "(vII)-Valor do Imposto de Importação", tclCurrency, 15, 2,
         "", false},
        {8, "VLR_IMPOSTO_OPER_FINANC", "(vIOF)-Valor do Imposto sobre Operações Financeiras",
         tclCurrency, 15, 2, "", false},
    };
    AdicionarCampos(Campos);
}
