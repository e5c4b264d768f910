#include "U_LayOutNFEM.h"

void TLayOutNFEM::DefinirCampos() {
    TLayOutNfeBase::DefinirCampos();
    static constexpr TCampoNfe Campos[] = {
        {1, "ID_REGM", "Identificador do Registro REGM Chave Primaria", tclInteger, 0, 0, "0",
         true},
        {2, "ID_REGH", "Identificador do Registro REGH Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {3, "ID_REGA", "Identificador do Registro REGA Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
    };
    AdicionarCampos(Campos);
}
