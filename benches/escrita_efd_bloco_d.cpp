// Cost of writing block D of an EFD ICMS/IPI file for 20,000 transport documents against its
// yardstick: the same record queries (the documents, then per document its ICMS summary and its
// observations) opened with AbrirSQL one after another, nothing written. Three rounds after a
// warm-up, both in turn.
//
// Runs on a private cluster of its own in the temporary folder.
//
//   escrita_efd_bloco_d   (exit code 1 when the median ratio passes 2x)

#include <QCoreApplication>
#include <cstdio>

#include "BancoBench.h"
#include "U_BlocoSPEDD000.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_Field.h"
#include "U_SaidaSPED.h"

namespace {

// Stands for the contributor and its single establishment.
const QString kContribD = QStringLiteral("11111111000191");
// The only participant PopularD stores; the yardstick can pass it for every document without
// reading it from the row.
const QString kPartD = QStringLiteral("22222222000191");
// The stored dates run from March 1st to 28th (g % 28 gives 0 to 27), inside these limits.
const QDate kIniD(2024, 3, 1);
const QDate kFimD(2024, 3, 31);
constexpr int kRodadasD = 3;

// Document g and its single item share the number g, so both series must end at the same 20,000,
// or items would lack a document or documents an item. Both also compute their value as 100 + g %
// 50, from 100 to 149, which keeps the item equal to its document: number 75 has 125 in both. The
// item repeats product 'S01' with type 9 exactly as the product row has them. The closing analyze
// names no table and so covers the whole database, once all rows are in.
void PopularD(PGconn* pq) {
    Bench::Exigir(
        pq,
        "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
        "values ('11111111000191', 'Alvo', '11111111000191');"
        "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
        "nom_estabelecimento, cnpj_licenca) values ('11111111000191', '11111111000191', "
        "'Matriz', '11111111000191');"
        "insert into tab_fparticipante (cod_fcontribuinte, cod_fparticipante, nom_participante, "
        "cnpj_licenca) values ('11111111000191', '22222222000191', 'Transportador', "
        "'11111111000191');"
        "insert into tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, cnpj_licenca) "
        "values ('11111111000191', 'UN', 'Unidade', '11111111000191');"
        "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, cod_ftipo_ativ_item, "
        "des_produto, und_produto, cnpj_licenca) values ('11111111000191', 'S01', 9, 'Frete', "
        "'UN', '11111111000191');"
        "insert into tab_fdocto_ex (cod_fcontribuinte, cod_festabelecimento, cod_fdocto_ex, "
        "flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, flg_ind_oper, "
        "flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_ex, dta_docto_ex, "
        "dta_ent_sai_aquis_serv, vlr_docto_ex, cod_informacao_fiscal, cnpj_licenca) select "
        "'11111111000191', '11111111000191', g, '6', '22222222000191', 'LEDRAVON01', 202403, "
        "'0', '1', '57', '00', g, date '2024-03-01' + (g % 28), date '2024-03-01' + (g % 28), "
        "100 + g % 50, 0, '11111111000191' from generate_series(1, 20000) g;"
        "insert into tab_fdocto_ex_item (cod_fcontribuinte, cod_festabelecimento, cod_fdocto_ex, "
        "flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, cod_fdocto_ex_item, "
        "cod_fproduto, cod_ftipo_ativ_item, cod_fcst_icms, cod_fcfop, alq_icms, vlr_item, "
        "vlr_icms, cnpj_licenca) select '11111111000191', '11111111000191', g, '6', "
        "'22222222000191', 'LEDRAVON01', 202403, 1, 'S01', 9, '000', 1353, 12, 100 + g % 50, "
        "12, '11111111000191' from generate_series(1, 20000) g;"
        "analyze");
}

// A sink that keeps only the number of lines, which leaves the cost of a file out of the writer's
// time.
class TSaidaContada : public TSaidaSPED {
  public:
    // Begins at zero for each sink, hence for each round.
    qint64 Linhas = 0;
    void GravarLinhaSPED(const QString&) override { ++Linhas; }
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        // Comes before conexao so that it is destroyed after it.
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        PopularD(pq);
        // The session used for loading is closed before the measured connection opens.
        PQfinish(pq);
        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);
        const QString versao = QStringLiteral("017");
        // One query for the documents plus two for each gives 40,001 calls to AbrirSQL per round.
        // The children's rows are not walked through.
        auto base = [&] {
            TClientDataSet docs;
            conexao.AbrirSQL(TBlocoSPED::SQLRegistroD100(kContribD, kContribD, kIniD, kFimD, versao,
                                                         bdPostgreSQL, tpsPisCofins),
                             docs);
            for (docs.First(); !docs.Eof(); docs.Next()) {
                // The document number is the only part of the key that differs between rows;
                // contributor, establishment and participant are constants here. Storing a second
                // participant would mean reading it from the row as well.
                const QString cod = docs.FieldByName(QStringLiteral("COD_DOC"))->AsString();
                TClientDataSet d190;
                // The "6" is the flg_docto_ex that PopularD gives to every document, so the two
                // have to change together.
                conexao.AbrirSQL(TBlocoSPED::SQLRegistroD190(kContribD, kContribD, kPartD, cod,
                                                             QStringLiteral("6"), kIniD, kFimD,
                                                             tieEmissaoTerceiros, versao,
                                                             bdPostgreSQL, tpsPisCofins, tsnNao),
                                 d190);
                // Local to the loop body like d190, so memory holds the children of one document
                // at a time besides the document list.
                TClientDataSet d195;
                conexao.AbrirSQL(TBlocoSPED::SQLRegistroD195(
                                     kContribD, kContribD, kPartD, cod, TTipoIndOperSet(), kIniD,
                                     kFimD, versao, bdPostgreSQL, tpsIcmsIpi, tsnNao),
                                 d195);
            }
        };
        qint64 linhas = 0;
        // Everything is built anew in each round. The block gets the addresses of saida and
        // lista9900, which are declared earlier and so outlive it.
        auto nosso = [&] {
            TSaidaContada saida;
            QStringList lista9900;
            TBlocoSPEDD000 d(&conexao);
            d.TipoProcessamentoSPED = tpsIcmsIpi;
            d.CodContribuinte = kContribD;
            d.CodEstabelecimento = kContribD;
            d.DataInicial = kIniD;
            d.DataFinal = kFimD;
            d.Versao = versao;
            d.Saida = &saida;
            d.Lista9900 = &lista9900;
            // Runs on the members set above, so it has to stay below them.
            d.Processar();
            // The sink ends with the lambda, so its count is copied out here; the last round's
            // value is the one printed.
            linhas = saida.Linhas;
        };
        // The order of the two lambdas must match the order of the two labels given to Relatar.
        const Bench::TComparacao r = Bench::Comparar(kRodadasD, base, nosso);
        std::printf("lines written: %lld\n", static_cast<long long>(linhas));
        // Only the ratio decides between 0 and 1; the line count printed above plays no part.
        return Bench::Relatar("block D, 20,000 transport documents", "AbrirSQL per document",
                              "block writer", r, 2.0)
                   ? 0
                   : 1;
    } catch (const EVorstalException& e) {
        // A database or writer error reported as EVorstalException ends with 2, apart from the 1
        // of a ratio over the limit.
        std::fprintf(stderr, "%s\n", e.Message.toUtf8().constData());
        return 2;
    }
}
