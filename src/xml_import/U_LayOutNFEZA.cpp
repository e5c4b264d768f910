/*
 * Declares the columns of the export table: its own key, the key of the document, and the state
 * and place of shipment, both text with empty defaults. All four columns exist in every version.
 */
#include "U_LayOutNFEZA.h"

void TLayOutNFEZA::DefinirCampos() {
    TLayOutNfeBase::DefinirCampos();
    static constexpr TCampoNfe Campos[] = {
        {1, "ID_REGZA", "Identificador do Registro REGZA Chave Primária", tclInteger, 0, 0, "0",
         true},
        {2, "ID_REGA", "Identificador do Registro REGA Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {3, "COD_EMBARQUE", "(UFEmbarq)-Sigla da UF onde ocorrerá o Embarque dos produtos",
         tclString, 2, 0, "", false},
        {4, "DES_LOCAL_EMBARQUE", "(xLocEmbarq)-Local onde ocorrerá o Embarque dos produtos",
         tclString, 60, 0, "", false},
    };
    AdicionarCampos(Campos);
}
