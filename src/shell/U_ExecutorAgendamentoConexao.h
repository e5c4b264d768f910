#pragma once

#include <QString>
#include <memory>

#include "U_ConexaoServidorDBO.h"

// The job runner's work connection: the program's own connection (direct path), configured by
// the program's INI file in the application folder, private cluster included, so the runner
// reaches the database exactly as the program does.
class TConexaoExecutor : public TConexaoServidorDBO {
    Q_OBJECT
  public:
    ~TConexaoExecutor() override;

    // Reads NomeIni (e.g. "ledravon.ini") of the application folder, puts Esquema (when given)
    // first on the search path and opens the connection. Failures raise.
    static std::unique_ptr<TConexaoExecutor> Criar(const QString& NomeIni,
                                                   const QString& Esquema = QString());

    // A libpq connection string for another session like this one, whose application_name is
    // NomeAplicacao.
    QString ConnInfo(const QString& NomeAplicacao) const;

  private:
    TConexaoExecutor();
};
