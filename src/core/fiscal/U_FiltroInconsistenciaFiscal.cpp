/*
 * Resets a document filter and tests whether it is complete; a filter just cleared fails the test
 * until its five codes and two numbers are all filled again.
 */
#include "U_FiltroInconsistenciaFiscal.h"

void TFiltroInconsistenciaFiscal::Clear() {
    Origem = tdDoctoFiscal;
    CodFcontribuinte.clear();
    CodFestabelecimento.clear();
    FlgDoctoFiscal.clear();
    CodFParticipante.clear();
    CodFsistema.clear();
    ChvEscrita = 0;
    CodFDoctoFiscal = 0;
}

bool TFiltroInconsistenciaFiscal::FiltroValido() const {
    return !CodFcontribuinte.isEmpty() && !CodFestabelecimento.isEmpty() &&
           !FlgDoctoFiscal.isEmpty() && !CodFParticipante.isEmpty() && !CodFsistema.isEmpty() &&
           ChvEscrita != 0 && CodFDoctoFiscal != 0;
}
