#include "U_ImportaExportaMunicipio.h"

#include "U_DM_Dados.h"

TImportaExportaMunicipio::TImportaExportaMunicipio(TConexaoServidor* ConexaoServidor,
                                                   QObject* parent)
    : TImportaExportaBase(ConexaoServidor, parent),
      FLayOutZQMunicipio(TLayoutBase::Criar<TLayOutZQMunicipio>()) {}

TImportaExportaMunicipio::~TImportaExportaMunicipio() = default;

void TImportaExportaMunicipio::SetZQConector(TZQConector* Valor) {
    FZQConector = Valor;
    FLayOutZQMunicipio->SetZQConector(Valor);
}

void TImportaExportaMunicipio::ImportarArquivo() {
    try {
        TImportaExportaBase::ImportarArquivo();
    } catch (...) {
        // A failing line fails its whole batch: the lines of the batch read before it go too.
        FLayOutZQMunicipio->DescartarLote();
        throw;
    }
    if (FZQConector != nullptr && FZQConector->ConexaoServidor() != nullptr)
        FConexaoServidor = FZQConector->ConexaoServidor();
}

void TImportaExportaMunicipio::GravarPendentes() {
    FLayOutZQMunicipio->GravarResiduo();
}

void TImportaExportaMunicipio::FinalizarImportacao() {
    TImportaExportaBase::FinalizarImportacao();
    RecusarSemRegistros();
}

void TImportaExportaMunicipio::ProcessarLinha(const QString& Linha, qint64 NumLinha) {
    if (NumLinha == 1)
        return;  // the header
    ContarRegistro();
    // The layout drops one final separator: a line ending in a single "|" keeps its last value.
    const QString linha = Linha.endsWith(QLatin1String("||")) ? Linha : Linha + QLatin1Char('|');
    FLayOutZQMunicipio->ImportarLinha(linha, int(NumLinha));
}
