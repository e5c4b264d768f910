/*
 * Gives a server connection its common behaviour, on top of the calls that connect, open a query
 * and run a statement. Settings read from the .ini file become libpq parameters, and
 * VerificarConexao reconnects when the session is gone, unless a transaction was open. The flags
 * transacaoAberta_ and transacaoFalhou_ carry that state between calls, so work lost with a
 * session is reported and not silently continued. Planejar surrounds ordinary statements with
 * savepoints, and the loading methods move answers into datasets. Kept dictionary rows and query
 * columns are dropped whenever the schema, the settings or the session change.
 */
#include "U_ConexaoServidor.h"

#include <exception>

#include <libpq-fe.h>
#include <poll.h>

#include <cerrno>

#include <QCoreApplication>
#include <QEventLoop>
#include <QHash>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <utility>

#include "U_Aplicacao.h"
#include "U_BancoPrivado.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoCopia.h"
#include "U_Field.h"
#include "U_Formatacao.h"
#include "U_VorstalException.h"

namespace {

// Planejar creates and releases this savepoint and TextoDesfazerSavepoint undoes it, so both must
// use the same name. It goes into the SQL unquoted and has to stay a plain identifier.
const char* const kSavepoint = "ledravon_sp";

// The private cluster's database.
QString BancoPrivadoPadrao() {
    // Used both to prepare the cluster and to connect to it; the two must name the same database.
    return QStringLiteral("ledravon");
}

QByteArray Utf8(const QString& s) {
    return s.toUtf8();
}

}  // namespace

namespace {
// Queries whose columns a connection keeps at most.
constexpr qsizetype kConsultasLembradas = 512;
}  // namespace

// Keyed by the exact text: a query differing by one space is kept as another entry.
struct TConexaoServidor::TColunasConsultas {
    QHash<QString, TFieldDefs> PorConsulta;
};

// A failure to read the .ini file leaves the constructor as an exception, so no connection object
// exists without its settings.
TConexaoServidor::TConexaoServidor(QObject* AOwner)
    : TConexaoServidorBase(AOwner),
      arquivoIni_(std::make_unique<TArquivoIni>()),
      colunasConsultas_(std::make_unique<TColunasConsultas>()) {
    LerArquivoIni();
    ValidaVersao = true;
    TipoLogonDataBase = ldbTNSNames;
}

// Defined here, where TColunasConsultas is complete, because the unique_ptr must be able to delete
// it.
TConexaoServidor::~TConexaoServidor() = default;

// The const is taken away because the dataset will be filled. The pointer must therefore lead to
// an object that was not itself declared const.
TClientDataSet& TConexaoServidor::DataSetExistente(const TClientDataSet* DataSet) {
    if (DataSet == nullptr)
        throw EVorstalError(QStringLiteral("[TConexaoServidor] O DataSet não foi criado."));
    return const_cast<TClientDataSet&>(*DataSet);
}

namespace {

// The copy of a path without COPY: the rows are kept and written by CopiarLinhas at the end.
class TCopiaGuardada : public TConexaoServidor::TCopiaAberta {
  public:
    TCopiaGuardada(TConexaoServidor& Conexao, const QString& Tabela, const QStringList& Colunas)
        : con_(Conexao), tabela_(Tabela), colunas_(Colunas) {}
    void Enviar(const QByteArray& Linhas) override {
        // Once dispatched the copy is closed, and rows arriving after that are ignored.
        if (!despachada_)
            texto_ += Linhas;
    }
    void Concluir() override {
        if (despachada_) {
            // The kept failure is raised once; taking it out of erro_ makes a further call return
            // quietly.
            if (erro_)
                std::rethrow_exception(std::exchange(erro_, nullptr));
            return;
        }
        // The buffer is emptied before the write, so a write that fails is not repeated with the
        // same rows by a later call.
        const QByteArray texto = std::exchange(texto_, QByteArray());
        con_.CopiarLinhas(tabela_, colunas_, Copia::LerLinhas(texto));
    }
    // Forgets what is still held. Rows that Despachar already wrote are not undone here; that is
    // left to the transaction.
    void Abandonar() override {
        texto_.clear();
        erro_ = nullptr;
    }
    // Nothing goes ahead here: the rows are written now, their failure kept for Concluir, so
    // that what runs next sees them as it would on the direct path.
    void Despachar() override {
        if (despachada_)
            return;
        try {
            // despachada_ must still be false at this point: with it set, Concluir would take its
            // early return and write nothing.
            Concluir();
        } catch (...) {
            erro_ = std::current_exception();
        }
        // Set after a failure too, so that Concluir raises the kept error and does not try to
        // write again.
        despachada_ = true;
    }

  private:
    // A reference, so the connection must outlive the copy.
    TConexaoServidor& con_;
    QString tabela_;
    QStringList colunas_;
    QByteArray texto_;
    bool despachada_ = false;
    std::exception_ptr erro_;
};

}  // namespace

std::unique_ptr<TConexaoServidor::TCopiaAberta> TConexaoServidor::AbrirCopia(
    const QString& tabela, const QStringList& colunas) {
    // The result is not used: the call is made here so that whatever it raises comes at opening,
    // before any row is gathered.
    Copia::Alvo(tabela, colunas);
    return std::make_unique<TCopiaGuardada>(*this, tabela, colunas);
}

// The name is later written unquoted into the connection's search_path option, so just letters,
// digits and underscores are accepted, with no digit first: "vendas_2" passes, "a,b" is refused.
// An empty name removes the priority.
void TConexaoServidor::SetEsquemaPrioritario(const QString& Esquema) {
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!Esquema.isEmpty() && !nome.match(Esquema).hasMatch())
        throw EVorstalError(
            QStringLiteral("[TConexaoServidor] Nome de esquema inválido: \"%1\".").arg(Esquema));
    esquemaPrioritario_ = Esquema;
    EsquecerEstruturas();
}

void TConexaoServidor::SetParamBD(const TParamBD& Param) {
    paramBD_ = Param;
    EsquecerEstruturas();
}

// Also ends the life of references handed out by ColunasDaConsulta. The hook runs last, when both
// memories are already empty.
void TConexaoServidor::EsquecerEstruturas() {
    dicionario_.Esquecer();
    colunasConsultas_->PorConsulta.clear();
    EstruturasEsquecidas();
}

// Opens the query the first time and answers from memory afterwards. The reference points into the
// map, so copy it before another call that may insert or clear. When AbrirSQL fails nothing is
// remembered, and the next call asks again.
const TFieldDefs& TConexaoServidor::ColunasDaConsulta(const QString& strSQL) {
    auto it = colunasConsultas_->PorConsulta.constFind(strSQL);
    if (it == colunasConsultas_->PorConsulta.constEnd()) {
        TClientDataSet ds;
        AbrirSQL(strSQL, ds);
        // Listings keyed by a parent's values give texts of their own: the memory stays small.
        if (colunasConsultas_->PorConsulta.size() >= kConsultasLembradas)
            colunasConsultas_->PorConsulta.clear();
        it = colunasConsultas_->PorConsulta.insert(strSQL, ds.FieldDefs());
    }
    return it.value();
}

// ------------------------------------------------------------------ INI

void TConexaoServidor::LerArquivoIni() {
    // The detail goes both to the log and into the new exception's second text, while the main
    // message stays general for the user.
    try {
        arquivoIni_->SetCaminhoArquivo(Aplicacao::Pasta());
        arquivoIni_->SetNomeArquivo(Aplicacao::NomeBase() + QStringLiteral(".ini"));
        arquivoIni_->LerArquivoIni();
        paramBD_ = arquivoIni_->ParamBD();
    } catch (const std::exception& e) {
        const QString msg = MensagemExcecao(e);
        GravarLog(tlErro,
                  QStringLiteral("[TConexaoServidor] Ocorreu um erro quando da tentativa de abrir "
                                 "o arquivo .ini. Erro: ") +
                      msg,
                  true);
        throw EVorstalError(QStringLiteral("[TConexaoServidor] Ocorreu um erro quando da "
                                           "tentativa de abrir o arquivo .ini."),
                            msg);
    }
}

// ------------------------------------------------------------------ connection check

void TConexaoServidor::VerificarConexao() {
    // Checked before the connection itself: even with a good new session, the caller's transaction
    // is gone and the next statement must not run as if it continued.
    if (transacaoFalhou_)
        TransacaoPerdida(Origem());
    if (!Conectado()) {
        // What ran in the open transaction went with the session: none of it, and
        // nothing after it, may run on a new session as if the transaction went on.
        if (transacaoAberta_)
            TransacaoPerdida(Origem());
        aguardando_ = true;
        try {
            // Retries without a limit, pausing after each failed attempt. Exceptions that are not
            // std::exception leave the loop, and the outer catch clears aguardando_ so the waiting
            // state does not stick.
            while (!Conectado()) {
                try {
                    AbrirConexao();
                } catch (const std::exception& e) {
                    GravarLog(tlErro,
                              QStringLiteral("[TConexaoServidorDBO.AbrirSQL] Falha na conexão com "
                                             "o servidor. Erro:  ") +
                                  MensagemExcecao(e),
                              true);
                    Aguardar(intervaloReconexao_);
                }
            }
        } catch (...) {
            aguardando_ = false;
            throw;
        }
        aguardando_ = false;
    }
    if (OnValidaVersao && ValidaVersao)
        OnValidaVersao(this);
}

// In the application's thread a local event loop keeps repainting and timers alive while user
// input is held back, so handlers may run during the wait. Other threads, or a process without an
// application object, just sleep.
void TConexaoServidor::Aguardar(int ms) {
    if (QCoreApplication::instance() == nullptr ||
        QThread::currentThread() != QCoreApplication::instance()->thread()) {
        QThread::msleep(ulong(ms));
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

QString TConexaoServidor::Origem() const {
    return QLatin1Char('[') + QString::fromLatin1(metaObject()->className()) + QLatin1Char(']');
}

// ConexaoPerdida searches for this exact text inside other messages, so both must keep using this
// one function.
QString TConexaoServidor::TextoTransacaoPerdida() {
    return QStringLiteral(
        "A conexão com o servidor caiu com uma transação em andamento; as alterações não "
        "confirmadas foram desfeitas pelo servidor.");
}

bool TConexaoServidor::ConexaoPerdida(const std::exception& e) {
    if (const auto* erro = dynamic_cast<const EErroServidorBD*>(&e))
        if (erro->Erro().ConexaoPerdida)
            return true;
    // A failure some layer wrapped keeps the lost session's text in its message or its detail.
    const auto* v = dynamic_cast<const EVorstalException*>(&e);
    return MensagemExcecao(e).contains(TextoTransacaoPerdida()) ||
           (v != nullptr && v->Message2.contains(TextoTransacaoPerdida()));
}

// Does not return. The flag stays set, so VerificarConexao raises the same error on later calls as
// long as it is set; the log receives just the first one.
void TConexaoServidor::TransacaoPerdida(const QString& origem) {
    const bool primeiraVez = !transacaoFalhou_;
    transacaoFalhou_ = true;
    transacaoAberta_ = false;
    TErroServidor erro;
    erro.Mensagem = TextoTransacaoPerdida();
    erro.ConexaoPerdida = true;
    if (primeiraVez)
        GravarLog(tlErro, origem + QLatin1Char(' ') + erro.Mensagem, true);
    throw EErroServidorBD(erro);
}

// Unlike TransacaoPerdida, this ends the transaction's state first, so later statements are not
// refused. The message carries the shared text, which lets ConexaoPerdida recognise it.
void TConexaoServidor::ConfirmacaoPerdida(const QString& origem) {
    TransacaoEncerrada();
    const QString msg = origem + QLatin1Char(' ') + TextoTransacaoPerdida();
    GravarLog(tlErro, msg, true);
    throw EVorstalDBError(msg);
}

void TConexaoServidor::SessaoSubstituida() {
    EsquecerEstruturas();
    // The open flag has to be read before it is cleared: a transaction open on the old session
    // becomes a failed one, not a finished one.
    if (transacaoAberta_)
        transacaoFalhou_ = true;
    transacaoAberta_ = false;
}

// A failed transaction still counts as the caller's, since the caller has not yet ended it.
bool TConexaoServidor::TransacaoDoChamador(pg_conn* Sessao) const {
    if (transacaoFalhou_)
        return true;
    if (Sessao != nullptr && PQstatus(Sessao) == CONNECTION_OK)
        return EmTransacao(Sessao);
    // A session seen gone still holds, for the caller, the transaction it had.
    return transacaoAberta_;
}

bool TConexaoServidor::SessaoAtiva(pg_conn* Sessao) {
    if (Sessao == nullptr)
        return false;
    // Costs no round trip: reads what the socket already holds, so a session the
    // server closed while idle shows as bad. A server that ends a session sends
    // its last message and then closes: the close is read by a second pass. An
    // idle socket costs one look (this runs once per line of a bulk import).
    for (int i = 0; i < 4; ++i) {
        // A zero timeout makes poll return at once. The limit of four passes keeps a socket that
        // goes on receiving data from holding the caller here.
        pollfd p{PQsocket(Sessao), POLLIN, 0};
        if (p.fd < 0 || poll(&p, 1, 0) <= 0)
            break;
        if (PQconsumeInput(Sessao) == 0 || PQstatus(Sessao) != CONNECTION_OK)
            break;
    }
    return PQstatus(Sessao) == CONNECTION_OK;
}

// Call it after sending a statement and before PQgetResult. Without a callback it returns at once,
// and the wait happens in PQgetResult.
void TConexaoServidor::AguardarResultado(pg_conn* Sessao) {
    if (!InterromperInstrucao || Sessao == nullptr)
        return;
    constexpr int kPasso = 250;
    while (PQisBusy(Sessao) != 0) {
        pollfd p{PQsocket(Sessao), POLLIN, 0};
        if (p.fd < 0)
            return;
        // The callback is consulted when 250 ms pass with nothing to read; data arriving or an
        // interrupted poll goes round again without asking it.
        const int n = poll(&p, 1, kPasso);
        if (n < 0 && errno != EINTR)
            return;
        if (n > 0) {
            // Whatever the server sent is read; a broken session is left to PQgetResult.
            if (PQconsumeInput(Sessao) == 0)
                return;
            continue;
        }
        if (n < 0)
            continue;
        // Starts true, so a callback that throws counts as a request to stop; its exception goes
        // no further.
        bool interromper = true;
        try {
            interromper = InterromperInstrucao();
        } catch (...) {
        }
        if (!interromper)
            continue;
        // The statement ends with the server's cancel error, read by the caller as any error.
        if (PGcancel* c = PQgetCancel(Sessao)) {
            // The cancel is a request and may arrive too late, in which case the statement ends
            // normally. The outcome of sending it is not examined, because the caller reads the
            // statement's own result either way.
            char erro[256] = {};
            PQcancel(c, erro, int(sizeof erro));
            PQfreeCancel(c);
        }
        return;
    }
}

// ------------------------------------------------------------------ connection options

bool TConexaoServidor::UsaBancoPrivado() const {
    // Both host and database must be blank; filling in either one selects an external server.
    return paramBD_.IPBanco.trimmed().isEmpty() && paramBD_.NomeBanco.trimmed().isEmpty();
}

std::vector<TConexaoServidor::TParametroConexao> TConexaoServidor::ParametrosConexao() const {
    return ParametrosConexao(TipoLogonDataBase);
}

std::vector<TConexaoServidor::TParametroConexao> TConexaoServidor::ParametrosConexao(
    TTipoLogonDataBase Logon) const {
    std::vector<TParametroConexao> p;
    // Blank settings are left out so that libpq applies its own default, for example when no port
    // was given.
    auto add = [&p](const char* chave, const QString& valor) {
        if (!valor.isEmpty())
            p.push_back({QByteArray(chave), Utf8(valor)});
    };
    const QString usuario = paramBD_.Usuario.trimmed();
    if (UsaBancoPrivado()) {
        const QString cluster = BancoPrivado::PastaClusterPadrao(Aplicacao::Pasta());
        // An absolute path as host makes libpq look for a Unix socket in that folder instead of
        // using the network.
        add("host", cluster + QStringLiteral("/socket"));
        add("dbname", BancoPrivadoPadrao());
        add("user", usuario.isEmpty() ? BancoPrivado::PapelPadrao() : usuario);
    } else {
        if (Logon == ldbStringConnection) {
            add("host", paramBD_.IPBanco.trimmed());
            add("port", paramBD_.Porta.trimmed());
            add("dbname", paramBD_.NomeBanco.trimmed());
        } else {
            // A name the client resolves (PGSERVICEFILE, ~/.pg_service.conf).
            add("service", paramBD_.NomeBanco.trimmed());
        }
        add("user", usuario);
        // Not trimmed like the other settings, since a space can be part of a password.
        add("password", paramBD_.Senha);
        add("connect_timeout", QStringLiteral("15"));
    }
    // The priority schema comes first so its tables win over the same names further on: "vendas"
    // gives "vendas,public,oracle". No space may follow the commas, because libpq's options are
    // split at spaces.
    QString caminho = QStringLiteral("public,oracle");
    if (!esquemaPrioritario_.isEmpty())
        caminho = esquemaPrioritario_ + QLatin1Char(',') + caminho;
    add("options", QStringLiteral("-c DateStyle=ISO,DMY -c standard_conforming_strings=on "
                                  "-c search_path=") +
                       caminho + QStringLiteral(" -c TimeZone=America/Sao_Paulo"));
    add("client_encoding", QStringLiteral("UTF8"));
    add("application_name", QStringLiteral("ledravon"));
    return p;
}

void TConexaoServidor::PrepararBancoPrivado() {
    if (!UsaBancoPrivado())
        return;
    const QString app = Aplicacao::Pasta();
    // Folder, database and role are chosen as in ParametrosConexao. Change both together, or the
    // connection will look for something that was not prepared.
    BancoPrivado::TConfig config;
    config.PastaCluster = BancoPrivado::PastaClusterPadrao(app);
    config.Banco = BancoPrivadoPadrao();
    const QString usuario = paramBD_.Usuario.trimmed();
    config.Papel = usuario.isEmpty() ? BancoPrivado::PapelPadrao() : usuario;
    config.PastaMigracoes = BancoPrivado::PastaMigracoesPadrao(app);
    for (const QString& passo : BancoPrivado::Preparar(config))
        GravarLog(tlMensagem, QStringLiteral("[TConexaoServidor] ") + passo, true);
}

// ------------------------------------------------------------------ statement plans

QString TConexaoServidor::TPlanoInstrucao::Texto() const {
    // For "update t set a=1" starting a transaction this gives the BEGIN, "SAVEPOINT
    // ledravon_sp;", the update, a line break and ";RELEASE SAVEPOINT ledravon_sp". The body then
    // has index 2, the number of entries in Antes.
    QString t;
    for (const QString& a : Antes)
        t += a + QLatin1Char(';');
    t += Corpo;
    // The line break ends a trailing "--" comment of the statement.
    for (const QString& d : Depois)
        t += QStringLiteral("\n;") + d;
    return t;
}

TConexaoServidor::TPlanoInstrucao TConexaoServidor::Planejar(const QString& sql,
                                                             TextoSQL::TTipoInstrucao tipo,
                                                             bool emTransacao,
                                                             bool iniciarTransacao) {
    TPlanoInstrucao p;
    p.Corpo = TextoSQL::SemTerminador(sql);
    // A changed structure or search path may make the kept dictionary rows wrong.
    if (tipo == TextoSQL::tiDDL || sql.contains(QLatin1String("search_path"), Qt::CaseInsensitive))
        EsquecerEstruturas();
    if (tipo != TextoSQL::tiComum) {
        // Transaction control goes as it stands ("SAVEPOINT s; COMMIT; RELEASE s"
        // would fail); DDL runs on its own after the pending work is committed.
        p.CommitAntes = tipo == TextoSQL::tiDDL && emTransacao;
        return p;
    }
    // Outside a transaction, and with none to start, the statement goes alone and the server
    // commits it by itself.
    if (!emTransacao && !iniciarTransacao)
        return p;
    const QString sp = QLatin1String(kSavepoint);
    if (!emTransacao)
        p.Antes << QString::fromLatin1(TextoIniciarTransacao());
    // PostgreSQL refuses further work in a transaction after an error. The savepoint lets one
    // failed statement be undone while the earlier ones stay.
    p.Antes << QStringLiteral("SAVEPOINT ") + sp;
    p.Depois << QStringLiteral("RELEASE SAVEPOINT ") + sp;
    p.Savepoint = true;
    return p;
}

// Rolling back to a savepoint leaves it in place, so it is released as well; otherwise one would
// remain after each failure.
QByteArray TConexaoServidor::TextoDesfazerSavepoint() {
    return QByteArray("ROLLBACK TO SAVEPOINT ") + kSavepoint + ";RELEASE SAVEPOINT " + kSavepoint;
}

QByteArray TConexaoServidor::TextoIniciarTransacao() {
    return QByteArrayLiteral("BEGIN ISOLATION LEVEL READ COMMITTED");
}

bool TConexaoServidor::EmTransacao(pg_conn* Sessao) {
    if (Sessao == nullptr || PQstatus(Sessao) != CONNECTION_OK)
        return false;
    const PGTransactionStatusType s = PQtransactionStatus(Sessao);
    // A transaction in error is still open and needs a rollback, so it counts. So does a command
    // in progress, whether or not a block surrounds it.
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

// ------------------------------------------------------------------ queries of the common layer

QString TConexaoServidor::GetOwnerDB() {
    TClientDataSet ds;
    // Goes through the dictionary memory, so the answer is repeated until EsquecerEstruturas runs.
    AbrirSQLDicionario(QStringLiteral("select current_schema() as owner"), ds);
    return ds.IsEmpty() ? QString() : ds.Fields(0)->AsString();
}

// No row, a null and an empty value all give no result, so the caller cannot tell them apart.
std::optional<QByteArray> TConexaoServidor::LerBytes(const QString& strSQL) {
    TClientDataSet ds;
    AbrirSQL(strSQL, ds);
    if (ds.IsEmpty() || ds.FieldCount() == 0)
        return std::nullopt;
    ds.First();
    if (ds.Fields(0)->IsNull())
        return std::nullopt;
    QByteArray bytes = ds.Fields(0)->Value().toByteArray();
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

QString TConexaoServidor::SQLTabelaExiste(const QString& NomeTabela) {
    return TDialetoSQL::SQLTabelaExiste(tipoBD_, NomeTabela);
}

bool TConexaoServidor::TabelaExiste(const QString& NomeTabela) {
    TClientDataSet ds;
    // Asks through AbrirSQL and not the dictionary memory, so a table created a moment ago is not
    // hidden by an older answer.
    AbrirSQL(SQLTabelaExiste(NomeTabela), ds);
    return !ds.IsEmpty() &&
           ds.FieldByName(QStringLiteral("EXISTE"))->AsString() == QLatin1String("TRUE");
}

void TConexaoServidor::CarregarSQL(const QString& strSQL, TClientDataSet& DataSet,
                                   const TAoLerLinha& AoLer) {
    TClientDataSet lidos;
    // Read into a separate dataset first: if the query fails, the target still has its previous
    // rows.
    AbrirSQL(strSQL, lidos);
    DataSet.EmptyDataSet();
    // Each read column paired with the field of its name: a column of the same kind and size
    // holds values as the field stores them, and its cells are moved over as they are; any
    // other goes through the field's conversion.
    struct TPar {
        int Origem;
        int Destino;
        const TField* Conversao;
    };
    std::vector<TPar> pares;
    for (int i = 0; i < lidos.FieldCount(); ++i) {
        const TField* origem = lidos.Fields(i);
        const TField* campo = DataSet.FindField(origem->FieldName());
        if (!campo)
            continue;
        // A text column of size 20 going to a field of size 30 does not match and is converted;
        // equal kind and size need no conversion.
        const bool mesmoTipo =
            origem->DataType() == campo->DataType() && origem->Size() == campo->Size();
        pares.push_back({origem->Index(), campo->Index(), mesmoTipo ? nullptr : campo});
    }
    try {
        const int total = lidos.LinhasVisao();
        for (int l = 0; l < total; ++l) {
            QVariant* celulas = lidos.CelulasCarga(l);
            QVariant* linha = DataSet.NovaLinhaCarga();
            if (AoLer)
                AoLer(linha);
            for (const TPar& par : pares) {
                QVariant& valor = celulas[par.Origem];
                if (par.Conversao)
                    linha[par.Destino] = par.Conversao->Converter(valor);
                else
                    linha[par.Destino].swap(valor);
            }
        }
    } catch (...) {
        // A failure halfway leaves the target empty, not partly loaded; its earlier rows are
        // already gone.
        DataSet.EmptyDataSet();
        throw;
    }
}

// Runs in list order and stops at the first failure, so loads before it stay done.
void TConexaoServidor::CarregarSQLs(const std::vector<TCarga>& Cargas) {
    for (const TCarga& c : Cargas) {
        if (c.Abrir)
            AbrirSQL(c.SQL, DataSetExistente(c.DataSet));
        else
            CarregarSQL(c.SQL, DataSetExistente(c.DataSet), c.AoLer);
    }
}

void TConexaoServidor::AbrirInstrucao(const TInstrucaoParametrizada& Instrucao,
                                      TClientDataSet& DataSet) {
    // Without parameters, or with a blank text, the literal goes by the plain path.
    if (Instrucao.Vazia() || Instrucao.Literal.trimmed().isEmpty()) {
        AbrirSQL(Instrucao.Literal, DataSet);
        return;
    }
    CarregarSQLs({TCargaSQL::Abrindo(Instrucao, DataSet)});
}

void TConexaoServidor::AbrirSQLs(const QStringList& SQLs,
                                 const std::vector<TClientDataSet*>& DataSets) {
    // Compared before anything is opened. A null dataset is noticed when its turn comes, with the
    // earlier ones already filled.
    if (std::size_t(SQLs.size()) != DataSets.size())
        throw EVorstalError(
            QStringLiteral("[TConexaoServidor] Consultas e DataSets em números "
                           "diferentes."));
    for (qsizetype i = 0; i < SQLs.size(); ++i)
        AbrirSQL(SQLs.at(i), DataSetExistente(DataSets[std::size_t(i)]));
}

void TConexaoServidor::ExecutarInstrucoes(const std::vector<TInstrucaoParametrizada>& Instrucoes,
                                          int& IndiceFalha,
                                          const std::vector<int>& LinhasArqImport) {
    IndiceFalha = -1;
    for (std::size_t i = 0; i < Instrucoes.size(); ++i) {
        IndiceFalha = int(i);
        ExecutarInstrucao(Instrucoes[i], i < LinhasArqImport.size() ? LinhasArqImport[i] : 0);
    }
    IndiceFalha = -1;
}

bool TConexaoServidor::ExecSQLExiste(const QString& sSQL) {
    TClientDataSet ds;
    AbrirSQL(sSQL, ds);
    // Suits a count as well as a flag: a first column of 0 means it does not exist, although a row
    // came back.
    return ds.Active() && !ds.IsEmpty() && ds.FieldCount() > 0 && ds.Fields(0)->AsFloat() > 0;
}

// Builds one select column, ending in a comma so more can follow. An open dataset becomes a CASE
// that turns keys into results, with the key itself for unknown ones; otherwise the constant
// default is used, and failing that the key alone.
QString TConexaoServidor::SQLLookupCaseWhen(const QString& sqlAlias, const QString& sqlCampoChave,
                                            const QString& sqlCampoResultado,
                                            const QString& sqlDefaultResultado,
                                            const QString& dtsCampoChave,
                                            const QString& dtsCampoResultado,
                                            TClientDataSet* dtsDataset) {
    const QString chave =
        sqlAlias.isEmpty() ? sqlCampoChave : sqlAlias + QLatin1Char('.') + sqlCampoChave;
    if (dtsDataset != nullptr && dtsDataset->Active()) {
        QString r = QStringLiteral("CASE ") + chave;
        // The walk moves the caller's cursor, so the position is kept and restored, with controls
        // disabled meanwhile to stop them following it.
        const int posicao = dtsDataset->RecNo();
        dtsDataset->DisableControls();
        const TField* k = dtsDataset->FieldByName(dtsCampoChave);
        const TField* v = dtsDataset->FieldByName(dtsCampoResultado);
        for (dtsDataset->First(); !dtsDataset->Eof(); dtsDataset->Next())
            r += QStringLiteral(" WHEN ") + Texto(k->AsString()) + QStringLiteral(" THEN ") +
                 Texto(v->AsString()) + QLatin1Char(' ');
        if (posicao > 0)
            dtsDataset->SetRecNo(posicao);
        dtsDataset->EnableControls();
        return r + QStringLiteral(" ELSE ") + chave + QStringLiteral(" END AS ") +
               sqlCampoResultado + QLatin1Char(',');
    }
    if (!sqlDefaultResultado.isEmpty())
        return Texto(sqlDefaultResultado) + QStringLiteral(" AS ") + sqlCampoResultado +
               QStringLiteral(", ");
    return chave + QStringLiteral(" AS ") + sqlCampoResultado + QStringLiteral(", ");
}

void TConexaoServidor::ClonarDataSet(const TClientDataSet& DatasetOrigem,
                                     TClientDataSet& DatasetDestino) {
    DatasetDestino.CopiarDados(DatasetOrigem);
}

void TConexaoServidor::AbrirSQLDicionario(const QString& strSQL, TClientDataSet& DataSet) {
    // A kept answer avoids the server altogether. Use this for structure queries, not for data
    // that changes between calls.
    if (dicionario_.Copiar(strSQL, DataSet))
        return;
    AbrirSQL(strSQL, DataSet);
    dicionario_.Guardar(strSQL, DataSet);
}

QDate TConexaoServidor::PegarDataServidorBD() {
    TClientDataSet ds;
    AbrirSQL(SQLDataServidor(tipoBD_), ds);
    return DataServidorDe(ds);
}

// The asking half of PegarDataServidorBD, so the date can be loaded together with other queries.
// The dataset must live until the load has run; DataServidorDe then reads it.
TCargaSQL TConexaoServidor::CargaDataServidor(TClientDataSet& Resposta) {
    return TCargaSQL::Abrindo(SQLDataServidor(tipoBD_), Resposta);
}

QDate TConexaoServidor::DataServidorDe(TClientDataSet& Resposta) {
    if (Resposta.IsEmpty())
        return QDate();
    const TField* f = Resposta.Fields(0);
    // The column may arrive as a date, a date with time or text. For text the first ten characters
    // are taken, so "05/03/2024 10:20:00" is read as "05/03/2024".
    switch (f->DataType()) {
        case ftDate:
            return f->AsDate();
        case ftDateTime:
            return f->AsDateTime().date();
        default:
            return StrToDate(f->AsString().left(10));
    }
}

QDateTime TConexaoServidor::PegarDataHoraServidorBD() {
    TClientDataSet ds;
    AbrirSQL(SQLDataHoraServidor(tipoBD_), ds);
    // An empty answer gives an invalid QDateTime, which the caller should test before using.
    return ds.IsEmpty() ? QDateTime() : ds.Fields(0)->AsDateTime();
}
