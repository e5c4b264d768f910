// Cost of writing block F of an EFD Contribuições file for 10 establishments with 50,000 items
// of other documents (5,000 documents of one item each per establishment) against its
// yardstick: the same record queries (the establishments, then per establishment the records
// its regime asks for) opened with AbrirSQL, each row's values joined by "|". Three rounds
// after a warm-up, both in turn.
//
// Runs on a private cluster of its own in the temporary folder.
//
//   escrita_efd_bloco_f   (exit code 1 when the median ratio passes 2x)

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "BancoBench.h"
#include "U_BlocoSPEDF000.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_Field.h"
#include "U_SaidaSPED.h"

namespace {

// The contributor's code. It is also the code of the first of the ten establishments, as PopularF
// composes them.
const QString kContribF = QStringLiteral("11111111000191");
// Documents are dated March 1st plus g % 28, so the last ones fall on the 28th, within the period.
const QDate kIniF(2024, 3, 1);
const QDate kFimF(2024, 3, 31);
constexpr int kRodadasF = 3;

// Establishment e has the code '111111110', e padded to three digits, then '91': 1 gives
// 11111111000191 and 10 gives 11111111001091. Document g goes to establishment 1 + g % 10, so 9
// goes to the tenth and 10 to the first, 5,000 for each. The item insert repeats that expression
// along with the number g, and both must stay identical in the two inserts for an item to find its
// document. Values follow 100 + g % 50 in document and item alike.
void PopularF(PGconn* pq) {
    Bench::Exigir(
        pq,
        "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, flg_inc_trib, "
        "cnpj_licenca) values ('11111111000191', 'Alvo', '1', '11111111000191');"
        "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
        "nom_estabelecimento, cnpj_licenca) select '11111111000191', '111111110' || "
        "lpad(e::text, 3, '0') || '91', 'Estabelecimento ' || e, '11111111000191' from "
        "generate_series(1, 10) e;"
        "insert into tab_fparticipante (cod_fcontribuinte, cod_fparticipante, nom_participante, "
        "cnpj_licenca) values ('11111111000191', '22222222000191', 'Fornecedor', "
        "'11111111000191');"
        "insert into tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, cnpj_licenca) "
        "values ('11111111000191', 'UN', 'Unidade', '11111111000191');"
        "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, cod_ftipo_ativ_item, "
        "des_produto, und_produto, cnpj_licenca) values ('11111111000191', 'S01', 9, 'Servico', "
        "'UN', '11111111000191');"
        "insert into tab_fdocto_ex (cod_fcontribuinte, cod_festabelecimento, cod_fdocto_ex, "
        "flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, flg_ind_oper, "
        "flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_ex, dta_docto_ex, "
        "dta_ent_sai_aquis_serv, vlr_docto_ex, des_docto_ex, flg_docto_extemporaneo, "
        "cod_informacao_fiscal, cnpj_licenca) select '11111111000191', '111111110' || "
        "lpad((1 + g % 10)::text, 3, '0') || '91', g, '0', '22222222000191', 'LEDRAVON01', "
        "202403, '0', '1', '55', '00', g, date '2024-03-01' + (g % 28), date '2024-03-01' + "
        "(g % 28), 100 + g % 50, 'Aluguel', 'N', 0, '11111111000191' from generate_series(1, "
        "50000) g;"
        "insert into tab_fdocto_ex_item (cod_fcontribuinte, cod_festabelecimento, cod_fdocto_ex, "
        "flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, cod_fdocto_ex_item, "
        "cod_fproduto, cod_ftipo_ativ_item, cod_fcst_icms, cod_fcfop, alq_icms, vlr_item, "
        "vlr_icms, cod_fcst_pis, vlr_base_calc_pis, alq_pis, vlr_pis, cod_fcst_cofins, "
        "vlr_base_calc_cofins, alq_cofins, vlr_cofins, cnpj_licenca) select '11111111000191', "
        "'111111110' || lpad((1 + g % 10)::text, 3, '0') || '91', g, '0', '22222222000191', "
        "'LEDRAVON01', 202403, 1, 'S01', 9, '000', 1933, 0, 100 + g % 50, 0, 50, 100 + g % 50, "
        "1.65, 1.65, 50, 100 + g % 50, 7.6, 7.6, '11111111000191' from generate_series(1, "
        "50000) g;"
        "analyze");
}

// Only counts, so the writer is measured without file output; the yardstick likewise builds its
// lines in memory and writes none.
class TSaidaContada : public TSaidaSPED {
  public:
    // Zero in each new sink, so rounds do not add up.
    qint64 Linhas = 0;
    void GravarLinhaSPED(const QString&) override { ++Linhas; }
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        // Declared before conexao, therefore still there when conexao is destroyed.
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        PopularF(pq);
        // The loading session ends before the measured connection is opened.
        PQfinish(pq);
        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);
        // Passed both to the yardstick's queries and to the writer, so that both sides work with
        // one layout version.
        const QString versao = QStringLiteral("006");
        qint64 linhasBase = 0;
        auto base = [&] {
            // Cleared per round; the printed figure is that of the last round, not a sum.
            linhasBase = 0;
            // Every row's values joined by "|", as a line would be.
            const auto abrir = [&](const QString& sql) {
                // Lives for one call, so each result is released before the next query opens.
                TClientDataSet ds;
                conexao.AbrirSQL(sql, ds);
                for (ds.First(); !ds.Eof(); ds.Next()) {
                    QStringList valores;
                    for (int i = 0; i < ds.FieldCount(); ++i)
                        valores << ds.Fields(i)->AsString();
                    // The join is the work being measured, and the test makes use of its result. A
                    // row counts unless the joined text is empty: two blank columns still give "|"
                    // and count, a single blank column does not. Rows of the F010 query are not
                    // counted, as that one does not pass through here.
                    if (!valores.join(QLatin1Char('|')).isEmpty())
                        ++linhasBase;
                }
            };
            // Remains open while the seven queries of each establishment run on the same
            // connection.
            TClientDataSet estabs;
            conexao.AbrirSQL(TBlocoSPED::SQLRegistroF010(kContribF, kIniF, kFimF, versao,
                                                         bdPostgreSQL, tpsPisCofins),
                             estabs);
            for (estabs.First(); !estabs.Eof(); estabs.Next()) {
                // The CNPJ column supplies the establishment argument of the queries below.
                const QString e = estabs.FieldByName(QStringLiteral("CNPJ"))->AsString();
                // The loop walks a list of function pointers, which compiles only while the seven
                // functions share one signature; one with other parameters needs a call of its
                // own. With ten establishments returned, a round makes 1 + 10 * 7 = 71 calls to
                // AbrirSQL.
                for (auto sql : {&TBlocoSPED::SQLRegistroF100, &TBlocoSPED::SQLRegistroF120,
                                 &TBlocoSPED::SQLRegistroF130, &TBlocoSPED::SQLRegistroF150,
                                 &TBlocoSPED::SQLRegistroF600, &TBlocoSPED::SQLRegistroF700,
                                 &TBlocoSPED::SQLRegistroF800})
                    abrir(sql(kContribF, e, kIniF, kFimF, versao, bdPostgreSQL, tpsPisCofins));
            }
        };
        qint64 linhas = 0;
        // Sink, list and data set are declared ahead of the block, which keeps pointers to all
        // three and so must be destroyed first.
        auto nosso = [&] {
            TSaidaContada saida;
            QStringList lista9900;
            TClientDataSet estabelecimentos;
            TBlocoSPEDF000 f(&conexao);
            f.TipoProcessamentoSPED = tpsPisCofins;
            f.CodContribuinte = kContribF;
            f.DataInicial = kIniF;
            f.DataFinal = kFimF;
            f.Versao = versao;
            // These three settings reach the writer alone. The yardstick's seven queries are a
            // fixed list, so a change of regime here calls for another look at that list, or the
            // two sides will no longer do comparable work.
            f.IndIncidenciaTributaria = titNaoCumulativo;
            f.IndRegimeCumulativo = titRegimeCompetenciaDetalhado;
            f.IndTipoContribuicaoApurada = tcaAlqBasica;
            // The data set is handed over unopened and empty. No CodEstabelecimento is set, as
            // this run covers all the establishments of the contributor.
            f.cdsEstabelecimento = &estabelecimentos;
            f.Saida = &saida;
            f.Lista9900 = &lista9900;
            {
                // One file run: the missing-column notes once.
                TLayoutBase::TEscopoAvisos execucao;
                // Must stay inside the braces, while execucao is alive; a new scope object is made
                // for each round.
                f.Processar();
            }
            // Read from the sink after the run and before both go out of scope.
            linhas = saida.Linhas;
        };
        // The yardstick is the first argument and the writer the second, matching the labels
        // passed to Relatar.
        const Bench::TComparacao r = Bench::Comparar(kRodadasF, base, nosso);
        // Lines and rows are shown side by side for information; a difference between them does
        // not change the exit code.
        std::printf("lines written: %lld (yardstick rows: %lld)\n", static_cast<long long>(linhas),
                    static_cast<long long>(linhasBase));
        // The limit of 2.0 is applied to the measured ratio, and a true result turns into exit
        // code 0.
        return Bench::Relatar("block F, 10 establishments, 50,000 other-document items",
                              "AbrirSQL joined by |", "block writer", r, 2.0)
                   ? 0
                   : 1;
    } catch (const EVorstalException& e) {
        // Reports the message as UTF-8 on the error stream and ends with 2, so a failed run is not
        // taken for a slow one.
        std::fprintf(stderr, "%s\n", e.Message.toUtf8().constData());
        return 2;
    }
}
