#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

#include "U_ConexaoServidor.h"

class TInclusaoMultilinhas;
struct pg_conn;
struct pg_result;

// The direct access path (TIPOCONECTOR "tcbdDOA"): the server's own client
// library, libpq. It speaks PostgreSQL whatever TIPOBD holds. Before every
// query, statement, script and procedure call it checks the connection
// without a round trip and, when the session is gone, reconnects (waiting as
// long as the server takes); a statement sent outside any transaction that
// met a dropped session runs once more on the new one.
class TConexaoServidorDBO : public TConexaoServidor {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TConexaoServidorDBO(QObject* AOwner = nullptr);
    ~TConexaoServidorDBO() override;

    void ConfigurarConexao() override;
    using TConexaoServidor::AbrirSQL;
    // Server errors are logged and raised as EErroServidorBD with the server's text.
    void AbrirSQL(const QString& strSQL, TClientDataSet& DataSet, bool ManterCampos = false,
                  int numLinhas = 0) override;
    // The rows go from the server's result into the dataset's cells.
    void CarregarSQL(const QString& strSQL, TClientDataSet& DataSet,
                     const TAoLerLinha& AoLer) override;
    // The queries go as one text, in one round trip; their results come back in order.
    void AbrirSQLs(const QStringList& SQLs, const std::vector<TClientDataSet*>& DataSets) override;
    // The queries go as one text, in one round trip; each result then fills its dataset.
    void CarregarSQLs(const std::vector<TCarga>& Cargas) override;
    // A server error raises EErroServidorBD with the system's text
    // (MensagemErroServidor); a failure of the connection EVorstalDBError. The
    // server's message is the detail.
    int ExecutarSQL(const QString& strSQL, int LinhaArqImport = 0) override;
    // The statement's text is prepared once per session (again after a reconnection) and run
    // with the values bound; errors and messages are those of ExecutarSQL with the literal text.
    int ExecutarInstrucao(const TInstrucaoParametrizada& Instrucao,
                          int LinhaArqImport = 0) override;
    // The statements in one round trip: BEGIN when no transaction is open (or StartTransaction's
    // is owed), else one savepoint, each statement (prepared once per text and session), the
    // savepoint's release. Consecutive inserts of one shape go as one insert of their rows
    // (TInclusaoMultilinhas). A failed one undoes them all (back to the savepoint, or by rolling
    // back the transaction they opened, which stays open), and joined inserts then go again one by
    // one; errors and messages are ExecutarInstrucao's for the statement that failed (the first,
    // when the session was lost).
    void ExecutarInstrucoes(const std::vector<TInstrucaoParametrizada>& Instrucoes,
                            int& IndiceFalha,
                            const std::vector<int>& LinhasArqImport = {}) override;
    // The statements as ExecutarInstrucoes runs them together, with the transaction's COMMIT in
    // the same round trip after them: skipped by the server when one of them fails (which then
    // raises as in ExecutarInstrucoes, the transaction going on), else kept for the caller's
    // CommitTransaction, which reports it as it reports its own COMMIT.
    void ExecutarInstrucoesFinais(const std::vector<TInstrucaoParametrizada>& Instrucoes,
                                  int& IndiceFalha,
                                  const std::vector<int>& LinhasArqImport = {}) override;
    // Several PostgreSQL statements at once; the server's notices are its output
    // (logged unless they hold "INSERT").
    bool ExecutarScript(const QString& strSQL) override;
    // Runs SQLObjeto(), its variables bound as parameters.
    int ExecutarSQLObjeto() override;
    // CALL with bound parameters; the package is the procedure's schema.
    bool ExecutarProcedure(const QString& NomeProcedure, const QVariantList& Parametros) override;
    bool ExecutarProcedure(const QString& NomePackage, const QString& NomeProcedure,
                           const QVariantList& Parametros) override;
    // COPY ... FROM STDIN in the text format; the failed row is the one the
    // server's error names.
    void CopiarLinhas(const QString& tabela, const QStringList& colunas,
                      const QList<QVariantList>& linhas) override;
    // COPY ... FROM STDIN kept open: each Enviar goes to the server at once.
    std::unique_ptr<TCopiaAberta> AbrirCopia(const QString& tabela,
                                             const QStringList& colunas) override;
    // Connects at once or raises EVorstalDBError (no waiting here).
    std::optional<QByteArray> LerBytes(const QString& strSQL) override;
    void AbrirConexao() override;
    void FecharConexao() override;
    void CommitTransaction() override;
    void RollBackTransaction() override;
    // The BEGIN goes with the transaction's first statement or query (and not at all when
    // the transaction ends before one): the session is checked here, as before any statement.
    void StartTransaction() override;
    // Asked of the session's state, not of the caller's bookkeeping (a transaction started
    // whose BEGIN has not gone yet is open, and so is one whose COMMIT went with its last
    // statements until CommitTransaction takes its outcome).
    bool InTransaction() override;
    // Reads what the socket holds, so a server gone while idle is seen.
    bool Conectado() override;
    void PlanejarDeNovo() override;
    // The server process of the session (what `select pg_backend_pid()` answers), after the
    // connection check every query makes; asked of the client library, without a round trip.
    QString ProcessoServidor();

  protected:
    void EstruturasEsquecidas() override;

  private:
    enum class TDesfecho { Ok, ErroServidor, ConexaoPerdida };
    // A plan of this path: a statement or query that opens its transaction (BEGIN goes with it,
    // now or as StartTransaction's owed one) runs without a savepoint; on error the transaction,
    // which held it alone, is rolled back and stays open for the caller, begun again with the
    // next statement.
    struct TPlanoDireto : TPlanoInstrucao {
        bool AbreTransacao = false;
    };
    // Planejar, with the BEGIN owed (then no longer owed: a DDL statement just ends that
    // transaction, holding nothing).
    TPlanoDireto PlanejarDireto(const QString& sql, TextoSQL::TTipoInstrucao tipo, bool emTransacao,
                                bool iniciarTransacao);
    class TLote;
    struct TComando;
    // The values bound to a statement, in text form; with Preparar the statement is kept
    // prepared in the session under a name of its own.
    struct TParametros {
        std::vector<std::optional<QByteArray>> Valores;
        bool Preparar = false;
    };
    static TParametros ParametrosDe(const QVariantList& Valores);
    // The values of a statement of the persistence base, as its literal text carries them once
    // its line breaks are blanked; kept prepared.
    static TParametros ParametrosDaInstrucao(const TInstrucaoParametrizada& Instrucao);
    // The statements a pipeline prepares: text to name, and the index of each preparation.
    struct TPreparos {
        QHash<QByteArray, QByteArray> Nomes;
        std::vector<std::pair<int, QByteArray>> Indices;
    };
    // Appends the run of `sql` with its values; with Preparar, the run of the statement prepared
    // under its name, preceded by its preparation when neither the session nor this pipeline has
    // it yet. Returns the index of the run.
    int AcrescentarInstrucao(std::vector<TComando>& comandos, const QByteArray& sql,
                             const TParametros& parametros, TPreparos& preparos);
    // The statements with each run of consecutive inserts into one table (TInclusaoMultilinhas)
    // joined into prepared statements of many rows, each of at most kMaximoValoresJuntos values:
    // a joined text the session has prepared or met before; the rows of one met for the first
    // time go one by one. False when none joined.
    bool JuntarInclusoes(const std::vector<QByteArray>& textos,
                         const std::vector<TParametros>& valores, std::vector<QByteArray>& juntos,
                         std::vector<TParametros>& valoresJuntos);
    // Whether the joined text was met before in the session (noted now).
    bool JaVisto(const QByteArray& texto);
    // A joined statement kept prepared costs the server about 1 KiB per value: each binds at
    // most 2,048 values (about 18 rows of a fiscal item), and past 32 of them the session lets
    // its statements go (LimitarPreparadas).
    static constexpr std::size_t kMaximoValoresJuntos = 2048;
    static constexpr int kMaximoJuntasPreparadas = 32;
    // Keeps the preparations the server accepted.
    void GuardarPreparadas(const TPreparos& preparos, const TLote& lote);
    // After a server error: noted as the last one, and the plan's savepoint undone (or the
    // transaction the statement opened rolled back, and begun again with the next statement).
    void DesfazerFalha(const TPlanoDireto& plano, const TErroServidor& erro);
    // Runs `Rodar` (once more when it ran statements prepared in the session that the session
    // no longer has); a transaction lost with its session or another failure on the way comes
    // back as a lost connection, its text in `erro`.
    TDesfecho Correr(const std::function<TDesfecho()>& Rodar, bool Preparadas, TErroServidor& erro);
    // Logs and raises the failure of a statement (`sql` with its literals) as ExecutarSQL does.
    [[noreturn]] void FalhaComando(TDesfecho d, const TErroServidor& erro, const QString& sql);
    // ExecutarSQL's work: `texto` runs (with `parametros` bound, when given); `sql`, the
    // statement with its literals, is what logs and errors show.
    int ExecutarComando(const QString& sql, const QString& texto, const TParametros* parametros);
    // Lets the session's prepared statements go once they are too many.
    void LimitarPreparadas();
    // Lets them all go (DEALLOCATE ALL).
    void LiberarPreparadas();
    // Queries that go together in one text (AbrirSQLs, CarregarSQLs): run, and their results
    // handed to `Receber` in order (its index and result, each a row set). The text is logged
    // with a failure, which raises as AbrirSQL's.
    // With `Preparadas`, the queries go as a pipeline instead: each with its values apart
    // prepared once per session, the others as their text; `Preparadas->Literal` is what logs
    // and errors show.
    struct TConsultasPreparadas {
        QString Literal;
        std::vector<QByteArray> Textos;
        std::vector<TParametros> Valores;
    };
    void ConsultarJuntas(const QStringList& Corpos,
                         const std::function<void(int, const pg_result*)>& Receber,
                         const TConsultasPreparadas* Preparadas = nullptr);

    // One operation: connection check, plan, run; once more after a dropped
    // session when the statement was sent outside any transaction.
    TDesfecho Executar(const QString& sql, TextoSQL::TTipoInstrucao tipo, bool iniciarTransacao,
                       const TParametros* parametros, TLote& lote, int& indice,
                       TErroServidor& erro);
    // The same around any run of the plan made for `sql`.
    using TRodada = std::function<TDesfecho(const TPlanoDireto& plano)>;
    TDesfecho Tentar(const QString& sql, TextoSQL::TTipoInstrucao tipo, bool iniciarTransacao,
                     TLote& lote, const TRodada& Rodada);
    TDesfecho Rodar(const TPlanoDireto& plano, const TParametros* parametros, TLote& lote,
                    int& indice, TErroServidor& erro);
    // The statements (texts with markers and their values) between the plan's statements, in
    // one pipeline; `falha`: the index of the statement that failed; `indices`, when given, the
    // index in `lote` of each statement's result.
    // With `confirmar`, the transaction's COMMIT follows them in the pipeline; its outcome,
    // when they all succeeded, goes to `confirmacao_`.
    TDesfecho RodarLote(const TPlanoDireto& plano, const std::vector<QByteArray>& textos,
                        const std::vector<TParametros>& valores, TLote& lote, int& falha,
                        TErroServidor& erro, std::vector<int>* indices = nullptr,
                        bool confirmar = false);
    TDesfecho EnviarTexto(const QByteArray& texto, TLote& lote, int& indiceErro,
                          TErroServidor& erro);
    // With `UltimoComoExec`, the last message's result is the last one it gave, as PQexec's.
    TDesfecho EnviarComandos(const std::vector<TComando>& comandos, TLote& lote, int& indiceErro,
                             TErroServidor& erro, bool UltimoComoExec = false);
    // Ends the libpq session, leaving the transaction's bookkeeping alone.
    void FecharSessao();
    bool ExecutarChamada(const QString& nome, const QVariantList& Parametros);
    class TCopiaDireta;
    // The COPY statement (with the savepoint around it) sent, up to the server's request for
    // the rows, on a session already in the transaction.
    TDesfecho IniciarCopia(const QByteArray& sql, TErroServidor& erro);
    // The end of the rows (`Motivo` null) or their refusal, and the server's answer; with
    // `FimEnviado` the end already went (TCopiaAberta::Despachar) and only the answer is read.
    TDesfecho TerminarCopia(bool enviado, const char* Motivo, TErroServidor& erro,
                            bool FimEnviado = false);
    // A failed copy: logged, the savepoint undone, raised.
    [[noreturn]] void FalhaCopia(TDesfecho d, const TErroServidor& erro, const QString& tabela);
    // The same without raising (a lost transaction is only marked as such).
    void RegistrarFalhaCopia(TDesfecho d, const TErroServidor& erro, const QString& tabela);
    // Waits for the answer of the copy whose rows were ended without waiting, before anything
    // else goes on the session.
    void ColherCopiaDespachada();
    static void ReceberAviso(void* arg, const pg_result* aviso);

    // ExecutarInstrucoes' work; with `Confirmar`, ExecutarInstrucoesFinais'.
    void ExecutarJuntas(const std::vector<TInstrucaoParametrizada>& Instrucoes, int& IndiceFalha,
                        const std::vector<int>& LinhasArqImport, bool Confirmar);
    // The outcome of a COMMIT that went with the transaction's last statements: what the
    // caller's CommitTransaction reports.
    struct TConfirmacao {
        TDesfecho Desfecho = TDesfecho::Ok;
        // The server answered ROLLBACK (the transaction had failed).
        bool Desfeita = false;
        TErroServidor Erro;
    };
    // CommitTransaction's answer to a COMMIT that failed or was undone.
    [[noreturn]] void FalhaConfirmacao(const TErroServidor& erro);

    pg_conn* conn_ = nullptr;
    std::optional<TConfirmacao> confirmacao_;
    // ExecutarInstrucoesFinais is running.
    bool confirmando_ = false;
    // StartTransaction's BEGIN, owed to the session until the next statement carries it.
    bool inicioPendente_ = false;
    // The statements prepared in the session: text to name.
    QHash<QByteArray, QByteArray> preparadas_;
    qint64 numPreparadas_ = 0;
    // The joined inserts prepared since the session's statements last went, and the hashes of
    // the joined texts met (JuntarInclusoes).
    int juntasPreparadas_ = 0;
    QSet<std::size_t> juntasVistas_;
    // The shapes of the inserts met, by their text.
    QHash<QByteArray, std::shared_ptr<const TInclusaoMultilinhas>> formasInclusao_;
    // The copy whose answer the session still owes (TCopiaAberta::Despachar).
    TCopiaDireta* copiaDespachada_ = nullptr;
    std::vector<QByteArray> chaves_;
    std::vector<QByteArray> valores_;
    bool capturandoSaida_ = false;
    // The result format of statements sent with parameters: 1 (binary) during LerBytes.
    int formatoResultado_ = 0;
};
