// Speed of the NCM/TIPI CSV import: the seeded table is exported, emptied and imported back (each
// line an UPDATE that finds nothing, then an INSERT, committed at once), against a plain libpq
// loop sending the same UPDATE and INSERT texts per line with one commit per line, the texts
// built before the clock starts (limit: 3x). Each figure is the best of two runs. Exit status 1
// when the limit is exceeded, 2 when a run goes wrong.

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BancoBench.h"
#include "U_ConexaoServidorDBO.h"
#include "U_DialetoSQL.h"
#include "U_TIPI.h"
#include "U_Win1252.h"

namespace {

constexpr double kLimite = 3.0;
const QString kData = QStringLiteral("01/03/2024");

struct TInstrucoes {
    QByteArray Alteracao;
    QByteArray Inclusao;
};

// The statements the import sends for each line of the exported file (its columns are known,
// DTA_INTEGRACAO skipped, every line ended by ";").
std::vector<TInstrucoes> Instrucoes(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        std::exit(2);
    const QStringList cabecalho =
        Win1252::Decodificar(f.readLine()).trimmed().split(QLatin1Char(';'));
    std::vector<TInstrucoes> r;
    const QString data = TDialetoSQL::Texto(kData);
    while (!f.atEnd()) {
        const QStringList v = Win1252::Decodificar(f.readLine()).trimmed().split(QLatin1Char(';'));
        QString atribuicoes, colunas, literais, ncm, ex;
        for (qsizetype i = 0; i < cabecalho.size() && i < v.size(); ++i) {
            const QString& nome = cabecalho.at(i);
            if (nome.isEmpty() || nome == QLatin1String("DTA_INTEGRACAO"))
                continue;
            QString valor = v.at(i);
            if (nome == QLatin1String("FLG_ATIVO") && valor.isEmpty())
                valor = QStringLiteral("S");
            if (nome == QLatin1String("ALQ_IPI") || nome == QLatin1String("COD_FTIPI"))
                valor.replace(QLatin1Char(','), QLatin1Char('.'));
            const QString literal = TDialetoSQL::Texto(valor);
            atribuicoes += nome + QStringLiteral(" = ") + literal + QLatin1Char(',');
            colunas += nome + QLatin1Char(',');
            literais += literal + QLatin1Char(',');
            if (nome == QLatin1String("COD_FNCM"))
                ncm = valor;
            else if (nome == QLatin1String("COD_FTIPI"))
                ex = valor;
        }
        r.push_back(
            {(QStringLiteral(" UPDATE tab_ftipi SET ") + atribuicoes +
              QStringLiteral(" DTA_INTEGRACAO = ") + data + QStringLiteral(" WHERE cod_fncm = ") +
              TDialetoSQL::Texto(ncm) + QStringLiteral(" AND cod_ftipi = ") +
              TDialetoSQL::Texto(ex))
                 .toUtf8(),
             (QStringLiteral(" INSERT INTO tab_ftipi (") + colunas +
              QStringLiteral("DTA_INTEGRACAO) values (") + literais + data + QLatin1Char(')'))
                 .toUtf8()});
    }
    return r;
}

int Linhas(PGresult* r) {
    const auto st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK) {
        std::fprintf(stderr, "%s\n", PQresultErrorMessage(r));
        std::exit(2);
    }
    const int n = std::atoi(PQcmdTuples(r));
    PQclear(r);
    return n;
}

// The plain loop: per line, BEGIN with the UPDATE, the INSERT when nothing was updated, COMMIT.
double Referencia(PGconn* pq, const std::vector<TInstrucoes>& instrucoes) {
    QElapsedTimer t;
    t.start();
    for (const TInstrucoes& i : instrucoes) {
        if (Linhas(PQexec(pq, QByteArray("BEGIN;" + i.Alteracao).constData())) == 0)
            Linhas(PQexec(pq, i.Inclusao.constData()));
        Linhas(PQexec(pq, "COMMIT"));
    }
    return double(t.nsecsElapsed()) / 1e6;
}

double Importacao(TTIPI& tipi, const QString& caminho, size_t esperadas) {
    int total = 0;
    int atual = 0;
    QElapsedTimer t;
    t.start();
    const TImpotacaoNCM r = tipi.ImportaTIPI(caminho, kData, false, total, atual);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (r.NumRejeitados != 0 || r.NumInseridos != esperadas || r.FalhaAtualizacaoNCM) {
        std::fprintf(stderr, "import: %u rejected, %u inserted of %zu\n", r.NumRejeitados,
                     r.NumInseridos, esperadas);
        std::exit(2);
    }
    return ms;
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

        QTemporaryDir pasta;
        const QString arquivo = pasta.path() + QStringLiteral("/ncm.csv");
        tipi->ExportaTIPI(arquivo);
        const std::vector<TInstrucoes> instrucoes = Instrucoes(arquivo);
        const char* esvaziar = "DELETE FROM tab_ftipi; DELETE FROM tab_fncm";

        double importacao = 1e300;
        double referencia = 1e300;
        for (int rodada = 0; rodada < 2; ++rodada) {
            Bench::Exigir(pq, esvaziar);
            importacao = std::min(importacao, Importacao(*tipi, arquivo, instrucoes.size()));
            Bench::Exigir(pq, esvaziar);
            referencia = std::min(referencia, Referencia(pq, instrucoes));
        }
        PQfinish(pq);
        const double razao = importacao / referencia;
        std::printf("ncm_import: %zu lines\n", instrucoes.size());
        std::printf("  ImportaTIPI:     %9.1f ms\n", importacao);
        std::printf("  plain libpq:     %9.1f ms\n", referencia);
        std::printf("  ratio:           %9.2f (limit %.1f)\n", razao, kLimite);
        return razao <= kLimite ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ncm_import: %s\n", e.what());
        return 2;
    }
}
