#pragma once

#include "U_GeradorArquivoSped.h"

// The job runner's EFD writer: a queued request written by the file driver (TExportaSPED) at
// the path given. Every written line reports progress and asks whether the request was
// cancelled; a cancel ends the file as a failure, leaving no file behind.
class TGeradorArquivoSpedEscrita : public TGeradorArquivoSped {
  public:
    void Gerar(const TEntradaGeradorSped& Entrada, TConexaoServidor* Conexao,
               const QString& CaminhoSaida, const std::function<void(int)>& Progresso,
               const std::function<bool()>& Cancelado) override;
    QStringList DadosAusentes() const override { return FDadosAusentes; }
    QStringList ForaDoArquivo() const override { return FForaDoArquivo; }
    QStringList Pendencias() const override { return FPendencias; }

    // Plugs this writer into the job runner's queue.
    static void Registrar();

  private:
    QStringList FDadosAusentes;
    QStringList FForaDoArquivo;
    QStringList FPendencias;
};
