#pragma once

#include <QString>
#include <QStringList>

class TConexaoServidor;

// One of the session's settings changed while the object lives, for a run whose statements
// are better served by another value than the server's. The session's own value is put back by
// Restaurar or, silently, when the object goes (a lost session took the setting with it).
// Nothing is done on a database other than PostgreSQL.
class TAjusteSessao {
  public:
    // Valores: the setting's spellings that may go back into the statement; a previous value
    // outside them goes back as the first.
    TAjusteSessao(TConexaoServidor* Conexao, const QString& Nome, const QString& Valor,
                  const QStringList& Valores);
    ~TAjusteSessao();
    TAjusteSessao(const TAjusteSessao&) = delete;
    TAjusteSessao& operator=(const TAjusteSessao&) = delete;

    // Puts the session's setting back now, raising what the server raised.
    void Restaurar();

  private:
    TConexaoServidor* FConexao = nullptr;
    QString FNome;
    QString FAnterior;
    bool FAtivo = false;
};
