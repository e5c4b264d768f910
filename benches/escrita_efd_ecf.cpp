// Cost of writing the coupon-printer tree of block C of an EFD ICMS/IPI file (profile A) for 30
// days of one printer with 500 coupons of 3 items a day against two yardsticks: the one-parent
// record queries (printers, reductions, then per day the PIS/COFINS totals, totalizers, coupons
// with their items and the analytical totals, per coupon its items) opened with AbrirSQL one
// after another, nothing written; and COPY TO of the printer's, reductions' and coupon rows of
// the period plus writing as many bytes as the file's lines hold. Three rounds after a warm-up,
// each yardstick and the writer in turn.
//
// Runs on a private cluster of its own in the temporary folder.
//
//   escrita_efd_ecf   (exit code 1 when the median ratio to the one-parent queries passes 2x or
//                      the one to COPY TO + writing passes 3x)

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "BancoBench.h"
#include "U_BlocoSPEDC000.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_Field.h"
#include "U_SaidaSPED.h"

namespace {

// The program loads one printer's month, then measures the block writer TBlocoSPEDC000 twice,
// first against nested record queries and then against a raw table copy. The writer sends its
// lines to a counting sink instead of a file, and the byte count it leaves behind sets how much
// the copy yardstick writes. The first comparison must therefore run before the second.
const QString kContribC = QStringLiteral("11111111000191");
const QDate kIniC(2024, 3, 1);
// The last day of the period has no data: PopularEcf fills 30 days, from the 1st to the 30th.
const QDate kFimC(2024, 3, 31);
constexpr int kRodadasC = 3;

// The figures of the tables agree with each other. A day has 500 coupons of 3 items at 10, which
// makes the 15000 gross value of its reduction. Coupon numbers run on from day to day as d * 500 +
// c, so day 0 ends at coupon 500 and day 1 at 1000, the num_coo_fin of their reductions. Movement
// numbers d * 1500 + c * 3 + i never collide: day 0 ends at 1503 and day 1 starts at 1504.
void PopularEcf(PGconn* pq) {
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
        "des_produto, und_produto, cnpj_licenca) values ('11111111000191', 'P1', 0, 'Produto', "
        "'UN', '11111111000191');"
        "insert into tab_fecf (cod_fcontribuinte, cod_festabelecimento, cod_fecf, dta_registro, "
        "cod_fmodelo, modelo_ecf, num_fab_ecf, flg_ativo, cnpj_licenca) values "
        "('11111111000191', '11111111000191', 1, '2024-01-01', '2D', 'IMPR', 'FAB1', 'S', "
        "'11111111000191');"
        "insert into tab_freducaoz_old (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
        "dta_reducaoz, num_cro, num_crz, num_coo_fin, vlr_gt_fin, vlr_bruto, cnpj_licenca) "
        "select '11111111000191', '11111111000191', 1, date '2024-03-01' + d, 1, d + 1, "
        "(d + 1) * 500, (d + 1) * 15000, 15000, '11111111000191' from generate_series(0, 29) d;"
        "insert into tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
        "dta_movto_ecf, num_fmovto_ecf, nr_seq_oper, cod_fproduto, cod_ftipo_ativ_item, "
        "und_mvto_ecf, qtd_item, vlr_item, vlr_cancelado, flg_ind_trib, num_tot_ecf, alq_icms, "
        "cod_fcst_icms, cod_fcfop, cod_fcst_pis, vlr_bc_pis, alq_pis, vlr_pis, cod_fcst_cofins, "
        "vlr_bc_cofins, alq_cofins, vlr_cofins, cnpj_licenca) select '11111111000191', "
        "'11111111000191', 1, date '2024-03-01' + d, d * 1500 + c * 3 + i, (d * 500 + c)::text, "
        "'P1', 0, 'UN', 1, 10, 0, 'T', 1, 18, '000', 5102, 1, 10, 1.65, 0.17, 1, 10, 7.6, 0.76, "
        "'11111111000191' from generate_series(0, 29) d, generate_series(1, 500) c, "
        "generate_series(1, 3) i;"
        "analyze tab_fmovto_ecf; analyze tab_freducaoz_old");
}

// Takes the writer's lines and keeps only their number and size, so the time measured for the
// writer holds no disk output.
class TSaidaContada : public TSaidaSPED {
  public:
    qint64 Linhas = 0;
    qint64 Bytes = 0;
    void GravarLinhaSPED(const QString& Linha) override {
        ++Linhas;
        // Counts encoded bytes, not characters, plus two per line, the size of a CR LF pair: an
        // ASCII line of 8 characters adds 10, and an accented letter adds 2 by itself.
        Bytes += Linha.toUtf8().size() + 2;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        PopularEcf(pq);
        PQfinish(pq);
        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);
        const QString versao = QStringLiteral("017");
        const QString& ct = kContribC;
        // Walks the tree from parent to child with one query per parent: printer, day, coupon.
        // With the loaded data the innermost level dominates, as 30 days of 500 coupons open
        // 15,000 item queries a round.
        auto base = [&] {
            TClientDataSet c400;
            conexao.AbrirSQL(
                TBlocoSPED::SQLRegistroC400(ct, ct, kIniC, kFimC, versao, bdPostgreSQL), c400);
            for (c400.First(); !c400.Eof(); c400.Next()) {
                const QString ecf =
                    QString::number(c400.FieldByName(QStringLiteral("ECF_CX"))->AsInteger());
                TClientDataSet c405;
                conexao.AbrirSQL(
                    TBlocoSPED::SQLRegistroC405(ct, ct, ecf, kIniC, kFimC, versao, bdPostgreSQL),
                    c405);
                for (c405.First(); !c405.Eof(); c405.Next()) {
                    // The date arrives as text, day first, while the child queries take a QDate:
                    // 01032024 becomes 1 March 2024. The format must match the text exactly,
                    // otherwise fromString gives an invalid date.
                    const QDate dia =
                        QDate::fromString(c405.FieldByName(QStringLiteral("DT_DOC"))->AsString(),
                                          QStringLiteral("ddMMyyyy"));
                    TClientDataSet c410, c420, c460, c490;
                    conexao.AbrirSQL(TBlocoSPED::SQLRegistroC410(ct, ct, ecf, kIniC, kFimC, dia,
                                                                 versao, bdPostgreSQL),
                                     c410);
                    conexao.AbrirSQL(TBlocoSPED::SQLRegistroC420(ct, ct, ecf, kIniC, kFimC, dia,
                                                                 versao, bdPostgreSQL),
                                     c420);
                    conexao.AbrirSQL(
                        TBlocoSPED::SQLRegistroC460(ct, ct, ecf, dia, versao, bdPostgreSQL), c460);
                    for (c460.First(); !c460.Eof(); c460.Next()) {
                        // The rows are loaded and dropped at once, since this yardstick measures
                        // only the cost of the queries.
                        TClientDataSet c470;
                        conexao.AbrirSQL(
                            TBlocoSPED::SQLRegistroC470(
                                ct, ct, ecf,
                                c460.FieldByName(QStringLiteral("NUM_DOC"))->AsString(), dia,
                                versao, bdPostgreSQL, tpsIcmsIpi, false),
                            c470);
                    }
                    conexao.AbrirSQL(
                        TBlocoSPED::SQLRegistroC490(ct, ct, ecf, kIniC, kFimC, dia, versao,
                                                    bdPostgreSQL, tpsIcmsIpi, tsnNao),
                        c490);
                }
            }
        };
        qint64 linhas = 0;
        // Stays 0 until nosso has run. copiar reads it by reference, and with 0 its write loop
        // would not run at all.
        qint64 bytes = 0;
        auto nosso = [&] {
            // A new sink for each round, so the totals are those of one run and do not add up over
            // the rounds. It and the list are declared before the block, which holds pointers to
            // them, and so outlive it.
            TSaidaContada saida;
            QStringList lista9900;
            TBlocoSPEDC000 c(&conexao);
            c.TipoProcessamentoSPED = tpsIcmsIpi;
            c.CodContribuinte = ct;
            c.CodEstabelecimento = ct;
            c.DataInicial = kIniC;
            c.DataFinal = kFimC;
            c.Versao = versao;
            c.Perfil = QStringLiteral("A");
            c.GeraECF = true;
            c.Saida = &saida;
            c.Lista9900 = &lista9900;
            c.Processar();
            // Copied out because the sink dies with the lambda; the values of the last round
            // remain.
            linhas = saida.Linhas;
            bytes = saida.Bytes;
        };
        // Opened once, outside the lambda, so that connecting is not timed in each round; it has
        // to stay open until the second comparison ends.
        PGconn* copia = banco.SessaoPq();
        QTemporaryDir pasta;
        // The copies filter by contributor alone. That still gives just the rows of the period,
        // because PopularEcf inserts no reduction or movement outside March 2024.
        auto copiar = [&] {
            for (const char* tabela : {"tab_fecf", "tab_freducaoz_old", "tab_fmovto_ecf"})
                Bench::LerCopia(copia, QStringLiteral("COPY (select * from %1 where "
                                                      "cod_fcontribuinte = '11111111000191') TO "
                                                      "STDOUT")
                                           .arg(QLatin1String(tabela))
                                           .toUtf8()
                                           .constData());
            QFile f(pasta.path() + QStringLiteral("/efd.txt"));
            f.open(QIODevice::WriteOnly);
            const QByteArray bloco(1 << 16, 'x');
            // Writes in blocks of 65,536 bytes and cuts the last one to what is left: 150,000
            // bytes go out as 65,536, 65,536 and 18,928.
            for (qint64 feito = 0; feito < bytes; feito += bloco.size())
                f.write(bloco.constData(), std::min<qint64>(bloco.size(), bytes - feito));
        };
        const Bench::TComparacao r = Bench::Comparar(kRodadasC, base, nosso);
        std::printf("lines written: %lld (%lld bytes)\n", static_cast<long long>(linhas),
                    static_cast<long long>(bytes));
        const bool porPai = Bench::Relatar("coupon-printer tree, 30 days of 500 coupons of 3 items",
                                           "AbrirSQL per day and coupon", "block writer", r, 2.0);
        // The writer is timed again here, in turn with the copy, instead of reusing its earlier
        // times, so both sides of the ratio are measured under like conditions.
        const Bench::TComparacao rc = Bench::Comparar(kRodadasC, copiar, nosso);
        const bool porCopia =
            Bench::Relatar("coupon-printer tree, 30 days of 500 coupons of 3 items",
                           "COPY TO + writing the bytes", "block writer", rc, 3.0);
        PQfinish(copia);
        // Both ratios have been reported by now, so failing the first limit does not hide the
        // result of the second.
        return porPai && porCopia ? 0 : 1;
    } catch (const EVorstalException& e) {
        std::fprintf(stderr, "%s\n", e.Message.toUtf8().constData());
        return 2;
    }
}
