#pragma once

#include <QString>

class TConexaoServidor;

// The session's prepared statements run on their generic plans while the object lives
// (plan_cache_mode), for a run that repeats the same statements with the values of one
// document after another. The session's own setting is put back by Restaurar or, silently,
// when the object goes (a lost session took the setting with it). Nothing is done on a
// database other than PostgreSQL.
class TPlanosGenericos {
  public:
    explicit TPlanosGenericos(TConexaoServidor* Conexao);
    ~TPlanosGenericos();
    TPlanosGenericos(const TPlanosGenericos&) = delete;
    TPlanosGenericos& operator=(const TPlanosGenericos&) = delete;

    // Puts the session's setting back now, raising what the server raised.
    void Restaurar();

  private:
    TConexaoServidor* FConexao = nullptr;
    QString FAnterior;
    bool FAtivo = false;
};
