/*
 * Declares the columns of the ICMSSN201 table: the record keys, then the origin and CSOSN, the
 * values of ICMS ST and the credit of the Simples Nacional. Everything after the four keys is
 * marked "2.00", so the version has to be set before the columns are declared, as CriarVersao
 * does; set later, it adds none of them.
 */
#include "U_LayOutNFENICMSSN201.h"

void TLayOutNFENICMS201::DefinirCampos() {
    TLayOutNfeBase::DefinirCampos();
    // The version is compared as exact text: "2.00" keeps the marked rows, while "2.0" or an empty
    // version drops them. The key rows leave out the last value, which makes Versao null and keeps
    // them in every version. COD_CSOSN has the default "201"; the amounts and rates have none.
    static constexpr TCampoNfe Campos[] = {
        {1, "ID_REGN", "Identificador do Registro REGN Chave Primaria", tclInteger, 0, 0, "0",
         true},
        {2, "ID_REGH", "Identificador do Registro REGH Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {3, "ID_REGA", "Identificador do Registro REGA Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {4, "ID_REGM", "Identificador do Registro REGM Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {5, "NUM_ORIGEM", "(orig)-Origem da mercadoria", tclInteger, 1, 0, "", false, "2.00"},
        {6, "COD_CSOSN", "(CSOSN)-Código de Situação da Operação – Simples Nacional=201", tclString,
         3, 0, "201", false, "2.00"},
        {7, "FLG_MOD_BASE_CALCULO_ST", "(modBCST)-Modalidade de determinação da BC do ICMS ST ",
         tclInteger, 1, 0, "", false, "2.00"},
        {8, "ALQ_MVAST", "(pMVAST)-Percentual da margem de valor Adicionado do ICMS ST",
         tclCurrency, 5, 2, "", false, "2.00"},
        {9, "ALQ_RED_BASE_CALCULO_ST", "(pRedBCST)-Percentual da Redução de BC do ICMS ST ",
         tclCurrency, 5, 2, "", false, "2.00"},
        {11, "VLR_BASE_CALCULO_ST", "(vBCST)-Valor da BC do ICMS ST", tclCurrency, 15, 2, "", false,
         "2.00"},
        {12, "ALQ_ICMS_ST", "(pICMSST)-Alíquota do imposto do ICMS ST", tclCurrency, 5, 2, "",
         false, "2.00"},
        {13, "VLR_ICMS_ST", "(vICMSST)-Valor do ICMS ST", tclCurrency, 15, 2, "", false, "2.00"},
        {14, "ALQ_CREDITO_SN",
         "(pCredSN)-Alíquota aplicável de cálculo do crédito (Simples Nacional).", tclCurrency, 5,
         2, "", false, "2.00"},
        {15, "VLR_CREDITO_ICMS_SN",
         "(vCredICMSSN)-Valor créd. do ICMS art. 23 da LC 123 (Simples Nacional)", tclCurrency, 15,
         2, "", false, "2.00"},
    };
    AdicionarCampos(Campos);
}
