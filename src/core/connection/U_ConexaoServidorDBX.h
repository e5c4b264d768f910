#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "U_ConexaoServidor.h"

class TSessaoDBX;

// The driver access path (TIPOCONECTOR "tcbdDBX"): Qt SQL's QPSQL driver, one
// uniquely named Qt connection per object. It shares the common layer with
// the direct path (savepoints, DDL commit, upper-case names, the session
// settings, the column kinds), so both give the same datasets and raise the
// same exceptions, and the same check of an open connection before every
// operation (a dropped session is re-established outside a transaction; a
// transaction lost with its session fails until rolled back; a connection
// closed by the caller stays closed). Narrower than the direct path: no scripts or
// procedure calls. Its dialect is that of TIPOBD, and only bdPostgreSQL
// connects.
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
    // Multi-row INSERTs of bound values; after a failed batch its rows are
    // tried one by one to find the failed row, then every row is undone.
    void CopiarLinhas(const QString& tabela, const QStringList& colunas,
                      const QList<QVariantList>& linhas) override;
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
    // One operation on a live session (VerificarConexao first), beginning a
    // transaction first when `iniciarTransacao` and none is open. When the
    // session drops under it: inside the caller's transaction, the transaction
    // is lost (EErroServidorBD); outside, with `repetir`, it runs once more on
    // a new session. False with the error.
    bool Operar(bool iniciarTransacao, bool repetir,
                const std::function<bool(TErroServidor&)>& corpo, TErroServidor& erro);
    // The query under a savepoint of the open transaction, into the dataset;
    // false with the error.
    bool Consultar(const QString& sql, TClientDataSet& DataSet, TErroServidor& erro);
    // Sends BEGIN; false with the error.
    bool Iniciar(TErroServidor& erro);
    // VerificarConexao while the caller keeps the connection open: one the
    // caller closed, or that never opened, fails at once instead of waiting.
    void VerificarSessao();
    // Runs one statement under the common layer's plan (a savepoint inside a
    // transaction, a commit before DDL); false with the error. `valor`, when
    // given, receives the first column of the first row.
    bool Rodar(const QString& sql, TextoSQL::TTipoInstrucao tipo, qint64& linhas,
               TErroServidor& erro, QVariant* valor = nullptr);
    // Ends the plan's savepoint: released, or rolled back when the statement
    // left the transaction aborted.
    void EncerrarSavepoint(const TPlanoInstrucao& plano);
    // Inserts the rows in batches of bound values, under the savepoint the
    // caller opened; false with the error (and its row) of the first failure.
    bool InserirLotes(const QString& alvo, int colunas, const QList<QVariantList>& linhas,
                      TErroServidor& erro);

    std::unique_ptr<TSessaoDBX> sessao_;
    // Opened by AbrirConexao and not closed by FecharConexao since: only then
    // does a broken session get re-established.
    bool abertaPeloChamador_ = false;
};
