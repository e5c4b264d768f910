#include "TesteBanco.h"

#include <libpq-fe.h>

#include <QCoreApplication>

#include "CaminhosTeste.h"
#include "U_BancoPrivado.h"
#include "U_VorstalException.h"

namespace TesteBanco {

namespace {
QString g_nome;
int g_copias = 0;

QString ConnInfoPara(const QString& banco) {
    return BancoPrivado::ConnInfo(PastaSocket(), banco, Usuario());
}

void ExecutarEm(const QString& banco, const QString& sql) {
    PGconn* c = PQconnectdb(ConnInfoPara(banco).toUtf8().constData());
    if (PQstatus(c) != CONNECTION_OK) {
        const QString erro = QString::fromUtf8(PQerrorMessage(c));
        PQfinish(c);
        throw EVorstalDBError(QStringLiteral("Banco de testes inacessível"), erro);
    }
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    const auto st = PQresultStatus(r);
    const QString erro = QString::fromUtf8(PQresultErrorMessage(r));
    PQclear(r);
    PQfinish(c);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throw EVorstalDBError(QStringLiteral("Falha no banco de testes"), erro);
}
}  // namespace

QString PastaSocket() {
    return CaminhosTeste::PastaCluster() + QStringLiteral("/socket");
}

QString Usuario() {
    return BancoPrivado::PapelPadrao();
}

QString NomeBanco() {
    if (g_nome.isEmpty()) {
        const QString nome = QStringLiteral("teste_%1").arg(QCoreApplication::applicationPid());
        ExecutarEm(QStringLiteral("postgres"),
                   QStringLiteral("DROP DATABASE IF EXISTS %1").arg(nome));
        ExecutarEm(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1 TEMPLATE %2")
                                                   .arg(nome, BancoPrivado::BancoModeloTestes()));
        g_nome = nome;
        ++g_copias;
    }
    return g_nome;
}

int NumeroCopia() {
    NomeBanco();
    return g_copias;
}

QString ConnInfo() {
    return ConnInfoPara(NomeBanco());
}

void Executar(const QString& sql) {
    ExecutarEm(NomeBanco(), sql);
}

void Descartar() {
    if (g_nome.isEmpty())
        return;
    try {
        ExecutarEm(QStringLiteral("postgres"),
                   QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(g_nome));
    } catch (const EVorstalException&) {
        // The fixture's cleanup removes the whole cluster anyway.
    }
    g_nome.clear();
}

}  // namespace TesteBanco
