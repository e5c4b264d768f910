// Cost of importing an NFS-e file against the bare copy of its rows.
//
// A generated version 002 file of 5,000 NFS-e of one taxpayer (half provided, half contracted,
// 500 other parties, 20 services) is imported the way the import window does (read, then
// stored). The yardstick is COPY of the same rows (participants, documents, items and
// product-service pairs, as the import stored them) into the same tables, in one transaction.
//
// Like is compared with like: before every timed run of either side the taxpayer's rows are
// removed and the four tables vacuumed the same way, and each run opens a session of its own.
// A foreign-key check is planned once per session and kept: a session that planned it while a
// table was empty, or on statistics taken from an empty table, reads that table whole for every
// later row, which once made the same COPY take 1 s or 12 s depending on what ran before it on
// the session. The tables' statistics are therefore taken once, while they hold the imported
// rows, and kept for every run of both sides. One untimed run of each side warms the server
// up; then the rounds alternate which side runs first, and the medians and spreads of both are
// printed with the ratio.
//
// Runs on a private cluster of its own in the temporary folder.
//
//   nfse_import [rounds] [nfse]   (exit code 1 when the median ratio passes 2x)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BancoBench.h"
#include "GeradoresMes.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_DM_Dados.h"
#include "U_Field.h"
#include "U_ImportaExportaNFServico.h"

namespace {

constexpr int kNotasPadrao = 5000;
constexpr int kTerceiros = 500;
constexpr int kServicos = 20;

using GeradoresMes::Cnpj;

const QString& Contribuinte() {
    static const QString k = Cnpj(QStringLiteral("463210980001"));
    return k;
}

QString Terceiro(int i) {
    return Cnpj(QStringLiteral("%1").arg(72000000 + i, 8, 10, QLatin1Char('0')) +
                QStringLiteral("0001"));
}

QString Servico(int i) {
    return QStringLiteral("%1").arg(1000 + i, 5, 10, QLatin1Char('0'));
}

void Por(QString& l, int inicio, int tamanho, const QString& texto) {
    l.replace(inicio - 1, tamanho, texto.left(tamanho).leftJustified(tamanho, QLatin1Char(' ')));
}

// The version 002 detail line of NFS-e i.
QString Detalhe(int i) {
    QString l(1043, QLatin1Char(' '));
    const bool prestada = i % 2 == 0;
    const QString terceiro = Terceiro(i % kTerceiros);
    const QString prestador = prestada ? Contribuinte() : terceiro;
    const QString tomador = prestada ? terceiro : Contribuinte();
    Por(l, 1, 1, QStringLiteral("2"));
    Por(l, 2, 8, QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')));
    Por(l, 10, 14, QStringLiteral("202301%1093000").arg(1 + i % 28, 2, 10, QLatin1Char('0')));
    Por(l, 24, 8, QStringLiteral("ABCD1234"));
    Por(l, 70, 1, QStringLiteral("2"));
    Por(l, 71, 14, prestador);
    Por(l, 85, 75, QStringLiteral("PRESTADOR ") + prestador);
    Por(l, 160, 3, QStringLiteral("R"));
    Por(l, 163, 50, QStringLiteral("DAS FLORES"));
    Por(l, 213, 10, QStringLiteral("100"));
    Por(l, 253, 30, QStringLiteral("CENTRO"));
    Por(l, 283, 50, QStringLiteral("São Paulo"));
    Por(l, 333, 2, QStringLiteral("SP"));
    Por(l, 335, 8, QStringLiteral("01001000"));
    Por(l, 448, 15, QStringLiteral("%1").arg(100000 + i, 15, 10, QLatin1Char('0')));
    Por(l, 463, 15, QStringLiteral("000000000000000"));
    Por(l, 478, 5, Servico(i % kServicos));
    Por(l, 483, 4, QStringLiteral("0500"));
    Por(l, 487, 15, QStringLiteral("000000000005000"));
    Por(l, 502, 15, QStringLiteral("000000000000000"));
    Por(l, 517, 1, QStringLiteral("N"));
    Por(l, 518, 1, QStringLiteral("2"));
    Por(l, 519, 14, tomador);
    Por(l, 553, 75, QStringLiteral("TOMADOR ") + tomador);
    Por(l, 628, 3, QStringLiteral("AV"));
    Por(l, 631, 50, QStringLiteral("PAULISTA"));
    Por(l, 751, 50, QStringLiteral("Santa Bárbara d'Oeste"));
    Por(l, 801, 2, QStringLiteral("SP"));
    Por(l, 924, 120, QStringLiteral("SERVICOS PRESTADOS NO MES"));
    return l;
}

const QStringList& Tabelas() {
    static const QStringList t{
        QStringLiteral("tab_fparticipante"), QStringLiteral("tab_fdocto_fiscal"),
        QStringLiteral("tab_fdocto_fiscal_item"), QStringLiteral("tab_fproduto_servico")};
    return t;
}

double Segundos(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e9;
}

QString Carga() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 0);
}

// Untimed, before every run of either side: the same starting point for both.
void Preparar(const TBancoBench& banco) {
    TConexaoServidorDBO c;
    banco.Conectar(c);
    for (auto it = Tabelas().crbegin(); it != Tabelas().crend(); ++it)
        c.ExecutarSQL(QStringLiteral("delete from %1 where cod_fcontribuinte = '%2'")
                          .arg(*it, Contribuinte()));
    c.CommitTransaction();
    for (const QString& t : Tabelas())
        c.ExecutarSQL(QStringLiteral("vacuum %1").arg(t));
    c.FecharConexao();
}

double Importar(const TBancoBench& banco, const QString& arquivo) {
    TConexaoServidorDBO c;
    banco.Conectar(c);
    TZQConector conector;
    conector.SetConexaoServidor(&c);
    QElapsedTimer t;
    t.start();
    TImportaExportaNFServico imp(&c);
    imp.SetTipoModeloIntegracaoNFS(tminV002);
    imp.CriarObjetos(Contribuinte());
    imp.SetContribuinte(Contribuinte());
    imp.SetNomeArquivo(arquivo);
    imp.SetZQConector(&conector);
    imp.Setcnpj_licenca(Contribuinte());
    imp.SetTipoArquivo(taTXT);
    imp.ImportarArquivo();
    if (!imp.Gravar())
        throw EVorstalError(imp.MensagemFalha());
    return Segundos(t);
}

struct TTabelaCopia {
    QString Nome;
    QStringList Colunas;
    QList<QVariantList> Linhas;
};

// The taxpayer's stored rows, in the server's own text form, as COPY takes them.
std::vector<TTabelaCopia> Capturar(TConexaoServidor& c) {
    std::vector<TTabelaCopia> r;
    for (const QString& t : Tabelas()) {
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
                       .arg(textos.join(QStringLiteral(", ")), t, Contribuinte()),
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

double Copiar(const TBancoBench& banco, const std::vector<TTabelaCopia>& copia) {
    TConexaoServidorDBO c;
    banco.Conectar(c);
    QElapsedTimer t;
    t.start();
    c.StartTransaction();
    for (const TTabelaCopia& tab : copia)
        c.CopiarLinhas(tab.Nome, tab.Colunas, tab.Linhas);
    c.CommitTransaction();
    return Segundos(t);
}

void Relatar(const char* lado, const std::vector<double>& v) {
    std::printf("  %s: median %.3f s, spread %.3f-%.3f s\n", lado, Bench::Mediana(v),
                *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
}

qint64 Contar(TConexaoServidor& c) {
    qint64 n = 0;
    for (const QString& t : Tabelas()) {
        TClientDataSet ds;
        c.AbrirSQL(QStringLiteral("select count(*) from %1 where cod_fcontribuinte = '%2'")
                       .arg(t, Contribuinte()),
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
        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);
        const QString k = Contribuinte();
        conexao.ExecutarSQL(QStringLiteral("insert into tab_fcontribuinte (cod_fcontribuinte, "
                                           "nom_contribuinte, cnpj_licenca) values ('%1', 'Alvo', "
                                           "'%1')")
                                .arg(k));
        conexao.ExecutarSQL(QStringLiteral("insert into tab_festabelecimento (cod_fcontribuinte, "
                                           "cod_festabelecimento, nom_estabelecimento, "
                                           "cod_fmunicipio, cnpj_licenca) values ('%1', '%1', "
                                           "'MATRIZ', 3550308, '%1')")
                                .arg(k));
        conexao.ExecutarSQL(QStringLiteral("insert into tab_funidade (cod_fcontribuinte, "
                                           "cod_funidade, des_unidade) values ('%1', 'UN', 'UN')")
                                .arg(k));
        for (int s = 0; s < kServicos; ++s)
            conexao.ExecutarSQL(QStringLiteral("insert into tab_fproduto (cod_fcontribuinte, "
                                               "cod_fproduto, cod_ftipo_ativ_item, des_produto, "
                                               "und_produto, cnpj_licenca) values ('%1', '%2', 9, "
                                               "'SERVICO', 'UN', '%1')")
                                    .arg(k, Servico(s)));
        conexao.CommitTransaction();

        const int notas =
            argc > 2 ? std::max(100, QString::fromLocal8Bit(argv[2]).toInt()) : kNotasPadrao;
        QTemporaryDir pasta;
        const QString arquivo = pasta.path() + QStringLiteral("/nfse.txt");
        {
            QFile f(arquivo);
            if (!f.open(QIODevice::WriteOnly))
                throw EVorstalError(QStringLiteral("Não foi possível gravar o arquivo do bench."));
            QStringEncoder cp("windows-1252");
            f.write("1002 20230101\r\n");
            for (int i = 0; i < notas; ++i)
                f.write(QByteArray(cp.encode(Detalhe(i))) + "\r\n");
            f.write("9\r\n");
        }

        const int rodadas = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;
        // Warm-up, untimed: the import also gives the rows the yardstick copies.
        Preparar(banco);
        Importar(banco, arquivo);
        const qint64 gravadas = Contar(conexao);
        const std::vector<TTabelaCopia> copia = Capturar(conexao);
        conexao.CommitTransaction();
        // The statistics both sides are planned on: the tables holding the rows of a load. The
        // server's own analysis would replace them at a moment of its choosing (after the rows
        // are removed, say): it is left out on these tables of the bench's private server.
        for (const QString& t : Tabelas()) {
            conexao.ExecutarSQL(
                QStringLiteral("alter table %1 set (autovacuum_enabled = off)").arg(t));
            conexao.CommitTransaction();
            conexao.ExecutarSQL(QStringLiteral("analyze %1").arg(t));
        }
        Preparar(banco);
        Copiar(banco, copia);
        if (Contar(conexao) != gravadas)
            throw EVorstalError(QStringLiteral("A cópia não gravou as linhas da importação."));
        conexao.CommitTransaction();

        std::vector<double> razoes, importacao, copias;
        for (int rodada = 0; rodada < rodadas; ++rodada) {
            double a = 0, b = 0;
            const auto importar = [&] {
                Preparar(banco);
                a = Importar(banco, arquivo);
            };
            const auto copiar = [&] {
                Preparar(banco);
                b = Copiar(banco, copia);
            };
            if (rodada % 2 == 0) {
                importar();
                copiar();
            } else {
                copiar();
                importar();
            }
            importacao.push_back(a);
            copias.push_back(b);
            razoes.push_back(a / b);
            std::printf(
                "round %d (%s first): import %.2f s, COPY %.3f s, ratio %.2f (rate "
                "%.2fx COPY), load %s\n",
                rodada + 1, rodada % 2 == 0 ? "import" : "COPY", a, b, a / b, b / a,
                Carga().toLatin1().constData());
            std::fflush(stdout);
        }
        const double razao = Bench::Mediana(razoes);
        Relatar("import", importacao);
        Relatar("COPY", copias);
        std::printf(
            "NFS-e file import: %d NFS-e, %lld rows stored; import %.2f s, COPY %.3f s "
            "(medians), median ratio %.2f (%.2f-%.2f over %d rounds, limit 2.0)\n",
            notas, gravadas, Bench::Mediana(importacao), Bench::Mediana(copias), razao,
            *std::min_element(razoes.begin(), razoes.end()),
            *std::max_element(razoes.begin(), razoes.end()), rodadas);
        return razao <= 2.0 ? 0 : 1;
    } catch (const EVorstalException& e) {
        std::fprintf(stderr, "%s | %s\n", e.Message.toUtf8().constData(),
                     e.Message2.toUtf8().constData());
        return 2;
    }
}
