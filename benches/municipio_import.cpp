// Speed of the municipality file import: 50,000 new municipalities read from their text file
// and written in committed batches of 50, against the same insert statements sent by bare
// libpq in scripts of 50, each committed. Rounds run both in turn; each prints its ratio (limit:
// the import takes at most 1.5 times the baseline's time). Exit status 1 when the median ratio
// misses the limit, 2 when a run goes wrong.

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BancoBench.h"
#include "U_ConexaoServidorDBO.h"
#include "U_DM_Dados.h"
#include "U_ImportaExportaMunicipio.h"

namespace {

constexpr double kLimite = 1.5;
constexpr int kLinhas = 50000;
// Sets the size of the baseline's scripts and the figure printed at the end; it is not passed to
// the import, so changing it here alone makes the two sides commit batches of different sizes.
constexpr int kLote = 50;
constexpr int kRodadas = 3;
// Codes run from 9900000 to 9949999. The SQL in Limpar and in the row count repeats this bound as
// a literal, so the three must change together.
constexpr int kPrimeiro = 9900000;

// The accents make the file's encoding matter, and the apostrophe has to be escaped in the SQL,
// which Scripts leaves to TConexaoServidor::Texto.
QString Nome(int i) {
    return QStringLiteral("Município d'Água Número %1").arg(i);
}

// Writes a heading line and then one CRLF line per municipality, with the same codes, names and
// date as Scripts: 01011990 here is '01/01/1990' there. The file is closed when f goes out of
// scope, before main reads it.
void GravarArquivo(const QString& caminho) {
    QString texto = QStringLiteral("CODIGO|NOME|DATA|GIA\r\n");
    for (int i = 0; i < kLinhas; ++i)
        texto += QStringLiteral("%1|%2|01011990|%3|\r\n").arg(kPrimeiro + i).arg(Nome(i)).arg(i);
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(caminho));
        std::exit(2);
    }
    QStringEncoder cp1252("windows-1252");
    f.write(cp1252.encode(texto));
}

// The scripts of 50 inserts, as the import builds them.
std::vector<QByteArray> Scripts() {
    std::vector<QByteArray> scripts;
    QString s;
    for (int i = 0; i < kLinhas; ++i) {
        s += QStringLiteral(
                 "insert into tab_fmunicipio (COD_FMUNICIPIO, DES_MUNICIPIO, "
                 "DTA_MUNICIPIO) values (%1, %2, '01/01/1990');\n")
                 .arg(kPrimeiro + i)
                 .arg(TConexaoServidor::Texto(Nome(i)));
        // Closes a script at i = 49, 99 and so on, giving 1,000 scripts; the second condition
        // keeps a shorter last batch if kLinhas stops being a multiple of kLote.
        if ((i + 1) % kLote == 0 || i + 1 == kLinhas) {
            // The transaction opened here stays open when the script ends; the timed loop in main
            // sends the COMMIT as a separate command.
            scripts.push_back(QByteArrayLiteral("BEGIN;\n") + s.toUtf8());
            s.clear();
        }
    }
    return scripts;
}

void Limpar(PGconn* pq) {
    Bench::Exigir(pq, "DELETE FROM tab_fmunicipio WHERE cod_fmunicipio >= 9900000");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        TBancoBench banco;
        QTemporaryDir pasta;
        const QString arquivo = pasta.path() + QStringLiteral("/municipios.txt");
        GravarArquivo(arquivo);
        const std::vector<QByteArray> scripts = Scripts();
        PGconn* pq = banco.SessaoPq();
        TConexaoServidorDBO con;
        banco.Conectar(con);
        TZQConector conector;
        conector.SetConexaoServidor(&con);

        std::vector<double> razoes;
        std::vector<double> base, nosso;
        // Runs four times: round 0 warms up and is left out of the medians, rounds 1 to 3 count.
        for (int rodada = 0; rodada <= kRodadas; ++rodada) {
            Limpar(pq);
            const double b = Bench::Cronometrar([&] {
                for (const QByteArray& s : scripts) {
                    Bench::Exigir(pq, s.constData());
                    Bench::Exigir(pq, "COMMIT");
                }
            });
            // The baseline has just stored the same codes, so they must go before the import can
            // insert them as new.
            Limpar(pq);
            const double n = Bench::Cronometrar([&] {
                TImportaExportaMunicipio importacao(&con);
                importacao.SetNomeArquivo(arquivo);
                importacao.SetZQConector(&conector);
                importacao.ImportarArquivo();
                // Kept inside the timed block so that writing what is still pending counts as part
                // of the import.
                importacao.GravarPendentes();
            });
            // Counted over the libpq session, not the import's own connection, so only committed
            // rows are seen. A failed query gives -1, which also ends the run with status 2.
            PGresult* r = PQexec(pq,
                                 "SELECT count(*) FROM tab_fmunicipio WHERE cod_fmunicipio "
                                 ">= 9900000");
            const int gravadas =
                PQresultStatus(r) == PGRES_TUPLES_OK ? QByteArray(PQgetvalue(r, 0, 0)).toInt() : -1;
            PQclear(r);
            if (gravadas != kLinhas) {
                std::fprintf(stderr, "import stored %d of %d rows\n", gravadas, kLinhas);
                return 2;
            }
            if (rodada == 0)
                continue;  // warm-up
            base.push_back(b);
            nosso.push_back(n);
            // Each import is divided by the baseline of its own round, so 75 ms against 50 ms
            // gives 1.5, which still passes.
            razoes.push_back(n / b);
            std::printf("round %d: PQexec scripts %.1f ms, import %.1f ms, ratio %.2f\n", rodada, b,
                        n, n / b);
            std::fflush(stdout);
        }
        PQfinish(pq);
        const double mediana = Bench::Mediana(razoes);
        std::printf(
            "municipio_import (%d lines, batches of %d): PQexec %.1f ms, import %.1f ms, "
            "ratio %.2f (%.2f-%.2f over %d rounds, limit %.1f)\n",
            kLinhas, kLote, Bench::Mediana(base), Bench::Mediana(nosso), mediana,
            *std::min_element(razoes.begin(), razoes.end()),
            *std::max_element(razoes.begin(), razoes.end()), kRodadas, kLimite);
        return mediana <= kLimite ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}
