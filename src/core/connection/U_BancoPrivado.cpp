/*
 * Creates, starts, stops and removes a PostgreSQL cluster that the program keeps for itself,
 * reached only through a Unix socket. Preparar is the whole path: it creates the cluster if
 * missing, starts the server, ensures role and database, then applies the migrations, and it can
 * be repeated because each step first checks what exists. The server's programs run through
 * ExecutarServidor, which changes to another OS user when the process is root. Files the server
 * must read are therefore handed to that user.
 */
#include "U_BancoPrivado.h"

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include "U_Migracoes.h"
#include "U_SessaoPq.h"
#include "U_VorstalException.h"

namespace BancoPrivado {

namespace {

const char* const kUsuarioServidorRoot = "postgres";

bool SouRoot() {
    return geteuid() == 0;
}

QString UsuarioSO() {
    const passwd* pw = getpwuid(geteuid());
    return pw != nullptr ? QString::fromLocal8Bit(pw->pw_name) : QString();
}

// The OS user the server runs as: PostgreSQL refuses root.
QString UsuarioServidor() {
    return SouRoot() ? QString::fromLatin1(kUsuarioServidorRoot) : UsuarioSO();
}

// The cluster's superuser role carries the server user's name, so the
// server's own user reaches it by peer authentication.
QString Superusuario() {
    return UsuarioServidor();
}

QString PastaDados(const QString& cluster) {
    return cluster + QStringLiteral("/data");
}
QString PastaSocket(const QString& cluster) {
    return cluster + QStringLiteral("/socket");
}
QString ArquivoLogServidor(const QString& cluster) {
    return cluster + QStringLiteral("/servidor.log");
}

QString PastaBinarios() {
    // Only a folder that was found is remembered; after a failure the next call searches again.
    static QString pasta;
    if (!pasta.isEmpty())
        return pasta;
    QProcess p;
    p.start(QStringLiteral("pg_config"), {QStringLiteral("--bindir")});
    if (p.waitForFinished(10000) && p.exitCode() == 0) {
        const QString dir = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
        // pg_config can be installed without the server, so its folder counts only if initdb is
        // there.
        if (QFileInfo::exists(dir + QStringLiteral("/initdb")))
            pasta = dir;
    }
    if (pasta.isEmpty()) {
        QDir raiz(QStringLiteral("/usr/lib/postgresql"));
        QStringList versoes = raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        // Names are sorted as text and walked from the last, so 16 is tried before 15. The first
        // folder holding initdb ends the search.
        for (auto it = versoes.crbegin(); it != versoes.crend() && pasta.isEmpty(); ++it) {
            const QString dir = raiz.filePath(*it + QStringLiteral("/bin"));
            if (QFileInfo::exists(dir + QStringLiteral("/initdb")))
                pasta = dir;
        }
    }
    if (pasta.isEmpty())
        throw EVorstalDBError(QStringLiteral("Servidor PostgreSQL não encontrado nesta máquina."),
                              QStringLiteral("Instale os pacotes com tools/install-deps.sh."));
    return pasta;
}

struct TResultadoProcesso {
    int Codigo = -1;
    QString Saida;
};

// Runs one of the server's programs, as the server's user when running as root.
TResultadoProcesso ExecutarServidor(const QString& programa, const QStringList& argumentos,
                                    const QString& pastaTrabalho, int tempoLimiteMs = 120000) {
    QString executavel = PastaBinarios() + QLatin1Char('/') + programa;
    QStringList args = argumentos;
    if (SouRoot()) {
        // Each prepend goes in front of the one before, so the parts are added backwards. The
        // result is: runuser -u postgres -- /path/initdb arguments. The "--" keeps runuser from
        // taking the program's options as its own.
        args.prepend(executavel);
        args.prepend(QStringLiteral("--"));
        args.prepend(UsuarioServidor());
        args.prepend(QStringLiteral("-u"));
        executavel = QStringLiteral("runuser");
    }
    QProcess p;
    // The folder must exist and be open to the server's user, which may have no access to the
    // program's current folder.
    p.setWorkingDirectory(pastaTrabalho);
    // Error output is merged into Saida, which callers use as the detail of their exceptions.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(executavel, args);
    TResultadoProcesso r;
    // Codigo keeps its initial -1 here, so a program that could not start fails the callers' test
    // for 0.
    if (!p.waitForStarted(10000)) {
        r.Saida = QStringLiteral("não foi possível executar %1").arg(executavel);
        return r;
    }
    p.waitForFinished(tempoLimiteMs);
    r.Saida = QString::fromLocal8Bit(p.readAll());
    r.Codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

void EntregarAoServidor(const QString& caminho, mode_t modo) {
    const QByteArray c = QFile::encodeName(caminho);
    // Only root can give a file away, and only then is it needed: otherwise the server runs as the
    // user who created the file.
    if (SouRoot()) {
        const passwd* pw = getpwnam(kUsuarioServidorRoot);
        if (pw == nullptr)
            throw EVorstalDBError(
                QStringLiteral("Usuário do sistema \"%1\" não encontrado.")
                    .arg(QString::fromLatin1(kUsuarioServidorRoot)),
                QStringLiteral("O servidor não roda como root; instale o pacote postgresql."));
        if (chown(c.constData(), pw->pw_uid, pw->pw_gid) != 0)
            throw EVorstalDBError(QStringLiteral("Não foi possível entregar %1 ao usuário do "
                                                 "servidor.")
                                      .arg(caminho));
    }
    chmod(c.constData(), modo);
}

void CriarPasta(const QString& caminho, mode_t modo) {
    if (!QDir().mkpath(caminho))
        throw EVorstalDBError(QStringLiteral("Não foi possível criar a pasta %1.").arg(caminho));
    EntregarAoServidor(caminho, modo);
}

void GravarArquivo(const QString& caminho, const QString& conteudo) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo.toUtf8()) < 0)
        throw EVorstalDBError(QStringLiteral("Não foi possível gravar %1.").arg(caminho),
                              f.errorString());
    f.close();
    // Done after closing, so the content is complete when the file changes owner.
    EntregarAoServidor(caminho, 0600);
}

// Leaves owner and mode alone, unlike GravarArquivo: the file it is used on was made by initdb,
// under the server's user.
void AcrescentarArquivo(const QString& caminho, const QString& conteudo) {
    QFile f(caminho);
    if (!f.open(QIODevice::Append) || f.write(conteudo.toUtf8()) < 0)
        throw EVorstalDBError(QStringLiteral("Não foi possível gravar %1.").arg(caminho),
                              f.errorString());
}

QString LiteralConfig(const QString& valor) {
    QString v = valor;
    // A quote inside a configuration value is written twice: /a'b becomes '/a''b'.
    v.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

void CriarCluster(const TConfig& config) {
    const QString cluster = QDir::cleanPath(config.PastaCluster);
    if (SouRoot()) {
        // Every folder above the cluster must be traversable by the server's user.
        QDir().mkpath(QFileInfo(cluster).absolutePath());
    }
    // Has to precede initdb, which uses this folder as its working directory and creates the data
    // folder in it as the server's user.
    CriarPasta(cluster, 0700);
    CriarPasta(PastaSocket(cluster), 0700);

    // The two authentication options hold only until pg_hba.conf is rewritten below. ICU with
    // pt-BR decides how text is sorted.
    QStringList args = {QStringLiteral("-D"),
                        PastaDados(cluster),
                        QStringLiteral("-U"),
                        Superusuario(),
                        QStringLiteral("-E"),
                        QStringLiteral("UTF8"),
                        QStringLiteral("--locale=C.UTF-8"),
                        QStringLiteral("--locale-provider=icu"),
                        QStringLiteral("--icu-locale=pt-BR"),
                        QStringLiteral("--auth-local=peer"),
                        QStringLiteral("--auth-host=reject")};
    if (config.ParaTestes)
        args << QStringLiteral("--no-sync");
    const auto r = ExecutarServidor(QStringLiteral("initdb"), args, cluster);
    if (r.Codigo != 0)
        throw EVorstalDBError(
            QStringLiteral("Não foi possível criar o banco de dados local em %1.").arg(cluster),
            r.Saida);

    const QString dados = PastaDados(cluster);
    // Goes at the end of postgresql.conf, where the last entry of a name wins over the ones initdb
    // wrote.
    QString conf = QStringLiteral(
                       "\n# Private server of the program: socket only, no TCP port.\n"
                       "listen_addresses = ''\n"
                       "unix_socket_directories = %1\n"
                       "unix_socket_permissions = 0700\n"
                       "timezone = 'America/Sao_Paulo'\n"
                       "datestyle = 'iso, dmy'\n")
                       .arg(LiteralConfig(PastaSocket(cluster)));
    // Test clusters give up surviving a crash in exchange for speed.
    if (config.ParaTestes)
        conf += QStringLiteral(
            "fsync = off\nsynchronous_commit = off\nfull_page_writes = off\n"
            "max_connections = 200\n");
    AcrescentarArquivo(dados + QStringLiteral("/postgresql.conf"), conf);

    // Only peer authentication over the socket, through one map: the server's
    // user and the program's user reach the superuser, the program's user its
    // login role. Nobody else connects.
    GravarArquivo(dados + QStringLiteral("/pg_hba.conf"),
                  QStringLiteral("local all all peer map=ledravon\n"));
    // Each line holds map, OS user and role. Run by ana with role app, the file gets "ana ana" and
    // "ana app" after the map name. Run by root it gets "postgres postgres", "root postgres" and
    // "root app".
    QString ident = QStringLiteral("ledravon %1 %2\n").arg(UsuarioServidor(), Superusuario());
    // When both users are the same, this line would only repeat the one above.
    if (UsuarioSO() != UsuarioServidor())
        ident += QStringLiteral("ledravon %1 %2\n").arg(UsuarioSO(), Superusuario());
    ident += QStringLiteral("ledravon %1 %2\n").arg(UsuarioSO(), config.Papel);
    GravarArquivo(dados + QStringLiteral("/pg_ident.conf"), ident);
}

// The program's role and database, with orafce, created by the superuser.
void CriarPapelEBanco(const TConfig& config) {
    const QString socket = PastaSocket(QDir::cleanPath(config.PastaCluster));
    {
        // Connects to the postgres database because the program's own may not exist yet. The block
        // ends this session before the next one opens.
        TSessaoPq admin(ConnInfo(socket, QStringLiteral("postgres"), Superusuario()));
        const QString papel = admin.Identificador(config.Papel);
        // PostgreSQL has no "if not exists" for roles or databases, so the catalogue is asked
        // first. The name is a parameter in the query but a quoted identifier in the CREATE
        // command, which accepts no parameters.
        if (admin.Valor(QStringLiteral("select count(*) from pg_roles where rolname = $1"),
                        {config.Papel}) == QLatin1String("0"))
            admin.Executar(
                QStringLiteral("CREATE ROLE %1 LOGIN%2")
                    .arg(papel, config.ParaTestes ? QStringLiteral(" CREATEDB") : QString()));
        if (admin.Valor(QStringLiteral("select count(*) from pg_database where datname = $1"),
                        {config.Banco}) == QLatin1String("0"))
            admin.Executar(QStringLiteral("CREATE DATABASE %1 OWNER %2")
                               .arg(admin.Identificador(config.Banco), papel));
    }
    // An extension belongs to a single database, so a second session is opened on the program's
    // own, still as superuser.
    TSessaoPq admin(ConnInfo(socket, config.Banco, Superusuario()));
    admin.Executar(QStringLiteral("CREATE EXTENSION IF NOT EXISTS orafce"));
    // Applies to sessions opened later, not to this one. With public first, an object there hides
    // one of the same name in oracle.
    admin.Executar(QStringLiteral("ALTER DATABASE %1 SET search_path = public, oracle")
                       .arg(admin.Identificador(config.Banco)));
}

bool ProcessoVivo(qint64 pid) {
    // Signal 0 delivers nothing and only tests the process. The check for a positive number
    // matters because kill treats 0 and negative values as process groups.
    return pid > 0 && kill(static_cast<pid_t>(pid), 0) == 0;
}

qint64 PidServidor(const QString& cluster) {
    // The first line of this file is the server's process id. A missing file or a line that is no
    // number gives 0, which ProcessoVivo reports as not running.
    QFile f(PastaDados(cluster) + QStringLiteral("/postmaster.pid"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return QString::fromLatin1(f.readLine()).trimmed().toLongLong();
}

}  // namespace

QString PapelPadrao() {
    return QStringLiteral("ledravon");
}

QString BancoModeloTestes() {
    return QStringLiteral("ledravon_modelo");
}

QString PastaClusterPadrao(const QString& pastaAplicacao) {
    const QString app = QDir::cleanPath(QFileInfo(pastaAplicacao).absoluteFilePath());
    if (!SouRoot())
        return app + QStringLiteral("/BancoLocal");
    // Twelve digits of the path's hash keep installations apart: /opt/a/app and /srv/b/app both
    // give a name starting with "app-", but with different endings.
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(app.toUtf8(), QCryptographicHash::Md5).toHex().left(12));
    return QStringLiteral("/var/lib/ledravon/%1-%2").arg(QFileInfo(app).fileName(), hash);
}

QString PastaMigracoesPadrao(const QString& pastaAplicacao) {
    // The environment variable wins without a check that the folder exists; next comes a "db"
    // folder beside the application, and last the path fixed at build time.
    const QString env = qEnvironmentVariable("LEDRAVON_DB_DIR");
    if (!env.isEmpty())
        return env;
    const QString aoLado = QDir(pastaAplicacao).filePath(QStringLiteral("db"));
    if (QFileInfo(aoLado).isDir())
        return aoLado;
    return QStringLiteral(LEDRAVON_DB_DIR_FONTE);
}

QString ConnInfo(const QString& pastaSocket, const QString& banco, const QString& papel) {
    auto q = [](const QString& v) {
        QString s = v;
        // Backslashes first, otherwise those added for the quotes would be doubled as well.
        s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        s.replace(QLatin1Char('\''), QStringLiteral("\\'"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    };
    // The settings travel with the connection request, so they hold from the first statement. The
    // three values go in through one arg call, which does not expand a "%2" that happens to be
    // part of a folder name.
    return QStringLiteral(
               "host=%1 dbname=%2 user=%3 client_encoding=UTF8 application_name=ledravon "
               "options='-c DateStyle=ISO,DMY -c standard_conforming_strings=on "
               "-c search_path=public,oracle -c TimeZone=America/Sao_Paulo'")
        .arg(q(pastaSocket), q(banco), q(papel));
}

bool Ativo(const QString& pastaCluster) {
    const QString cluster = QDir::cleanPath(pastaCluster);
    // Without a cluster the answer is false at once, and the server's programs need not even be
    // installed.
    if (!QFileInfo::exists(PastaDados(cluster) + QStringLiteral("/PG_VERSION")))
        return false;
    const auto r = ExecutarServidor(
        QStringLiteral("pg_ctl"),
        {QStringLiteral("-D"), PastaDados(cluster), QStringLiteral("status")}, cluster);
    // pg_ctl status ends with 0 only when a server is running on that data folder.
    return r.Codigo == 0;
}

void Iniciar(const QString& pastaCluster) {
    const QString cluster = QDir::cleanPath(pastaCluster);
    if (Ativo(cluster))
        return;
    // With -w the call returns once the server accepts connections, or fails after the 60 seconds
    // of -t. That stays below the 120 seconds ExecutarServidor waits; raising one may require
    // raising the other.
    const auto r =
        ExecutarServidor(QStringLiteral("pg_ctl"),
                         {QStringLiteral("-D"), PastaDados(cluster), QStringLiteral("-l"),
                          ArquivoLogServidor(cluster), QStringLiteral("-w"), QStringLiteral("-t"),
                          QStringLiteral("60"), QStringLiteral("start")},
                         cluster);
    if (r.Codigo != 0)
        throw EVorstalDBError(
            QStringLiteral("Não foi possível iniciar o banco de dados local em %1.").arg(cluster),
            r.Saida);
}

void Parar(const QString& pastaCluster, bool imediato) {
    const QString cluster = QDir::cleanPath(pastaCluster);
    if (!Ativo(cluster))
        return;
    // "fast" disconnects the sessions and shuts down in order; "immediate" skips that and leaves
    // recovery to the next start.
    ExecutarServidor(QStringLiteral("pg_ctl"),
                     {QStringLiteral("-D"), PastaDados(cluster), QStringLiteral("-m"),
                      imediato ? QStringLiteral("immediate") : QStringLiteral("fast"),
                      QStringLiteral("-w"), QStringLiteral("stop")},
                     cluster);
}

void Remover(const QString& pastaCluster) {
    const QString cluster = QDir::cleanPath(pastaCluster);
    if (!QFileInfo::exists(cluster))
        return;
    // The data is about to be deleted, so an orderly shutdown would gain nothing.
    Parar(cluster, true);
    // A server whose control files were damaged may not answer pg_ctl: end it
    // by its process id.
    const qint64 pid = PidServidor(cluster);
    if (ProcessoVivo(pid)) {
        kill(static_cast<pid_t>(pid), SIGQUIT);
        // Waits up to 5 seconds, 50 rounds of 100 ms, and leaves as soon as the process is gone.
        // SIGKILL follows only if it still lives, since the folder must not be removed under a
        // running server.
        for (int i = 0; i < 50 && ProcessoVivo(pid); ++i)
            QThread::msleep(100);
        if (ProcessoVivo(pid))
            kill(static_cast<pid_t>(pid), SIGKILL);
    }
    if (!QDir(cluster).removeRecursively())
        throw EVorstalDBError(QStringLiteral("Não foi possível remover %1.").arg(cluster));
}

QStringList Preparar(const TConfig& config) {
    QStringList feito;
    const QString cluster = QDir::cleanPath(config.PastaCluster);
    // PG_VERSION is written by initdb, so its presence marks an existing cluster, which is then
    // never created anew.
    if (!QFileInfo::exists(PastaDados(cluster) + QStringLiteral("/PG_VERSION"))) {
        CriarCluster(config);
        feito << QStringLiteral("Banco de dados local criado em %1.").arg(cluster);
    }
    if (!Ativo(cluster)) {
        Iniciar(cluster);
        feito << QStringLiteral("Servidor local iniciado.");
    }
    // Needs the running server and is called every time, creating only what is absent.
    CriarPapelEBanco(config);
    // Migrations run under the program's role, not the superuser, so that role owns the objects
    // they create.
    TSessaoPq sessao(ConnInfo(PastaSocket(cluster), config.Banco, config.Papel));
    const QStringList aplicadas = Migracoes::Aplicar(sessao, config.PastaMigracoes);
    for (const QString& m : aplicadas)
        feito << QStringLiteral("Migração aplicada: %1").arg(m);
    // Holds one line for each thing done, in order; it is empty when cluster, server and
    // migrations were already in place.
    return feito;
}

}  // namespace BancoPrivado
