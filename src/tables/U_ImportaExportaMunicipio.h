#pragma once

#include <memory>

#include "U_ImportaExportaBase.h"
#include "U_LayOutZQMunicipio.h"

class TZQConector;

// Imports the municipality file (Windows-1252, line 1 a header) into tab_fmunicipio through
// TLayOutZQMunicipio. The rows go in committed batches of 50 on the connector's connection, each
// all or nothing: a failing line (refused while read, or by the server) fails its whole batch,
// and the error names the line. The last batch is written by GravarPendentes or, after a
// complete reading, when the driver is released. A file with nothing after its header is refused
// as an empty file is.
class TImportaExportaMunicipio : public TImportaExportaBase {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TImportaExportaMunicipio(TConexaoServidor* ConexaoServidor,
                                                  QObject* parent = nullptr);
    // Releases the layout, which writes the rows still pending (a failure is logged).
    ~TImportaExportaMunicipio() override;

    TLayOutZQMunicipio* LayOutZQMunicipio() const { return FLayOutZQMunicipio.get(); }
    TZQConector* ZQConector() const { return FZQConector; }
    // The connector whose connection runs the batches; the layout gets it too.
    void SetZQConector(TZQConector* Valor);

    void ImportarArquivo() override;
    // Writes the rows of the last, incomplete batch and commits them; raises when the server
    // refuses them. Only after it may the import be reported as complete.
    void GravarPendentes();

  protected:
    void ProcessarLinha(const QString& Linha, qint64 NumLinha) override;
    void FinalizarImportacao() override;

  private:
    std::unique_ptr<TLayOutZQMunicipio> FLayOutZQMunicipio;
    TZQConector* FZQConector = nullptr;
};
