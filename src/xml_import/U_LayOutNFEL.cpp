#include "U_LayOutNFEL.h"

void TLayOutNFEL::DefinirCampos() {
    TLayOutNfeBase::DefinirCampos();
    static constexpr TCampoNfe Campos[] = {
        {1, "ID_REGL", "Identificador do Registro REGL Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {2, "ID_REGH", "Identificador do Registro REGH Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {3, "ID_REGA", "Identificador do Registro REGA Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {4, "ID_REGI", "Identificador do Registro REGI Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {5, "FLG_TIPO_ARMA", "(tpArma)-Indicador do tipo de arma de fogo", tclInteger, 1, 0, "",
         false},
        {6, "NUM_SERIE", "(nSerie)-Número de série da arma          ", tclString, 9, 0, "", false},
        {7, "NUM_CANO", "(nCano)-Número de série do cano           ", tclString, 9, 0, "", false},
        {8, "DES_DESCRICAO", "(descr)-Descrição completa da arma,       ", tclString, 256, 0, "",
         false},
    };
    AdicionarCampos(Campos);
}
