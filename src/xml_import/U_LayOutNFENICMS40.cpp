#include "U_LayOutNFENICMS40.h"

void TLayOutNFENICMS40::DefinirCampos() {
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
        {6, "COD_CST", "(CST)-Tributação do ICMS = 40", tclString, 2, 0, "40", false},
        {7, "VLR_ICMS_ST", "(vICMSST)-Valor do ICMS ST", tclCurrency, 15, 2, "", false},
        {8, "FLG_MOT_DESONERACAO_ICMS", "(motDesICMS)-Motivo da desoneração do ICMS", tclInteger, 1,
         0, "", false},
    };
    AdicionarCampos(Campos);
}
