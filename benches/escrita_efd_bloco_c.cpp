// Cost of writing block C of an EFD ICMS/IPI file for 20,000 invoices of 5 items each (or the
// numbers given) against its yardstick: the same record queries (the documents, then per
// document its complements, import documents, items and analytical totals) opened with
// AbrirSQL one after another, nothing written. Three rounds after a warm-up, both in turn; each
// run says what it does as it starts and prints its time.
//
// Runs on a private cluster of its own in the temporary folder.
//
//   escrita_efd_bloco_c [invoices [items]]   (exit code 1 when the median ratio passes 2x)
//
// It ends with the program's peak memory (VmHWM): a few invoices of thousands of items show
// what a batch of invoices holds with its children.

#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "BancoBench.h"
#include "U_BlocoSPEDC000.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_Field.h"
#include "U_SaidaSPED.h"

namespace {

// Used as contributor and as establishment, as PopularC stores it in both tables.
const QString kContribC = QStringLiteral("11111111000191");
// PopularC dates document g at March 1st plus g % 28, that is from the 1st to the 28th, so all
// documents fall inside this period.
const QDate kIniC(2024, 3, 1);
const QDate kFimC(2024, 3, 31);
constexpr int kRodadasC = 3;

// The flush makes the line appear before the long step it announces, even when the output goes to
// a pipe or a file and would otherwise stay in the buffer.
void Anunciar(const QString& texto) {
    std::printf("%s\n", texto.toUtf8().constData());
    std::fflush(stdout);
}

// Items come from crossing every stored document with 1 to Itens, so 20,000 documents of 5 items
// give 100,000 rows, with keys copied from the document. Every fifth item gets situation '020' and
// a base of 60, the others '000' and 100: from five items on, a document holds two tax
// combinations, below that only one. In the SQL, arg replaces just %1; the modulo signs are
// followed by a space and are not place markers.
void PopularC(PGconn* pq, int Documentos, int Itens) {
    const QString sql =
        QStringLiteral(
            "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
            "values ('11111111000191', 'Alvo', '11111111000191');"
            "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
            "nom_estabelecimento, cnpj_licenca) values ('11111111000191', '11111111000191', "
            "'Matriz', '11111111000191');"
            "insert into tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
            "nom_participante, "
            "cnpj_licenca) values ('11111111000191', '22222222000191', 'Fornecedor', "
            "'11111111000191');"
            "insert into tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, cnpj_licenca) "
            "values ('11111111000191', 'UN', 'Unidade', '11111111000191');"
            "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, cod_ftipo_ativ_item, "
            "des_produto, und_produto, cnpj_licenca) values ('11111111000191', 'P1', 0, 'Produto', "
            "'UN', '11111111000191');"
            "insert into tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
            "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
            "flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, dta_docto_fiscal, "
            "dta_ent_sai_exec_serv, flg_pagto, flg_frete, vlr_docto_fiscal, vlr_merc_serv, "
            "vlr_base_calc_icms, vlr_icms, flg_docto_extemporaneo, cnpj_licenca) select "
            "'11111111000191', '11111111000191', g, '2', '22222222000191', 'LEDRAVON01', 202403, "
            "'1', '55', '00', g, date '2024-03-01' + (g % 28), date '2024-03-01' + (g % 28), '0', "
            "'9', 500, 500, 500, 60, 'N', '11111111000191' from generate_series(1, %1) g;"
            "analyze tab_fdocto_fiscal")
            .arg(Documentos);
    // The documents have to be stored first, since the item insert selects from their table. Their
    // fixed totals of 500 and 60 match five items of 100 with 12 of tax each; another item count
    // leaves these totals as they are.
    Bench::Exigir(pq, sql.toUtf8().constData());
    // The items read their documents' keys: counted first, so that the key checks use the
    // index.
    Bench::Exigir(
        pq,
        QStringLiteral(
            "insert into tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
            "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
            "cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, und_item, qtd_item, "
            "cod_fcst_icms, cod_fcfop, alq_icms, vlr_item, vlr_base_calc_icms, vlr_icms, "
            "vlr_icms_outros, cod_fcst_pis, cod_fcst_cofins, cnpj_licenca) select "
            "d.cod_fcontribuinte, d.cod_festabelecimento, d.cod_fdocto_fiscal, "
            "d.flg_docto_fiscal, d.cod_fparticipante, d.cod_fsistema, d.chv_escrita, i, 'P1', 0, "
            "'UN', i, case when i % 5 = 0 then '020' else '000' end, 1102, 12, 100, case when i % "
            "5 = 0 then 60 else 100 end, 12, 0, 50, 50, d.cnpj_licenca from tab_fdocto_fiscal d, "
            "generate_series(1, %1) i;"
            "analyze tab_fdocto_fiscal_item")
            .arg(Itens)
            .toUtf8()
            .constData());
}

// Counts the lines and drops their text, so the writer's time includes no file output, just as the
// yardstick writes nothing.
class TSaidaContada : public TSaidaSPED {
  public:
    // Starts at zero with each new sink, and the writer lambda makes one per round.
    qint64 Linhas = 0;
    void GravarLinhaSPED(const QString&) override { ++Linhas; }
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        // A missing argument means 20,000. Text that is not a number becomes 0 in atoi and is
        // raised to 1, as is a negative value, so at least one invoice is stored.
        const int documentos = argc > 1 ? std::max(1, atoi(argv[1])) : 20000;
        const int itens = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
        Anunciar(QStringLiteral("starting a private cluster"));
        // Outlives conexao, which is declared later and so destroyed earlier.
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        Anunciar(QStringLiteral("storing %1 invoices of %2 items").arg(documentos).arg(itens));
        PopularC(pq, documentos, itens);
        // Loading ends here; the measured work goes through conexao alone.
        PQfinish(pq);
        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);
        const QString versao = QStringLiteral("017");
        // One query for the documents and four for each of them: 20,000 invoices make 80,001 calls
        // to AbrirSQL. Their rows are fetched but, apart from the document keys, not read.
        auto base = [&] {
            Anunciar(QStringLiteral("yardstick: the record queries, per document"));
            QElapsedTimer t;
            t.start();
            // Stays open through the whole loop, while the child queries run on the same
            // connection.
            TClientDataSet docs;
            conexao.AbrirSQL(TBlocoSPED::SQLRegistroC100(kContribC, kContribC, kIniC, kFimC, versao,
                                                         bdPostgreSQL, tpsIcmsIpi, false),
                             docs);
            for (docs.First(); !docs.Eof(); docs.Next()) {
                // These three values tie the child queries to the current document. They are read
                // again for every row, so the child SQL is composed inside the measured time.
                const QString part = docs.FieldByName(QStringLiteral("COD_PART"))->AsString();
                const QString cod = docs.FieldByName(QStringLiteral("COD_DOC"))->AsString();
                const QString oper = docs.FieldByName(QStringLiteral("IND_OPER"))->AsString();
                // Declared in the loop body, like the three data sets after it, so one document's
                // children are released before the next document is read.
                TClientDataSet c110;
                conexao.AbrirSQL(
                    TBlocoSPED::SQLRegistroC110(kContribC, kContribC, part, cod, oper, kIniC, kFimC,
                                                versao, bdPostgreSQL, tpsIcmsIpi),
                    c110);
                TClientDataSet c120;
                conexao.AbrirSQL(
                    TBlocoSPED::SQLRegistroC120(kContribC, kContribC, part, cod, oper, kIniC, kFimC,
                                                versao, bdPostgreSQL, tpsIcmsIpi),
                    c120);
                TClientDataSet c170;
                conexao.AbrirSQL(
                    TBlocoSPED::SQLRegistroC170(kContribC, kContribC, part, cod, oper, kIniC, kFimC,
                                                versao, bdPostgreSQL, tpsIcmsIpi),
                    c170);
                TClientDataSet c190;
                // This query takes a set of document types where the other three take the row's
                // IND_OPER. One fixed set serves every row because PopularC stores a single
                // flg_docto_fiscal.
                conexao.AbrirSQL(TBlocoSPED::SQLRegistroC190(
                                     kContribC, kContribC, part, cod, TTipoIndOperSet{tdfNFEntrada},
                                     kIniC, kFimC, versao, bdPostgreSQL, tpsIcmsIpi, tsnNao),
                                 c190);
            }
            // Nanoseconds divided by a million: 2,500,000 prints as 2.5 ms.
            Anunciar(QStringLiteral("  %1 ms").arg(double(t.nsecsElapsed()) / 1e6, 0, 'f', 1));
        };
        qint64 linhas = 0;
        // Sink, list and block are new in each round. The block is declared last because it holds
        // pointers to the other two and must be destroyed before them.
        auto nosso = [&] {
            Anunciar(QStringLiteral("block C writer"));
            QElapsedTimer t;
            t.start();
            TSaidaContada saida;
            QStringList lista9900;
            TBlocoSPEDC000 c(&conexao);
            c.TipoProcessamentoSPED = tpsIcmsIpi;
            c.CodContribuinte = kContribC;
            c.CodEstabelecimento = kContribC;
            c.DataInicial = kIniC;
            c.DataFinal = kFimC;
            c.Versao = versao;
            c.Saida = &saida;
            c.Lista9900 = &lista9900;
            // Needs the members above filled in, the output and the 9900 list included.
            c.Processar();
            // Taken before the sink goes out of scope, and overwritten by each round, so the final
            // report shows the last one.
            linhas = saida.Linhas;
            Anunciar(QStringLiteral("  %1 ms, %2 lines")
                         .arg(double(t.nsecsElapsed()) / 1e6, 0, 'f', 1)
                         .arg(linhas));
        };
        // Yardstick first, writer second, the order in which Relatar names them.
        const Bench::TComparacao r = Bench::Comparar(kRodadasC, base, nosso);
        std::printf("lines written: %lld\n", static_cast<long long>(linhas));
        // The peak belongs to this process over its whole life, so it covers the yardstick's data
        // sets as well as the writer's. The PostgreSQL server runs in processes of its own and is
        // not included.
        rusage uso{};
        getrusage(RUSAGE_SELF, &uso);
        // Linux gives ru_maxrss in kilobytes; the whole-number division drops the remainder, so
        // 153,600 prints as 150 MB.
        std::printf("peak memory (VmHWM): %ld MB\n", uso.ru_maxrss / 1024);
        // Kept in a variable because Relatar receives a bare pointer into these bytes, which must
        // stay alive during the call.
        const QByteArray rotulo =
            QStringLiteral("block C, %1 invoices of %2 items").arg(documentos).arg(itens).toUtf8();
        // A true result means that the ratio stayed within 2.0 and becomes exit code 0.
        return Bench::Relatar(rotulo.constData(), "AbrirSQL per document", "block writer", r, 2.0)
                   ? 0
                   : 1;
    } catch (const EVorstalException& e) {
        // Exit code 2 tells a run that failed from one that was merely too slow, which gives 1.
        std::fprintf(stderr, "%s\n", e.Message.toUtf8().constData());
        return 2;
    }
}
