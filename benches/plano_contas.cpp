// Cost of proposing the next account number and the next reduced number on a large chart: the
// same calls (ObterProximaConta2 under a group, ObterProximoReduzido after an account) on a year
// of 50,000 accounts against a year of 500 accounts of the same taxpayer, through the program's
// connection. After a warm-up, rounds run both in turn; the figure is the median of the rounds'
// ratios. Runs on a private cluster of its own in the temporary folder.
//
//   plano_contas   (exit code 1 when the large year takes over 2x)

#include <QCoreApplication>
#include <cstdio>

#include "BancoBench.h"
#include "U_ConexaoServidorDBO.h"
#include "U_ContaContabil.h"

namespace {

const char* const kContribuintePlano = "11111111000191";
const int kRodadasPlano = 40;

// Years 2023 (500 accounts) and 2024 (50,000 accounts), mask 9.9.99.999, up to 500 accounts in
// each third-level group from 1.0.00 on.
void PopularPlanos(PGconn* pq) {
    Bench::Exigir(pq,
                  "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte) values "
                  "('11111111000191', 'Bench');"
                  "insert into tab_exercicio_contabil (cod_fcontribuinte, cod_exercicio_contabil, "
                  "des_exercicio_contabil, dta_vigencia, msk_conta_contabil, msk_centro_custo, "
                  "msk_grupo_ativo, flg_tipo_cad_plano, flg_tamanho_numero_reduzido) "
                  "select '11111111000191', a, 'Bench', make_date(a, 1, 1), '9.9.99.999', "
                  "'9.99', '9.9', '01', 5 from (values (2023), (2024)) v(a);"
                  "insert into tab_conta_contabil (cod_fcontribuinte, cod_conta_contabil, "
                  "cod_exercicio_contabil, des_conta_contabil, des_num_conta_contabil, "
                  "des_num_reduzido, cod_conta_contabil_pai, cod_grau, cod_nat_cc) "
                  "select '11111111000191', a * 100000 + g, a, 'Conta ' || g, "
                  "(1000000 + (g / 500) * 1000 + g % 500)::text, lpad(g::text, 5, '0'), 0, 4, '01' "
                  "from (values (2023, 500), (2024, 50000)) v(a, n), generate_series(1, n) g");
    Bench::Exigir(pq, "vacuum analyze tab_conta_contabil, tab_exercicio_contabil");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int rc = 0;
    try {
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        PopularPlanos(pq);
        PQfinish(pq);

        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);
        const QString contribuinte = QString::fromLatin1(kContribuintePlano);
        const QString mascara = QStringLiteral("9.9.99.999");
        QString numero, reduzido;
        // A group present in both charts: 1.0.01.
        const auto proximaConta = [&](qint64 ano) {
            return [&, ano] {
                numero = TContaContabil::ObterProximaConta2(
                    contribuinte, ano, QStringLiteral("1.0.01"), mascara, &conexao);
            };
        };
        const auto proximoReduzido = [&](qint64 ano) {
            return [&, ano] {
                reduzido = TContaContabil::ObterProximoReduzido(
                    contribuinte, QStringLiteral("1000150"), ano, &conexao);
            };
        };
        const Bench::TComparacao conta =
            Bench::Comparar(kRodadasPlano, proximaConta(2023), proximaConta(2024));
        const Bench::TComparacao red =
            Bench::Comparar(kRodadasPlano, proximoReduzido(2023), proximoReduzido(2024));
        std::printf("next number %s, next reduced number %s (of the 50,000-account year)\n",
                    numero.toUtf8().constData(), reduzido.toUtf8().constData());
        const bool ok1 =
            Bench::Relatar("ObterProximaConta2", "500 accounts", "50,000 accounts", conta, 2.0);
        const bool ok2 =
            Bench::Relatar("ObterProximoReduzido", "500 accounts", "50,000 accounts", red, 2.0);
        rc = ok1 && ok2 ? 0 : 1;
    } catch (const EVorstalException& e) {
        std::fprintf(stderr, "%s | %s\n", e.Message.toUtf8().constData(),
                     e.Message2.toUtf8().constData());
        rc = 2;
    }
    return rc;
}
