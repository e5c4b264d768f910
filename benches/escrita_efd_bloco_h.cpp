// Cost of writing block H of an EFD ICMS/IPI file for an inventory of 200,000 positions (the
// whole file through the driver: blocks G, H, K and 9) against its yardstick: the same H010
// query opened with AbrirSQL and its values written joined by "|", one line each, into a file.
// Five rounds after a warm-up, both in turn.
//
// Runs on a private cluster of its own in the temporary folder.
//
//   escrita_efd_bloco_h   (exit code 1 when the median ratio passes 3x)

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "BancoBench.h"
#include "U_BlocoSPED.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_ExportaSPED.h"
#include "U_Field.h"
#include "U_Win1252.h"

namespace {

// PopularH fills a fresh database with one contributor and its inventory, then main times two
// lambdas over it: base reads the H010 rows itself and nosso runs TExportaSPED. Both take the same
// contributor, date, reason and layout version, so a change to one side must be made on the other
// and in the SQL of PopularH. The line count leaves nosso through a captured variable, which is
// why it is printed after the comparison.
const QString kContribH = QStringLiteral("11111111000191");
const QDate kInventarioH(2024, 12, 31);
constexpr int kRodadasH = 5;

// Quantities and prices are derived from the row number, so each run loads the same data. Row 100
// gets quantity 100 % 97 + 1 = 4, unit value 100 / 7 = 14.2857... and item value 57.14; as 100 is
// not a multiple of 3, its complement text stays null. The closing analyze gives the planner
// statistics for the rows just loaded.
void PopularH(PGconn* pq) {
    Bench::Exigir(
        pq,
        "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
        "values ('11111111000191', 'Alvo', '11111111000191');"
        "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
        "nom_estabelecimento, cnpj_licenca) values ('11111111000191', '11111111000191', "
        "'Matriz', '11111111000191');"
        "insert into tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, cnpj_licenca) "
        "values ('11111111000191', 'UN', 'Unidade', '11111111000191');"
        "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, cod_ftipo_ativ_item, "
        "des_produto, und_produto, cnpj_licenca) select '11111111000191', 'P' || g, 0, "
        "'Produto ' || g, 'UN', '11111111000191' from generate_series(1, 200000) g;"
        "insert into tab_finventario (cod_fcontribuinte, cod_festabelecimento, cod_fproduto, "
        "cod_ftipo_ativ_item, dt_inv, mot_inv, und_inv, qtd_und_inv, qtd_inv, vl_und, vl_item, "
        "ind_prop, txt_compl, cod_cta, cnpj_licenca) select '11111111000191', "
        "'11111111000191', 'P' || g, 0, date '2024-12-31', '01', 'UN', 1, g % 97 + 1, "
        "(g % 1000) / 7.0, round(((g % 97 + 1) * (g % 1000) / 7.0)::numeric, 2), '0', "
        "case when g % 3 = 0 then 'Item ' || g end, 'CTA' || (g % 50), '11111111000191' from "
        "generate_series(1, 200000) g;"
        "analyze");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        // Declared before the connection, so it is destroyed after it: the session ends while the
        // bench database object still exists.
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        PopularH(pq);
        PQfinish(pq);
        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);
        QTemporaryDir pasta;
        // Built once outside the lambda, so composing the SQL text is not part of the yardstick's
        // time.
        const QString h010 =
            TBlocoSPED::SQLRegistroH010(kContribH, kContribH, kInventarioH, QStringLiteral("01"),
                                        QStringLiteral("018"), bdPostgreSQL, tpsIcmsIpi);
        auto base = [&] {
            TClientDataSet ds;
            conexao.AbrirSQL(h010, ds);
            QFile f(pasta.filePath(QStringLiteral("base.txt")));
            // WriteOnly truncates, so each round rewrites base.txt from the start instead of
            // growing it.
            f.open(QIODevice::WriteOnly);
            QStringList valores;
            for (ds.First(); !ds.Eof(); ds.Next()) {
                // The list is reused between rows; without clearing it, each line would also carry
                // the values of the rows before it.
                valores.clear();
                for (int i = 0; i < ds.FieldCount(); ++i)
                    valores << ds.Fields(i)->AsString();
                // The outer bars are added by hand because join only puts them between values: P1
                // and UN become |P1|UN|.
                f.write(Win1252::Codificar(QLatin1Char('|') + valores.join(QLatin1Char('|')) +
                                           QLatin1Char('|')));
                f.putChar('\n');
            }
        };
        qint64 linhas = 0;
        auto nosso = [&] {
            TExportaSPED d(&conexao);
            d.SetCaminhoArquivo(pasta.path() + QLatin1Char('/'));
            d.SetNomeArquivo(QStringLiteral("efd.txt"));
            d.TipoProcessamentoSPED = tpsIcmsIpi;
            d.DataInicial = QDate(2024, 12, 1);
            d.DataFinal = kInventarioH;
            d.CodContribuinte = kContribH;
            d.CodEstabelecimento = kContribH;
            d.CodContabilista = QStringLiteral("12345678901");
            d.Versao = QStringLiteral("018");
            d.DtaInventario = kInventarioH;
            d.MotivoInventario = QStringLiteral("01");
            d.ExportarArquivo();
            linhas = d.LinhasGravadas();
        };
        const Bench::TComparacao r = Bench::Comparar(kRodadasH, base, nosso);
        std::printf("lines written: %lld\n", static_cast<long long>(linhas));
        // Exit code 1 means too slow; the handler below uses 2, so a run that could not be
        // measured is told apart.
        return Bench::Relatar("block H, 200,000 positions", "AbrirSQL + join", "file driver", r,
                              3.0)
                   ? 0
                   : 1;
    } catch (const EVorstalException& e) {
        std::fprintf(stderr, "%s\n", e.Message.toUtf8().constData());
        return 2;
    }
}
