#pragma once

#include <QString>
#include <QVariant>
#include <memory>

#include "U_ConexaoServidor.h"

class TSessaoDBX;

// The driver access path (TIPOCONECTOR "tcbdDBX"): Qt SQL's QPSQL driver, one
// uniquely named Qt connection per object. It shares the common layer with
// the direct path (savepoints, DDL commit, upper-case names, the session
// settings, the column kinds), so both give the same datasets and raise the
// same exceptions. Narrower than the direct path: no connection check before
// operations, no scripts or procedure calls. Its dialect is that of TIPOBD,
// and only bdPostgreSQL connects.
class TConexaoServidorDBX : public TConexaoServidor {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TConexaoServidorDBX(QObject* AOwner = nullptr);
    ~TConexaoServidorDBX() override;

    // TipoBD from ParamBD.TipoBanco (an unknown name raises); the driver's
    // host, port, database, user and password from ParamBD, trimmed (no host
    // and no database: the private database), the session settings as
    // connection options.
    void ConfigurarConexao() override;
    using TConexaoServidor::AbrirSQL;
    // Starts a transaction first; a server error is logged with the statement
    // and raised as EErroServidorBD with the server's text.
    void AbrirSQL(const QString& strSQL, TClientDataSet& DataSet, bool ManterCampos = false,
                  int numLinhas = 0) override;
    // Server errors raise EErroServidorBD with the system's text
    // (MensagemErroServidor), prefixed by the import line when LinhaArqImport
    // is above 0; the server's message is the detail. Other failures raise
    // EVorstalDBError.
    int ExecutarSQL(const QString& strSQL, int LinhaArqImport = 0) override;
    // Not on this path: EVorstalDBAlert "Método não implementado para este
    // tipo de Conexão.".
    bool ExecutarScript(const QString& strSQL) override;
    // Runs SQLObjeto(), its variables bound as parameters.
    int ExecutarSQLObjeto() override;
    // Not on this path (as ExecutarScript).
    bool ExecutarProcedure(const QString& NomeProcedure, const QVariantList& Parametros) override;
    bool ExecutarProcedure(const QString& NomePackage, const QString& NomeProcedure,
                           const QVariantList& Parametros) override;
    // Refuses database kinds other than bdPostgreSQL; connects at once or
    // raises EVorstalDBError.
    void AbrirConexao() override;
    void FecharConexao() override;
    void StartTransaction() override;
    void CommitTransaction() override;
    void RollBackTransaction() override;
    // Asked of the driver's session.
    bool InTransaction() override;
    bool Conectado() override;

    // The name of this object's Qt connection.
    QString NomeConexaoQt() const;

  private:
    // Runs one statement under the common layer's plan (a savepoint inside a
    // transaction, a commit before DDL); false with the error. `valor`, when
    // given, receives the first column of the first row.
    bool Rodar(const QString& sql, TextoSQL::TTipoInstrucao tipo, qint64& linhas,
               TErroServidor& erro, QVariant* valor = nullptr);
    // Ends the plan's savepoint: released, or rolled back when the statement
    // left the transaction aborted.
    void EncerrarSavepoint(const TPlanoInstrucao& plano);

    std::unique_ptr<TSessaoDBX> sessao_;
};
