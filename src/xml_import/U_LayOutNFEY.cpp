/*
 * Declares the columns of the billing table: its key, the key of the document, and the data of the
 * invoice (fat) and of an instalment (dup) side by side in one record. No column depends on the
 * version.
 */
#include "U_LayOutNFEY.h"

void TLayOutNFEY::DefinirCampos() {
    TLayOutNfeBase::DefinirCampos();
    // The tag in brackets, as in "(nDup )", is plain text of the description; AdicionarCampos
    // passes it on without reading it. The values default to empty.
    static constexpr TCampoNfe Campos[] = {
        {1, "ID_REGY", "Identificador do Registro REGY Chave Primária", tclInteger, 0, 0, "0",
         true},
        {2, "ID_REGA", "Identificador do Registro REGA Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {3, "NUM_FATURA", "(nFat )-Número da Fatura         ", tclString, 60, 0, "", false},
        {4, "VLR_FATURA", "(vOrig)-Valor Original da Fatura ", tclCurrency, 15, 2, "", false},
        {5, "VLR_DESCONTO", "(vDesc)-Valor do desconto        ", tclCurrency, 15, 2, "", false},
        {6, "VLR_LIQUIDO", "(vLiq )-Valor Líquido da Fatura  ", tclCurrency, 15, 2, "", false},
        {8, "NUM_DUPLICATA", "(nDup )-Número da Duplicata", tclString, 60, 0, "", false},
        {9, "DTA_VENCIMENTO", "(dVenc)-Data de Vencto \"AAAA-MM-DD\"", tclDate, 0, 0, "", false},
        {10, "VLR_DUPLICATA", "(vDup )-Valor da duplicata ", tclCurrency, 15, 2, "", false},
    };
    AdicionarCampos(Campos);
}
