/*
 * Declares the columns of the PISST table: four keys, then the values of the tax. The rows carry
 * no version, so all 9 columns are declared with or without one.
 */
#include "U_LayOutNFER.h"

void TLayOutNFER::DefinirCampos() {
    TLayOutNfeBase::DefinirCampos();
    // PIS can be charged on a base by percentage (vBC, pPIS) or on a quantity by a rate in reais
    // (qBCProd, vAliqProd). The second pair has 4 decimals; every value defaults to "0".
    static constexpr TCampoNfe Campos[] = {
        {1, "ID_REGR", "Identificador do Registro REGR Chave Primaria", tclInteger, 0, 0, "0",
         true},
        {2, "ID_REGH", "Identificador do Registro REGH Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {3, "ID_REGA", "Identificador do Registro REGA Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {4, "ID_REGM", "Identificador do Registro REGM Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {5, "VLR_BASE_CALCULO", "(vBC)-Valor da Base de Cálculo do PIS", tclCurrency, 15, 2, "0",
         false},
        {6, "ALQ_PIS", "(pPIS)-Alíquota do PIS (em percentual)", tclCurrency, 5, 2, "0", false},
        {7, "VLR_PIS", "(vPIS)-Valor do PIS", tclCurrency, 15, 2, "0", false},
        {8, "VLR_QTDE_VENDIDA", "(qBCProd)-Quantidade Vendida", tclCurrency, 16, 4, "0", false},
        {9, "ALQ_PRODUTO", "(vAliqProd)-Alíquota do PIS (em reais)", tclCurrency, 15, 4, "0",
         false},
    };
    AdicionarCampos(Campos);
}
