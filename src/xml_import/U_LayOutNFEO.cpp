/*
 * Declares the columns of the IPI table, one record per taxed item, linked to its parent records
 * by ID_REGH, ID_REGA and ID_REGM. No row names a version, so all 15 columns exist however the
 * layout is created.
 */
#include "U_LayOutNFEO.h"

void TLayOutNFEO::DefinirCampos() {
    TLayOutNfeBase::DefinirCampos();
    // The table has room for both ways of charging IPI: a base with a percentage (vBC, pIPI) or a
    // quantity with a value per unit (qUnid, vUnid). The latter two keep 4 decimals where the
    // amounts in money keep 2. Text columns default to empty and numeric ones to "0", qSelo
    // included, which is numeric with no decimals.
    static constexpr TCampoNfe Campos[] = {
        {1, "ID_REGO", "Identificador do Registro REGO Chave Primaria", tclInteger, 0, 0, "0",
         true},
        {2, "ID_REGH", "Identificador do Registro REGH Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {3, "ID_REGA", "Identificador do Registro REGA Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {4, "ID_REGM", "Identificador do Registro REGM Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {5, "COD_CST", "(CST)-Código da situação tributária do IPI", tclString, 2, 0, "", false},
        {6, "COD_CLASSE_ENQ", "(clEnq)-Classe de enquadramento do IPI para Cigarros e Bebidas",
         tclString, 5, 0, "", false},
        {7, "COD_CNPJ", "(CNPJProd)-CNPJ do produtor da mercadoria, quando dif. emitente.",
         tclString, 14, 0, "", false},
        {8, "COD_SELO", "(cSelo)-Código do selo de controle IPI", tclString, 60, 0, "", false},
        {9, "NUM_QUANTIDADE", "(qSelo)-Quantidade de selo de controle", tclCurrency, 12, 0, "0",
         false},
        {10, "COD_ENQUADRAMENTO", "(cEnq)-Código de Enquadramento Legal do IPI", tclString, 3, 0,
         "", false},
        {11, "VLR_BASE_CALCULO", "(vBC)-Valor da BC do IPI", tclCurrency, 15, 2, "0", false},
        {12, "ALQ_IPI", "(pIPI)-Alíquota do IPI", tclCurrency, 5, 2, "0", false},
        {13, "VLR_QUANTIDADE", "(qUnid)-Quantidade total na unidade padrão para tributação",
         tclCurrency, 16, 4, "0", false},
        {14, "VLR_TRIBUTAVEL", "(vUnid)-Valor por Unidade Tributável", tclCurrency, 15, 4, "0",
         false},
        {15, "VLR_IPI", "(vIPI)-Valor do IPI", tclCurrency, 15, 2, "0", false},
    };
    AdicionarCampos(Campos);
}
