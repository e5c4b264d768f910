#include "U_LayOutNFEK.h"

void TLayOutNFEK::DefinirCampos() {
    TLayOutNfeBase::DefinirCampos();
    static constexpr TCampoNfe Campos[] = {
        {1, "ID_REGK", "Identificador do Registro REGK Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {2, "ID_REGH", "Identificador do Registro REGH Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {3, "ID_REGA", "Identificador do Registro REGA Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {4, "ID_REGI", "Identificador do Registro REGI Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {5, "NUM_LOTE", "(nLote)-Número do Lote de medicamentos ou de matériasprimas farmacêuticas",
         tclString, 20, 0, "", false},
        {6, "VLR_QUANTIDADE_LOTE",
         "(qLote)-Quantidade de produto no Lote de medicamentos ou de matérias-primas "
         "farmacêuticas",
         tclCurrency, 11, 3, "", false},
        {7, "DTA_FABRICACAO", "(dFab)-Data de fabricação", tclDate, 0, 0, "", false},
        {8, "DTA_VALIDADE", "(dVal)-Data de validade", tclDate, 0, 0, "", false},
        {9, "VLR_MAXIMO_CONSUMIDOR", "(vPMC)-Preço máximo consumidor", tclCurrency, 15, 2, "",
         false},
    };
    AdicionarCampos(Campos);
}
