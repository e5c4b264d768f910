#include "U_ConexaoServidorDBO.h"

#include <libpq-fe.h>

#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>
#include <utility>

#include "U_ClientDataSet.h"
#include "U_ConexaoCopia.h"
#include "U_ConexaoResultadoPq.h"
#include "U_FuncoesBasicas.h"
#include "U_InclusaoMultilinhas.h"
#include "U_VorstalException.h"

namespace {

QString EmBranco() {
    return QStringLiteral("[TConexaoServidorDBO] A Instrução SQL esta em branco.");
}

}  // namespace

// The results of one round trip, freed together.
class TConexaoServidorDBO::TLote {
  public:
    TLote() = default;
    TLote(const TLote&) = delete;
    TLote& operator=(const TLote&) = delete;
    ~TLote() { Limpar(); }
    void Limpar() {
        for (PGresult* r : r_)
            PQclear(r);
        r_.clear();
    }
    void Acrescentar(PGresult* r) { r_.push_back(r); }
    // The last result read stands for its message instead of `r`.
    void TrocarUltimo(PGresult* r) {
        PQclear(r_.back());
        r_.back() = r;
    }
    int Quantidade() const { return int(r_.size()); }
    PGresult* Em(int i) const { return i >= 0 && i < Quantidade() ? r_[std::size_t(i)] : nullptr; }

  private:
    std::vector<PGresult*> r_;
};

// One message of a pipeline: a statement with its text parameters, the preparation of a
// statement under a name, or the run of a statement prepared before.
struct TConexaoServidorDBO::TComando {
    enum TTipo { Instrucao, Preparar, Preparada };
    QByteArray Sql;
    std::vector<std::optional<QByteArray>> Parametros;
    TTipo Tipo = Instrucao;
    QByteArray Nome;
};

TConexaoServidorDBO::TParametros TConexaoServidorDBO::ParametrosDe(const QVariantList& Valores) {
    TParametros p;
    for (const QVariant& v : Valores)
        p.Valores.push_back(ResultadoPq::ParametroTexto(v));
    return p;
}

TConexaoServidorDBO::TConexaoServidorDBO(QObject* AOwner) : TConexaoServidor(AOwner) {
    // This path always speaks PostgreSQL, whatever TIPOBD holds.
    SetTipoBD(bdPostgreSQL);
    ConfigurarConexao();
}

TConexaoServidorDBO::~TConexaoServidorDBO() {
    FecharConexao();
}

// ------------------------------------------------------------------ session

void TConexaoServidorDBO::ConfigurarConexao() {
    chaves_.clear();
    valores_.clear();
    for (const auto& p : ParametrosConexao()) {
        chaves_.push_back(p.Chave);
        valores_.push_back(p.Valor);
    }
}

void TConexaoServidorDBO::AbrirConexao() {
    PrepararBancoPrivado();
    ConfigurarConexao();
    // A transaction open on the session being replaced is lost with it.
    SessaoSubstituida();
    FecharSessao();
    std::vector<const char*> chaves, valores;
    for (std::size_t i = 0; i < chaves_.size(); ++i) {
        chaves.push_back(chaves_[i].constData());
        valores.push_back(valores_[i].constData());
    }
    chaves.push_back(nullptr);
    valores.push_back(nullptr);
    // expand_dbname 0: no value is read as a connection string.
    PGconn* c = PQconnectdbParams(chaves.data(), valores.data(), 0);
    if (c == nullptr || PQstatus(c) != CONNECTION_OK) {
        const QString erro = TErroServidor::DaConexao(c).Mensagem;
        if (c != nullptr)
            PQfinish(c);
        throw EVorstalDBError(
            QStringLiteral("[TConexaoServidorDBO] Não foi possível conectar ao servidor: ") + erro,
            erro);
    }
    PQsetNoticeReceiver(c, &TConexaoServidorDBO::ReceberAviso, this);
    conn_ = c;
}

void TConexaoServidorDBO::FecharSessao() {
    ColherCopiaDespachada();
    inicioPendente_ = false;
    confirmacao_.reset();
    // What was prepared lives in the session.
    preparadas_.clear();
    juntasPreparadas_ = 0;
    if (conn_ != nullptr) {
        PQfinish(conn_);
        conn_ = nullptr;
    }
}

void TConexaoServidorDBO::EstruturasEsquecidas() {
    // A statement prepared before a change of structure or search path is prepared again under
    // a new name; the old ones go with the next clearing of the session's statements.
    preparadas_.clear();
}

void TConexaoServidorDBO::FecharConexao() {
    FecharSessao();
    TransacaoEncerrada();
}

bool TConexaoServidorDBO::Conectado() {
    return SessaoAtiva(conn_);
}

bool TConexaoServidorDBO::InTransaction() {
    return confirmacao_.has_value() || inicioPendente_ || TransacaoDoChamador(conn_);
}

QString TConexaoServidorDBO::ProcessoServidor() {
    ColherCopiaDespachada();
    VerificarConexao();
    return QString::number(PQbackendPID(conn_));
}

void TConexaoServidorDBO::ReceberAviso(void* arg, const pg_result* aviso) {
    auto* self = static_cast<TConexaoServidorDBO*>(arg);
    if (!self->capturandoSaida_)
        return;
    const char* m = PQresultErrorField(aviso, PG_DIAG_MESSAGE_PRIMARY);
    const QString texto = QString::fromUtf8(m != nullptr ? m : "");
    if (texto.trimmed().isEmpty() || texto.toUpper().contains(QLatin1String("INSERT")))
        return;
    try {
        self->GravarLog(tlMensagem, texto, true);
    } catch (...) {
        // Nothing may leave a callback of the client library.
    }
}

// ------------------------------------------------------------------ transactions

void TConexaoServidorDBO::StartTransaction() {
    if (InTransaction())
        return;
    ColherCopiaDespachada();
    VerificarConexao();
    // A session that drops before the BEGIN went loses the transaction as it would after.
    inicioPendente_ = !EmTransacao(conn_);
    AnotarTransacao(true);
}

void TConexaoServidorDBO::CommitTransaction() {
    ColherCopiaDespachada();
    // A transaction whose BEGIN never went holds nothing.
    inicioPendente_ = false;
    // The COMMIT went with the transaction's last statements: its outcome is the answer. A
    // session lost on its way is what the checks below find, as they find it before a COMMIT.
    if (const std::optional<TConfirmacao> c = std::exchange(confirmacao_, std::nullopt);
        c && c->Desfecho != TDesfecho::ConexaoPerdida) {
        TransacaoEncerrada();
        if (c->Desfecho != TDesfecho::Ok || c->Desfeita)
            FalhaConfirmacao(c->Erro);
        return;
    }
    // What a session that is gone held was undone by the server.
    if (TransacaoFalhou() || (!Conectado() && TransacaoAberta()))
        ConfirmacaoPerdida(Origem());
    if (!EmTransacao(conn_)) {
        TransacaoEncerrada();
        return;
    }
    PGresult* r = PQexec(conn_, "COMMIT");
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    // A transaction the server had already aborted answers COMMIT with ROLLBACK.
    const bool desfeita = ok && qstrcmp(PQcmdStatus(r), "ROLLBACK") == 0;
    const TErroServidor erro = ok ? TErroServidor() : TErroServidor::DoResultado(r, conn_);
    PQclear(r);
    TransacaoEncerrada();
    if (!ok || desfeita)
        FalhaConfirmacao(erro);
}

void TConexaoServidorDBO::FalhaConfirmacao(const TErroServidor& erro) {
    const QString msg =
        QStringLiteral("[TConexaoServidorDBO] Erro na tentativa de confirmar a transação.");
    GravarLog(tlErro, msg + QStringLiteral(" Erro : ") + erro.Texto(), true);
    throw EVorstalDBError(msg, erro.Texto());
}

void TConexaoServidorDBO::RollBackTransaction() {
    ColherCopiaDespachada();
    inicioPendente_ = false;
    confirmacao_.reset();
    if (EmTransacao(conn_)) {
        PGresult* r = PQexec(conn_, "ROLLBACK");
        PQclear(r);
    }
    // A session that is gone took its transaction with it.
    TransacaoEncerrada();
}

// ------------------------------------------------------------------ running

TConexaoServidorDBO::TDesfecho TConexaoServidorDBO::EnviarTexto(const QByteArray& texto,
                                                                TLote& lote, int& indiceErro,
                                                                TErroServidor& erro) {
    ColherCopiaDespachada();
    indiceErro = -1;
    if (PQsendQuery(conn_, texto.constData()) == 0) {
        erro = TErroServidor::DaConexao(conn_);
        return erro.ConexaoPerdida ? TDesfecho::ConexaoPerdida : TDesfecho::ErroServidor;
    }
    for (;;) {
        AguardarResultado(conn_);
        PGresult* r = PQgetResult(conn_);
        if (r == nullptr)
            break;
        lote.Acrescentar(r);
        switch (PQresultStatus(r)) {
            case PGRES_FATAL_ERROR:
            case PGRES_BAD_RESPONSE:
                if (indiceErro < 0)
                    indiceErro = lote.Quantidade() - 1;
                break;
            case PGRES_COPY_IN:
                PQputCopyEnd(conn_, "COPY não é aceito por esta conexão");
                break;
            case PGRES_COPY_OUT: {
                char* buffer = nullptr;
                while (PQgetCopyData(conn_, &buffer, 0) > 0)
                    PQfreemem(buffer);
                break;
            }
            default:
                break;
        }
    }
    if (indiceErro >= 0) {
        erro = TErroServidor::DoResultado(lote.Em(indiceErro), conn_);
        return erro.ConexaoPerdida ? TDesfecho::ConexaoPerdida : TDesfecho::ErroServidor;
    }
    if (PQstatus(conn_) != CONNECTION_OK) {
        erro = TErroServidor::DaConexao(conn_);
        return TDesfecho::ConexaoPerdida;
    }
    return TDesfecho::Ok;
}

TConexaoServidorDBO::TDesfecho TConexaoServidorDBO::EnviarComandos(
    const std::vector<TComando>& comandos, TLote& lote, int& indiceErro, TErroServidor& erro,
    bool UltimoComoExec) {
    ColherCopiaDespachada();
    indiceErro = -1;
    auto perdida = [&]() {
        erro = TErroServidor::DaConexao(conn_);
        erro.ConexaoPerdida = true;
        return TDesfecho::ConexaoPerdida;
    };
    // One round trip: the statements are pipelined and read back together.
    if (PQenterPipelineMode(conn_) == 0)
        return perdida();
    std::vector<const char*> valores;
    for (const TComando& c : comandos) {
        valores.clear();
        for (const auto& p : c.Parametros)
            valores.push_back(p ? p->constData() : nullptr);
        int enviado = 0;
        switch (c.Tipo) {
            case TComando::Instrucao:
                enviado = PQsendQueryParams(conn_, c.Sql.constData(), int(valores.size()), nullptr,
                                            valores.data(), nullptr, nullptr, formatoResultado_);
                break;
            case TComando::Preparar:
                // The kinds of the parameters come from where the statement puts them.
                enviado = PQsendPrepare(conn_, c.Nome.constData(), c.Sql.constData(), 0, nullptr);
                break;
            case TComando::Preparada:
                enviado = PQsendQueryPrepared(conn_, c.Nome.constData(), int(valores.size()),
                                              valores.data(), nullptr, nullptr, formatoResultado_);
                break;
        }
        if (enviado == 0) {
            PQexitPipelineMode(conn_);
            return perdida();
        }
    }
    if (PQpipelineSync(conn_) == 0)
        return perdida();
    for (std::size_t i = 0; i < comandos.size(); ++i) {
        AguardarResultado(conn_);
        PGresult* primeiro = PQgetResult(conn_);
        if (primeiro == nullptr)
            return perdida();
        lote.Acrescentar(primeiro);
        const ExecStatusType st = PQresultStatus(primeiro);
        if (indiceErro < 0 && (st == PGRES_FATAL_ERROR || st == PGRES_BAD_RESPONSE))
            indiceErro = lote.Quantidade() - 1;
        while (PGresult* resto = PQgetResult(conn_)) {
            // The last message answers as PQexec answers: with its last result.
            if (UltimoComoExec && i + 1 == comandos.size())
                lote.TrocarUltimo(resto);
            else
                PQclear(resto);
        }
        if (PQstatus(conn_) != CONNECTION_OK)
            return perdida();
    }
    PGresult* sync = PQgetResult(conn_);
    if (sync == nullptr || PQresultStatus(sync) != PGRES_PIPELINE_SYNC) {
        // A session that ended after the last message's answer: PQexec would answer with it.
        if (sync != nullptr && UltimoComoExec && !comandos.empty())
            lote.TrocarUltimo(sync);
        else if (sync != nullptr)
            PQclear(sync);
        return perdida();
    }
    PQclear(sync);
    PQexitPipelineMode(conn_);
    if (indiceErro >= 0) {
        erro = TErroServidor::DoResultado(lote.Em(indiceErro), conn_);
        return erro.ConexaoPerdida ? TDesfecho::ConexaoPerdida : TDesfecho::ErroServidor;
    }
    return TDesfecho::Ok;
}

int TConexaoServidorDBO::AcrescentarInstrucao(std::vector<TComando>& comandos,
                                              const QByteArray& sql, const TParametros& parametros,
                                              TPreparos& preparos) {
    TComando principal{sql, parametros.Valores, TComando::Instrucao, {}};
    if (parametros.Preparar) {
        if (auto it = preparadas_.constFind(sql); it != preparadas_.constEnd()) {
            principal.Nome = it.value();
        } else if (auto n = preparos.Nomes.constFind(sql); n != preparos.Nomes.constEnd()) {
            principal.Nome = n.value();
        } else {
            principal.Nome = QByteArrayLiteral("ledravon_") + QByteArray::number(++numPreparadas_);
            preparos.Nomes.insert(sql, principal.Nome);
            preparos.Indices.emplace_back(int(comandos.size()), sql);
            comandos.push_back({sql, {}, TComando::Preparar, principal.Nome});
        }
        principal.Tipo = TComando::Preparada;
    }
    comandos.push_back(std::move(principal));
    return int(comandos.size()) - 1;
}

void TConexaoServidorDBO::GuardarPreparadas(const TPreparos& preparos, const TLote& lote) {
    for (const auto& [indice, sql] : preparos.Indices)
        if (lote.Em(indice) != nullptr && PQresultStatus(lote.Em(indice)) == PGRES_COMMAND_OK)
            preparadas_.insert(sql, preparos.Nomes.value(sql));
}

void TConexaoServidorDBO::DesfazerFalha(const TPlanoDireto& plano, const TErroServidor& erro) {
    DefinirUltimoErro(erro);
    if (!plano.Savepoint && !plano.AbreTransacao)
        return;
    TLote desfazer;
    int i = -1;
    TErroServidor e;
    if (plano.Savepoint) {
        EnviarTexto(TextoDesfazerSavepoint(), desfazer, i, e);
        return;
    }
    // The transaction held this statement alone: rolled back, it stays open for the caller
    // as it was before the statement, its BEGIN going with the next one.
    if (EnviarTexto(QByteArrayLiteral("ROLLBACK"), desfazer, i, e) == TDesfecho::Ok)
        inicioPendente_ = true;
}

TConexaoServidorDBO::TDesfecho TConexaoServidorDBO::Rodar(const TPlanoDireto& plano,
                                                          const TParametros* parametros,
                                                          TLote& lote, int& indice,
                                                          TErroServidor& erro) {
    int indiceErro = -1;
    if (plano.CommitAntes) {
        TLote commit;
        const TDesfecho d = EnviarTexto(QByteArrayLiteral("COMMIT"), commit, indiceErro, erro);
        if (d != TDesfecho::Ok)
            return d;
        AnotarTransacao(false);
    }
    TDesfecho d;
    // The statement's own result comes after those of BEGIN and SAVEPOINT (and of its
    // preparation).
    indice = int(plano.Antes.size());
    if (parametros == nullptr) {
        d = EnviarTexto(plano.Texto().toUtf8(), lote, indiceErro, erro);
    } else {
        if (parametros->Preparar)
            LimitarPreparadas();
        std::vector<TComando> comandos;
        for (const QString& a : plano.Antes)
            comandos.push_back({a.toUtf8(), {}, TComando::Instrucao, {}});
        TPreparos preparos;
        indice = AcrescentarInstrucao(comandos, plano.Corpo.toUtf8(), *parametros, preparos);
        for (const QString& a : plano.Depois)
            comandos.push_back({a.toUtf8(), {}, TComando::Instrucao, {}});
        d = EnviarComandos(comandos, lote, indiceErro, erro);
        GuardarPreparadas(preparos, lote);
    }
    if (d == TDesfecho::ErroServidor)
        DesfazerFalha(plano, erro);
    return d;
}

TConexaoServidorDBO::TDesfecho TConexaoServidorDBO::RodarLote(
    const TPlanoDireto& plano, const std::vector<QByteArray>& textos,
    const std::vector<TParametros>& valores, TLote& lote, int& falha, TErroServidor& erro,
    std::vector<int>* indices, bool confirmar) {
    LimitarPreparadas();
    std::vector<TComando> comandos;
    for (const QString& a : plano.Antes)
        comandos.push_back({a.toUtf8(), {}, TComando::Instrucao, {}});
    // The statement each message runs or prepares (-1: BEGIN, SAVEPOINT, RELEASE).
    std::vector<int> instrucao(comandos.size(), -1);
    TPreparos preparos;
    if (indices != nullptr)
        indices->clear();
    for (std::size_t i = 0; i < textos.size(); ++i) {
        const int indice = AcrescentarInstrucao(comandos, textos[i], valores[i], preparos);
        if (indices != nullptr)
            indices->push_back(indice);
        instrucao.resize(comandos.size(), int(i));
    }
    for (const QString& a : plano.Depois)
        comandos.push_back({a.toUtf8(), {}, TComando::Instrucao, {}});
    instrucao.resize(comandos.size(), -1);
    // The server skips the COMMIT when a statement before it fails.
    const int indiceCommit = int(comandos.size());
    if (confirmar)
        comandos.push_back({QByteArrayLiteral("COMMIT"), {}, TComando::Instrucao, {}});
    int indiceErro = -1;
    const TDesfecho d = EnviarComandos(comandos, lote, indiceErro, erro, confirmar);
    GuardarPreparadas(preparos, lote);
    // Everything before the COMMIT answered and succeeded: the statements ran, and what the
    // COMMIT answered (or that the session was lost before it did) is CommitTransaction's.
    if (confirmar && (indiceErro < 0 || indiceErro == indiceCommit) &&
        lote.Quantidade() >= indiceCommit) {
        TConfirmacao c;
        PGresult* r = lote.Em(indiceCommit);
        if (r == nullptr) {
            c.Desfecho = TDesfecho::ConexaoPerdida;
            c.Erro = erro;
        } else if (PQresultStatus(r) == PGRES_COMMAND_OK) {
            c.Desfeita = qstrcmp(PQcmdStatus(r), "ROLLBACK") == 0;
        } else {
            // Refused, even by a session that ended with the answer: CommitTransaction's own
            // COMMIT answered so fails with this text.
            c.Desfecho = TDesfecho::ErroServidor;
            c.Erro = TErroServidor::DoResultado(r, conn_);
        }
        confirmacao_ = std::move(c);
        erro = TErroServidor();
        falha = 0;
        return TDesfecho::Ok;
    }
    falha = indiceErro >= 0 && std::size_t(indiceErro) < instrucao.size()
                ? std::max(0, instrucao[std::size_t(indiceErro)])
                : 0;
    if (d == TDesfecho::ErroServidor)
        DesfazerFalha(plano, erro);
    return d;
}

TConexaoServidorDBO::TPlanoDireto TConexaoServidorDBO::PlanejarDireto(const QString& sql,
                                                                      TextoSQL::TTipoInstrucao tipo,
                                                                      bool emTransacao,
                                                                      bool iniciarTransacao) {
    const bool pendente = std::exchange(inicioPendente_, false);
    TPlanoDireto p;
    static_cast<TPlanoInstrucao&>(p) =
        Planejar(sql, tipo, emTransacao || pendente, iniciarTransacao);
    if (emTransacao)
        return p;
    if (tipo == TextoSQL::tiDDL) {
        // Nothing went in the transaction not yet begun: nothing to commit.
        p.CommitAntes = false;
        return p;
    }
    const QString inicio = QString::fromLatin1(TextoIniciarTransacao());
    if (tipo != TextoSQL::tiComum) {
        if (pendente)
            p.Antes.prepend(inicio);
        return p;
    }
    // A query outside any transaction goes alone.
    if (!p.Savepoint)
        return p;
    p.Antes = QStringList{inicio};
    p.Depois.clear();
    p.Savepoint = false;
    p.AbreTransacao = true;
    return p;
}

TConexaoServidorDBO::TDesfecho TConexaoServidorDBO::Executar(
    const QString& sql, TextoSQL::TTipoInstrucao tipo, bool iniciarTransacao,
    const TParametros* parametros, TLote& lote, int& indice, TErroServidor& erro) {
    return Tentar(sql, tipo, iniciarTransacao, lote, [&](const TPlanoDireto& plano) {
        return Rodar(plano, parametros, lote, indice, erro);
    });
}

TConexaoServidorDBO::TDesfecho TConexaoServidorDBO::Tentar(const QString& sql,
                                                           TextoSQL::TTipoInstrucao tipo,
                                                           bool iniciarTransacao, TLote& lote,
                                                           const TRodada& Rodada) {
    for (int tentativa = 0;; ++tentativa) {
        // Raises when the caller's transaction was lost with an earlier session.
        VerificarConexao();
        const bool emTransacao = EmTransacao(conn_);
        AnotarTransacao(emTransacao || inicioPendente_);
        lote.Limpar();
        const TPlanoDireto plano = PlanejarDireto(sql, tipo, emTransacao, iniciarTransacao);
        const TDesfecho d = Rodada(plano);
        // The statements ran and their COMMIT went: the transaction stands as it answered, open
        // for the caller only when the session was lost before the answer.
        if (d == TDesfecho::Ok && confirmacao_ && confirmando_) {
            AnotarTransacao(confirmacao_->Desfecho == TDesfecho::ConexaoPerdida);
            return d;
        }
        if (d != TDesfecho::ConexaoPerdida && PQstatus(conn_) == CONNECTION_OK) {
            AnotarTransacao(EmTransacao(conn_) || inicioPendente_);
            return d;
        }
        // Inside a transaction nothing runs again on a new session: the
        // transaction is lost, whatever the statement was (a write, a lock, a read).
        if (TransacaoAberta())
            TransacaoPerdida(Origem());
        // Outside any transaction: once more, on a new session.
        if (d != TDesfecho::ConexaoPerdida || tentativa > 0 || tipo != TextoSQL::tiComum)
            return d;
    }
}

// ------------------------------------------------------------------ operations

void TConexaoServidorDBO::AbrirSQL(const QString& strSQL, TClientDataSet& DataSet, bool,
                                   int numLinhas) {
    if (DataSet.Active())
        DataSet.Close();
    DataSet.ClearFields();
    DataSet.FieldDefs().Clear();
    if (strSQL.trimmed().isEmpty())
        return;
    const QString sql = RestringirLinhas(strSQL, numLinhas);
    try {
        TLote lote;
        int indice = 0;
        TErroServidor erro;
        const TDesfecho d = Executar(sql, TextoSQL::tiComum, false, nullptr, lote, indice, erro);
        if (d != TDesfecho::Ok)
            throw EErroServidorBD(erro, sql, TFormaErroServidor::Consulta);
        ResultadoPq::PreencherDataSet(lote.Em(indice), DataSet);
    } catch (const std::exception& e) {
        GravarLog(tlErro,
                  QStringLiteral("Erro na tentativa de execução da instrução ERRO: ") +
                      MensagemExcecao(e) + QStringLiteral("  SQL : ") + sql,
                  true);
        throw;
    }
}

void TConexaoServidorDBO::CarregarSQL(const QString& strSQL, TClientDataSet& DataSet,
                                      const TAoLerLinha& AoLer) {
    if (strSQL.trimmed().isEmpty()) {
        TConexaoServidor::CarregarSQL(strSQL, DataSet, AoLer);
        return;
    }
    try {
        TLote lote;
        int indice = 0;
        TErroServidor erro;
        const TDesfecho d = Executar(strSQL, TextoSQL::tiComum, false, nullptr, lote, indice, erro);
        if (d != TDesfecho::Ok)
            throw EErroServidorBD(erro, strSQL, TFormaErroServidor::Consulta);
        DataSet.EmptyDataSet();
        try {
            ResultadoPq::CarregarDataSet(lote.Em(indice), DataSet, AoLer);
        } catch (...) {
            DataSet.EmptyDataSet();
            throw;
        }
    } catch (const std::exception& e) {
        GravarLog(tlErro,
                  QStringLiteral("Erro na tentativa de execução da instrução ERRO: ") +
                      MensagemExcecao(e) + QStringLiteral("  SQL : ") + strSQL,
                  true);
        throw;
    }
}

namespace {

// The bodies of queries that can go together in one text: none empty (an empty query, which
// AbrirSQL answers with a closed dataset, cannot go in the text), each with its dataset.
// Empty when they must go one by one (also when fewer than `Minimo`).
QStringList CorposJuntos(const QStringList& SQLs, const std::vector<TClientDataSet*>& DataSets,
                         qsizetype Minimo = 2) {
    QStringList corpos;
    for (qsizetype i = 0; i < SQLs.size() && std::size_t(i) < DataSets.size(); ++i) {
        const QString corpo = TextoSQL::SemTerminador(SQLs.at(i)).trimmed();
        if (corpo.isEmpty() || DataSets[std::size_t(i)] == nullptr)
            return QStringList();
        corpos << corpo;
    }
    if (corpos.size() < Minimo || std::size_t(corpos.size()) != DataSets.size())
        return QStringList();
    return corpos;
}

}  // namespace

void TConexaoServidorDBO::ConsultarJuntas(const QStringList& Corpos,
                                          const std::function<void(int, const pg_result*)>& Receber,
                                          const TConsultasPreparadas* Preparadas) {
    // The line break ends a trailing "--" comment of each query.
    const QString sql =
        Preparadas != nullptr ? Preparadas->Literal : Corpos.join(QStringLiteral("\n;"));
    try {
        TLote lote;
        TErroServidor erro;
        std::vector<int> indices;
        TDesfecho d;
        if (Preparadas == nullptr) {
            int indice = 0;
            d = Executar(sql, TextoSQL::tiComum, false, nullptr, lote, indice, erro);
            for (int i = 0; i < int(Corpos.size()); ++i)
                indices.push_back(indice + i);
        } else {
            int falha = 0;
            const auto rodar = [&] {
                return Tentar(sql, TextoSQL::tiComum, false, lote, [&](const TPlanoDireto& plano) {
                    return RodarLote(plano, Preparadas->Textos, Preparadas->Valores, lote, falha,
                                     erro, &indices);
                });
            };
            d = rodar();
            // A prepared query the session no longer has is prepared again.
            if (d == TDesfecho::ErroServidor && erro.SQLState == QLatin1String("26000")) {
                preparadas_.clear();
                d = rodar();
            }
        }
        if (d != TDesfecho::Ok)
            throw EErroServidorBD(erro, sql, TFormaErroServidor::Consulta);
        for (int i = 0; i < int(Corpos.size()); ++i) {
            const PGresult* r = lote.Em(indices[std::size_t(i)]);
            if (r == nullptr || PQresultStatus(r) != PGRES_TUPLES_OK)
                throw EVorstalDBError(QStringLiteral("[TConexaoServidorDBO] A consulta não "
                                                     "retornou linhas: ") +
                                      Corpos.at(i));
        }
        for (int i = 0; i < int(Corpos.size()); ++i)
            Receber(i, lote.Em(indices[std::size_t(i)]));
    } catch (const std::exception& e) {
        GravarLog(tlErro,
                  QStringLiteral("Erro na tentativa de execução da instrução ERRO: ") +
                      MensagemExcecao(e) + QStringLiteral("  SQL : ") + sql,
                  true);
        throw;
    }
}

void TConexaoServidorDBO::AbrirSQLs(const QStringList& SQLs,
                                    const std::vector<TClientDataSet*>& DataSets) {
    const QStringList corpos = CorposJuntos(SQLs, DataSets);
    if (corpos.isEmpty()) {
        TConexaoServidor::AbrirSQLs(SQLs, DataSets);
        return;
    }
    for (TClientDataSet* ds : DataSets) {
        if (ds->Active())
            ds->Close();
        ds->ClearFields();
        ds->FieldDefs().Clear();
    }
    ConsultarJuntas(corpos, [&](int i, const pg_result* r) {
        ResultadoPq::PreencherDataSet(r, *DataSets[std::size_t(i)]);
    });
}

void TConexaoServidorDBO::CarregarSQLs(const std::vector<TCarga>& Cargas) {
    QStringList sqls;
    std::vector<TClientDataSet*> destinos;
    bool preparar = false;
    for (const TCarga& c : Cargas) {
        sqls << c.SQL;
        destinos.push_back(c.DataSet);
        preparar = preparar || !c.Instrucao.Vazia();
    }
    // Queries with their values apart go in one pipeline, even alone.
    const QStringList corpos =
        preparar ? CorposJuntos(sqls, destinos, 1) : CorposJuntos(sqls, destinos);
    if (corpos.isEmpty()) {
        TConexaoServidor::CarregarSQLs(Cargas);
        return;
    }
    TConsultasPreparadas preparadas;
    if (preparar) {
        // Logs and errors show the text a one-by-one run shows.
        preparadas.Literal =
            Cargas.size() == 1 ? Cargas.front().SQL : corpos.join(QStringLiteral("\n;"));
        for (std::size_t i = 0; i < Cargas.size(); ++i) {
            const TInstrucaoParametrizada& p = Cargas[i].Instrucao;
            // The values as the literal text carries them: a query's text is sent as it is.
            preparadas.Textos.push_back(p.Vazia() ? corpos.at(qsizetype(i)).toUtf8()
                                                  : p.Texto.toUtf8());
            preparadas.Valores.push_back(p.Vazia() ? TParametros() : TParametros{p.Valores, true});
        }
    }
    ConsultarJuntas(
        corpos,
        [&](int i, const pg_result* r) {
            const TCarga& c = Cargas[std::size_t(i)];
            if (c.Abrir) {
                if (c.DataSet->Active())
                    c.DataSet->Close();
                c.DataSet->ClearFields();
                c.DataSet->FieldDefs().Clear();
                ResultadoPq::PreencherDataSet(r, *c.DataSet);
                return;
            }
            c.DataSet->EmptyDataSet();
            try {
                ResultadoPq::CarregarDataSet(r, *c.DataSet, c.AoLer);
            } catch (...) {
                c.DataSet->EmptyDataSet();
                throw;
            }
        },
        preparar ? &preparadas : nullptr);
}

std::optional<QByteArray> TConexaoServidorDBO::LerBytes(const QString& strSQL) {
    if (strSQL.trimmed().isEmpty())
        return std::nullopt;
    // Sent with (no) parameters, so that the result can come in binary format: the bytes as
    // stored, without the hex text of twice their size.
    const TParametros semParametros;
    TLote lote;
    int indice = 0;
    TErroServidor erro;
    TDesfecho d = TDesfecho::Ok;
    formatoResultado_ = 1;
    try {
        d = Executar(strSQL, TextoSQL::tiComum, false, &semParametros, lote, indice, erro);
    } catch (...) {
        formatoResultado_ = 0;
        throw;
    }
    formatoResultado_ = 0;
    if (d != TDesfecho::Ok)
        throw EErroServidorBD(erro, strSQL, TFormaErroServidor::Consulta);
    const PGresult* r = lote.Em(indice);
    if (PQntuples(r) == 0 || PQnfields(r) == 0 || PQgetisnull(r, 0, 0) || PQgetlength(r, 0, 0) == 0)
        return std::nullopt;
    return QByteArray(PQgetvalue(r, 0, 0), PQgetlength(r, 0, 0));
}

// The open COPY: each Enviar goes to the server as it comes, so the server stores rows while the
// caller prepares the next ones.
class TConexaoServidorDBO::TCopiaDireta : public TConexaoServidor::TCopiaAberta {
  public:
    TCopiaDireta(TConexaoServidorDBO& Conexao, const QString& Tabela)
        : con_(Conexao), tabela_(Tabela) {}
    ~TCopiaDireta() override {
        try {
            Abandonar();
        } catch (...) {
        }
        if (con_.copiaDespachada_ == this)
            con_.copiaDespachada_ = nullptr;
    }
    void Enviar(const QByteArray& Linhas) override {
        if (aberta_ && !despachada_ && enviado_ && !Linhas.isEmpty())
            enviado_ = PQputCopyData(con_.conn_, Linhas.constData(), int(Linhas.size())) == 1;
    }
    void Despachar() override {
        if (!aberta_ || despachada_)
            return;
        despachada_ = true;
        if (enviado_)
            enviado_ = PQputCopyEnd(con_.conn_, nullptr) == 1;
        con_.copiaDespachada_ = this;
    }
    // The server's answer to a copy already ended: kept for Concluir, the failure handled as
    // Concluir handles it but without raising.
    void Colher() {
        if (!despachada_ || !aberta_)
            return;
        aberta_ = false;
        if (con_.copiaDespachada_ == this)
            con_.copiaDespachada_ = nullptr;
        desfecho_ = con_.TerminarCopia(enviado_, nullptr, erro_, true);
        perdida_ = desfecho_ == TDesfecho::ConexaoPerdida && con_.TransacaoAberta();
        if (desfecho_ != TDesfecho::Ok)
            con_.RegistrarFalhaCopia(desfecho_, erro_, tabela_);
        else
            con_.AnotarTransacao(EmTransacao(con_.conn_));
    }
    void Concluir() override {
        if (despachada_) {
            Colher();
            if (perdida_)
                con_.TransacaoPerdida(con_.Origem());
            if (desfecho_ != TDesfecho::Ok)
                throw EErroServidorBD(erro_);
            return;
        }
        if (!aberta_)
            return;
        aberta_ = false;
        TErroServidor erro;
        const TDesfecho d = con_.TerminarCopia(enviado_, nullptr, erro);
        if (d != TDesfecho::Ok)
            con_.FalhaCopia(d, erro, tabela_);
        con_.AnotarTransacao(EmTransacao(con_.conn_));
    }
    void Abandonar() override {
        if (despachada_) {
            // The rows are ended: only their answer is left to read.
            Colher();
            return;
        }
        if (!aberta_)
            return;
        aberta_ = false;
        TErroServidor erro;
        // The server refuses the copy and the statements after it; its savepoint is undone.
        if (con_.TerminarCopia(enviado_, "cópia abandonada", erro) == TDesfecho::ConexaoPerdida) {
            if (con_.TransacaoAberta())
                con_.TransacaoPerdida(con_.Origem());
            return;
        }
        TLote desfazer;
        int indice = -1;
        TErroServidor e;
        con_.EnviarTexto(TextoDesfazerSavepoint(), desfazer, indice, e);
    }

  private:
    TConexaoServidorDBO& con_;
    QString tabela_;
    bool aberta_ = true;
    bool enviado_ = true;
    bool despachada_ = false;
    // The answer's outcome, and whether the caller's transaction went with the session.
    bool perdida_ = false;
    TDesfecho desfecho_ = TDesfecho::Ok;
    TErroServidor erro_;
};

void TConexaoServidorDBO::ColherCopiaDespachada() {
    if (copiaDespachada_ != nullptr)
        copiaDespachada_->Colher();
}

std::unique_ptr<TConexaoServidor::TCopiaAberta> TConexaoServidorDBO::AbrirCopia(
    const QString& tabela, const QStringList& colunas) {
    const QString alvo = Copia::Alvo(tabela, colunas);
    const QString sql = QStringLiteral("COPY ") + alvo + QStringLiteral(" FROM STDIN");
    ColherCopiaDespachada();
    // Raises when the caller's transaction was lost with an earlier session.
    VerificarConexao();
    const bool emTransacao = EmTransacao(conn_);
    AnotarTransacao(emTransacao || inicioPendente_);
    // Under a savepoint even as the transaction's first statement: the copy's failure and its
    // dropping undo it so.
    TPlanoInstrucao plano = Planejar(sql, TextoSQL::tiComum, true, true);
    if (!emTransacao)
        plano.Antes.prepend(QString::fromLatin1(TextoIniciarTransacao()));
    inicioPendente_ = false;
    // The savepoint, the copy and its release go as one text: one round trip for the whole copy
    // (the server skips what follows a failed statement of the text).
    QStringList texto = plano.Antes;
    texto << plano.Corpo;
    texto << plano.Depois;
    TErroServidor erro;
    const TDesfecho d = IniciarCopia(texto.join(QLatin1Char(';')).toUtf8(), erro);
    if (d != TDesfecho::Ok)
        FalhaCopia(d, erro, tabela);
    return std::make_unique<TCopiaDireta>(*this, tabela);
}

void TConexaoServidorDBO::CopiarLinhas(const QString& tabela, const QStringList& colunas,
                                       const QList<QVariantList>& linhas) {
    Copia::Alvo(tabela, colunas);
    Copia::ConferirLinhas(linhas, int(colunas.size()));
    if (linhas.isEmpty())
        return;
    const std::unique_ptr<TCopiaAberta> copia = AbrirCopia(tabela, colunas);
    // The rows go in blocks of about 64 KiB; the server reads them as they come.
    constexpr int kBloco = 1 << 16;
    QByteArray bloco;
    bloco.reserve(kBloco + 4096);
    for (const QVariantList& linha : linhas) {
        Copia::AcrescentarLinha(bloco, linha);
        if (bloco.size() >= kBloco) {
            copia->Enviar(bloco);
            bloco.resize(0);  // keeps the capacity for the next block
        }
    }
    copia->Enviar(bloco);
    copia->Concluir();
}

void TConexaoServidorDBO::FalhaCopia(TDesfecho d, const TErroServidor& erro,
                                     const QString& tabela) {
    const bool perdida = d == TDesfecho::ConexaoPerdida && TransacaoAberta();
    RegistrarFalhaCopia(d, erro, tabela);
    if (perdida)
        TransacaoPerdida(Origem());
    throw EErroServidorBD(erro);
}

void TConexaoServidorDBO::RegistrarFalhaCopia(TDesfecho d, const TErroServidor& erro,
                                              const QString& tabela) {
    GravarLog(tlErro,
              QStringLiteral("[TConexaoServidorDBO] Ocorreu um erro na cópia de linhas para a "
                             "tabela ") +
                  tabela + QStringLiteral(". Erro : ") + erro.Texto(),
              true);
    if (d == TDesfecho::ConexaoPerdida && TransacaoAberta()) {
        try {
            TransacaoPerdida(Origem());
        } catch (const EVorstalException&) {
            // Marked lost: the caller's next statement raises it.
        }
    }
    if (d == TDesfecho::ErroServidor) {
        DefinirUltimoErro(erro);
        TLote desfazer;
        int indice = -1;
        TErroServidor e;
        EnviarTexto(TextoDesfazerSavepoint(), desfazer, indice, e);
    }
}

TConexaoServidorDBO::TDesfecho TConexaoServidorDBO::IniciarCopia(const QByteArray& sql,
                                                                 TErroServidor& erro) {
    // The statements before the copy answer first; then the copy asks for its rows.
    if (PQsendQuery(conn_, sql.constData()) == 0) {
        erro = TErroServidor::DaConexao(conn_);
        return erro.ConexaoPerdida ? TDesfecho::ConexaoPerdida : TDesfecho::ErroServidor;
    }
    for (;;) {
        PGresult* inicio = PQgetResult(conn_);
        const ExecStatusType st = inicio ? PQresultStatus(inicio) : PGRES_FATAL_ERROR;
        if (st == PGRES_COPY_IN) {
            PQclear(inicio);
            return TDesfecho::Ok;
        }
        if (st == PGRES_COMMAND_OK) {
            PQclear(inicio);
            continue;
        }
        if (inicio) {
            erro = TErroServidor::DoResultado(inicio, conn_);
            PQclear(inicio);
        } else {
            erro = TErroServidor::DaConexao(conn_);
            erro.ConexaoPerdida = erro.ConexaoPerdida || PQstatus(conn_) != CONNECTION_OK;
        }
        while (PGresult* r = PQgetResult(conn_))
            PQclear(r);
        return erro.ConexaoPerdida ? TDesfecho::ConexaoPerdida : TDesfecho::ErroServidor;
    }
}

TConexaoServidorDBO::TDesfecho TConexaoServidorDBO::TerminarCopia(bool enviado, const char* Motivo,
                                                                  TErroServidor& erro,
                                                                  bool FimEnviado) {
    if (enviado && !FimEnviado)
        enviado = PQputCopyEnd(conn_, Motivo) == 1;
    bool falhou = false;
    while (PGresult* r = PQgetResult(conn_)) {
        const ExecStatusType st = PQresultStatus(r);
        if (!falhou && st != PGRES_COMMAND_OK) {
            falhou = true;
            const char* contexto = PQresultErrorField(r, PG_DIAG_CONTEXT);
            erro = Copia::NaLinha(TErroServidor::DoResultado(r, conn_),
                                  Copia::LinhaDoContexto(QString::fromUtf8(contexto)));
        }
        PQclear(r);
    }
    if (!falhou && (!enviado || PQstatus(conn_) != CONNECTION_OK)) {
        erro = TErroServidor::DaConexao(conn_);
        erro.ConexaoPerdida = true;
        return TDesfecho::ConexaoPerdida;
    }
    if (falhou)
        return erro.ConexaoPerdida ? TDesfecho::ConexaoPerdida : TDesfecho::ErroServidor;
    return TDesfecho::Ok;
}

int TConexaoServidorDBO::ExecutarSQL(const QString& strSQL, int) {
    if (strSQL.trimmed().isEmpty()) {
        GravarLog(tlAlerta, EmBranco(), true);
        return 0;
    }
    const QString sql = FuncoesBasicas::RemoverEnterSQL(strSQL);
    return ExecutarComando(sql, sql, nullptr);
}

int TConexaoServidorDBO::ExecutarInstrucao(const TInstrucaoParametrizada& Instrucao,
                                           int LinhaArqImport) {
    if (Instrucao.Vazia() || Instrucao.Literal.trimmed().isEmpty())
        return ExecutarSQL(Instrucao.Literal, LinhaArqImport);
    const TParametros parametros = ParametrosDaInstrucao(Instrucao);
    const QString sql = FuncoesBasicas::RemoverEnterSQL(Instrucao.Literal);
    return ExecutarComando(sql, Instrucao.Texto, &parametros);
}

TConexaoServidorDBO::TParametros TConexaoServidorDBO::ParametrosDaInstrucao(
    const TInstrucaoParametrizada& Instrucao) {
    // The values as the literal text carries them once its line breaks are blanked.
    TParametros parametros{Instrucao.Valores, true};
    for (auto& v : parametros.Valores)
        if (v && v->contains('\r') && v->contains("\r\n"))
            v->replace("\r\n", " ");
    return parametros;
}

void TConexaoServidorDBO::ExecutarInstrucoes(const std::vector<TInstrucaoParametrizada>& Instrucoes,
                                             int& IndiceFalha,
                                             const std::vector<int>& LinhasArqImport) {
    ExecutarJuntas(Instrucoes, IndiceFalha, LinhasArqImport, false);
}

void TConexaoServidorDBO::ExecutarInstrucoesFinais(
    const std::vector<TInstrucaoParametrizada>& Instrucoes, int& IndiceFalha,
    const std::vector<int>& LinhasArqImport) {
    ExecutarJuntas(Instrucoes, IndiceFalha, LinhasArqImport, true);
}

void TConexaoServidorDBO::ExecutarJuntas(const std::vector<TInstrucaoParametrizada>& Instrucoes,
                                         int& IndiceFalha, const std::vector<int>& LinhasArqImport,
                                         bool Confirmar) {
    // A single statement, or one that is not a plain statement with its values apart, goes as
    // ExecutarInstrucao sends it.
    bool juntas = Instrucoes.size() > 1;
    for (std::size_t i = 0; juntas && i < Instrucoes.size(); ++i)
        juntas = !Instrucoes[i].Vazia() && !Instrucoes[i].Literal.trimmed().isEmpty() &&
                 TextoSQL::Classificar(Instrucoes[i].Texto) == TextoSQL::tiComum;
    if (!juntas) {
        TConexaoServidor::ExecutarInstrucoes(Instrucoes, IndiceFalha, LinhasArqImport);
        return;
    }
    std::vector<QByteArray> textos;
    std::vector<TParametros> valores;
    textos.reserve(Instrucoes.size());
    valores.reserve(Instrucoes.size());
    // Rows of one shape share their text: each text is converted once.
    std::vector<std::size_t> distintos;
    for (std::size_t i = 0; i < Instrucoes.size(); ++i) {
        const QString& texto = Instrucoes[i].Texto;
        const auto igual = std::find_if(distintos.begin(), distintos.end(), [&](std::size_t d) {
            return Instrucoes[d].Texto == texto;
        });
        if (igual != distintos.end()) {
            textos.push_back(textos[*igual]);
        } else {
            distintos.push_back(i);
            textos.push_back(texto.toUtf8());
        }
        valores.push_back(ParametrosDaInstrucao(Instrucoes[i]));
    }
    // Whatever raises on the way names the first statement.
    IndiceFalha = 0;
    TLote lote;
    int falha = 0;
    TErroServidor erro;
    const auto correr = [&](const std::vector<QByteArray>& t, const std::vector<TParametros>& v) {
        const auto rodada = [&](const TPlanoDireto& plano) {
            return RodarLote(plano, t, v, lote, falha, erro, nullptr, Confirmar);
        };
        return Correr(
            [&] { return Tentar(Instrucoes.front().Texto, TextoSQL::tiComum, true, lote, rodada); },
            true, erro);
    };
    // Runs of rows of one insert go as one statement each. A refusal undid them all: they go
    // again one by one, so that the statement that fails raises as it does alone.
    std::vector<QByteArray> juntos;
    std::vector<TParametros> valoresJuntos;
    confirmacao_.reset();
    confirmando_ = Confirmar;
    const auto fim = qScopeGuard([this] { confirmando_ = false; });
    TDesfecho d;
    if (JuntarInclusoes(textos, valores, juntos, valoresJuntos)) {
        d = correr(juntos, valoresJuntos);
        if (d == TDesfecho::ErroServidor)
            d = correr(textos, valores);
    } else {
        d = correr(textos, valores);
    }
    if (d == TDesfecho::Ok) {
        IndiceFalha = -1;
        return;
    }
    // A lost session loses every statement: the first answers for them.
    if (d == TDesfecho::ConexaoPerdida)
        falha = 0;
    IndiceFalha = falha;
    FalhaComando(d, erro, FuncoesBasicas::RemoverEnterSQL(Instrucoes[std::size_t(falha)].Literal));
}

bool TConexaoServidorDBO::JuntarInclusoes(const std::vector<QByteArray>& textos,
                                          const std::vector<TParametros>& valores,
                                          std::vector<QByteArray>& juntos,
                                          std::vector<TParametros>& valoresJuntos) {
    // The shape of each statement, read once per distinct text and kept for the next batches
    // (a few hundred shapes at most).
    constexpr qsizetype kMaximoFormas = 512;
    std::vector<std::shared_ptr<const TInclusaoMultilinhas>> lidas;
    std::vector<const TInclusaoMultilinhas*> formas;
    formas.reserve(textos.size());
    for (std::size_t i = 0; i < textos.size(); ++i) {
        const int numValores = int(valores[i].Valores.size());
        if (i > 0 && textos[i].constData() == textos[i - 1].constData() &&
            formas.back()->NumValores() == numValores) {
            formas.push_back(formas.back());
            continue;
        }
        std::shared_ptr<const TInclusaoMultilinhas> forma = formasInclusao_.value(textos[i]);
        if (!forma || forma->NumValores() != numValores) {
            if (formasInclusao_.size() >= kMaximoFormas)
                formasInclusao_.clear();
            forma = std::make_shared<const TInclusaoMultilinhas>(textos[i], numValores);
            formasInclusao_.insert(textos[i], forma);
        }
        lidas.push_back(forma);
        formas.push_back(forma.get());
    }
    bool juntou = false;
    juntos.reserve(textos.size());
    valoresJuntos.reserve(textos.size());
    for (std::size_t i = 0; i < textos.size();) {
        // The rows that follow into the same table, as many as one statement takes.
        std::size_t fim = i + 1;
        std::size_t numValores = valores[i].Valores.size();
        while (fim < textos.size() && formas[i]->MesmaTabela(*formas[fim]) &&
               numValores + valores[fim].Valores.size() <= kMaximoValoresJuntos)
            numValores += valores[fim++].Valores.size();
        QByteArray texto;
        if (fim - i > 1)
            texto = TInclusaoMultilinhas::Texto(std::vector<const TInclusaoMultilinhas*>(
                formas.begin() + qsizetype(i), formas.begin() + qsizetype(fim)));
        // The server analyses a statement of many rows as many statements: it pays once it is
        // prepared, and rows that come in a pattern of their own go one by one until the pattern
        // comes again.
        if (texto.isEmpty() || (!preparadas_.contains(texto) && !JaVisto(texto))) {
            for (; i < fim; ++i) {
                juntos.push_back(textos[i]);
                valoresJuntos.push_back(valores[i]);
            }
            continue;
        }
        if (!preparadas_.contains(texto))
            ++juntasPreparadas_;
        TParametros p;
        p.Preparar = true;
        p.Valores.reserve(numValores);
        for (std::size_t l = i; l < fim; ++l)
            p.Valores.insert(p.Valores.end(), valores[l].Valores.begin(), valores[l].Valores.end());
        juntos.push_back(std::move(texto));
        valoresJuntos.push_back(std::move(p));
        i = fim;
        juntou = true;
    }
    return juntou;
}

bool TConexaoServidorDBO::JaVisto(const QByteArray& texto) {
    // Only the texts' hashes are kept, a few thousand at most.
    constexpr qsizetype kMaximoVistos = 4096;
    const std::size_t h = qHash(texto);
    if (juntasVistas_.contains(h))
        return true;
    if (juntasVistas_.size() >= kMaximoVistos)
        juntasVistas_.clear();
    juntasVistas_.insert(h);
    return false;
}

void TConexaoServidorDBO::LimitarPreparadas() {
    // Each column set of each table is one statement: past a few hundred the session lets them
    // all go and prepares again what comes.
    constexpr int kMaximoPreparadas = 256;
    if (preparadas_.size() < kMaximoPreparadas && juntasPreparadas_ < kMaximoJuntasPreparadas)
        return;
    LiberarPreparadas();
}

void TConexaoServidorDBO::LiberarPreparadas() {
    juntasPreparadas_ = 0;
    TLote lote;
    int indice = -1;
    TErroServidor erro;
    EnviarTexto(QByteArrayLiteral("DEALLOCATE ALL"), lote, indice, erro);
    preparadas_.clear();
}

void TConexaoServidorDBO::PlanejarDeNovo() {
    if (!preparadas_.isEmpty() && Conectado())
        LiberarPreparadas();
}

int TConexaoServidorDBO::ExecutarComando(const QString& sql, const QString& texto,
                                         const TParametros* parametros) {
    const TextoSQL::TTipoInstrucao tipo = TextoSQL::Classificar(texto);
    TLote lote;
    int indice = 0;
    TErroServidor erro;
    const TDesfecho d =
        Correr([&] { return Executar(texto, tipo, true, parametros, lote, indice, erro); },
               parametros != nullptr && parametros->Preparar, erro);
    if (d == TDesfecho::Ok) {
        const char* n = PQcmdTuples(lote.Em(indice));
        return n != nullptr && *n != '\0' ? QByteArray(n).toInt() : 0;
    }
    FalhaComando(d, erro, sql);
}

TConexaoServidorDBO::TDesfecho TConexaoServidorDBO::Correr(const std::function<TDesfecho()>& Rodar,
                                                           bool Preparadas, TErroServidor& erro) {
    TDesfecho d;
    try {
        d = Rodar();
        // A prepared statement the session no longer has (dropped by another statement of the
        // session) is prepared again: the failed run was undone under its savepoint.
        if (d == TDesfecho::ErroServidor && Preparadas && erro.SQLState == QLatin1String("26000")) {
            preparadas_.clear();
            d = Rodar();
        }
    } catch (const EErroServidorBD& e) {
        // A statement of a transaction lost with its session fails as a lost connection does.
        if (!e.Erro().ConexaoPerdida)
            throw;
        erro = e.Erro();
        d = TDesfecho::ConexaoPerdida;
    } catch (const EVorstalException&) {
        throw;
    } catch (const std::exception& e) {
        erro = TErroServidor();
        erro.Mensagem = MensagemExcecao(e);
        d = TDesfecho::ConexaoPerdida;
    }
    return d;
}

void TConexaoServidorDBO::FalhaComando(TDesfecho d, const TErroServidor& erro, const QString& sql) {
    const QString msg = erro.Texto();
    if (d == TDesfecho::ErroServidor) {
        GravarLog(tlErro,
                  QStringLiteral(" [TConexaoServidorDBO] Ocorreu um erro quando da execução da "
                                 "instrução SQL: ") +
                      sql + QStringLiteral(" Erro : ") + msg,
                  true);
        throw EErroServidorBD(erro, sql);
    }
    const QString mensagem = QStringLiteral(
                                 "[TConexaoServidorDBO] Ocorreu um erro quando da execução da "
                                 "instrução SQL: ") +
                             sql + QStringLiteral(". Erro : ") + msg;
    GravarLog(tlErro, mensagem, true);
    throw EVorstalDBError(mensagem, msg);
}

bool TConexaoServidorDBO::ExecutarScript(const QString& strSQL) {
    if (strSQL.trimmed().isEmpty()) {
        GravarLog(tlAlerta, EmBranco(), true);
        return false;
    }
    QString sql = strSQL;
    if (!sql.contains(QLatin1Char(';')))
        sql += QLatin1Char(';');
    const TextoSQL::TTipoInstrucao tipo = TextoSQL::ClassificarScript(sql);
    TLote lote;
    int indice = 0;
    TErroServidor erro;
    QString msg;
    capturandoSaida_ = true;
    try {
        if (Executar(sql, tipo, true, nullptr, lote, indice, erro) == TDesfecho::Ok) {
            capturandoSaida_ = false;
            return true;
        }
        msg = erro.Texto();
    } catch (const std::exception& e) {
        msg = MensagemExcecao(e);
    }
    capturandoSaida_ = false;
    const QString texto = QStringLiteral(
                              "[TConexaoServidorDBO] Ocorreu um erro quando da execução da "
                              "instrução SQL: ") +
                          strSQL + QStringLiteral(" . Erro : ") + msg;
    GravarLog(tlErro, texto, true);
    throw EVorstalDBError(texto);
}

int TConexaoServidorDBO::ExecutarSQLObjeto() {
    TSQLObjeto& objeto = SQLObjeto();
    if (objeto.SQL.trimmed().isEmpty()) {
        GravarLog(tlAlerta, EmBranco(), true);
        return 0;
    }
    QStringList nomes;
    const QString sql = TextoSQL::ParametrosPosicionais(objeto.SQL, nomes);
    QVariantList variaveis;
    for (const QString& n : nomes)
        variaveis << objeto.GetVariable(n);
    const TParametros valores = ParametrosDe(variaveis);
    const TextoSQL::TTipoInstrucao tipo = TextoSQL::Classificar(sql);
    TLote lote;
    int indice = 0;
    TErroServidor erro;
    TDesfecho d;
    QString msg;
    try {
        d = Executar(sql, tipo, true, &valores, lote, indice, erro);
        msg = erro.Texto();
    } catch (const std::exception& e) {
        d = TDesfecho::ConexaoPerdida;
        msg = MensagemExcecao(e);
    }
    if (d == TDesfecho::Ok) {
        const char* n = PQcmdTuples(lote.Em(indice));
        objeto.SetRowsProcessed(n != nullptr && *n != '\0' ? QByteArray(n).toLongLong() : 0);
        return int(objeto.RowsProcessed());
    }
    const QString texto = QStringLiteral(
                              "[TConexaoServidorDBO] Ocorreu um erro quando da execução da "
                              "instrução SQL. Erro : ") +
                          msg;
    GravarLog(tlErro, texto, true);
    if (d == TDesfecho::ErroServidor)
        throw EErroServidorBD(erro, objeto.SQL, TFormaErroServidor::Objeto);
    throw EVorstalDBError(texto);
}

bool TConexaoServidorDBO::ExecutarProcedure(const QString& NomeProcedure,
                                            const QVariantList& Parametros) {
    return ExecutarProcedure(QString(), NomeProcedure, Parametros);
}

bool TConexaoServidorDBO::ExecutarProcedure(const QString& NomePackage,
                                            const QString& NomeProcedure,
                                            const QVariantList& Parametros) {
    if (NomeProcedure.trimmed().isEmpty()) {
        GravarLog(tlAlerta,
                  QStringLiteral("[TConexaoServidorDBO] O Nome da Procedure é de preenchimento "
                                 "brigatório."),
                  true);
        return false;
    }
    const QString nome = NomePackage.trimmed().isEmpty()
                             ? NomeProcedure.trimmed()
                             : NomePackage.trimmed() + QLatin1Char('.') + NomeProcedure.trimmed();
    return ExecutarChamada(nome, Parametros);
}

bool TConexaoServidorDBO::ExecutarChamada(const QString& nome, const QVariantList& Parametros) {
    QString msg;
    // The name is written into the statement: only plain (schema.)name passes.
    static const QRegularExpression valido(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)?$"));
    if (!valido.match(nome).hasMatch()) {
        msg = QStringLiteral("nome de procedure inválido: \"%1\"").arg(nome);
    } else {
        QStringList marcas;
        for (int i = 1; i <= Parametros.size(); ++i)
            marcas << QLatin1Char('$') + QString::number(i);
        const QString sql = QStringLiteral("CALL ") + nome + QLatin1Char('(') +
                            marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
        TLote lote;
        int indice = 0;
        TErroServidor erro;
        try {
            const TParametros valores = ParametrosDe(Parametros);
            if (Executar(sql, TextoSQL::tiComum, true, &valores, lote, indice, erro) ==
                TDesfecho::Ok)
                return true;
            msg = erro.Texto();
        } catch (const std::exception& e) {
            msg = MensagemExcecao(e);
        }
    }
    const QString texto = QStringLiteral(
                              "[TConexaoServidorDBO] Ocorreu um erro quando da execução da "
                              "instrução SQL. Erro : ") +
                          msg;
    GravarLog(tlErro, texto, true);
    throw EVorstalDBError(texto);
}
