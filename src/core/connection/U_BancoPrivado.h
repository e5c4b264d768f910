#pragma once

#include <QString>
#include <QStringList>

// The program's private PostgreSQL cluster: its own data folder, a socket
// folder only its owner reaches, no TCP port, UTF-8 with ICU pt-BR collation.
// It is created on first use, started when down, and db/ is applied to its
// database. As root the server runs as Debian's unprivileged "postgres" user,
// since PostgreSQL refuses to run as root.
namespace BancoPrivado {

struct TConfig {
    QString PastaCluster;     // holds data/, socket/ and the server's log
    QString Banco;            // database the program uses
    QString Papel;            // the program's login role (owns the database)
    QString PastaMigracoes;   // db/ folder with one subfolder per area
    bool ParaTestes = false;  // fsync off, CREATEDB for the role
};

// "ledravon": the role used when the INI names none.
QString PapelPadrao();
// Name of the template database the test cluster builds from db/.
QString BancoModeloTestes();

// The cluster folder the program uses beside an application folder. As root
// it lies under /var/lib/ledravon (the server's user must reach it even when
// the application folder is root-only).
QString PastaClusterPadrao(const QString& pastaAplicacao);

// The db/ folder: LEDRAVON_DB_DIR, else db/ beside the executable, else the
// source tree's db/ (a build tree run in place).
QString PastaMigracoesPadrao(const QString& pastaAplicacao);

// libpq connection string over the socket folder, with the session settings
// the program relies on.
QString ConnInfo(const QString& pastaSocket, const QString& banco, const QString& papel);

// Creates the cluster when missing, starts it when down, creates the role and
// the database, and applies db/. Returns what was done, one line per step.
// Failures raise EVorstalDBError with a Portuguese message.
QStringList Preparar(const TConfig& config);

// Starts the cluster's server if it is not running.
void Iniciar(const QString& pastaCluster);
// Stops the server (immediately when asked) if it is running.
void Parar(const QString& pastaCluster, bool imediato);
// Stops the server, however it was left, and removes the cluster folder.
void Remover(const QString& pastaCluster);
// True when the server of the cluster answers.
bool Ativo(const QString& pastaCluster);

}  // namespace BancoPrivado
