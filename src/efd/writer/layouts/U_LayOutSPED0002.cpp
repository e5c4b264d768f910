/*
 * Declares the two fields of record 0002, with its code as the default of REG, and accepts two
 * file kinds, leaving out tpsPisCofins.
 */
#include "U_LayOutSPED0002.h"

bool TLayOutSPED0002::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsIcmsIpi || Tipo == tpsContimatic;
}

void TLayOutSPED0002::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        {"REG", "Texto fixo contendo \"0002\"", tclString, 4, 0, "0002", true, "", opEsquerda},
        {"CLAS_ESTAB_IND",
         "Classificação do estabelecimento industrial ou equiparado (tabela 4.5.5)", tclString, 2,
         0, "", true, "", opEsquerda},
    });
}
