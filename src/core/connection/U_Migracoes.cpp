/*
 * Brings a database schema up to date from SQL files on disk. Aplicar makes sure schema_version
 * exists, loads what it records into a map, then walks the folders of Areas in order, comparing
 * each file's MD5 with the recorded one to skip, refuse or run it. Each new file commits by
 * itself, so when one fails the files before it stay applied and the next call resumes from there.
 * The session must not be inside a transaction, since Aplicar issues its own BEGIN and COMMIT.
 */
#include "U_Migracoes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include "U_SessaoPq.h"
#include "U_VorstalException.h"

namespace Migracoes {

// The order is the order of execution, so an area has to come after those its SQL refers to. A
// folder not listed here is not read.
QStringList Areas() {
    return {
        QStringLiteral("core"),       QStringLiteral("shell"),      QStringLiteral("tables"),
        QStringLiteral("registers"),  QStringLiteral("documents"),  QStringLiteral("ecf_inventory"),
        QStringLiteral("imports"),    QStringLiteral("xml_import"), QStringLiteral("staging"),
        QStringLiteral("efd_model"),  QStringLiteral("tax"),        QStringLiteral("adjustments"),
        QStringLiteral("efd_writer"), QStringLiteral("books"),      QStringLiteral("sintegra_gia"),
        QStringLiteral("accounting")};
}

QStringList Aplicar(TSessaoPq& sessao, const QString& pastaMigracoes) {
    const QDir raiz(pastaMigracoes);
    // Checked before the first statement, so a wrong path changes nothing in the database.
    if (!raiz.exists())
        throw EVorstalDBError(
            QStringLiteral("Pasta de migrações do banco não encontrada: %1").arg(pastaMigracoes));

    sessao.Executar(
        QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version ("
                       " nom_area VARCHAR(40) NOT NULL,"
                       " nom_arquivo VARCHAR(200) NOT NULL,"
                       " cod_md5 CHAR(32) NOT NULL,"
                       " dta_aplicacao TIMESTAMP(0) NOT NULL DEFAULT clock_timestamp(),"
                       " CONSTRAINT PK_SCHEMA_VERSION PRIMARY KEY (nom_area, nom_arquivo))"));

    // Keyed by "area/file", the same form as nome below; the two must stay alike or applied files
    // would run again.
    QHash<QString, QString> aplicadas;
    for (const QString& linha : sessao.Linhas(QStringLiteral(
             "select nom_area || '/' || nom_arquivo, cod_md5 from schema_version"))) {
        // Linhas joins the two columns with a tab: the name comes first, the MD5 second.
        const auto partes = linha.split(QLatin1Char('\t'));
        aplicadas.insert(partes.value(0), partes.value(1));
    }

    QStringList feitas;
    for (const QString& area : Areas()) {
        const QDir pasta(raiz.filePath(area));
        if (!pasta.exists())
            continue;
        // Sorted by name, not by number: "010_x.sql" follows "002_x.sql", but "10_x.sql" would
        // come before "2_x.sql".
        const QStringList arquivos =
            pasta.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        for (const QString& arquivo : arquivos) {
            const QString nome = area + QLatin1Char('/') + arquivo;
            QFile f(pasta.filePath(arquivo));
            if (!f.open(QIODevice::ReadOnly))
                throw EVorstalDBError(
                    QStringLiteral("Não foi possível ler a migração db/%1.").arg(nome),
                    f.errorString());
            const QByteArray conteudo = f.readAll();
            // Taken over the raw bytes, so even a change of line endings makes an applied file
            // count as altered.
            const QString md5 = QString::fromLatin1(
                QCryptographicHash::hash(conteudo, QCryptographicHash::Md5).toHex());
            const auto it = aplicadas.constFind(nome);
            if (it != aplicadas.constEnd()) {
                if (*it != md5)
                    throw EVorstalDBError(
                        QStringLiteral("A migração db/%1 foi alterada depois de aplicada e foi "
                                       "recusada.")
                            .arg(nome),
                        QStringLiteral("Escreva a mudança num arquivo novo."));
                continue;
            }
            // The file runs inside this transaction, so it cannot hold statements PostgreSQL
            // refuses there, such as VACUUM, nor a COMMIT of its own.
            sessao.Executar(QStringLiteral("BEGIN"));
            try {
                sessao.Executar(QString::fromUtf8(conteudo));
                // Recorded in the same transaction as the file's changes, so neither is kept
                // without the other.
                sessao.Executar(QStringLiteral("insert into schema_version (nom_area, "
                                               "nom_arquivo, cod_md5) values ($1, $2, $3)"),
                                {area, arquivo, md5});
                sessao.Executar(QStringLiteral("COMMIT"));
            } catch (const EVorstalDBError& e) {
                // A failing ROLLBACK is caught here so that the error reported is the one that
                // stopped the migration.
                try {
                    sessao.Executar(QStringLiteral("ROLLBACK"));
                } catch (const EVorstalDBError&) {
                    // The session is gone: the server rolled back already.
                }
                throw EVorstalDBError(
                    QStringLiteral("Falha ao aplicar a migração db/%1; nada dela foi gravado.")
                        .arg(nome),
                    e.Message2);
            }
            feitas << nome;
        }
    }
    return feitas;
}

}  // namespace Migracoes
