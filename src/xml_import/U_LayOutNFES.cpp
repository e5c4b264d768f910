/*
 * Declares the columns of the COFINS table: four keys, the CST and the values of the tax. No row
 * has a version, so all 10 columns are declared in every case.
 */
#include "U_LayOutNFES.h"

void TLayOutNFES::DefinirCampos() {
    TLayOutNfeBase::DefinirCampos();
    // COD_CST is text, which keeps a leading zero such as that of "01", and defaults to empty. The
    // numeric columns default to "0" and serve both the percentage rate (pCOFINS) and the rate in
    // reais per quantity (vAliqProd).
    static constexpr TCampoNfe Campos[] = {
        {1, "ID_REGS", "Identificador do Registro REGS Chave Primaria", tclInteger, 0, 0, "0",
         true},
        {2, "ID_REGH", "Identificador do Registro REGH Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {3, "ID_REGA", "Identificador do Registro REGA Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {4, "ID_REGM", "Identificador do Registro REGM Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {5, "COD_CST", "(CST)-Código de Situação Tributária da COFINS", tclString, 2, 0, "", false},
        {6, "VLR_BASE_CALCULO", "(vBC)-Valor da Base de Cálculo da COFINS", tclCurrency, 15, 2, "0",
         false},
        {7, "ALQ_COFINS", "(pCOFINS)-Alíquota da COFINS (em percentual)", tclCurrency, 5, 2, "0",
         false},
        {8, "VLR_COFINS", "(vCOFINS)-Valor da COFINS", tclCurrency, 15, 2, "0", false},
        {9, "VLR_QTDE_VENDIDA", "(qBCProd)-Quantidade Vendida", tclCurrency, 16, 4, "0", false},
        {10, "ALQ_PRODUTO", "(vAliqProd)-Alíquota da COFINS (em reais)", tclCurrency, 15, 4, "0",
         false},
    };
    AdicionarCampos(Campos);
}
