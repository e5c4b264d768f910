#pragma once

// What the schedule and runner tests share: the tables of later subsystems that the listing
// joins and the purge deletes (in the tests' own schema, first on the search path), fixture
// rows, schedule rows, and the runner executable started on this executable's test database.

#include <QDate>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>
#include <ostream>

#include "PastaTemporaria.h"

class TConexaoServidor;

namespace RunnerTeste {

QString Esquema();
// Creates the tests' schema once and empties every table the tests write.
void Preparar();
// Runs SQL on the test database with the tests' schema first on the path.
void SQL(const QString& sql);
// The first column of the first row as text ("" without a row or for null).
QString Valor(const QString& sql);
qint64 Inteiro(const QString& sql);
// An open direct-path connection with the tests' schema first on the path.
std::unique_ptr<TConexaoServidor> Conexao();
// The same connection string as Conexao, for a second session named `aplicacao`.
QString ConnInfo(const QString& aplicacao);

// Taxpayers (each of its own tenant), establishments and source systems of the fixtures.
inline QString ContribuinteA() {
    return QStringLiteral("11111111000191");
}
inline QString EstabelecimentoA2() {
    return QStringLiteral("11111111000272");
}
inline QString ContribuinteB() {
    return QStringLiteral("22222222000191");
}
inline QString LicencaA() {
    return QStringLiteral("11111111000191");
}
inline QString LicencaB() {
    return QStringLiteral("22222222000191");
}
inline QString SistemaXML() {
    return QStringLiteral("VOLMERIK  ");
}
inline QString SistemaERP() {
    return QStringLiteral("TARQUELO01");
}
// The user of the schedules (tab_usuario of tenant A).
inline qint64 Usuario() {
    return 7;
}

// A schedule row as the program queues it (status "00" unless given), dated now plus
// `segundos`; returns its number.
qint64 Agendar(const QString& contribuinte, const QString& tipo, const QDate& inicio,
               const QDate& fim, const QString& abrangencia,
               const QString& status = QStringLiteral("00"), int segundos = 0);
QString Status(qint64 id);
// The phase descriptions of a schedule, in order, "num:des" each.
QStringList Fases(qint64 id);

// The movement fixture (documents, items, import rows, other documents, ECF movements, Z
// reductions, inventory, mirrors) of two taxpayers, two systems and two months (03 and
// 04/2024). Row counts are read with Contar.
void InserirMovimento();
qint64 Contar(const QString& tabela, const QString& condicao = QString());

// A closed period (status "F") of a taxpayer's month, both books.
void FecharMes(const QString& licenca, const QString& contribuinte, const QDate& inicio);

// The runner executable, started on this executable's database: an application folder of its
// own with the program's INI, the tests' schema first on the path.
class TExecutor {
  public:
    TExecutor();
    QString Pasta() const { return pasta_.Caminho(); }
    QStringList Argumentos(const QStringList& extras) const;
    // Runs `ledravond --once` and returns its exit code (-1 when it did not end in time).
    int UmaVez(int msLimite = 60000) const;
    // Starts a runner (not waited for).
    std::unique_ptr<QProcess> Iniciar(const QStringList& extras = {}) const;
    // Today's log of the runner.
    QString Log() const;

  private:
    PastaTemporaria pasta_;
};

}  // namespace RunnerTeste

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
