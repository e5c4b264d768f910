/*
 * Writes a block that has no data as an opening and a closing line, adding each to the block 9
 * counts. The letter given at construction selects the layouts and prefixes the record names.
 */
#include "U_BlocoSPEDSemDados.h"

#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_LayOutSPEDBloco.h"

TBlocoSPEDSemDados::TBlocoSPEDSemDados(QChar Bloco, TConexaoServidor* ConexaoServidor,
                                       QObject* parent)
    : TBlocoSPEDEscrita(ConexaoServidor, parent), FBloco(Bloco) {}

void TBlocoSPEDSemDados::Processar() {
    TBlocoSPED::Processar();
    const QString bloco = QStringLiteral("Bloco ") + FBloco + QStringLiteral(" - ");
    AtualizarPontoProcessamento(bloco + QStringLiteral("001"));
    GerarAbertura();
    // These texts only move the progress display; no line is written for them, so the count below
    // is unaffected.
    for (const QString& passo : PassosIntermediarios)
        AtualizarPontoProcessamento(bloco + passo);
    AtualizarPontoProcessamento(bloco + QStringLiteral("990"));
    GerarEncerramento();
}

void TBlocoSPEDSemDados::GerarAbertura() {
    auto lout = TLayoutBase::Criar<TLayOutSPEDAbertura>(FBloco, TipoProcessamentoSPED, Versao);
    AbrirBloco(LinhaPadrao(*lout));
    IncluirRegistro9900(FBloco + QStringLiteral("001"), 1);
}

void TBlocoSPEDSemDados::GerarEncerramento() {
    auto lout = TLayoutBase::Criar<TLayOutSPEDEncerramento>(FBloco, TipoProcessamentoSPED, Versao);
    TClientDataSet* ds = lout->DataSetLayOut();
    // The closing line counts itself, so the number is raised before the row is filled: 1 after
    // the opening, 2 here.
    ++NumLinhasProcessadas;
    ds->Append();
    ds->FieldByName(lout->CampoQuantidade())->SetAsInteger(NumLinhasProcessadas);
    ds->Post();
    GravarEncerramento(lout->Exportarlinha(ds));
    IncluirRegistro9900(FBloco + QStringLiteral("990"), 1);
}
