#pragma once

#include <QString>

class TConexaoServidor;

// A stretch of writes that stays whole or goes whole: its own transaction when the connection
// has none open, else a savepoint inside the caller's transaction, so that whoever holds the
// transaction decides what commits. Left without Confirmar (an exception on its way out), it
// undoes what it wrote; a failure while undoing is logged, never raised over the one that led
// there.
class TTrechoTransacao {
  public:
    // Nome: the savepoint's name, an identifier of the caller's own.
    TTrechoTransacao(TConexaoServidor& Conexao, const QString& Nome);
    ~TTrechoTransacao();
    TTrechoTransacao(const TTrechoTransacao&) = delete;
    TTrechoTransacao& operator=(const TTrechoTransacao&) = delete;

    // Commits the own transaction, or releases the savepoint into the caller's.
    void Confirmar();
    // Rolls back the own transaction, or back to the savepoint.
    void Desfazer();
    bool Propria() const { return propria_; }

  private:
    TConexaoServidor& conexao_;
    QString nome_;
    bool propria_ = false;
    bool aberto_ = false;
};
