// Cost of importing an ERP integration file against the bare copy of its rows.
//
// A generated file of 100,000 lines for one taxpayer (units, the head office, 1,000
// participants, 1,000 products, 2,380 output invoices of 40 items each, and ECF Z reductions for
// the rest) is imported the way the movement import window does (import, second
// pass, municipality refresh). The yardstick is COPY of the same rows (as the import stored
// them) into the same tables, in one transaction. Three rounds (or the number
// given), alternating which runs first;
// the taxpayer's rows are removed between runs.
//
// Runs on a private cluster of its own in the temporary folder.
//
//   erp_import [rounds] [lines]   (exit code 1 when the median ratio passes 2x)
//
// A smaller number of lines scales the registers and documents down with it (for profiling).

#include <sys/resource.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BancoBench.h"
#include "GeradoresMes.h"
#include "U_ClasseNegocio.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_DM_Dados.h"
#include "U_ImportaExportaFiscal.h"
#include "U_LayoutBase.h"
#include "U_TiposFiscais.h"

namespace {

const QString kContribuinteErp = QStringLiteral("43612345000109");
constexpr int kItensPorDocumento = 40;
constexpr int kLinhasPadrao = 100000;

// The file's make-up for a number of lines: 1,000 participants, 1,000 products and 2,380
// documents for the 100,000 lines, in proportion for another number; the few Z reductions of
// the rest keep their three-digit ECF numbers up to several million lines.
GeradoresMes::TArquivoErp Tamanho(int Linhas) {
    const auto parte = [Linhas](int total) {
        return std::max(1, int(qint64(total) * Linhas / kLinhasPadrao));
    };
    GeradoresMes::TArquivoErp a;
    a.Contribuinte = kContribuinteErp;
    a.Mes = QDate(2020, 2, 1);
    a.Linhas = Linhas;
    a.Participantes = parte(1000);
    a.Produtos = parte(1000);
    a.Documentos = parte(2380);
    a.ItensPorDocumento = kItensPorDocumento;
    return a;
}

// The machine's load over the last minute, for reading the figures (empty where unknown).
QString Carga() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 0);
}

double Segundos(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e9;
}

// The tables the file's records write, in record order.
QStringList Tabelas(TConexaoServidor& c) {
    TImportaExportaFiscal imp(&c);
    QStringList r;
    for (int t = int(tpfZQ01); t <= int(tpfZQ07); ++t) {
        if (t == int(tpfZQ0401))
            continue;
        auto o = TLayoutBase::CriarObjetoNegocio(imp.Layout(t)->ClasseObjeto(), &c);
        r << o->PegarNomeTabelaSQL().toLower();
    }
    return r;
}

void Remover(TConexaoServidor& c, const QStringList& tabelas) {
    c.ExecutarSQL(QStringLiteral("delete from tab_festabelecimento_historico where "
                                 "cod_fcontribuinte = '%1'")
                      .arg(kContribuinteErp));
    for (auto it = tabelas.crbegin(); it != tabelas.crend(); ++it)
        c.ExecutarSQL(QStringLiteral("delete from %1 where cod_fcontribuinte = '%2'")
                          .arg(*it, kContribuinteErp));
    c.CommitTransaction();
    for (const QString& t : tabelas)
        c.ExecutarSQL(QStringLiteral("vacuum analyze %1").arg(t));
}

// This process's processor time (user and system) so far.
double SegundosProcessador() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// The import's time; Processador gets the part of it this process spent computing (the rest is
// the server's work and the wait for it).
double Importar(TConexaoServidor& c, const QString& pasta, const QStringList& linhas,
                double& Processador) {
    QFile f(pasta + QStringLiteral("/movto.txt"));
    if (!f.open(QIODevice::WriteOnly))
        throw EVorstalError(QStringLiteral("Não foi possível gravar o arquivo do bench."));
    f.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    f.close();
    TZQConector conector;
    conector.SetConexaoServidor(&c);
    TImportaExportaFiscal imp(&c);
    imp.SetCaminhoArquivo(pasta + QLatin1Char('/'));
    imp.SetNomeArquivo(QStringLiteral("movto.txt"));
    imp.SetZQConector(&conector);
    imp.Setcnpj_licenca(kContribuinteErp);
    imp.SetDataFimMesCompetencia(TDateTime::FromQDate(QDate(2020, 2, 29)));
    QElapsedTimer t;
    const double cpu = SegundosProcessador();
    t.start();
    imp.ImportarArquivo();
    imp.Gravar();
    imp.GravarCod_Municipio();
    Processador = SegundosProcessador() - cpu;
    return Segundos(t);
}

// The taxpayer's stored rows of one table, as COPY takes them.
struct TTabelaCopia {
    QString Nome;
    QStringList Colunas;
    QList<QVariantList> Linhas;
};

std::vector<TTabelaCopia> Capturar(TConexaoServidor& c, const QStringList& tabelas) {
    std::vector<TTabelaCopia> r;
    for (const QString& t : tabelas) {
        // Every column in the server's own text form (a decimal point, ISO dates), as COPY
        // reads it.
        TClientDataSet nomes;
        c.AbrirSQL(QStringLiteral("select * from %1 where false").arg(t), nomes);
        TTabelaCopia tab{t, {}, {}};
        QStringList textos;
        for (int i = 0; i < nomes.FieldCount(); ++i) {
            tab.Colunas << nomes.Fields(i)->FieldName().toLower();
            textos << tab.Colunas.back() + QStringLiteral("::text");
        }
        TClientDataSet ds;
        c.AbrirSQL(QStringLiteral("select %1 from %2 where cod_fcontribuinte = '%3'")
                       .arg(textos.join(QStringLiteral(", ")), t, kContribuinteErp),
                   ds);
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QVariantList v;
            for (int i = 0; i < ds.FieldCount(); ++i)
                v << (ds.Fields(i)->IsNull() ? QVariant() : QVariant(ds.Fields(i)->AsString()));
            tab.Linhas << v;
        }
        r.push_back(std::move(tab));
    }
    return r;
}

double Copiar(TConexaoServidor& c, const std::vector<TTabelaCopia>& copia) {
    QElapsedTimer t;
    t.start();
    c.StartTransaction();
    for (const TTabelaCopia& tab : copia)
        c.CopiarLinhas(tab.Nome, tab.Colunas, tab.Linhas);
    c.CommitTransaction();
    return Segundos(t);
}

qint64 Contar(TConexaoServidor& c, const QStringList& tabelas) {
    qint64 n = 0;
    for (const QString& t : tabelas) {
        TClientDataSet ds;
        c.AbrirSQL(QStringLiteral("select count(*) from %1 where cod_fcontribuinte = '%2'")
                       .arg(t, kContribuinteErp),
                   ds);
        n += ds.Fields(0)->AsInteger();
    }
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        Bench::Exigir(pq,
                      "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                      "cnpj_licenca) values ('43612345000109', 'Alvo', '43612345000109')");
        PQfinish(pq);
        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);
        QTemporaryDir pasta;
        const int nLinhas =
            argc > 2 ? std::max(1000, QString::fromLocal8Bit(argv[2]).toInt()) : kLinhasPadrao;
        const QStringList linhas = GeradoresMes::ArquivoErp(Tamanho(nLinhas));
        const QStringList tabelas = Tabelas(conexao);

        // The first round's import gives the rows COPY writes: those the import stored.
        const int rodadas = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;
        std::vector<double> razoes, importacao, copias;
        std::vector<TTabelaCopia> copia;
        qint64 gravadas = 0;
        for (int rodada = 0; rodada < rodadas; ++rodada) {
            double a = 0, b = 0, cpu = 0;
            if (rodada % 2 == 0) {
                a = Importar(conexao, pasta.path(), linhas, cpu);
                if (copia.empty()) {
                    gravadas = Contar(conexao, tabelas);
                    copia = Capturar(conexao, tabelas);
                }
                Remover(conexao, tabelas);
                b = Copiar(conexao, copia);
            } else {
                b = Copiar(conexao, copia);
                Remover(conexao, tabelas);
                a = Importar(conexao, pasta.path(), linhas, cpu);
            }
            Remover(conexao, tabelas);
            importacao.push_back(a);
            copias.push_back(b);
            razoes.push_back(a / b);
            std::printf(
                "round %d: import %.2f s (%.2f s of it this process's processor time), "
                "COPY %.2f s, ratio %.2f (rate %.2fx COPY), load %s\n",
                rodada + 1, a, cpu, b, a / b, b / a, Carga().toLatin1().constData());
            std::fflush(stdout);
        }
        const double razao = Bench::Mediana(razoes);
        std::printf(
            "ERP file import: %d lines, %lld rows stored; import %.2f s, COPY %.2f s (medians), "
            "median ratio %.2f (%.2f-%.2f over %d rounds, limit 2.0)\n",
            int(linhas.size()), gravadas, Bench::Mediana(importacao), Bench::Mediana(copias), razao,
            *std::min_element(razoes.begin(), razoes.end()),
            *std::max_element(razoes.begin(), razoes.end()), rodadas);
        return razao <= 2.0 ? 0 : 1;
    } catch (const EVorstalException& e) {
        std::fprintf(stderr, "%s | %s\n", e.Message.toUtf8().constData(),
                     e.Message2.toUtf8().constData());
        return 2;
    }
}
