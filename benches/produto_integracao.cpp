// Cost of the product register's two heavy paths, each against the bare statement it wraps:
//
// 1. The integration-file import: 50,000 products stored one by one in one transaction through
//    TProduto::MontarSQLInclusaoIntegracao (which resolves each NCM/EX against the TIPI) against
//    running the same final INSERTs alone. NCMs cycle through the seeded TIPI, so most look-ups
//    are real. Three rounds, alternating which runs first; the table is emptied between runs.
// 2. The text lookup SQLComboProduto over a taxpayer's 100,000 products, each with one or two
//    GTIN codes (1,000,000 products of other taxpayers present), against a plain select of the
//    taxpayer's products with the same LIKE on code and description: 30 pairs of runs after a
//    warm-up; the median of the pairs' ratios with its interquartile spread.
//
// Runs on a private cluster of its own in the temporary folder.
//
//   produto_integracao   (exit code 1 when a ratio passes its limit: 2.5x and 2x)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "BancoBench.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_Field.h"
#include "U_Produto.h"

namespace {

const QString kContribuinte = QStringLiteral("11111111000191");
constexpr int kProdutosImportados = 50000;
constexpr int kRodadasImportacao = 3;
constexpr int kRodadasPesquisa = 30;

double Quantil(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::size_t(q * double(v.size() - 1) + 0.5)];
}

void Executar(PGconn* pq, const char* sql) {
    PGresult* r = PQexec(pq, sql);
    const ExecStatusType s = PQresultStatus(r);
    const QString erro = QString::fromUtf8(PQresultErrorMessage(r));
    PQclear(r);
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
        throw EVorstalDBError(erro);
}

// The taxpayers, units, and the lookup's population: 100,000 products of the taxpayer with
// GTINs (every tenth one with two), 1,000,000 of ten other taxpayers.
void Popular(PGconn* pq) {
    Executar(pq,
             "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
             "select lpad(g::text, 14, '0'), 'Contribuinte ' || g, lpad(g::text, 14, '0') from "
             "generate_series(1, 10) g union all select '11111111000191', 'Alvo', "
             "'11111111000191';"
             "insert into tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade) select "
             "cod_fcontribuinte, 'UN', 'Unidade' from tab_fcontribuinte;"
             "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
             "cod_barras, und_produto, cod_ftipo_ativ_item, cod_fncm, cod_ftipi, cod_fgenero, "
             "alq_icms, flg_status_reg, cod_fsistema, emb_produto, cnpj_licenca) select "
             "lpad((1 + g % 10)::text, 14, '0'), 'P' || g, 'PRODUTO OUTRO ' || g, "
             "'00000000000000', 'UN', g % 10, '77000000', 0, '77', 18, 1, 'LEDRAVON01', 1, "
             "lpad((1 + g % 10)::text, 14, '0') from generate_series(1, 1000000) g;"
             "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
             "cod_barras, und_produto, cod_ftipo_ativ_item, cod_fncm, cod_ftipi, cod_fgenero, "
             "alq_icms, flg_status_reg, cod_fsistema, emb_produto, cnpj_licenca) select "
             "'11111111000191', 'A' || g, 'PARAFUSO SEXTAVADO ' || g, '00000000000000', 'UN', "
             "g % 10, '77000000', 0, '77', 18, 1, 'LEDRAVON01', 1, '11111111000191' from "
             "generate_series(1, 100000) g;"
             "insert into tab_fgtin (cod_fcontribuinte, cod_fproduto, cod_gtin, und_gtin, "
             "emb_gtin, flg_status_reg, cod_fsistema, cod_ftipo_ativ_item) select "
             "cod_fcontribuinte, cod_fproduto, lpad(row_number() over ()::text, 13, '7'), 'UN', "
             "1, '1', 'LEDRAVON01', cod_ftipo_ativ_item from tab_fproduto where "
             "cod_fcontribuinte = '11111111000191';"
             "insert into tab_fgtin (cod_fcontribuinte, cod_fproduto, cod_gtin, und_gtin, "
             "emb_gtin, flg_status_reg, cod_fsistema, cod_ftipo_ativ_item) select "
             "cod_fcontribuinte, cod_fproduto, lpad(row_number() over ()::text, 13, '8'), 'UN', "
             "12, '1', 'LEDRAVON01', cod_ftipo_ativ_item from tab_fproduto where "
             "cod_fcontribuinte = '11111111000191' and substr(cod_fproduto, 2)::int % 10 = 0;"
             "analyze tab_fproduto; analyze tab_fgtin; analyze tab_ftipi");
}

// The import file's rows: NCM/EX pairs of the seeded TIPI in turn (one in twenty with an EX
// the TIPI does not have).
void LinhasImportacao(TConexaoServidor& c, TClientDataSet& ds) {
    c.AbrirSQL(
        QStringLiteral(
            "with t as (select array_agg(cod_fncm order by cod_fncm) as ncm, count(*) as n from "
            "tab_ftipi where cod_ftipi = 0) select '11111111000191'::text as cod_fcontribuinte, "
            "('I' || g)::text as cod_fproduto, ('IMPORTADO ' || g)::text as des_produto, "
            "''::text as cod_barras, ''::text as cod_anterior, (g % 10)::text as "
            "cod_ftipo_ativ_item, t.ncm[1 + g % t.n] as cod_fncm, case when g % 20 = 0 then '9' "
            "else '0' end as cod_ftipi, case when g % 10 = 9 then '107' else '' end as "
            "cod_ftp_servico, 18.00 as alq_icms, 5.0 as alq_ipi, 0.0 as "
            "alq_rb_icms, 0.0 as vlr_bc_icms_st, 'TARQUELO01'::text as cod_fsistema, "
            "'UN'::text as und_produto, 1.0 as emb_produto, ''::text as "
            "cod_tipo_anexo_sn from t, generate_series(1, %1) g")
            .arg(kProdutosImportados),
        ds);
}

void EsvaziarImportados(TConexaoServidor& c) {
    c.ExecutarSQL(QStringLiteral("delete from tab_fproduto where cod_fproduto like 'I%'"));
    c.ExecutarSQL(QStringLiteral("vacuum tab_fproduto"));
}

// Seconds to store every row through the class, collecting its statements.
double ImportarPelaClasse(TConexaoServidor& c, TClientDataSet& linhas, QStringList& sqls) {
    auto produto = TClasseNegocio::Novo<TProduto>(&c);
    produto->Setcnpj_licenca(kContribuinte);
    sqls.clear();
    QElapsedTimer t;
    t.start();
    c.StartTransaction();
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        const QString sql = produto->MontarSQLInclusaoIntegracao(&linhas);
        c.ExecutarSQL(sql);
        sqls << sql;
    }
    c.CommitTransaction();
    return double(t.nsecsElapsed()) / 1e9;
}

double ImportarSomenteInserts(TConexaoServidor& c, const QStringList& sqls) {
    QElapsedTimer t;
    t.start();
    c.StartTransaction();
    for (const QString& sql : sqls)
        c.ExecutarSQL(sql);
    c.CommitTransaction();
    return double(t.nsecsElapsed()) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        Popular(pq);
        PQfinish(pq);
        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);

        // 1. The import.
        TClientDataSet linhas;
        LinhasImportacao(conexao, linhas);
        std::vector<double> razoesImportacao;
        QStringList sqls;
        ImportarPelaClasse(conexao, linhas, sqls);  // warm-up, and the statements
        EsvaziarImportados(conexao);
        for (int rodada = 0; rodada < kRodadasImportacao; ++rodada) {
            double classe = 0, inserts = 0;
            QStringList esta;
            if (rodada % 2 == 0) {
                classe = ImportarPelaClasse(conexao, linhas, esta);
                EsvaziarImportados(conexao);
                inserts = ImportarSomenteInserts(conexao, sqls);
            } else {
                inserts = ImportarSomenteInserts(conexao, sqls);
                EsvaziarImportados(conexao);
                classe = ImportarPelaClasse(conexao, linhas, esta);
            }
            EsvaziarImportados(conexao);
            razoesImportacao.push_back(classe / inserts);
            std::printf(
                "import round %d: through the class %.2f s, INSERTs alone %.2f s, "
                "ratio %.2f\n",
                rodada + 1, classe, inserts, classe / inserts);
        }
        const double razaoImportacao = Quantil(razoesImportacao, 0.5);
        std::printf("import: %d products, median ratio %.2f (min %.2f, max %.2f; limit 2.5)\n",
                    kProdutosImportados, razaoImportacao,
                    *std::min_element(razoesImportacao.begin(), razoesImportacao.end()),
                    *std::max_element(razoesImportacao.begin(), razoesImportacao.end()));

        // 2. The text lookup.
        const QString valor = QStringLiteral("sextavado 4242");
        const QString combo = TProduto::SQLComboProduto(valor, kContribuinte);
        const QString base = QStringLiteral(
            "SELECT cod_fproduto, des_produto FROM tab_fproduto WHERE cod_fcontribuinte = "
            "'11111111000191' AND upper(concat(cod_fproduto,' - ',des_produto)) LIKE "
            "'%SEXTAVADO 4242%'");
        TClientDataSet ds;
        for (int i = 0; i < 5; ++i) {
            conexao.AbrirSQL(base, ds);
            conexao.AbrirSQL(combo, ds);
        }
        const qint64 linhasCombo = ds.RecordCount();
        // BENCH_PLANO=1 prints both plans.
        if (qEnvironmentVariableIsSet("BENCH_PLANO")) {
            for (const QString& q : {base, combo}) {
                TClientDataSet plano;
                conexao.AbrirSQL(QStringLiteral("explain (analyze, buffers) ") + q, plano);
                std::printf("%s\n", q.toUtf8().constData());
                for (plano.First(); !plano.Eof(); plano.Next())
                    std::printf("  %s\n", plano.Fields(0)->AsString().toUtf8().constData());
            }
        }
        std::vector<double> b, n, r;
        for (int i = 0; i < kRodadasPesquisa; ++i) {
            QElapsedTimer t;
            t.start();
            conexao.AbrirSQL(base, ds);
            b.push_back(double(t.nsecsElapsed()) / 1e3);
            t.restart();
            conexao.AbrirSQL(combo, ds);
            n.push_back(double(t.nsecsElapsed()) / 1e3);
            r.push_back(n.back() / b.back());
        }
        const double razaoPesquisa = Quantil(r, 0.5);
        std::printf(
            "lookup: %lld rows; plain select %.0f us, SQLComboProduto %.0f us (medians "
            "of %d pairs); ratio %.2f (interquartile %.2f-%.2f; limit 2)\n",
            linhasCombo, Quantil(b, 0.5), Quantil(n, 0.5), kRodadasPesquisa, razaoPesquisa,
            Quantil(r, 0.25), Quantil(r, 0.75));
        return razaoImportacao <= 2.5 && razaoPesquisa <= 2.0 ? 0 : 1;
    } catch (const EVorstalException& e) {
        std::fprintf(stderr, "%s\n", e.Message.toUtf8().constData());
        return 2;
    }
}
