#pragma once

#include <QByteArray>
#include <QString>

class TClientDataSet;
class TConexaoServidor;

// Reads the rows of a query a batch at a time, so that the records of a whole period never sit
// in memory together: the query runs once, under a server cursor that outlives the statement
// (WITH HOLD, so no transaction is needed and other statements may run between batches), and
// each Proximo brings the next rows. The cursor is planned as the plain query is (for every
// row, not the first ones only) and is closed when the reader goes. On the driver access path
// the rows come in one batch.
//
// A session lost while the cursor is open takes the cursor with it: the next Proximo raises
// EErroServidorBD marked as a lost connection (MensagemSessaoPerdida), since the rows cannot go
// on from where they were on a new session; whoever reads them starts over.
class TLeitorLotesSPED {
  public:
    TLeitorLotesSPED(TConexaoServidor* Conexao, const QString& Sql, int TamanhoLote = 1000);
    ~TLeitorLotesSPED();
    TLeitorLotesSPED(const TLeitorLotesSPED&) = delete;
    TLeitorLotesSPED& operator=(const TLeitorLotesSPED&) = delete;

    // Replaces Dados with the next rows; false, with Dados empty, when none is left.
    bool Proximo(TClientDataSet& Dados);

    static QString MensagemSessaoPerdida() {
        return QStringLiteral(
            "A conexão com o servidor caiu durante a leitura dos registros em lotes; a leitura não "
            "pode continuar em uma nova sessão.");
    }

  private:
    void Fechar();
    // Whether the connection's session is no longer the one that declared the cursor.
    bool SessaoSubstituida();

    TConexaoServidor* FConexao;
    QString FCursor;
    QByteArray FSessao;  // the server process of the session that declared the cursor
    QString FSql;        // the query read at once (driver path)
    int FTamanhoLote;
    bool FAberto = false;
    bool FFim = false;
};
