/*
 * Writes record 0002, at most one line, in ICMS/IPI and fiscal-integration files from the layout
 * version that introduces it, and nothing in other cases.
 */
#include "U_BlocoSPED0000.h"
#include "U_LayOutSPED0002.h"
#include "U_SQLSPED0002.h"

void TBlocoSPED0000::GerarRegistro0002() {
    if ((TipoProcessamentoSPED != tpsIcmsIpi && TipoProcessamentoSPED != tpsContimatic) ||
        NumeroVersao(Versao) < TLayOutSPED0002::kPrimeiraVersao)
        return;
    auto lout = CriarLayout<TLayOutSPED0002>(TipoProcessamentoSPED);
    GerarRegistro(*lout, QStringLiteral("0002"),
                  SQLSPED0002::Registro0002(CodContribuinte, CodEstabelecimento), true);
}
