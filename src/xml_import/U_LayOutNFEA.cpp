#include "U_LayOutNFEA.h"

void TLayOutNFEA::DefinirCampos() {
    TLayOutNfeBase::DefinirCampos();
    static constexpr TCampoNfe Campos[] = {
        {1, "ID_REGA", "Identificador do Registro Chave Primária", tclInteger, 0, 0, "0", true},
        {2, "ID_NFE", "(infNFe)-Identificador da TAG a ser assinada", tclString, 47, 0, "", true},
    };
    AdicionarCampos(Campos);
}
