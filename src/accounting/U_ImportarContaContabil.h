#pragma once

#include <QDateTime>
#include <memory>

#include "U_EstatisticasCarga.h"
#include "U_ImportaExportaBase.h"
#include "U_LayOutContaContabil01.h"

class TClientDataSet;
class TZQConector;

// Reads a chart-of-accounts file into one accounting year of a taxpayer: every line goes at
// once, in file order, through the account's integration path and is committed, so that the
// parents stored earlier give their nature to the accounts below them; a refused line goes to
// the integration log with its line number. NomeArquivo holds the whole path of the file.
class TImportarContaContabil : public TImportaExportaBase {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(qint64 cod_exercicio_contabil MEMBER cod_exercicio_contabil)
    Q_PROPERTY(QString mascara MEMBER mascara)
    Q_PROPERTY(QDateTime datafimmescompetencia MEMBER datafimmescompetencia)
  public:
    Q_INVOKABLE explicit TImportarContaContabil(TConexaoServidor* ConexaoServidor,
                                                QObject* parent = nullptr);
    ~TImportarContaContabil() override;

    TLayOutContaContabil01* LayOutContaContabil01() const { return FLayOut.get(); }
    TClientDataSet* DsAux() const { return FDsAux.get(); }
    TZQConector* ZQConector() const { return FZQConector; }
    // The connector whose connection stores the accounts; the layout gets it too.
    void SetZQConector(TZQConector* Valor);

    // The pauses of a run, in milliseconds: after each line and, twice, in Gravar.
    int PausaLinha = 100;
    int PausaGravacao = 1000;

    // Reads the file; the lines it refused are then marked as this program's in the log.
    void ImportarArquivo() override;
    // The closing step of a run: every line is already stored when it was read.
    void Gravar();
    // How many accounts the taxpayer already has in the year.
    int VerificaImportacao();

    QString cod_fcontribuinte;
    qint64 cod_exercicio_contabil = 0;
    QString mascara;
    QDateTime datafimmescompetencia;

  protected:
    void ProcessarLinha(const QString& Linha, qint64 NumLinha) override;
    void FinalizarImportacao() override;

  private:
    void Ponto(const QString& Texto);
    void Percentual(int Valor);
    TConexaoServidor* ConexaoGravacao() const;
    // The log rows of refused lines carry no source system (the file has none): without it the
    // log lists, which keep to a source, would never show them.
    void MarcarLogsDoArquivo();

    std::unique_ptr<TLayOutContaContabil01> FLayOut;
    std::unique_ptr<TClientDataSet> FDsAux;
    TZQConector* FZQConector = nullptr;
    // The year starts empty and fills line by line: the searches of each line (parent, nature,
    // accounts under a number) need figures of the accounts table to take their indexes.
    TEstatisticasCarga FEstatisticasCarga{QStringLiteral("tab_conta_contabil")};
};
