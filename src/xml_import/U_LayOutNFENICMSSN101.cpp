/*
 * Declares the columns of the ICMSSN101 table. Columns 1 to 4 are the required record keys and
 * carry no version; columns 5 to 8 hold the tax data and are marked "2.00", so a layout built
 * without that version gets just the four keys from this list.
 */
#include "U_LayOutNFENICMSSN101.h"

void TLayOutNFENICMS101::DefinirCampos() {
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
        {5, "NUM_ORIGEM", "(orig)-Origem da mercadoria", tclInteger, 1, 0, "", false, "2.00"},
        {6, "COD_CSOSN", "(CSOSN)-Código de Situação da Operação – Simples Nacional=101", tclString,
         3, 0, "101", false, "2.00"},
        {7, "ALQ_CREDITO_SN",
         "(pCredSN)-Alíquota aplicável de cálculo do crédito (Simples Nacional).", tclCurrency, 5,
         2, "", false, "2.00"},
        {8, "VLR_CREDITO_ICMS_SN",
         "(vCredICMSSN)-Valor créd. do ICMS art. 23 da LC 123 (Simples Nacional)", tclCurrency, 15,
         2, "", false, "2.00"},
    };
    // The array's length, 8 here, is deduced from its type, so a new row needs no count kept in
    // step.
    AdicionarCampos(Campos);
}
