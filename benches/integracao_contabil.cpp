// Cost of the accounting-entry export around its query: a month of 100,000 invoice items
// (20,000 sales of five items, CFOP 5102 with the operation, ICMS, PIS and COFINS entries
// parameterised) exported in the analytic mode (query, check and the 287-column file) against
// the same entry query alone read through the program's connection into a dataset. One warm-up
// and 5 rounds, each running both in turn; the figure is the median of the rounds' ratios. Runs
// on a private cluster of its own in the temporary folder.
//
//   integracao_contabil   (exit code 1 when the export takes over 2x the query)

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include "BancoBench.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_ExpIntegracaoContabil.h"
#include "U_ExportaIntegracaoContabil.h"

namespace {

// Serves as both taxpayer and establishment. The inserts below spell the same digits out as
// literals, so a change here has to be made there too, or the export finds no movement.
const char* const kContribuinteBench = "11111111000191";

// Loads the month in dependency order: registers and accounting parameters, then the 20,000
// headers, then their items. Dates run over 2024-01-01 + (g % 31), so g = 30 gives 31 January and
// g = 31 gives 1 January again; every document falls inside the period that main exports.
void PopularMovimento(PGconn* pq) {
    // The eight accounts are used up in debit/credit pairs by the single CFOP row: 1/2 for the
    // operation, 3/4 for ICMS, 5/6 for PIS and 7/8 for COFINS. An account number such as 1101001
    // has the seven digits of the mask 9.9.99.999.
    Bench::Exigir(
        pq,
        "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte) values "
        "('11111111000191', 'Bench');"
        "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
        "nom_estabelecimento, cod_fmunicipio) values ('11111111000191', '11111111000191', "
        "'Matriz', 3550308);"
        "insert into tab_fparticipante (cod_fcontribuinte, cod_fparticipante, nom_participante, "
        "cod_fmunicipio) select '11111111000191', 'C' || g, 'Cliente ' || g, 3550308 "
        "from generate_series(1, 500) g;"
        "insert into tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade) values "
        "('11111111000191', 'UN', 'Unidade');"
        "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, und_produto, "
        "cod_ftipo_ativ_item) select '11111111000191', 'P' || g, 'Produto ' || g, 'UN', 0 "
        "from generate_series(1, 200) g;"
        "insert into tab_exercicio_contabil (cod_fcontribuinte, cod_exercicio_contabil, "
        "des_exercicio_contabil, dta_vigencia, msk_conta_contabil, msk_centro_custo, "
        "msk_grupo_ativo, flg_tipo_cad_plano, flg_tamanho_numero_reduzido) values "
        "('11111111000191', 2024, 'Bench', date '2024-01-01', '9.9.99.999', '9.99', '9.9', "
        "'01', 5);"
        "insert into tab_conta_contabil (cod_fcontribuinte, cod_conta_contabil, "
        "cod_exercicio_contabil, des_num_conta_contabil, des_num_reduzido) select "
        "'11111111000191', g, 2024, (1101000 + g)::text, g::text from generate_series(1, 8) g;"
        "insert into tab_historico_contabil (cod_fcontribuinte, cod_exercicio, "
        "cod_historico_contabil, cod_historico, des_descricao_ana, des_descricao_sint) values "
        "('11111111000191', 2024, 1, '0012', 'VENDA DE MERCADORIAS', 'VENDAS DO MES');"
        "insert into tab_parametro_contabil (cod_fcontribuinte, cod_exercicio) values "
        "('11111111000191', 2024);"
        "insert into tab_parametro_cfop (cod_fcontribuinte, cod_fcfop, cod_exercicio, "
        "cod_hist_contab_oper_merc, flg_ana_sint_oper_merc, cod_cta_deb_oper_merc, "
        "cod_cta_cred_oper_merc, des_hist_icms, cod_cta_deb_icms, cod_cta_cred_icms, "
        "des_hist_pis, cod_cta_deb_pis, cod_cta_cred_pis, des_hist_cofins, cod_cta_deb_cofins, "
        "cod_cta_cred_cofins) values ('11111111000191', 5102, 2024, 1, '0', 1, 2, 'ICMS S/ "
        "VENDAS', 3, 4, 'PIS S/ VENDAS', 5, 6, 'COFINS S/ VENDAS', 7, 8);"
        "insert into tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
        "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
        "num_docto_fiscal, dta_docto_fiscal, dta_ent_sai_exec_serv) select '11111111000191', "
        "'11111111000191', g, '3', 'C' || (g % 500 + 1), 'LEDRAVON01', 202401, g, "
        "date '2024-01-01' + (g % 31), date '2024-01-01' + (g % 31) "
        "from generate_series(1, 20000) g");
    // The headers' statistics before the items: the key checks of the items are planned on
    // them (an empty table would plan a scan of every header for each item).
    Bench::Exigir(pq, "analyze tab_fdocto_fiscal, tab_fproduto, tab_fparticipante, tab_funidade");
    // The customer expression must stay equal to the header's, since an item repeats its header's
    // key columns. For d = 1 the five items take products P7 to P11, each worth 11 with ICMS 1.98.
    // The value 10 + (d % 97) is never zero, so each tax has an amount to post.
    Bench::Exigir(
        pq,
        "insert into tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
        "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
        "cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, und_item, cod_fcfop, "
        "qtd_item, vlr_item, vlr_base_calc_icms, vlr_icms, vlr_pis, vlr_cofins) select "
        "'11111111000191', '11111111000191', d, '3', 'C' || (d % 500 + 1), 'LEDRAVON01', "
        "202401, i, 'P' || ((d * 5 + i) % 200 + 1), 0, 'UN', 5102, 1, 10 + (d % 97), "
        "10 + (d % 97), (10 + (d % 97)) * 0.18, (10 + (d % 97)) * 0.0165, "
        "(10 + (d % 97)) * 0.076 from generate_series(1, 20000) d, generate_series(1, 5) i");
    // VACUUM cannot run inside a transaction block, and several statements sent in one string form
    // one, so it has a call to itself. It also gives the planner statistics on the items before
    // anything is timed.
    Bench::Exigir(pq,
                  "vacuum analyze tab_fdocto_fiscal, tab_fdocto_fiscal_item, tab_parametro_cfop, "
                  "tab_conta_contabil, tab_fparticipante, tab_fproduto");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int rc = 0;
    try {
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        PopularMovimento(pq);
        PQfinish(pq);

        // Declared after banco and therefore destroyed before it, so the connection is gone when
        // the private cluster is torn down.
        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);
        QTemporaryDir pasta;
        // Each call builds a new, fully configured object, so no state passes from one round to
        // the next. It captures conexao and pasta by reference and needs both alive.
        const auto driver = [&] {
            auto d = std::make_unique<TExportaIntegracaoContabil>(&conexao);
            d->Contribuinte = QLatin1String(kContribuinteBench);
            d->Estabelecimento = QLatin1String(kContribuinteBench);
            d->Exercicio = 2024;
            d->Data_Inicial = QDate(2024, 1, 1);
            d->Data_Final = QDate(2024, 1, 31);
            d->GerarAnalitico = true;
            // QTemporaryDir::path() has no trailing separator, hence the slash added here.
            d->SetCaminhoArquivo(pasta.path() + QLatin1Char('/'));
            d->SetNomeArquivo(QStringLiteral("integracao.txt"));
            return d;
        };
        QString consulta;
        {
            // This object only yields the query text and is never run. Its filters are therefore
            // copied by hand into the inner exporter, and they must match driver() or the two
            // sides would read different entries.
            auto d = driver();
            TExpIntegracaoContabil& e = *d->ExpIntegracaoContabil();
            e.FContribuinte = d->Contribuinte;
            e.FEstabelecimento = d->Estabelecimento;
            e.FExercicio = d->Exercicio;
            e.FData_Inicial = d->Data_Inicial;
            e.FData_Final = d->Data_Final;
            e.FGerarAnalitico = true;
            consulta = e.MontarSQL();
        }
        qint64 linhas = 0;
        TClientDataSet ds;
        // The bare query comes first as the reference and the export second, in the order of the
        // labels given to Relatar.
        const Bench::TComparacao c = Bench::Comparar(
            5, [&] { conexao.AbrirSQL(consulta, ds); },
            [&] {
                auto d = driver();
                // Blank accounts raise an exception, which ends the run with code 2 instead of
                // timing an incomplete export.
                if (d->ContasEmBranco())
                    throw EVorstalError(QStringLiteral("Contas em branco no movimento."));
                d->ExportarArquivo();
                // Read while d still exists; the last round's count is the one checked at the end.
                linhas = d->NumLinhasProcessadas();
            });
        std::printf("100,000 invoice items, %lld entries (analytic)\n", linhas);
        // Relatar stands first in the condition so that the figures are printed even when the
        // count is wrong. The expected 80,000 is 20,000 sales times four entries (operation, ICMS,
        // PIS, COFINS): the five items of a sale share their entries.
        rc = Bench::Relatar("accounting-entry export", "entry query into a dataset",
                            "export with its file", c, 2.0) &&
                     linhas == 80000
                 ? 0
                 : 1;
    } catch (const EVorstalException& e) {
        std::fprintf(stderr, "%s | %s\n", e.Message.toUtf8().constData(),
                     e.Message2.toUtf8().constData());
        // Sets a run that failed apart from code 1, a missed limit or a wrong entry count.
        rc = 2;
    }
    return rc;
}
