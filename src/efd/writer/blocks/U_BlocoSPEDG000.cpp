/*
 * Sets up blocks G and K over a common base: G supplies only its letter and the progress steps,
 * while K also replaces the opening, taking K001 from a query.
 */
#include "U_BlocoSPEDG000.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_LayOutSPEDBlocosGHK.h"

TBlocoSPEDG000::TBlocoSPEDG000(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TBlocoSPEDSemDados(QLatin1Char('G'), ConexaoServidor, parent) {
    PassosIntermediarios = {QStringLiteral("110"), QStringLiteral("125"), QStringLiteral("126"),
                            QStringLiteral("130"), QStringLiteral("140")};
}

TBlocoSPEDK000::TBlocoSPEDK000(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TBlocoSPEDSemDados(QLatin1Char('K'), ConexaoServidor, parent) {}

void TBlocoSPEDK000::GerarAbertura() {
    auto lout = CriarLayout<TLayOutSPEDK001>(TipoProcessamentoSPED);
    TClientDataSet dados;
    // In a file without movement this opens the empty set, which leads to the default line below.
    AbrirRegistro(ConsultaRegistro(SQLRegistroK001(
                      CodContribuinte, CodEstabelecimento, DtaInventario, MotivoInventario, Versao,
                      FConexaoServidor->TipoBD(), TipoProcessamentoSPED)),
                  *lout, dados);
    // One opening line whatever the query gives; an empty indicator takes the default.
    if (dados.IsEmpty()) {
        AbrirBloco(LinhaPadrao(*lout));
    } else {
        dados.First();
        lout->ImportarDataSet(&dados, true);
        AbrirBloco(lout->Exportarlinha(lout->DataSetLayOut()));
    }
    // Appends a finished 9900 line rather than adding to a sum, so it belongs after both branches
    // and runs once.
    IncluirRegistro9900(QStringLiteral("K001"), 1);
}
