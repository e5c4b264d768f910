/*
 * Declares the columns of the ICMSST table: the record keys, the origin and CST, and two pairs of
 * base and tax, one for the ICMS ST withheld in the state of the sender and one for the state of
 * destination. All but the keys depend on version "2.00".
 */
#include "U_LayOutNFENICMSST.h"

void TLayOutNFENICMSST::DefinirCampos() {
    TLayOutNfeBase::DefinirCampos();
    // The amounts have an empty default rather than "0", unlike the key columns. COD_CST is text
    // of size 2 with default "10".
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
        {6, "COD_CST", "(CST)-Tributação pelo ICMS 10", tclString, 2, 0, "10", false, "2.00"},
        {7, "VLR_BASE_CALCULO_ST_RETIDO", "(vBCSTRet)-Valor do ICMS ST retido na UF remetente",
         tclCurrency, 15, 2, "", false, "2.00"},
        {8, "VLR_ICMS_ST_RETIDO", "(vICMSSTRet)-Valor do ICMS ST retido na UF remetente",
         tclCurrency, 15, 2, "", false, "2.00"},
        {9, "VLR_BASE_CALCULO_ST_DESTINO", "(vBCSTDest)-Valor da BC do ICMS ST da UF destino",
         tclCurrency, 15, 2, "", false, "2.00"},
        {10, "VLR_ICMS_ST_DESTINO", "(vICMSSTDes)-Valor do ICMS ST da UF destino", tclCurrency, 15,
         2, "", false, "2.00"},
    };
    AdicionarCampos(Campos);
}
