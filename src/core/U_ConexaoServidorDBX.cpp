/*
 * Runs SQL on PostgreSQL through a Qt SQL session and turns failures into logged messages and
 * exceptions. Each object owns one session, set up from the connection parameters on construction
 * and again at each AbrirConexao. Statements follow a plan made by Planejar, which may ask for a
 * commit or a savepoint first: ExecutarSQL and ExecutarSQLObjeto leave that to Rodar, while
 * AbrirSQL applies the plan itself because it needs the query's rows. These methods open a
 * transaction for ordinary statements and, apart from a commit the plan asks for, leave ending it
 * to CommitTransaction or RollBackTransaction.
 */
#include "U_ConexaoServidorDBX.h"

#include <libpq-fe.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include "U_ClientDataSet.h"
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

// Marked noreturn so that the bool methods at the end can consist of this call alone, without a
// return value.
[[noreturn]] void NaoImplementado() {
    throw EVorstalDBAlert(QStringLiteral("Método não implementado para este tipo de Conexão."));
}

// A connection option, quoted for the driver's connection string.
QString Opcao(const QByteArray& chave, const QString& valor) {
    QString v = valor;
    // Backslashes are doubled before quotes are escaped. In the other order the backslash added
    // for a quote would itself be doubled: d'x must become d\'x.
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    v.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QString::fromLatin1(chave) + QStringLiteral("='") + v + QLatin1Char('\'');
}

// Writes porta only on success: "5432" stores 5432 and returns true, while "abc" returns false and
// leaves the caller's default in place.
bool Porta(const QString& valor, int& porta) {
    bool ok = false;
    const int n = valor.toInt(&ok);
    if (ok)
        porta = n;
    return ok;
}

}  // namespace

TConexaoServidorDBX::TConexaoServidorDBX(QObject* AOwner)
    : TConexaoServidor(AOwner), sessao_(std::make_unique<TSessaoDBX>()) {
    ConfigurarConexao();
}

TConexaoServidorDBX::~TConexaoServidorDBX() {
    // Closes while sessao_ still exists; the member is destroyed only after this body ends.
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
    // -1 is Qt's mark for "no port given", which leaves the choice to the client library.
    int porta = -1;
    QStringList opcoes;
    // A valid port is stored by Porta inside the last condition, so that branch is then skipped.
    // Port "abc" enters it and travels as the option port='abc'.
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
    // Qt reads these values when the connection is opened; setting them does not alter a
    // connection that is already open.
    QSqlDatabase& db = sessao_->Banco();
    db.setHostName(host);
    db.setPort(porta);
    db.setDatabaseName(banco);
    db.setUserName(usuario);
    db.setPassword(senha);
    db.setConnectOptions(opcoes.join(QLatin1Char(';')));
}

void TConexaoServidorDBX::AbrirConexao() {
    // The parameters may have changed since construction, so they are read again. The kind is
    // checked next, before the private database is prepared or a connection is tried.
    ConfigurarConexao();
    if (TipoBD() != bdPostgreSQL)
        throw EVorstalDBError(
            QStringLiteral("[TConexaoServidorDBX] Tipo de Banco não suportado por esta conexão."));
    PrepararBancoPrivado();
    sessao_->Abrir();
    SetTipoBD(StringToTipoBD(ParamBD().TipoBanco));
}

void TConexaoServidorDBX::FecharConexao() {
    sessao_->Fechar();
}

bool TConexaoServidorDBX::Conectado() {
    // An exception while asking counts as not connected, so callers can test the state without a
    // handler of their own.
    try {
        return sessao_->Aberta();
    } catch (...) {
        return false;
    }
}

bool TConexaoServidorDBX::InTransaction() {
    // No flag is kept here: the state is read from the connection handle on each call.
    return EmTransacao(sessao_->Conexao());
}

// ------------------------------------------------------------------ transactions

void TConexaoServidorDBX::StartTransaction() {
    // An open transaction is joined, not nested. After two calls, a single commit or rollback ends
    // the work of both.
    if (InTransaction())
        return;
    TErroServidor erro;
    if (!sessao_->Executar(QString::fromLatin1(TextoIniciarTransacao()), erro))
        throw EVorstalDBError(QStringLiteral("Erro na tentativa de iniciar a transação!"),
                              erro.Texto());
}

void TConexaoServidorDBX::CommitTransaction() {
    if (!InTransaction())
        return;
    TErroServidor erro;
    bool ok;
    // PostgreSQL answers COMMIT in an aborted transaction with a rollback and no error, so sending
    // it would pass for success. The state is therefore tested first and the loss reported to the
    // caller.
    if (PQtransactionStatus(sessao_->Conexao()) == PQTRANS_INERROR) {
        // A transaction the server aborted can only be rolled back.
        sessao_->Executar(QStringLiteral("ROLLBACK"), erro);
        // The outcome of the ROLLBACK is dropped. What the caller has to learn is that its work
        // was undone, even when the rollback itself went well.
        erro = TErroServidor();
        erro.Mensagem = QStringLiteral("a transação foi abortada pelo servidor e desfeita");
        ok = false;
    } else {
        ok = sessao_->Executar(QStringLiteral("COMMIT"), erro);
    }
    if (!ok) {
        const QString msg =
            QStringLiteral("[TConexaoServidorDBX] Erro na tentativa de confirmar a transação.");
        GravarLog(tlErro, msg + QStringLiteral(" Erro : ") + erro.Texto(), true);
        throw EVorstalDBError(msg, erro.Texto());
    }
}

void TConexaoServidorDBX::RollBackTransaction() {
    if (!InTransaction())
        return;
    TErroServidor erro;
    // The result is not examined, so a ROLLBACK the server refuses raises nothing here.
    sessao_->Executar(QStringLiteral("ROLLBACK"), erro);
}

// ------------------------------------------------------------------ running

void TConexaoServidorDBX::EncerrarSavepoint(const TPlanoInstrucao& plano) {
    if (!plano.Savepoint)
        return;
    // A statement that failed left the transaction aborted: undone alone.
    const bool falhou = PQtransactionStatus(sessao_->Conexao()) == PQTRANS_INERROR;
    // A separate error object, so that ending the savepoint cannot overwrite the statement's
    // error, which the callers still have to report.
    TErroServidor erro;
    sessao_->Executar(falhou ? QString::fromLatin1(TextoDesfazerSavepoint())
                             : plano.Depois.join(QLatin1Char(';')),
                      erro);
}

bool TConexaoServidorDBX::Rodar(const QString& sql, TextoSQL::TTipoInstrucao tipo, qint64& linhas,
                                TErroServidor& erro, QVariant* valor) {
    // The plan depends on whether a transaction is open at this moment, so callers start theirs
    // before calling.
    const TPlanoInstrucao plano = Planejar(sql, tipo, InTransaction(), false);
    // If this commit fails the statement is not sent at all, and erro holds the commit's failure.
    if (plano.CommitAntes && !sessao_->Executar(QStringLiteral("COMMIT"), erro))
        return false;
    // The size of Antes is the position of the statement's own result: with one command ahead of
    // it, position 1 counting from 0. Row count and value must come from there, not from the
    // commands around it.
    if (sessao_->Executar(plano.Texto(), int(plano.Antes.size()), linhas, erro, valor))
        return true;
    EncerrarSavepoint(plano);
    return false;
}

void TConexaoServidorDBX::AbrirSQL(const QString& strSQL, TClientDataSet& DataSet, bool,
                                   int numLinhas) {
    // The dataset is emptied before the text is looked at, so a blank statement leaves it closed
    // and without fields instead of showing old rows.
    if (DataSet.Active())
        DataSet.Close();
    DataSet.ClearFields();
    DataSet.FieldDefs().Clear();
    if (strSQL.trimmed().isEmpty())
        return;
    const QString sql = RestringirLinhas(strSQL, numLinhas);
    try {
        // Must come before Planejar, which is told whether a transaction is open. Being inside the
        // try, a failure to start is logged with the statement too.
        StartTransaction();
        const TPlanoInstrucao plano = Planejar(sql, TextoSQL::tiComum, InTransaction(), false);
        TErroServidor erro;
        // The preparatory commands go separately because the QSqlQuery below must run the body
        // alone to deliver its rows.
        if (!plano.Antes.isEmpty() && !sessao_->Executar(plano.Antes.join(QLatin1Char(';')), erro))
            throw EErroServidorBD(erro, sql, TFormaErroServidor::Consulta);
        bool ok = false;
        try {
            // The query lives only inside this inner block, so its result is released before
            // EncerrarSavepoint uses the same connection.
            QSqlQuery q(sessao_->Banco());
            // Has to be set before exec. The rows are read once from first to last, so the driver
            // need not keep them for moving back.
            q.setForwardOnly(true);
            // Numbers arrive as text instead of double, so a value such as 0.10 is not rounded on
            // the way.
            q.setNumericalPrecisionPolicy(QSql::HighPrecision);
            // Filling the dataset is part of the success test: an error that appears while rows
            // are being read is handled like a refused statement.
            ok = q.exec(plano.Corpo) && ResultadoDBX::PreencherDataSet(q, DataSet);
            // Taken while q still exists and before the savepoint commands run on the connection.
            if (!ok)
                erro = sessao_->Erro(q);
        } catch (...) {
            EncerrarSavepoint(plano);
            throw;
        }
        EncerrarSavepoint(plano);
        if (!ok) {
            if (!erro.ConexaoPerdida)
                DefinirUltimoErro(erro);
            throw EErroServidorBD(erro, sql, TFormaErroServidor::Consulta);
        }
    } catch (const std::exception&) {
        // Catches failures of every step above that derive from std::exception, logs the text with
        // its row limit applied, and rethrows the same exception object.
        GravarLog(tlErro, QStringLiteral("Erro na tentativa de execução da instrução SQL : ") + sql,
                  true);
        throw;
    }
}

int TConexaoServidorDBX::ExecutarSQL(const QString& strSQL, int LinhaArqImport) {
    if (strSQL.trimmed().isEmpty()) {
        // A blank statement is a warning and zero rows, not an error.
        GravarLog(tlAlerta, EmBranco(), true);
        return 0;
    }
    // The cleaned text is the one classified, run and quoted in errors, so the three cannot
    // disagree.
    const QString sql = FuncoesBasicas::RemoverEnterSQL(strSQL);
    const TextoSQL::TTipoInstrucao tipo = TextoSQL::Classificar(sql);
    const QString prefixo = LinhaArqImport > 0 ? LinhaImportacao(LinhaArqImport) : QString();
    qint64 linhas = 0;
    TErroServidor erro;
    try {
        if (tipo == TextoSQL::tiComum)
            StartTransaction();
        if (Rodar(sql, tipo, linhas, erro))
            return int(linhas);
    } catch (const std::exception& e) {
        erro = TErroServidor();
        erro.Mensagem = MensagemExcecao(e);
        // Used here as a marker: an exception, for example from StartTransaction, carries no
        // server fields, so it is led into the EVorstalDBError branch below. It does not prove
        // that the session is gone.
        erro.ConexaoPerdida = true;
    }
    if (erro.ConexaoPerdida) {
        const QString texto = prefixo + OutroErro() + erro.Texto();
        GravarLog(tlErro, texto, true);
        throw EVorstalDBError(texto);
    }
    // Recorded only for errors of the server itself; the branch above leaves the last error as it
    // was.
    DefinirUltimoErro(erro);
    const QString texto = prefixo + MensagemErroServidor(erro, sql);
    GravarLog(tlErro, texto, true);
    throw EErroServidorBD(erro, sql, texto);
}

int TConexaoServidorDBX::ExecutarSQLObjeto() {
    TSQLObjeto& objeto = SQLObjeto();
    if (objeto.SQL.trimmed().isEmpty()) {
        GravarLog(tlAlerta, EmBranco(), true);
        return 0;
    }
    // The variables enter the text as literals of the quoting functions.
    const QString sql = TextoSQL::SubstituirParametros(objeto.SQL, [&objeto](const QString& nome) {
        const auto valor = ResultadoPq::ParametroTexto(objeto.GetVariable(nome));
        // A variable without a value enters as the bare word null. Quoted, it would be a string of
        // four letters.
        return valor ? Texto(QString::fromUtf8(*valor)) : QStringLiteral("null");
    });
    // Classified after the substitution, on the text that is really run.
    const TextoSQL::TTipoInstrucao tipo = TextoSQL::Classificar(sql);
    qint64 linhas = 0;
    TErroServidor erro;
    try {
        if (tipo == TextoSQL::tiComum)
            StartTransaction();
        if (Rodar(sql, tipo, linhas, erro)) {
            objeto.SetRowsProcessed(linhas);
            return int(linhas);
        }
    } catch (const std::exception& e) {
        erro = TErroServidor();
        erro.Mensagem = MensagemExcecao(e);
        // The same marker as in ExecutarSQL: it selects the EVorstalDBError path at the end.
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
