#include "U_ConexaoDBXSessao.h"

#include <libpq-fe.h>

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <atomic>

#include "U_VorstalException.h"

namespace {

std::atomic<quint64> g_sequencia{0};

// A libpq pointer the driver hands out wrapped in a QVariant; null for any
// other content.
template <class T>
T* Ponteiro(const QVariant& v, const char* nome, const char* nomeStruct) {
    const char* tipo = v.isValid() ? v.typeName() : nullptr;
    if (tipo == nullptr || v.constData() == nullptr ||
        (qstrcmp(tipo, nome) != 0 && qstrcmp(tipo, nomeStruct) != 0))
        return nullptr;
    return *static_cast<T* const*>(v.constData());
}

QString TextoDriver(const QSqlError& e) {
    QString t = e.databaseText().trimmed();
    if (t.isEmpty())
        t = e.driverText().trimmed();
    return t;
}

}  // namespace

TSessaoDBX::TSessaoDBX()
    : nome_(QStringLiteral("ledravon_dbx_%1").arg(++g_sequencia)),
      banco_(QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome_)) {}

TSessaoDBX::~TSessaoDBX() {
    banco_.close();
    // The Qt connection is removed only once no handle to it is left.
    banco_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(nome_);
}

void TSessaoDBX::Abrir() {
    if (!banco_.isValid())
        throw EVorstalDBError(
            QStringLiteral("[TConexaoServidorDBX] O driver QPSQL do Qt não está instalado."));
    banco_.close();
    if (!banco_.open()) {
        const QString erro = TextoDriver(banco_.lastError());
        throw EVorstalDBError(
            QStringLiteral("[TConexaoServidorDBX] Não foi possível conectar ao servidor: ") + erro,
            erro);
    }
    // The driver sets DateStyle, the bytea output and the client encoding when
    // it connects; back to the session's defaults, those of the options.
    TErroServidor erro;
    if (!Executar(QStringLiteral("RESET ALL"), erro)) {
        banco_.close();
        throw EVorstalDBError(
            QStringLiteral("[TConexaoServidorDBX] Não foi possível preparar a sessão: ") +
                erro.Texto(),
            erro.Texto());
    }
}

void TSessaoDBX::Fechar() {
    banco_.close();
}

bool TSessaoDBX::Aberta() const {
    if (!banco_.isOpen())
        return false;
    // The driver keeps its connection "open" after the session broke.
    pg_conn* c = Conexao();
    return c != nullptr && PQstatus(c) == CONNECTION_OK;
}

pg_conn* TSessaoDBX::Conexao() const {
    const QSqlDriver* driver = banco_.driver();
    return driver != nullptr ? Ponteiro<pg_conn>(driver->handle(), "PGconn*", "pg_conn*") : nullptr;
}

const pg_result* TSessaoDBX::Resultado(const QSqlQuery& consulta) {
    const QSqlResult* r = consulta.result();
    return r != nullptr ? Ponteiro<const pg_result>(r->handle(), "PGresult*", "pg_result*")
                        : nullptr;
}

TErroServidor TSessaoDBX::Erro(const QSqlQuery& consulta) const {
    const QSqlError e = consulta.lastError();
    const pg_result* r = Resultado(consulta);
    TErroServidor erro;
    if (r != nullptr &&
        (PQresultStatus(r) == PGRES_FATAL_ERROR || PQresultStatus(r) == PGRES_BAD_RESPONSE)) {
        erro = TErroServidor::DoResultado(r, Conexao());
    } else {
        erro.Mensagem = TextoDriver(e);
        if (erro.Mensagem.isEmpty())
            erro.Mensagem = QStringLiteral("falha na comunicação com o servidor");
        erro.ConexaoPerdida = !Aberta();
    }
    // What the error is comes from the driver's SQLSTATE.
    if (!e.nativeErrorCode().isEmpty())
        erro.SQLState = e.nativeErrorCode();
    return erro;
}

bool TSessaoDBX::Executar(const QString& texto, int indice, qint64& linhas, TErroServidor& erro,
                          QVariant* valor) {
    if (!Aberta()) {
        erro = TErroServidor();
        erro.Mensagem = QStringLiteral("sem conexão com o servidor");
        erro.ConexaoPerdida = true;
        return false;
    }
    QSqlQuery q(banco_);
    // One round trip; each statement of the text gives its own result.
    bool ok = q.exec(texto);
    for (int i = 0;; ++i) {
        if (!ok) {
            erro = Erro(q);
            return false;
        }
        if (i == indice) {
            linhas = q.numRowsAffected();
            if (valor != nullptr && q.isSelect() && q.next())
                *valor = q.value(0);
        }
        if (!q.nextResult()) {
            if (!q.lastError().isValid())
                return true;
            erro = Erro(q);
            return false;
        }
    }
}

bool TSessaoDBX::Executar(const QString& texto, TErroServidor& erro) {
    qint64 linhas = 0;
    return Executar(texto, -1, linhas, erro);
}
