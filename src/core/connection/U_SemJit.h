#pragma once

#include <QString>

class TConexaoServidor;

// The session's just-in-time compilation turned off while the object lives, for statements that
// are many or wide but each quick: compiling one costs more than running it (tenths of a
// second, the more the busier the server). The session's own setting is put back by Restaurar
// or, silently, when the object goes (a lost session took the setting with it). Nothing is done
// on a database other than PostgreSQL.
class TSemJit {
  public:
    explicit TSemJit(TConexaoServidor* Conexao);
    ~TSemJit();
    TSemJit(const TSemJit&) = delete;
    TSemJit& operator=(const TSemJit&) = delete;

    // Puts the session's setting back now, raising what the server raised.
    void Restaurar();

  private:
    TConexaoServidor* FConexao = nullptr;
    QString FAnterior;
    bool FAtivo = false;
};
