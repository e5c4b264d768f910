#pragma once

#include <QString>

class TClientDataSet;
class TConexaoServidor;

// Reads the rows of a query a batch at a time, so that the records of a whole period never sit
// in memory together: the query runs once, under a server cursor that outlives the statement
// (WITH HOLD, so no transaction is needed and other statements may run between batches), and
// each Proximo brings the next rows. The cursor is planned as the plain query is (for every
// row, not the first ones only) and is closed when the reader goes. On the driver access path
// the rows come in one batch.
class TLeitorLotesSPED {
  public:
    TLeitorLotesSPED(TConexaoServidor* Conexao, const QString& Sql, int TamanhoLote = 1000);
    ~TLeitorLotesSPED();
    TLeitorLotesSPED(const TLeitorLotesSPED&) = delete;
    TLeitorLotesSPED& operator=(const TLeitorLotesSPED&) = delete;

    // Replaces Dados with the next rows; false, with Dados empty, when none is left.
    bool Proximo(TClientDataSet& Dados);

  private:
    void Fechar();

    TConexaoServidor* FConexao;
    QString FCursor;
    QString FSql;  // the query read at once (driver path)
    int FTamanhoLote;
    bool FAberto = false;
    bool FFim = false;
};
