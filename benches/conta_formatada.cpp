// Cost of writing account numbers with the year's mask on the server: listing the 20,000
// accounts of one accounting year (the chart's columns) with FNC_CONTA_FORMATADA_POR_TIPO on
// every row against the same query returning the stored numbers, both read through the
// program's connection into a dataset. After a warm-up, 30 pairs of runs, each pair running both in
// turn so a burst of load hits both alike; the figure is the median of the pairs' ratios with its
// interquartile spread, printed with the machine's load. Runs on a private cluster of its own in
// the temporary folder.
//
//   conta_formatada   (exit code 1 when the formatted listing takes over 4x)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "BancoBench.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"

namespace {

const int kRodadasConta = 30;

double QuantilConta(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::size_t(q * double(v.size() - 1) + 0.5)];
}

// Year 2024 with the mask 9.9.99.999 and 20,000 accounts of seven digits.
void PopularContas(PGconn* pq) {
    Bench::Exigir(pq,
                  "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte) values "
                  "('11111111000191', 'Bench');"
                  "insert into tab_exercicio_contabil (cod_fcontribuinte, cod_exercicio_contabil, "
                  "des_exercicio_contabil, dta_vigencia, msk_conta_contabil, msk_centro_custo, "
                  "msk_grupo_ativo, flg_tipo_cad_plano, flg_tamanho_numero_reduzido) values "
                  "('11111111000191', 2024, 'Bench', date '2024-01-01', '9.9.99.999', '9.99', "
                  "'9.9', '01', 5);"
                  "insert into tab_conta_contabil (cod_fcontribuinte, cod_conta_contabil, "
                  "cod_exercicio_contabil, des_conta_contabil, des_num_conta_contabil, "
                  "des_num_reduzido, cod_conta_contabil_pai, cod_grau, cod_nat_cc) "
                  "select '11111111000191', g, 2024, 'Conta contábil número ' || g, "
                  "lpad((1000000 + g * 37)::text, 7, '0'), lpad(g::text, 5, '0'), g / 10, 5, "
                  "'01' "
                  "from generate_series(1, 20000) g");
    Bench::Exigir(pq, "vacuum analyze tab_conta_contabil, tab_exercicio_contabil");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int rc = 0;
    try {
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        PopularContas(pq);
        PQfinish(pq);

        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);
        // The chart's listing: code, description, number, reduced number, parent, degree and
        // nature of every account of the year, the number as stored or formatted.
        const QString colunas = QStringLiteral(
            "select c.cod_conta_contabil, c.des_conta_contabil, %1 as des_num_conta_contabil, "
            "c.des_num_reduzido, c.cod_conta_contabil_pai, c.cod_grau, c.cod_nat_cc "
            "from tab_conta_contabil c where c.cod_fcontribuinte = '11111111000191' and "
            "c.cod_exercicio_contabil = 2024 order by c.cod_conta_contabil");
        const QString armazenado = colunas.arg(QStringLiteral("c.des_num_conta_contabil"));
        const QString formatado = colunas.arg(
            QStringLiteral("FNC_CONTA_FORMATADA_POR_TIPO(c.des_num_conta_contabil, "
                           "c.cod_exercicio_contabil, c.cod_fcontribuinte, 'tmContaContabil')"));
        TClientDataSet ds;
        conexao.AbrirSQL(formatado, ds);
        ds.First();
        const QString exemplo =
            ds.FieldByName(QStringLiteral("DES_NUM_CONTA_CONTABIL"))->AsString();
        const int linhas = ds.RecordCount();

        for (int i = 0; i < 3; ++i) {
            conexao.AbrirSQL(armazenado, ds);
            conexao.AbrirSQL(formatado, ds);
        }
        std::vector<double> base, nosso, razoes;
        for (int i = 0; i < kRodadasConta; ++i) {
            QElapsedTimer t;
            t.start();
            conexao.AbrirSQL(armazenado, ds);
            base.push_back(double(t.nsecsElapsed()) / 1e6);
            t.restart();
            conexao.AbrirSQL(formatado, ds);
            nosso.push_back(double(t.nsecsElapsed()) / 1e6);
            razoes.push_back(nosso.back() / base.back());
        }
        double carga[3] = {0, 0, 0};
        if (getloadavg(carga, 3) < 0)
            carga[0] = -1;
        const double razao = QuantilConta(razoes, 0.5);
        std::printf(
            "%d accounts (first %s); %d pairs of runs: stored numbers %.1f ms, formatted %.1f ms, "
            "ratio %.2f (%.2f-%.2f interquartile, limit 4); load average %.1f\n",
            linhas, exemplo.toUtf8().constData(), kRodadasConta, QuantilConta(base, 0.5),
            QuantilConta(nosso, 0.5), razao, QuantilConta(razoes, 0.25), QuantilConta(razoes, 0.75),
            carga[0]);
        rc = linhas == 20000 && razao <= 4.0 ? 0 : 1;
    } catch (const EVorstalException& e) {
        std::fprintf(stderr, "%s | %s\n", e.Message.toUtf8().constData(),
                     e.Message2.toUtf8().constData());
        rc = 2;
    }
    return rc;
}
