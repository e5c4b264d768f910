#include "U_LayOutNFENICMSPart.h"

void TLayOutNFENICMSPart::DefinirCampos() {
    TLayOutNfeBase::DefinirCampos();
    static constexpr TCampoNfe Campos[] = {
        {1, "ID_REGN", "Identificador do Registro REGN Chave Primaria", tclInteger, 0, 0, "0",
         true},
        {2, "ID_REGH", "Identificador do Registro REGH Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {3, "ID_REGA", "Identificador do Registro REGA Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {4, "ID_REGM", "Identificador do Registro REGM Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {5, "NUM_ORIGEM", "(orig)-Origem da mercadoria", tclInteger, 1, 0, "", false},
        {6, "COD_CST", "(CST)-Tributação pelo ICMS 10", tclString, 2, 0, "10", false},
        {7, "FLG_MOD_BASE_CALCULO", "(modBC)-Modalidade de determinação da BC do ICMS", tclInteger,
         1, 0, "", false},
        {8, "VLR_BASE_CALCULO", "(vBC)-Valor da BC do ICMS", tclCurrency, 15, 2, "", false},
        {9, "ALQ_RED_BASE_CALCULO", "(pRedBC)-Percentual da Redução de BC do ICMS", tclCurrency, 5,
         2, "", false},
        {10, "ALQ_ICMS", "(pICMS)-Alíquota do imposto", tclCurrency, 5, 2, "", false},
        {11, "VLR_ICMS", "(vICMS)-Valor do ICMS", tclCurrency, 15, 2, "", false},
        {12, "FLG_MOD_BASE_CALCULO_ST", "(modBCST)-Modalidade de determinação da BC do ICMS ST ",
         tclInteger, 1, 0, "", false},
        {13, "ALQ_MVAST", "(pMVAST)-Percentual da margem de valor Adicionado do ICMS ST",
         tclCurrency, 5, 2, "", false},
        {14, "ALQ_RED_BASE_CALCULO_ST", "(pRedBCST)-Percentual da Redução de BC do ICMS ST ",
         tclCurrency, 5, 2, "", false},
        {15, "VLR_BASE_CALCULO_ST", "(vBCST)-Valor da BC do ICMS ST", tclCurrency, 15, 2, "",
         false},
        {16, "ALQ_ICMS_ST", "(pICMSST)-Alíquota do imposto do ICMS ST", tclCurrency, 5, 2, "",
         false},
        {17, "VLR_ICMS_ST", "(vICMSST)-Valor do ICMS ST", tclCurrency, 15, 2, "", false},
        {18, "ALQ_BC_OPERACAO_PROPRIA", "(pBCOp)-Percentual da BC operação própria", tclCurrency, 5,
         2, "", false},
        {19, "COD_UF_ST", "(UFST)-UF para qual é devido o ICMS ST", tclString, 2, 0, "", false},
    };
    AdicionarCampos(Campos);
}
