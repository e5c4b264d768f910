#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "U_ArquivoIni.h"
#include "U_CacheDicionario.h"
#include "U_CargaSQL.h"
#include "U_ConexaoDialeto.h"
#include "U_ConexaoSQLObjeto.h"
#include "U_ConexaoServidorBase.h"
#include "U_ConexaoTextoSQL.h"
#include "U_ErroServidor.h"
#include "U_InstrucaoParametrizada.h"

class TClientDataSet;
class TConexaoServidor;
class TFieldDefs;
struct pg_conn;

// Raised after every connection check, with the connection as sender.
using TOnValidaVersao = std::function<void(TConexaoServidor* Sender)>;

// The one database connection of the process, lent to every business object
// and window. This common layer keeps, once for every access path, what the
// system's code expects of the server:
// - a statement or query inside a transaction runs under a savepoint, undone
//   alone on error, so the transaction goes on;
// - DDL commits what is pending before and after it;
// - result column names come back upper-case; an empty text is null;
// - the session settings (DateStyle ISO, DMY; standard_conforming_strings;
//   UTF-8; search path public, oracle; time zone America/Sao_Paulo) go in the
//   connection options, so rollbacks and reconnections keep them;
// - a lost session is re-established, waiting without freezing the windows;
//   a transaction lost with its session fails: every statement raises until
//   the caller rolls back (a commit raises too), and none runs on a new
//   session meanwhile. Only a statement sent outside any transaction runs
//   once more on a new session.
// Access paths derive from it and implement the driver-bound operations.
class TConexaoServidor : public TConexaoServidorBase, public TConexaoDialeto {
    Q_OBJECT
  public:
    // Reads the INI file beside the executable into the connection's own INI
    // object; a failure is logged and raised as EVorstalError.
    explicit TConexaoServidor(QObject* AOwner = nullptr);
    ~TConexaoServidor() override;

    // --- Properties ---
    TArquivoIni* ArquivoIni() const { return arquivoIni_.get(); }
    TParamBD ParamBD() const { return paramBD_; }
    void SetParamBD(const TParamBD& Param);
    bool ValidaVersao = true;
    TOnValidaVersao OnValidaVersao;
    TTipoLogonDataBase TipoLogonDataBase = ldbTNSNames;
    // The statement that ExecutarSQLObjeto runs.
    TSQLObjeto& SQLObjeto() { return sqlObjeto_; }
    // The last error the server reported to a statement or query.
    const TErroServidor& UltimoErroServidor() const { return ultimoErro_; }

    // Wait between reconnection attempts (60,000 ms).
    int IntervaloReconexao() const { return intervaloReconexao_; }
    void SetIntervaloReconexao(int ms) { intervaloReconexao_ = ms; }
    // True while an operation waits for the server to come back.
    bool AguardandoConexao() const { return aguardando_; }
    // A schema put first on the search path when connecting (empty: none).
    QString EsquemaPrioritario() const { return esquemaPrioritario_; }
    void SetEsquemaPrioritario(const QString& Esquema);
    // Asked while a statement of the direct path waits for the server, four times a second
    // once it has waited a quarter of a second: true asks the server to interrupt the
    // statement, which then fails with the server's cancel error (SQLSTATE 57014) and is undone
    // as any failed statement. A predicate that raises counts as true. Empty: a statement runs
    // to its end. The driver path does not ask it.
    std::function<bool()> InterromperInstrucao;

    // --- Operations of every access path ---
    // The schema that owns the system's tables: the current schema (the first
    // of the search path that exists), not the login; kept as the dictionary rows are.
    QString GetOwnerDB() override;
    virtual void ConfigurarConexao() = 0;
    // While the connection is down: try to open it; on failure log one line and
    // wait IntervaloReconexao, without limit. Then raise OnValidaVersao. A
    // transaction lost with its session raises EErroServidorBD instead, until
    // it is rolled back.
    virtual void VerificarConexao();
    // Replaces the dataset's content with a detached copy of the query's rows.
    virtual void AbrirSQL(const QString& strSQL, TClientDataSet& DataSet, bool ManterCampos = false,
                          int numLinhas = 0) = 0;
    // The same for a dataset held by pointer (it must exist).
    void AbrirSQL(const QString& strSQL, TClientDataSet* DataSet, bool ManterCampos = false,
                  int numLinhas = 0) {
        AbrirSQL(strSQL, DataSetExistente(DataSet), ManterCampos, numLinhas);
    }
    // Several queries, each read into its dataset as AbrirSQL reads it (`DataSets` as many as
    // `SQLs`, all existing). The direct path sends them together, in one round trip; another
    // path runs them one by one. An error raises as AbrirSQL's; the datasets may then be closed.
    virtual void AbrirSQLs(const QStringList& SQLs, const std::vector<TClientDataSet*>& DataSets);
    // AbrirSQL of a query given with its values apart: the direct path sends it prepared once per
    // session (CarregarSQLs with its Instrucao); another path, and a query without markers, runs
    // the literal text. Logs and errors show the literal text.
    void AbrirInstrucao(const TInstrucaoParametrizada& Instrucao, TClientDataSet& DataSet);
    // Replaces the rows of the open dataset `DataSet` with the query's once the query ran, with
    // no dataset of their own in between: each column goes into the field of its name (a
    // column without one is left out), through the field's conversion when the kinds differ;
    // `AoLer`, when given, first sees the cells of each new row (in field order) to fill those
    // no column feeds. No view hears of it and the cursor stays: the caller ends the load
    // (ConcluirCarga). A failed query raises as AbrirSQL's and leaves the rows as they were; a
    // value a field cannot hold raises with the dataset emptied.
    using TAoLerLinha = TCargaSQL::TAoLerLinha;
    virtual void CarregarSQL(const QString& strSQL, TClientDataSet& DataSet,
                             const TAoLerLinha& AoLer);
    using TCarga = TCargaSQL;
    // Several loads, each as CarregarSQL makes it (or, for an Abrir one, as AbrirSQL opens its
    // dataset). The direct path sends the queries together, in one round trip, and fills no
    // dataset before all of them ran; another path runs them one by one. An error raises as
    // CarregarSQL's.
    virtual void CarregarSQLs(const std::vector<TCarga>& Cargas);
    // Runs one statement (starting a transaction when none is open); rows processed.
    virtual int ExecutarSQL(const QString& strSQL, int LinhaArqImport = 0) = 0;
    // Runs a statement given with its values apart as ExecutarSQL runs its literal text, with the
    // same result, errors and messages. A path that binds parameters sends the text with markers
    // and the values; another runs the literal text.
    virtual int ExecutarInstrucao(const TInstrucaoParametrizada& Instrucao,
                                  int LinhaArqImport = 0) {
        return ExecutarSQL(Instrucao.Literal, LinhaArqImport);
    }
    // Runs the statements in order, each as ExecutarInstrucao runs it; the first that fails
    // stops them and raises what ExecutarInstrucao raises for it, its index in `IndiceFalha`
    // (-1 while none failed). The direct path sends them all in one round trip under one
    // savepoint, so a failure leaves none of them written and the transaction going on; another
    // path runs them one by one, and what ran before the failure stays in the transaction.
    // `LinhasArqImport`: each statement's line of the imported file, when it has one.
    virtual void ExecutarInstrucoes(const std::vector<TInstrucaoParametrizada>& Instrucoes,
                                    int& IndiceFalha, const std::vector<int>& LinhasArqImport = {});
    // ExecutarInstrucoes for the statements that end the caller's transaction: the caller's
    // CommitTransaction comes next, with nothing in between. A path may send the commit in the
    // statements' round trip, once they all succeed; CommitTransaction then only reports its
    // outcome, with the same messages. A failure of a statement is ExecutarInstrucoes' own.
    virtual void ExecutarInstrucoesFinais(const std::vector<TInstrucaoParametrizada>& Instrucoes,
                                          int& IndiceFalha,
                                          const std::vector<int>& LinhasArqImport = {}) {
        ExecutarInstrucoes(Instrucoes, IndiceFalha, LinhasArqImport);
    }
    virtual bool ExecutarScript(const QString& strSQL) = 0;
    virtual int ExecutarSQLObjeto() = 0;
    virtual bool ExecutarProcedure(const QString& NomeProcedure,
                                   const QVariantList& Parametros) = 0;
    virtual bool ExecutarProcedure(const QString& NomePackage, const QString& NomeProcedure,
                                   const QVariantList& Parametros) = 0;
    // Writes the rows (each with one value per column, values as the
    // connection carries them) into the table in one pass, inside the
    // transaction (started when none is open, as ExecutarSQL does), all or
    // nothing: a failure undoes every row and raises EErroServidorBD with the
    // failed row (1-based) in Erro().Linha and before its message. An empty
    // text is stored as null.
    virtual void CopiarLinhas(const QString& tabela, const QStringList& colunas,
                              const QList<QVariantList>& linhas) = 0;
    // A bulk copy fed as its rows are ready (AbrirCopia). The rows come as COPY's text format
    // gives them (Copia::AcrescentarLinha writes it): values separated by tabs, each row ended
    // by a line feed, a null as \N. Concluir ends it as CopiarLinhas ends, all or nothing,
    // raising EErroServidorBD with the failed row counted over everything sent; a copy dropped
    // (Abandonar, or the object freed before Concluir) leaves nothing behind and the
    // transaction goes on. While it is open the connection runs nothing else.
    class TCopiaAberta {
      public:
        virtual ~TCopiaAberta() = default;
        // Whole rows, any number of them; the direct path sends them at once.
        virtual void Enviar(const QByteArray& Linhas) = 0;
        virtual void Concluir() = 0;
        virtual void Abandonar() = 0;
        // Ends the rows without waiting for the server's answer, so that the caller prepares
        // what comes next while the server stores them; Concluir then collects the answer and
        // raises as it would have. Meanwhile any other use of the connection first waits for
        // that answer (a refusal, its savepoint undone, is kept for Concluir). Once sent so, the
        // copy can no longer be dropped: Abandonar and the destructor collect the answer too.
        // A path without COPY sends nothing ahead (Concluir does the whole work).
        virtual void Despachar() {}
    };
    // Opens a bulk copy into the table's columns, inside the transaction (started when none is
    // open). A path without COPY keeps the rows and writes them through CopiarLinhas at the end.
    virtual std::unique_ptr<TCopiaAberta> AbrirCopia(const QString& tabela,
                                                     const QStringList& colunas);
    // The first column of the query's first row as bytes (a bytea read as it is stored);
    // nothing without a row, for a null or for no bytes (the dataset of the driver path reads
    // an empty value as null). The direct path reads it in binary format.
    virtual std::optional<QByteArray> LerBytes(const QString& strSQL);
    virtual QString SQLTabelaExiste(const QString& NomeTabela);
    virtual bool TabelaExiste(const QString& NomeTabela);
    // A select-list item translating a code column into its description.
    virtual QString SQLLookupCaseWhen(const QString& sqlAlias, const QString& sqlCampoChave,
                                      const QString& sqlCampoResultado,
                                      const QString& sqlDefaultResultado,
                                      const QString& dtsCampoChave,
                                      const QString& dtsCampoResultado, TClientDataSet* dtsDataset);
    virtual void LerArquivoIni();
    virtual void AbrirConexao() = 0;
    virtual void FecharConexao() = 0;
    virtual void StartTransaction() = 0;
    virtual void CommitTransaction() = 0;
    virtual void RollBackTransaction() = 0;
    virtual bool InTransaction() = 0;
    virtual bool Conectado() = 0;
    // The statements the session keeps prepared are let go: each is planned again when it next
    // runs, on the tables as they are then. Nothing to do where none are kept.
    virtual void PlanejarDeNovo() {}
    virtual void ClonarDataSet(const TClientDataSet& DatasetOrigem, TClientDataSet& DatasetDestino);
    void ClonarDataSet(const TClientDataSet* DatasetOrigem, TClientDataSet* DatasetDestino) {
        ClonarDataSet(DataSetExistente(DatasetOrigem), DataSetExistente(DatasetDestino));
    }

    // --- Implemented here ---
    // AbrirSQL for a dictionary query (a table's columns or primary key): the rows are read
    // from the server once and copied from memory afterwards, until a DDL statement runs
    // through this connection, the session is replaced or another schema is put first. A
    // structure changed by another session meanwhile is not seen.
    void AbrirSQLDicionario(const QString& strSQL, TClientDataSet& DataSet);
    // Names the dictionary rows kept now (changes whenever they are forgotten).
    quint64 GeracaoDicionario() const { return dicionario_.Geracao(); }
    // The columns of a query's result (names, kinds, sizes), learnt once per connection by
    // running it: the child lists of every new business object ask for the columns of the same
    // listing. Read-only and forgotten as the dictionary rows are (DDL through this connection,
    // a new session, another schema first) and when the connection is pointed at another
    // database (SetParamBD). The query should return no row.
    const TFieldDefs& ColunasDaConsulta(const QString& strSQL);
    // True when the query returned a row whose first field, as a number, is above 0.
    bool ExecSQLExiste(const QString& sSQL);
    // Whether the failure is the loss of the session (a transaction lost with it, or a commit
    // that could not reach the server).
    static bool ConexaoPerdida(const std::exception& e);
    // The server's clock (clock_timestamp(), not the transaction's start).
    QDate PegarDataServidorBD();
    // PegarDataServidorBD's query as a load opening `Resposta`, to go with other reads in their
    // round trip (CarregarSQLs); DataServidorDe reads the date of its answer.
    TCargaSQL CargaDataServidor(TClientDataSet& Resposta);
    static QDate DataServidorDe(TClientDataSet& Resposta);
    QDateTime PegarDataHoraServidorBD();

  protected:
    // One keyword of the connection options.
    struct TParametroConexao {
        QByteArray Chave;
        QByteArray Valor;
    };
    // The libpq keywords from ParamBD and TipoLogonDataBase, with the session
    // settings: ldbStringConnection gives host, port and dbname; ldbTNSNames
    // the service NOMEBANCO; no host and no database the private database.
    std::vector<TParametroConexao> ParametrosConexao() const;
    // The same for a given logon type.
    std::vector<TParametroConexao> ParametrosConexao(TTipoLogonDataBase Logon) const;
    // No host and no database: the program's own cluster.
    bool UsaBancoPrivado() const;
    // Creates or starts the private cluster when it is the one in use.
    void PrepararBancoPrivado();

    // How one statement goes to the server in one round trip.
    struct TPlanoInstrucao {
        bool CommitAntes = false;  // DDL: commit what is pending first
        bool Savepoint = false;    // undo this statement alone on error
        QStringList Antes;         // BEGIN and SAVEPOINT before the statement
        QString Corpo;             // the statement, without its final ";"
        QStringList Depois;        // RELEASE after it
        // Everything as one text ("BEGIN ...;SAVEPOINT s;<stmt>\n;RELEASE SAVEPOINT s").
        QString Texto() const;
    };
    // `iniciarTransacao`: open a transaction first when none is (statements do,
    // queries do not). A DDL statement, or one naming the search path, makes the connection
    // forget the dictionary rows it kept.
    TPlanoInstrucao Planejar(const QString& sql, TextoSQL::TTipoInstrucao tipo, bool emTransacao,
                             bool iniciarTransacao);
    // Undoes the statement that failed under its savepoint.
    static QByteArray TextoDesfazerSavepoint();
    static QByteArray TextoIniciarTransacao();
    // Whether a libpq session is inside a transaction, by the server's own state.
    static bool EmTransacao(pg_conn* Sessao);
    // Waits until the session's next result can be read without blocking, asking
    // InterromperInstrucao meanwhile and sending the server's cancel request once it answers
    // true. Returns at once without a predicate.
    void AguardarResultado(pg_conn* Sessao);
    // Whether a libpq session is alive: reads what its socket already holds (no
    // round trip), so a session the server ended while idle shows as gone.
    static bool SessaoAtiva(pg_conn* Sessao);

    // The caller's transaction as the session stood after its last round trip:
    // whatever ran in it (a write, a lock, a read) goes with the session.
    void AnotarTransacao(bool Aberta) { transacaoAberta_ = Aberta; }
    bool TransacaoAberta() const { return transacaoAberta_; }
    // The session that held the caller's transaction is gone.
    bool TransacaoFalhou() const { return transacaoFalhou_; }
    // InTransaction of a path: the session's own answer while it is alive;
    // after a drop, the transaction it had, until the caller ends it.
    bool TransacaoDoChamador(pg_conn* Sessao) const;
    // A new session replaces the current one: its open transaction is lost.
    void SessaoSubstituida();
    // The caller ended its transaction (commit, rollback, closing).
    void TransacaoEncerrada() { transacaoAberta_ = transacaoFalhou_ = false; }
    // The open transaction is lost: marked failed, logged the first time, and
    // raised as EErroServidorBD with the Portuguese text.
    [[noreturn]] void TransacaoPerdida(const QString& origem);
    // A commit of a lost transaction: the transaction ends, and EVorstalDBError
    // is logged and raised.
    [[noreturn]] void ConfirmacaoPerdida(const QString& origem);
    static QString TextoTransacaoPerdida();
    // "[<class name>]", for log lines and messages.
    QString Origem() const;
    void DefinirUltimoErro(const TErroServidor& Erro) { ultimoErro_ = Erro; }
    // Waits without freezing the windows: timers and painting go on, user input waits.
    void Aguardar(int ms);
    // Told when the kept dictionary rows are forgotten (the structure may have changed).
    virtual void EstruturasEsquecidas() {}

  private:
    // Raises EVorstalError for a dataset that does not exist.
    static TClientDataSet& DataSetExistente(const TClientDataSet* DataSet);

    std::unique_ptr<TArquivoIni> arquivoIni_;
    TParamBD paramBD_;
    TSQLObjeto sqlObjeto_;
    TErroServidor ultimoErro_;
    TCacheDicionario dicionario_;
    QString esquemaPrioritario_;
    int intervaloReconexao_ = 60000;
    bool aguardando_ = false;
    bool transacaoAberta_ = false;
    bool transacaoFalhou_ = false;
    struct TColunasConsultas;
    std::unique_ptr<TColunasConsultas> colunasConsultas_;
    // Forgets the kept dictionary rows and query columns (the structure may have changed).
    void EsquecerEstruturas();
};
