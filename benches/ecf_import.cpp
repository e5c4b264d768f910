// Cost of importing an ECF day file against the bare copy of the coupon items it stores.
//
// A generated day of one unit: its establishment, one Z reduction with its totalizers, 5,000
// coupons of four items (20,000 items, over 1,000 products found by bar code), imported the way
// the import window does (read, day check, storage). The yardstick is COPY of the same
// tab_fmovto_ecf rows (as the import stored them) in one transaction. Three rounds (or the number
// given), alternating which runs first; the day's rows are removed between runs.
//
// Runs on a private cluster of its own in the temporary folder.
//
//   ecf_import [rounds] [items]   (exit code 1 when the median ratio passes 2x)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BancoBench.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_DM_Dados.h"
#include "U_Field.h"
#include "U_ImportaNFP.h"

namespace {

// Generates the text lines of one ECF day, seeds the records that day refers to, and times two
// ways of filling tab_fmovto_ecf with the same rows. GerarDia builds the lines through Campos,
// Importar writes them to a file and runs the importer on it, and Copiar writes back the rows that
// Capturar read after the first import. Remover has to run between any two of these writes, so
// that each starts without the day's rows. The two constants below are repeated as literals in
// main's seeding SQL and must change together with it.
const QString kContribuinteEcf = QStringLiteral("43612345000109");
const QString kEstabelecimentoEcf = QStringLiteral("43612345000290");
constexpr int kItensPadrao = 20000;
constexpr int kItensPorCupom = 4;
constexpr int kProdutos = 1000;

// Builds a fixed-width line from pairs of a 1-based start column and a value. The line grows with
// spaces as needed, so columns not given stay blank.
QString Campos(const QString& Registro, std::initializer_list<std::pair<int, QString>> Valores) {
    QString l = Registro;
    for (const auto& [inicio, valor] : Valores) {
        // End column of the value, which is also the length the line needs. For the pair {4, 20
        // characters}, fim is 3 + 20 = 23, so "E01" is padded to 23 before columns 4 to 23 are
        // overwritten.
        const int fim = inicio - 1 + int(valor.size());
        if (l.size() < fim)
            l = l.leftJustified(fim, u' ');
        // Replaces as many characters as the value has, so the line keeps its length and the
        // fields to the right stay in their columns. A value wider than its field would overwrite
        // the start of the next one.
        l.replace(inicio - 1, valor.size(), valor);
    }
    return l;
}

// Pads with zeros on the left but does not cut: a number with more than n digits comes back longer
// than n and would spill over the next field in Campos.
QString Zeros(qint64 v, int n) {
    return QString::number(v).rightJustified(n, u'0');
}

// Must give the same text as cod_barras in main's seeding SQL, as the products are found by it:
// product 7 is "789" followed by "0000000007", 13 characters.
QString CodBarra(int Produto) {
    return QStringLiteral("789") + Zeros(Produto, 10);
}

// Gives the day's lines in file order: E01, E02, E12, five E13, then each coupon's E14 followed by
// its E15 items. With 20,000 items that is 8 + 5,000 + 20,000 = 25,008 lines.
QStringList GerarDia(int Itens) {
    // Rounds up, so that leftover items get a coupon of their own: 101 items make 26 coupons, the
    // last with one item.
    const int cupons = (Itens + kItensPorCupom - 1) / kItensPorCupom;
    QStringList l;
    l << Campos(QStringLiteral("E01"), {{4, QStringLiteral("BE091010100011200345")},
                                        {52, QStringLiteral("MP-4000 TH FI")},
                                        {96, QStringLiteral("001")},
                                        {99, kEstabelecimentoEcf}});
    l << Campos(QStringLiteral("E02"), {{45, kEstabelecimentoEcf},
                                        {59, QStringLiteral("111222333444")},
                                        {73, QStringLiteral("LOJA")},
                                        {233, QStringLiteral("20150301")},
                                        {253, QStringLiteral("000000000900000000")}});
    // The number at column 53 is that of the last coupon generated below, 1000 + cupons. Coupons
    // start at 1001, right after the num_coo_fin of 1000 in the reduction seeded for the day
    // before.
    l << Campos(QStringLiteral("E12"), {{47, QStringLiteral("000120")},
                                        {53, Zeros(1000 + cupons, 6)},
                                        {59, QStringLiteral("000002")},
                                        {65, QStringLiteral("20150315")},
                                        {87, QStringLiteral("00000010000000")}});
    // Each code is padded to exactly 7 characters, filling columns 53 to 59 up to the value at 60.
    for (const char* t : {"01T1800", "02T1200", "Can-T  ", "F1     ", "I1     "})
        l << Campos(QStringLiteral("E13"), {{47, QStringLiteral("000120")},
                                            {53, QString::fromLatin1(t)},
                                            {60, QStringLiteral("0000002000000")}});
    int item = 0;
    for (int c = 1; c <= cupons; ++c) {
        l << Campos(QStringLiteral("E14"), {{53, Zeros(1000 + c, 6)},
                                            {59, QStringLiteral("20150315")},
                                            {138, QStringLiteral("COMPRADOR %1").arg(c)},
                                            {178, Zeros(10000000000LL + c, 11)}});
        // item runs on across coupons, and the second condition stops the last coupon at the
        // requested total. The bar codes cycle through products 1 to 1000, so every one used must
        // exist in the seeded products.
        for (int i = 0; i < kItensPorCupom && item < Itens; ++i, ++item)
            l << Campos(QStringLiteral("E15"),
                        {{47, Zeros(1000 + c, 6)},
                         {62, CodBarra(item % kProdutos + 1).leftJustified(14)},
                         {176, QStringLiteral("0001000")},
                         {183, QStringLiteral("UN ")},
                         {194, QStringLiteral("00000010")},
                         {202, QStringLiteral("00000000")},
                         {210, Zeros(1000 + item % 500, 14)},
                         {232, QStringLiteral("0000000")},
                         {239, QStringLiteral("0000000000000")}});
    }
    return l;
}

// First figure of /proc/loadavg, printed beside each round to help judge noisy timings. Where that
// file can't be opened the text is empty and the benchmark goes on.
QString Carga() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 0);
}

double Segundos(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e9;
}

// The reading part of the last import, in seconds.
double gLeitura = 0;

// The window's run: read, day check, storage. Raises when the day is refused or not stored.
double Importar(TConexaoServidor& c, TZQConector& conector, const QString& Pasta,
                const QStringList& Linhas) {
    const QString caminho = Pasta + QStringLiteral("/movto.F3F");
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EVorstalError(QStringLiteral("arquivo não criado"));
    // Latin-1 gives one byte per character, which keeps byte positions equal to the columns set by
    // Campos. The file is written and closed before the timer starts, so its cost is not measured.
    f.write(Linhas.join(QStringLiteral("\r\n")).toLatin1());
    f.close();
    QElapsedTimer t;
    t.start();
    TImportaNFP imp(&c);
    imp.SetDataImp(TImportaNFP::DataDoNomeArquivo(caminho));
    imp.SetContribuinte(kContribuinteEcf);
    imp.CarregarEstabelecimentos();
    imp.SetNomeArquivo(caminho);
    imp.SetZQConector(&conector);
    imp.Setcnpj_licenca(kContribuinteEcf);
    imp.ImportarArquivo();
    // Taken from the same running timer as the return value, so the reading time is a part of the
    // total and not an addition to it. It also covers creating and setting up the importer.
    gLeitura = Segundos(t);
    // The check runs first and a result above zero skips Gravar. Either failure throws, so a
    // refused day can't enter the medians as a fast import.
    if (imp.VerificaImportacao() > 0 || !imp.Gravar())
        throw EVorstalError(QStringLiteral("o dia não foi gravado"));
    return Segundos(t);
}

// Rows held in memory for COPY. The values of each row follow the order of Colunas.
struct TCopiaEcf {
    QStringList Colunas;
    QList<QVariantList> Linhas;
};

// Reads the stored rows back as text, so that Copiar can replay them without any parsing or lookup
// of products.
TCopiaEcf Capturar(TConexaoServidor& c) {
    TClientDataSet nomes;
    // A query without rows, used just for its column names, from which the second query is built
    // with a cast to text on each column.
    c.AbrirSQL(QStringLiteral("select * from tab_fmovto_ecf where false"), nomes);
    TCopiaEcf r;
    QStringList textos;
    for (int i = 0; i < nomes.FieldCount(); ++i) {
        r.Colunas << nomes.Fields(i)->FieldName().toLower();
        textos << r.Colunas.back() + QStringLiteral("::text");
    }
    TClientDataSet ds;
    c.AbrirSQL(QStringLiteral("select %1 from tab_fmovto_ecf where cod_fcontribuinte = '%2'")
                   .arg(textos.join(QStringLiteral(", ")), kContribuinteEcf),
               ds);
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QVariantList v;
        // Nulls become an invalid QVariant, which keeps them apart from empty strings.
        for (int i = 0; i < ds.FieldCount(); ++i)
            v << (ds.Fields(i)->IsNull() ? QVariant() : QVariant(ds.Fields(i)->AsString()));
        r.Linhas << v;
    }
    return r;
}

// The timing includes opening and committing the transaction. The data was captured beforehand, so
// reading it is not counted.
double Copiar(TConexaoServidor& c, const TCopiaEcf& copia) {
    QElapsedTimer t;
    t.start();
    c.StartTransaction();
    c.CopiarLinhas(QStringLiteral("tab_fmovto_ecf"), copia.Colunas, copia.Linhas);
    c.CommitTransaction();
    return Segundos(t);
}

void Remover(TConexaoServidor& c) {
    for (const char* t : {"tab_fmovto_ecf", "tab_fecf"})
        c.ExecutarSQL(QStringLiteral("delete from %1 where cod_fcontribuinte = '%2'")
                          .arg(QLatin1String(t), kContribuinteEcf));
    // Limited to the generated day: the reduction of 2015-03-14 seeded by main must survive for
    // the next import.
    c.ExecutarSQL(QStringLiteral("delete from tab_freducaoz_old where cod_fcontribuinte = '%1' "
                                 "and dta_reducaoz = date '2015-03-15'")
                      .arg(kContribuinteEcf));
    c.CommitTransaction();
}

qint64 Itens(TConexaoServidor& c) {
    TClientDataSet ds;
    c.AbrirSQL(QStringLiteral("select count(*) from tab_fmovto_ecf where cod_fcontribuinte = '%1'")
                   .arg(kContribuinteEcf),
               ds);
    return ds.Fields(0)->AsInteger();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        // Declared before the connection, so it is destroyed after it.
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        // The records the generated lines refer to: the taxpayer and its establishment, unit UN,
        // 1,000 products with the bar codes of CodBarra, and the previous day's reduction. The
        // 1000 in generate_series has to follow kProdutos.
        Bench::Exigir(
            pq,
            "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
            "values ('43612345000109', 'Alvo', '43612345000109');"
            "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
            "nom_estabelecimento, cnpj_licenca) values ('43612345000109', '43612345000290', "
            "'Loja', '43612345000109');"
            "insert into tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade) values "
            "('43612345000109', 'UN', 'Unidade');"
            "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, cod_ftipo_ativ_item, "
            "des_produto, und_produto, cod_fncm, cod_barras, cod_fsistema, cnpj_licenca) select "
            "'43612345000109', 'P' || g, 0, 'PRODUTO ' || g, 'UN', '22021000', '789' || "
            "lpad(g::text, 10, '0'), 'LEDRAVON01', '43612345000109' from generate_series(1, "
            "1000) g;"
            "insert into tab_freducaoz_old (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
            "dta_reducaoz, num_cro, num_crz, num_coo_ini, num_coo_fin, cnpj_licenca) values "
            "('43612345000109', '43612345000290', 1, date '2015-03-14', 2, 119, 1, 1000, "
            "'43612345000109')");
        PQfinish(pq);
        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);
        TZQConector conector;
        conector.SetConexaoServidor(&conexao);
        QTemporaryDir pasta;
        // Fewer than 100 items are raised to 100, and text that is not a number converts to 0 and
        // so also gives 100.
        const int nItens =
            argc > 2 ? std::max(100, QString::fromLocal8Bit(argv[2]).toInt()) : kItensPadrao;
        const QStringList linhas = GerarDia(nItens);
        // At least one round is needed, as the median, minimum and maximum below are taken from a
        // list that must not be empty.
        const int rodadas = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;

        // The first round's import gives the rows COPY writes: those the import stored.
        std::vector<double> razoes, importacao, copias;
        TCopiaEcf copia;
        qint64 gravados = 0;
        // Even rounds import first and odd rounds copy first, so neither side always gains from
        // what the other left in the caches. Round 0 must be an import, since copia is empty until
        // then.
        for (int rodada = 0; rodada < rodadas; ++rodada) {
            double a = 0, b = 0;
            if (rodada % 2 == 0) {
                a = Importar(conexao, conector, pasta.path(), linhas);
                // Has to happen before Remover deletes the imported rows. Later rounds reuse the
                // same capture.
                if (copia.Linhas.isEmpty()) {
                    gravados = Itens(conexao);
                    copia = Capturar(conexao);
                }
                Remover(conexao);
                b = Copiar(conexao, copia);
            } else {
                b = Copiar(conexao, copia);
                Remover(conexao);
                a = Importar(conexao, conector, pasta.path(), linhas);
            }
            Remover(conexao);
            importacao.push_back(a);
            copias.push_back(b);
            // Above 1 the import is slower: 0.9 s against 0.6 s gives a ratio of 1.5, printed also
            // as a rate of 0.67x.
            razoes.push_back(a / b);
            std::printf(
                "round %d: import %.3f s (reading %.3f s), COPY %.3f s, ratio %.2f (rate %.2fx "
                "COPY), "
                "load %s\n",
                rodada + 1, a, gLeitura, b, a / b, b / a, Carga().toLatin1().constData());
            std::fflush(stdout);
        }
        const double razao = Bench::Mediana(razoes);
        std::printf(
            "ECF day import: %d lines, %lld items stored; import %.3f s, COPY %.3f s "
            "(medians), median ratio %.2f (%.2f-%.2f over %d rounds, limit 2.0)\n",
            int(linhas.size()), gravados, Bench::Mediana(importacao), Bench::Mediana(copias), razao,
            *std::min_element(razoes.begin(), razoes.end()),
            *std::max_element(razoes.begin(), razoes.end()), rodadas);
        // A median of exactly 2.0 still passes. Exit code 2 is kept for the exceptions caught
        // below, so a failed run differs from a slow one.
        return razao <= 2.0 ? 0 : 1;
    } catch (const EVorstalException& e) {
        std::fprintf(stderr, "%s | %s\n", e.Message.toUtf8().constData(),
                     e.Message2.toUtf8().constData());
        return 2;
    }
}
