#include "U_LayOutNFEH.h"

void TLayOutNFEH::DefinirCampos() {
    TLayOutNfeBase::DefinirCampos();
    static constexpr TCampoNfe Campos[] = {
        {1, "ID_REGH", "Identificador do Registro REGH Chave Primária   ", tclInteger, 0, 0, "0",
         true},
        {2, "ID_REGA", "Identificador do Registro Chave Estrangeira", tclInteger, 0, 0, "0", true},
        {3, "NUM_ITEM", "(nItem)-Número do item", tclInteger, 0, 0, "", true},
    };
    AdicionarCampos(Campos);
}
