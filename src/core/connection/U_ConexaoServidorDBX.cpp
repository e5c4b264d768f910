/*
 * Runs SQL on a PostgreSQL server through Qt's SQL classes, and asks libpq directly about the
 * state of the session and its transaction. AbrirSQL, ExecutarSQL and ExecutarSQLObjeto hand their
 * statement to Operar, which checks the session, begins a transaction where wanted, runs the body
 * and then returns, tries once more or raises. The bodies, Consultar and Rodar, send the statement
 * with the extra commands Planejar puts around it. CopiarLinhas bypasses Operar and inserts
 * batches under its own savepoint. All of them share sessao_ and the noted transaction state,
 * which must be kept in step with the server.
 */
#include "U_ConexaoServidorDBX.h"

#include <libpq-fe.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include "U_ClientDataSet.h"
#include "U_ConexaoCopia.h"
#include "U_ConexaoDBXResultado.h"
#include "U_ConexaoDBXSessao.h"
#include "U_ConexaoResultadoPq.h"
#include "U_FuncoesBasicas.h"
#include "U_VorstalException.h"

namespace {

QString EmBranco() {
    return QStringLiteral("[TConexaoServidorDBX] A Instrução SQL esta em branco.");
}

QString OutroErro() {
    return QStringLiteral(
        "[TConexaoServidorDBX] Ocorreu um erro quando da execução da instrução SQL. Erro : ");
}

QString LinhaImportacao(int linha) {
    return QStringLiteral("Erro Importação Linha Nº ") + QString::number(linha) +
           QStringLiteral(" --------------> ");
}

// Marked noreturn so that the bool methods that end in this call need no return value.
[[noreturn]] void NaoImplementado() {
    throw EVorstalDBAlert(QStringLiteral("Método não implementado para este tipo de Conexão."));
}

// A connection option, quoted for the driver's connection string.
QString Opcao(const QByteArray& chave, const QString& valor) {
    // Backslashes are doubled before quotes are escaped; in the other order the backslash put
    // before a quote would itself be doubled and the quote would end the value. With this order
    // a'b\c becomes a\'b\\c.
    QString v = valor;
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    v.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QString::fromLatin1(chave) + QStringLiteral("='") + v + QLatin1Char('\'');
}

// Writes porta only when the text is a number, so on failure the caller keeps its default and can
// still pass the original text on.
bool Porta(const QString& valor, int& porta) {
    bool ok = false;
    const int n = valor.toInt(&ok);
    if (ok)
        porta = n;
    return ok;
}

}  // namespace

// Only fills in the connection settings; nothing is opened until AbrirConexao. sessao_ has to
// exist by then, as ConfigurarConexao writes into its database object.
TConexaoServidorDBX::TConexaoServidorDBX(QObject* AOwner)
    : TConexaoServidor(AOwner), sessao_(std::make_unique<TSessaoDBX>()) {
    ConfigurarConexao();
}

TConexaoServidorDBX::~TConexaoServidorDBX() {
    FecharConexao();
}

QString TConexaoServidorDBX::NomeConexaoQt() const {
    return sessao_->Nome();
}

// ------------------------------------------------------------------ session

void TConexaoServidorDBX::ConfigurarConexao() {
    SetTipoBD(StringToTipoBD(ParamBD().TipoBanco));
    // NOMEBANCO is always the database's name here, whatever TIPOLOGONDATABASE says.
    QString host, banco, usuario, senha;
    // -1 is Qt's value for a port that was not set; the driver then leaves the port out.
    int porta = -1;
    QStringList opcoes;
    for (const auto& p : ParametrosConexao(ldbStringConnection)) {
        const QString valor = QString::fromUtf8(p.Valor).trimmed();
        if (p.Chave == "host")
            host = valor;
        else if (p.Chave == "dbname")
            banco = valor;
        else if (p.Chave == "user")
            usuario = valor;
        else if (p.Chave == "password")
            senha = valor;
        else if (p.Chave != "port" || !Porta(valor, porta))
            // The session settings, and a port that is no number (the client
            // library refuses it with its own message).
            opcoes << Opcao(p.Chave, valor);
    }
    // Qt uses these settings at the next open; a connection that is already open goes on with the
    // ones it was opened with.
    QSqlDatabase& db = sessao_->Banco();
    db.setHostName(host);
    db.setPort(porta);
    db.setDatabaseName(banco);
    db.setUserName(usuario);
    db.setPassword(senha);
    // The PostgreSQL driver turns the semicolons into the spaces that libpq expects between its
    // key='value' pairs.
    db.setConnectOptions(opcoes.join(QLatin1Char(';')));
}

// Reads the parameters again, so changes made since construction count. The type check comes
// before SessaoSubstituida and Abrir, so an unsupported type raises without replacing the session.
void TConexaoServidorDBX::AbrirConexao() {
    ConfigurarConexao();
    if (TipoBD() != bdPostgreSQL)
        throw EVorstalDBError(
            QStringLiteral("[TConexaoServidorDBX] Tipo de Banco não suportado por esta conexão."));
    PrepararBancoPrivado();
    // A transaction open on the session being replaced is lost with it.
    SessaoSubstituida();
    sessao_->Abrir();
    // Set only once Abrir has returned. From here on VerificarSessao may re-establish a broken
    // session by itself.
    abertaPeloChamador_ = true;
    SetTipoBD(StringToTipoBD(ParamBD().TipoBanco));
}

// Clearing abertaPeloChamador_ keeps VerificarSessao from reopening what the caller closed.
// Nothing is committed here: work still pending needs CommitTransaction first.
void TConexaoServidorDBX::FecharConexao() {
    sessao_->Fechar();
    abertaPeloChamador_ = false;
    TransacaoEncerrada();
}

// An exception during the check counts as not connected, so error paths such as the catch in
// CopiarLinhas can call this without a guard of their own.
bool TConexaoServidorDBX::Conectado() {
    try {
        // The driver keeps its connection "open" after the server ended the
        // session: the session itself is asked.
        return sessao_->Aberta() && SessaoAtiva(sessao_->Conexao());
    } catch (...) {
        return false;
    }
}

// Not the same question as EmTransacao: this can be false while the server does have a transaction
// open, a case StartTransaction deals with.
bool TConexaoServidorDBX::InTransaction() {
    return TransacaoDoChamador(sessao_->Conexao());
}

// ------------------------------------------------------------------ transactions

bool TConexaoServidorDBX::Iniciar(TErroServidor& erro) {
    const bool ok = sessao_->Executar(QString::fromLatin1(TextoIniciarTransacao()), erro);
    // Noted on failure as well, so that a BEGIN that did not work is not remembered as an open
    // transaction.
    AnotarTransacao(ok);
    return ok;
}

// Calls do not nest: with the caller's transaction already open a second call does nothing, and
// one CommitTransaction ends it.
void TConexaoServidorDBX::StartTransaction() {
    if (InTransaction())
        return;
    // Must come before the EmTransacao test, since it may put a new session in place of the old
    // one.
    VerificarSessao();
    // The server is already in a transaction that InTransaction did not count. It is taken over as
    // it is instead of sending a second BEGIN.
    if (EmTransacao(sessao_->Conexao())) {
        AnotarTransacao(true);
        return;
    }
    TErroServidor erro;
    if (!Iniciar(erro))
        throw EVorstalDBError(QStringLiteral("Erro na tentativa de iniciar a transação!"),
                              erro.Texto());
}

void TConexaoServidorDBX::CommitTransaction() {
    // What a session that is gone held was undone by the server.
    if (TransacaoFalhou() || (!Conectado() && TransacaoAberta()))
        ConfirmacaoPerdida(Origem());
    // With no transaction open, a commit succeeds without sending anything; only the noted state
    // is cleared.
    if (!EmTransacao(sessao_->Conexao())) {
        TransacaoEncerrada();
        return;
    }
    TErroServidor erro;
    bool ok;
    // PostgreSQL answers a COMMIT in an aborted transaction with a rollback and no error, so
    // sending it would look like success while the work was lost. The state is tested first and
    // the caller gets an exception.
    if (PQtransactionStatus(sessao_->Conexao()) == PQTRANS_INERROR) {
        // A transaction the server aborted can only be rolled back.
        sessao_->Executar(QStringLiteral("ROLLBACK"), erro);
        // Drops whatever the ROLLBACK reported; the message that matters is that the transaction
        // was undone.
        erro = TErroServidor();
        erro.Mensagem = QStringLiteral("a transação foi abortada pelo servidor e desfeita");
        ok = false;
    } else {
        ok = sessao_->Executar(QStringLiteral("COMMIT"), erro);
    }
    // Done before the raise, so a failed commit does not leave the object believing a transaction
    // is still open.
    TransacaoEncerrada();
    if (!ok) {
        const QString msg =
            QStringLiteral("[TConexaoServidorDBX] Erro na tentativa de confirmar a transação.");
        GravarLog(tlErro, msg + QStringLiteral(" Erro : ") + erro.Texto(), true);
        throw EVorstalDBError(msg, erro.Texto());
    }
}

// A ROLLBACK that fails is not reported: erro is dropped and the transaction counts as ended
// either way.
void TConexaoServidorDBX::RollBackTransaction() {
    if (EmTransacao(sessao_->Conexao())) {
        TErroServidor erro;
        sessao_->Executar(QStringLiteral("ROLLBACK"), erro);
    }
    // A session that is gone took its transaction with it.
    TransacaoEncerrada();
}

// ------------------------------------------------------------------ running

void TConexaoServidorDBX::VerificarSessao() {
    // A session that broke is re-established (a transaction lost with it
    // raises); a connection the caller closed, or never opened, stays so.
    if (abertaPeloChamador_)
        VerificarConexao();
    else if (TransacaoFalhou())
        TransacaoPerdida(Origem());
}

// Runs corpo and returns its result, with erro filled in when it is false. A BEGIN that fails and
// a transaction lost with its session raise instead. With repetir set, corpo may run twice, so it
// must be able to start over from the beginning.
bool TConexaoServidorDBX::Operar(bool iniciarTransacao, bool repetir,
                                 const std::function<bool(TErroServidor&)>& corpo,
                                 TErroServidor& erro) {
    for (int tentativa = 0;; ++tentativa) {
        // Inside the loop on purpose: on the second pass this call is what brings up the new
        // session.
        VerificarSessao();
        // Taken before Iniciar, to tell a transaction that was already open from one begun here.
        // Losing the first raises, because earlier work went with it; losing the second loses only
        // this statement, which can run again.
        const bool emTransacao = EmTransacao(sessao_->Conexao());
        AnotarTransacao(emTransacao);
        erro = TErroServidor();
        const bool iniciada = emTransacao || !iniciarTransacao || Iniciar(erro);
        const bool ok = iniciada && corpo(erro);
        // Fetched again after the body instead of reusing an earlier pointer, and tested for null
        // before PQstatus.
        pg_conn* sessao = sessao_->Conexao();
        const bool viva = sessao != nullptr && PQstatus(sessao) == CONNECTION_OK;
        if (viva && !erro.ConexaoPerdida) {
            // The state is read from the connection, not assumed: the body may have committed, as
            // Rodar does for some plans, or the statement may itself have ended the transaction.
            AnotarTransacao(EmTransacao(sessao));
            if (!iniciada)
                throw EVorstalDBError(QStringLiteral("Erro na tentativa de iniciar a transação!"),
                                      erro.Texto());
            return ok;
        }
        // Inside a transaction nothing runs again on a new session: the
        // transaction is lost, whatever the statement was (a write, a lock, a read).
        if (emTransacao && TransacaoAberta())
            TransacaoPerdida(Origem());
        // What this operation began went with the session.
        AnotarTransacao(false);
        // Tells callers that this is not an error of the statement, so they skip
        // DefinirUltimoErro. If the loop goes round again, the reset at its top clears it.
        erro.ConexaoPerdida = true;
        if (erro.Mensagem.isEmpty())
            erro.Mensagem = QStringLiteral("a conexão com o servidor caiu durante a instrução");
        // Outside any transaction: once more, on a new session.
        if (repetir && tentativa == 0)
            continue;
        if (!iniciada)
            throw EVorstalDBError(QStringLiteral("Erro na tentativa de iniciar a transação!"),
                                  erro.Texto());
        return false;
    }
}

void TConexaoServidorDBX::EncerrarSavepoint(const TPlanoInstrucao& plano) {
    if (!plano.Savepoint)
        return;
    // A statement that failed left the transaction aborted: undone alone.
    const bool falhou = PQtransactionStatus(sessao_->Conexao()) == PQTRANS_INERROR;
    TErroServidor erro;
    // Uses an erro of its own and drops it, so the caller still reports the statement's failure
    // and not that of the clean-up.
    sessao_->Executar(falhou ? QString::fromLatin1(TextoDesfazerSavepoint())
                             : plano.Depois.join(QLatin1Char(';')),
                      erro);
}

bool TConexaoServidorDBX::Rodar(const QString& sql, TextoSQL::TTipoInstrucao tipo, qint64& linhas,
                                TErroServidor& erro, QVariant* valor) {
    const TPlanoInstrucao plano = Planejar(sql, tipo, EmTransacao(sessao_->Conexao()), false);
    // This commit stands even if the statement after it fails: the caller's earlier work is then
    // permanent and no transaction is open.
    if (plano.CommitAntes) {
        if (!sessao_->Executar(QStringLiteral("COMMIT"), erro))
            return false;
        AnotarTransacao(false);
    }
    // The leading commands travel in the same text as the statement, and their number goes along
    // so that they can be told apart from it. EncerrarSavepoint is needed only on failure here,
    // unlike in Consultar, which sends the parts separately.
    if (sessao_->Executar(plano.Texto(), int(plano.Antes.size()), linhas, erro, valor))
        return true;
    EncerrarSavepoint(plano);
    return false;
}

bool TConexaoServidorDBX::Consultar(const QString& sql, TClientDataSet& DataSet,
                                    TErroServidor& erro) {
    // Repeated here although AbrirSQL did it, because Operar may call this a second time after a
    // first attempt that had already filled in fields.
    if (DataSet.Active())
        DataSet.Close();
    DataSet.ClearFields();
    DataSet.FieldDefs().Clear();
    // Planned as inside a transaction, since AbrirSQL has Operar open one before this runs.
    const TPlanoInstrucao plano = Planejar(sql, TextoSQL::tiComum, true, false);
    if (!plano.Antes.isEmpty() && !sessao_->Executar(plano.Antes.join(QLatin1Char(';')), erro))
        return false;
    bool lido = false;
    try {
        // Lives only inside the try block, so its result is released before EncerrarSavepoint
        // sends another command on the same connection.
        QSqlQuery q(sessao_->Banco());
        // Has to be set before exec. Rows are read once, front to back, so Qt need not keep them
        // for moving backwards.
        q.setForwardOnly(true);
        // Numerics arrive as text instead of double, which would round long decimals.
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        lido = q.exec(plano.Corpo) && ResultadoDBX::PreencherDataSet(q, DataSet);
        if (!lido)
            erro = sessao_->Erro(q);
    } catch (...) {
        EncerrarSavepoint(plano);
        throw;
    }
    EncerrarSavepoint(plano);
    return lido;
}

// Blank SQL is no error: the data set is left closed and without fields.
void TConexaoServidorDBX::AbrirSQL(const QString& strSQL, TClientDataSet& DataSet, bool,
                                   int numLinhas) {
    if (DataSet.Active())
        DataSet.Close();
    DataSet.ClearFields();
    DataSet.FieldDefs().Clear();
    if (strSQL.trimmed().isEmpty())
        return;
    const QString sql = RestringirLinhas(strSQL, numLinhas);
    try {
        // A transaction is started first.
        TErroServidor erro;
        const bool ok = Operar(
            true, true, [&](TErroServidor& e) { return Consultar(sql, DataSet, e); }, erro);
        if (!ok) {
            if (!erro.ConexaoPerdida)
                DefinirUltimoErro(erro);
            throw EErroServidorBD(erro, sql, TFormaErroServidor::Consulta);
        }
    } catch (const std::exception&) {
        // Also covers what Operar raises, such as a lost transaction; the exception goes on
        // unchanged.
        GravarLog(tlErro, QStringLiteral("Erro na tentativa de execução da instrução SQL : ") + sql,
                  true);
        throw;
    }
}

// Returns the number of rows, or 0 for blank SQL, which is only logged. A LinhaArqImport above 0
// puts the import line in front of the error text.
int TConexaoServidorDBX::ExecutarSQL(const QString& strSQL, int LinhaArqImport) {
    if (strSQL.trimmed().isEmpty()) {
        GravarLog(tlAlerta, EmBranco(), true);
        return 0;
    }
    const QString sql = FuncoesBasicas::RemoverEnterSQL(strSQL);
    const TextoSQL::TTipoInstrucao tipo = TextoSQL::Classificar(sql);
    const QString prefixo = LinhaArqImport > 0 ? LinhaImportacao(LinhaArqImport) : QString();
    qint64 linhas = 0;
    TErroServidor erro;
    // Only a tiComum statement gets a transaction begun for it and a second try after a lost
    // session; the other kinds run once, with no BEGIN from Operar.
    const bool comum = tipo == TextoSQL::tiComum;
    try {
        if (Operar(
                comum, comum, [&](TErroServidor& e) { return Rodar(sql, tipo, linhas, e); }, erro))
            return int(linhas);
    } catch (const std::exception& e) {
        erro = TErroServidor();
        erro.Mensagem = MensagemExcecao(e);
        // Set for any exception, whatever its cause, to choose the EVorstalDBError branch below;
        // it does not prove that the connection dropped.
        erro.ConexaoPerdida = true;
    }
    if (erro.ConexaoPerdida) {
        const QString texto = prefixo + OutroErro() + erro.Texto();
        GravarLog(tlErro, texto, true);
        throw EVorstalDBError(texto);
    }
    DefinirUltimoErro(erro);
    const QString texto = prefixo + MensagemErroServidor(erro, sql);
    GravarLog(tlErro, texto, true);
    throw EErroServidorBD(erro, sql, texto);
}

// Inserts all the rows or none, and leaves the transaction open for the caller to commit.
void TConexaoServidorDBX::CopiarLinhas(const QString& tabela, const QStringList& colunas,
                                       const QList<QVariantList>& linhas) {
    // Target and rows are checked before the empty test and before anything is sent.
    const QString alvo = Copia::Alvo(tabela, colunas);
    Copia::ConferirLinhas(linhas, int(colunas.size()));
    if (linhas.isEmpty())
        return;
    TErroServidor erro;
    bool ok = false;
    bool aberto = false;
    try {
        StartTransaction();
        // Only the Antes and Depois of this plan are used; the word INSERT itself is not sent.
        const TPlanoInstrucao plano =
            Planejar(QStringLiteral("INSERT"), TextoSQL::tiComum, InTransaction(), false);
        // aberto remembers that the outer savepoint exists, so the clean-up below does not roll
        // back to one that was never set.
        aberto = sessao_->Executar(plano.Antes.join(QLatin1Char(';')), erro);
        ok = aberto && InserirLotes(alvo, int(colunas.size()), linhas, erro) &&
             sessao_->Executar(plano.Depois.join(QLatin1Char(';')), erro);
    } catch (const std::exception& e) {
        erro = TErroServidor();
        erro.Mensagem = MensagemExcecao(e);
        // The exception does not say whether the session survived, so the server is asked.
        erro.ConexaoPerdida = !Conectado();
    }
    if (ok)
        return;
    // Undoes the whole copy, earlier batches included, and keeps the transaction usable with the
    // work done before it. The separate e preserves the original cause.
    if (aberto) {
        TErroServidor e;
        sessao_->Executar(QString::fromLatin1(TextoDesfazerSavepoint()), e);
    }
    if (!erro.ConexaoPerdida)
        DefinirUltimoErro(erro);
    GravarLog(tlErro,
              QStringLiteral("[TConexaoServidorDBX] Ocorreu um erro na cópia de linhas para a "
                             "tabela ") +
                  tabela + QStringLiteral(". Erro : ") + erro.Texto(),
              true);
    throw EErroServidorBD(erro);
}

// Sends the rows as multi-row INSERTs, each batch under an inner savepoint. On failure it returns
// false with the row number in erro; removing the batches already released is left to the outer
// savepoint of CopiarLinhas.
bool TConexaoServidorDBX::InserirLotes(const QString& alvo, int colunas,
                                       const QList<QVariantList>& linhas, TErroServidor& erro) {
    // Batches well below the server's limit of bound values per statement.
    const int porLote = qBound(1, 30000 / colunas, 1000);
    QString marcasLinha = QStringLiteral("(?");
    for (int c = 1; c < colunas; ++c)
        marcasLinha += QStringLiteral(", ?");
    marcasLinha += QLatin1Char(')');
    QSqlQuery q(sessao_->Banco());
    int preparadas = 0;
    // Prepares again only when the number of rows changes: 2500 rows of 10 columns go as 1000,
    // 1000 and 500, with two prepares.
    auto preparar = [&](int quantas) {
        if (quantas == preparadas)
            return true;
        QStringList marcas;
        for (int i = 0; i < quantas; ++i)
            marcas << marcasLinha;
        preparadas = quantas;
        return q.prepare(QStringLiteral("INSERT INTO ") + alvo + QStringLiteral(" VALUES ") +
                         marcas.join(QStringLiteral(", ")));
    };
    // Values go as the statements' bound values write them; an empty text is null.
    auto vincular = [&](const QVariantList& linha) {
        for (const QVariant& v : linha) {
            const auto texto = ResultadoPq::ParametroTexto(v);
            // A null is bound too: leaving it out would shift the later values into the wrong
            // columns.
            q.addBindValue(texto ? QVariant(QString::fromUtf8(*texto))
                                 : QVariant(QMetaType(QMetaType::QString)));
        }
    };
    const QString lote = QStringLiteral("ledravon_lote");
    for (int inicio = 0; inicio < linhas.size(); inicio += porLote) {
        const int quantas = int(qMin<qsizetype>(porLote, linhas.size() - inicio));
        if (!sessao_->Executar(QStringLiteral("SAVEPOINT ") + lote, erro))
            return false;
        if (!preparar(quantas)) {
            erro = Copia::NaLinha(sessao_->Erro(q), inicio + 1);
            return false;
        }
        for (int i = 0; i < quantas; ++i)
            vincular(linhas[inicio + i]);
        if (q.exec()) {
            if (!sessao_->Executar(QStringLiteral("RELEASE SAVEPOINT ") + lote, erro))
                return false;
            continue;
        }
        // The server does not say which row failed: the batch is tried row by row.
        erro = Copia::NaLinha(sessao_->Erro(q), inicio + 1);
        TErroServidor e;
        // Comes first because an aborted transaction refuses further statements until it is rolled
        // back to a savepoint.
        if (!sessao_->Executar(QStringLiteral("ROLLBACK TO SAVEPOINT ") + lote, e) || !preparar(1))
            return false;
        // Serves only to find the failing row; the rows that succeed here are undone after the
        // loop. With inicio 1000 and i 4, the row reported is 1005.
        for (int i = 0; i < quantas; ++i) {
            vincular(linhas[inicio + i]);
            if (!q.exec()) {
                erro = Copia::NaLinha(sessao_->Erro(q), inicio + i + 1);
                break;
            }
        }
        // Out of the failed state, so the prepared statement can be freed.
        sessao_->Executar(QStringLiteral("ROLLBACK TO SAVEPOINT ") + lote, e);
        return false;
    }
    return true;
}

int TConexaoServidorDBX::ExecutarSQLObjeto() {
    TSQLObjeto& objeto = SQLObjeto();
    if (objeto.SQL.trimmed().isEmpty()) {
        GravarLog(tlAlerta, EmBranco(), true);
        return 0;
    }
    // The variables enter the text as literals of the quoting functions.
    const QString sql = TextoSQL::SubstituirParametros(objeto.SQL, [&objeto](const QString& nome) {
        // A variable without a value becomes a bare null, not a quoted text.
        const auto valor = ResultadoPq::ParametroTexto(objeto.GetVariable(nome));
        return valor ? Texto(QString::fromUtf8(*valor)) : QStringLiteral("null");
    });
    // Classified after the substitution, on the text that is really sent.
    const TextoSQL::TTipoInstrucao tipo = TextoSQL::Classificar(sql);
    qint64 linhas = 0;
    TErroServidor erro;
    const bool comum = tipo == TextoSQL::tiComum;
    try {
        if (Operar(
                comum, comum, [&](TErroServidor& e) { return Rodar(sql, tipo, linhas, e); },
                erro)) {
            // Set only on success; after a failure the object keeps its previous count.
            objeto.SetRowsProcessed(linhas);
            return int(linhas);
        }
    } catch (const std::exception& e) {
        erro = TErroServidor();
        erro.Mensagem = MensagemExcecao(e);
        // As in ExecutarSQL, this picks the EVorstalDBError raise at the end for any exception.
        erro.ConexaoPerdida = true;
    }
    if (!erro.ConexaoPerdida) {
        DefinirUltimoErro(erro);
        throw EErroServidorBD(erro, sql, TFormaErroServidor::Objeto);
    }
    const QString texto = OutroErro() + erro.Texto();
    GravarLog(tlErro, texto, true);
    throw EVorstalDBError(texto);
}

bool TConexaoServidorDBX::ExecutarScript(const QString&) {
    NaoImplementado();
}

bool TConexaoServidorDBX::ExecutarProcedure(const QString&, const QVariantList&) {
    NaoImplementado();
}

bool TConexaoServidorDBX::ExecutarProcedure(const QString&, const QString&, const QVariantList&) {
    NaoImplementado();
}
