#pragma once

#include <QString>

class TConexaoServidor;

// The session's just-in-time compilation turned off while the object lives, for statements that
// are many or wide but each quick: compiling one costs more than running it (tenths of a
// second, the more the busier the server). Given a memory size in the server's form ("64MB"),
// the session's memory for each sort or hash (work_mem) is raised to it meanwhile too, for
// statements that sort or group many rows at once. The session's own settings are put back by
// Restaurar or, silently, when the object goes (a lost session took the settings with it).
// Nothing is done on a database other than PostgreSQL.
class TSemJit {
  public:
    explicit TSemJit(TConexaoServidor* Conexao, const QString& MemoriaTrabalho = QString());
    ~TSemJit();
    TSemJit(const TSemJit&) = delete;
    TSemJit& operator=(const TSemJit&) = delete;

    // Puts the session's settings back now, raising what the server raised.
    void Restaurar();

  private:
    TConexaoServidor* FConexao = nullptr;
    QString FAnterior;
    // The session's work_mem before, when it was raised.
    QString FMemoriaAnterior;
    bool FAtivo = false;
};
