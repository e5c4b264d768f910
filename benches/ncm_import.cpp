// Speed of the NCM/TIPI CSV import against the physical limit: the seeded table is exported,
// emptied and imported back, against COPY of the same rows (the table's own text, read with
// COPY TO before the clock starts) into the same emptied table, in one transaction. Several
// rounds, the two taking turns at going first so that neither always meets what the other left
// running on the server; each figure is the median, with the spread over the rounds, and the
// best of each beside it. The speed of the import is COPY's time divided by the import's, its
// median over the rounds judged (limit: at least 0.3). Beside the clock, the processor time each
// side spent (its server process and this program), which a busy machine stretches less than the
// clock: where the two figures part, the difference is waiting, not work. Exit status 1 when
// the limit is missed, 2 when a run goes wrong.

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "BancoBench.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_Field.h"
#include "U_TIPI.h"

namespace {

constexpr double kLimite = 0.3;
constexpr int kRodadas = 15;
const QString kData = QStringLiteral("01/03/2024");

// Processor time, in ms, of a server process (from the kernel's scheduler figures; 0 where the
// system has none) and of this program.
double CpuServidor(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/schedstat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readAll().split(' ').value(0).toDouble() / 1e6;
}
double CpuPrograma() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The processor time a piece of work takes, in its server process and here.
struct TCpu {
    qint64 Pid;
    double Servidor = 0;
    double Programa = 0;
    void Iniciar() {
        Servidor = CpuServidor(Pid);
        Programa = CpuPrograma();
    }
    double Gasto() const { return CpuServidor(Pid) - Servidor + CpuPrograma() - Programa; }
};

// The table's rows in COPY's text format.
QByteArray CopiarPara(PGconn* pq) {
    return Bench::LerCopia(pq, "COPY tab_ftipi TO STDOUT");
}

// COPY of the rows into the emptied table, committed.
double CopiarDe(PGconn* pq, const QByteArray& dados) {
    QElapsedTimer t;
    t.start();
    Bench::Exigir(pq, "BEGIN");
    Bench::EnviarCopia(pq, "COPY tab_ftipi FROM STDIN", dados);
    Bench::Exigir(pq, "COMMIT");
    return double(t.nsecsElapsed()) / 1e6;
}

double Importacao(TTIPI& tipi, const QString& caminho, quint32 esperadas) {
    int total = 0;
    int atual = 0;
    QElapsedTimer t;
    t.start();
    const TImpotacaoNCM r = tipi.ImportaTIPI(caminho, kData, false, total, atual);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (r.NumRejeitados != 0 || r.NumInseridos != esperadas || r.FalhaAtualizacaoNCM) {
        std::fprintf(stderr, "import: %u rejected, %u inserted of %u\n", r.NumRejeitados,
                     r.NumInseridos, esperadas);
        std::exit(2);
    }
    return ms;
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

void Imprimir(const char* Nome, const std::vector<double>& v) {
    std::printf("  %-14s%8.1f ms  (%.1f-%.1f)\n", Nome, Mediana(v),
                *std::min_element(v.cbegin(), v.cend()), *std::max_element(v.cbegin(), v.cend()));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        TBancoBench banco;
        TConexaoServidorDBO con;
        banco.Conectar(con);
        auto tipi = TClasseNegocio::Novo<TTIPI>(&con);
        PGconn* pq = banco.SessaoPq();
        TCpu cpuCopia{PQbackendPID(pq)};
        TCpu cpuImportacao{0};
        {
            TClientDataSet ds;
            con.AbrirSQL(QStringLiteral("SELECT pg_backend_pid()"), ds);
            ds.First();
            cpuImportacao.Pid = ds.Fields(0)->AsInteger();
        }

        QTemporaryDir pasta;
        const QString arquivo = pasta.path() + QStringLiteral("/ncm.csv");
        tipi->ExportaTIPI(arquivo);
        const QByteArray dados = CopiarPara(pq);
        const quint32 linhas = quint32(dados.count('\n'));
        const auto esvaziar = [pq] {
            Bench::Exigir(pq, "DELETE FROM tab_ftipi; DELETE FROM tab_fncm");
            // Both tables, so that neither import finds the last round's dead rows.
            Bench::Exigir(pq, "VACUUM tab_ftipi");
            Bench::Exigir(pq, "VACUUM tab_fncm");
        };

        std::vector<double> importacao, copia, razao, cpuI, cpuC, razaoCpu;
        // A first round of each warms the caches and is not counted.
        for (int rodada = 0; rodada <= kRodadas; ++rodada) {
            double i = 0;
            double c = 0;
            double ci = 0;
            double cc = 0;
            const auto importar = [&] {
                esvaziar();
                cpuImportacao.Iniciar();
                i = Importacao(*tipi, arquivo, linhas);
                ci = cpuImportacao.Gasto();
            };
            const auto copiar = [&] {
                esvaziar();
                cpuCopia.Iniciar();
                c = CopiarDe(pq, dados);
                cc = cpuCopia.Gasto();
            };
            if (rodada % 2 == 0) {
                importar();
                copiar();
            } else {
                copiar();
                importar();
            }
            if (rodada == 0)
                continue;
            importacao.push_back(i);
            copia.push_back(c);
            razao.push_back(c / i);
            cpuI.push_back(ci);
            cpuC.push_back(cc);
            razaoCpu.push_back(ci > 0 ? cc / ci : 0);
        }
        PQfinish(pq);
        const auto [minimo, maximo] = std::minmax_element(razao.cbegin(), razao.cend());
        std::printf("ncm_import: %u lines, %d rounds (median, min-max)\n", linhas, kRodadas);
        std::printf("  ImportaTIPI:  %8.1f ms  (%.1f-%.1f)\n", Mediana(importacao),
                    *std::min_element(importacao.cbegin(), importacao.cend()),
                    *std::max_element(importacao.cbegin(), importacao.cend()));
        std::printf("  COPY:         %8.1f ms  (%.1f-%.1f)\n", Mediana(copia),
                    *std::min_element(copia.cbegin(), copia.cend()),
                    *std::max_element(copia.cbegin(), copia.cend()));
        std::printf("  speed vs COPY: %7.2fx (%.2f-%.2f; limit at least %.1fx)\n", Mediana(razao),
                    *minimo, *maximo, kLimite);
        std::printf("  best of each:  %7.2fx\n",
                    *std::min_element(copia.cbegin(), copia.cend()) /
                        *std::min_element(importacao.cbegin(), importacao.cend()));
        if (CpuServidor(cpuCopia.Pid) > 0) {
            std::printf("  processor time (server process and program):\n");
            Imprimir("ImportaTIPI:", cpuI);
            Imprimir("COPY:", cpuC);
            std::printf("  ratio:         %7.2fx (%.2f-%.2f)\n", Mediana(razaoCpu),
                        *std::min_element(razaoCpu.cbegin(), razaoCpu.cend()),
                        *std::max_element(razaoCpu.cbegin(), razaoCpu.cend()));
        }
        return Mediana(razao) >= kLimite ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ncm_import: %s\n", e.what());
        return 2;
    }
}
