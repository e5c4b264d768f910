// Cost of writing block 0 of an EFD ICMS/IPI file for an establishment whose month has 50,000
// participants and 100,000 items (50,000 documents of two items each) against its yardstick:
// the same record queries opened with AbrirSQL and their values written joined by "|", one line
// each, into a file. Five rounds after a warm-up, both in turn.
//
// Runs on a private cluster of its own in the temporary folder.
//
//   escrita_efd_bloco0   (exit code 1 when the median ratio passes 2x)

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "BancoBench.h"
#include "U_BlocoSPED0000.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_Field.h"
#include "U_SaidaSPED.h"
#include "U_Win1252.h"

namespace {

// One code serves as contributor and as establishment: Popular0 stores it under both keys, and the
// queries and the writer receive it in both places.
const QString kContrib0 = QStringLiteral("11111111000191");
// The month has 31 days because Popular0 dates document g at December 1st plus g % 31: the offsets
// 0 to 30 reach from the 1st to the 31st, so no document falls outside the range that is queried.
const QDate kIni0(2024, 12, 1);
const QDate kFim0(2024, 12, 31);
constexpr int kRodadas0 = 5;

// Each table is analysed before the next one refers to it: a foreign-key check planned while the
// planner takes the referred table for empty reads it whole for every row inserted.
void Popular0(PGconn* pq) {
    Bench::Exigir(
        pq,
        "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
        "values ('11111111000191', 'Alvo', '11111111000191');"
        "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
        "nom_estabelecimento, cod_fuf, num_ie_estabelecimento, cod_fmunicipio, nom_fantasia, "
        "end_cep, end_logr_estabelecimento, end_bairro_estabelecimento, flg_perfil, "
        "flg_ind_atividade, cnpj_licenca) values ('11111111000191', '11111111000191', 'Matriz', "
        "'SP', '111111111111', 3550308, 'Alvo', '01310100', 'Rua A', 'Centro', 'A', '0', "
        "'11111111000191');"
        "insert into tab_fcontabilista (cod_fcontribuinte, cod_fcontabilista, nom_contabilista, "
        "num_crc_contabilista, cnpj_licenca) values ('11111111000191', '12345678901', "
        "'Contador', 'SP123', '11111111000191');"
        "insert into tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, cnpj_licenca) "
        "values ('11111111000191', 'UN', 'Unidade', '11111111000191');"
        "insert into tab_fparticipante (cod_fcontribuinte, cod_fparticipante, nom_participante, "
        "cod_fpais, cod_fmunicipio, end_logr_participante, end_num_participante, "
        "end_bairro_participante, cnpj_licenca) select '11111111000191', '7' || lpad(g::text, 13, "
        "'0'), "
        "'Participante ' || g, 1058, 3550308, 'Rua ' || g, g::text, 'Bairro', "
        "'11111111000191' from generate_series(1, 50000) g;"
        "analyze tab_fparticipante;"
        "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, cod_ftipo_ativ_item, "
        "des_produto, und_produto, cod_fncm, cod_fgenero, alq_icms, cnpj_licenca) select "
        "'11111111000191', 'P' || g, 0, 'Produto ' || g, 'UN', case when g % 3 = 0 then "
        "'77000000' else '8471' || (g % 10000) end, lpad((g % 100)::text, 2, '0'), 18, "
        "'11111111000191' from "
        "generate_series(1, 100000) g;"
        "analyze tab_fproduto;"
        "insert into tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
        "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
        "flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, dta_docto_fiscal, "
        "dta_ent_sai_exec_serv, vlr_docto_fiscal, cnpj_licenca) select '11111111000191', "
        "'11111111000191', g, '3', '7' || lpad(g::text, 13, '0'), 'LEDRAVON01', 202412, '0', '01', "
        "'00', g, date '2024-12-01' + g % 31, date '2024-12-01' + g % 31, 100, "
        "'11111111000191' from generate_series(1, 50000) g;"
        "analyze tab_fdocto_fiscal;"
        "insert into tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
        "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
        "cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, und_item, cod_fcfop, "
        "qtd_item, vlr_item, cnpj_licenca) select '11111111000191', '11111111000191', "
        "(g + 1) / 2, '3', '7' || lpad(((g + 1) / 2)::text, 13, '0'), 'LEDRAVON01', 202412, "
        "2 - g % 2, 'P' || g, 0, 'UN', 5102, 1, 50, '11111111000191' from "
        "generate_series(1, 100000) g;"
        "analyze tab_fdocto_fiscal_item");
}

// The lines of the writer into a file, as the file driver writes them.
class TSaidaArquivo : public TSaidaSPED {
  public:
    // WriteOnly truncates, so a sink built on the path of an earlier round starts from an empty
    // file instead of growing it.
    explicit TSaidaArquivo(const QString& caminho) : f_(caminho) { f_.open(QIODevice::WriteOnly); }
    // The line ending is added here, after the encoding, so the text handed in is written as it
    // comes and must not bring its own newline.
    void GravarLinhaSPED(const QString& Linha) override {
        f_.write(Win1252::CodificarLatin1(Linha));
        f_.putChar('\n');
    }

  private:
    // Closed by its destructor: the last buffered bytes reach the file when the sink goes out of
    // scope, which in main is the end of each writer round.
    QFile f_;
};

}  // namespace

// Returns 0 when the ratio holds, 1 when it does not and 2 when the run itself fails with an
// EVorstalException.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        // Declared ahead of conexao and therefore destroyed after it: the connection object goes
        // away while the cluster object still exists.
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        Popular0(pq);
        // The libpq session only loads the data; it is closed before the connection that gets
        // measured is opened.
        PQfinish(pq);
        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);
        // Holds both output files and deletes them with itself, so it has to outlive the two
        // lambdas that write into it.
        QTemporaryDir pasta;
        const QString c = kContrib0;
        const QString contabilista = QStringLiteral("12345678901");
        const QString versao = QStringLiteral("017");
        // Asked once, outside the measured lambdas, because the text of the 0200 query depends on
        // the answer.
        const bool integracao = conexao.TabelaExiste(QStringLiteral("CLASSIFICACAO_FISCAL"));
        // The texts are built once, before the rounds, so the yardstick pays for opening and
        // writing but not for composing SQL. The 0100 query takes the accountant's code where the
        // others take the establishment.
        const QStringList consultas = {
            TBlocoSPED::SQLRegistro0000(c, c, versao, bdPostgreSQL, tpsIcmsIpi),
            TBlocoSPED::SQLRegistro0005(c, c, kIni0, kFim0, versao, bdPostgreSQL, tpsIcmsIpi),
            TBlocoSPED::SQLRegistro0015(c, c, kIni0, kFim0, versao, bdPostgreSQL, tpsPisCofins),
            TBlocoSPED::SQLRegistro0100(c, contabilista, kIni0, kFim0, versao, bdPostgreSQL,
                                        tpsPisCofins),
            TBlocoSPED::SQLRegistro0150(c, c, kIni0, kFim0, versao, bdPostgreSQL, tpsIcmsIpi),
            TBlocoSPED::SQLRegistro0190(c, c, kIni0, kFim0, QDate(), QString(), versao,
                                        bdPostgreSQL, tpsIcmsIpi, false),
            TBlocoSPED::SQLRegistro0200(c, c, kIni0, kFim0, QDate(), QString(), versao,
                                        bdPostgreSQL, tpsIcmsIpi, integracao, false),
            TBlocoSPED::SQLRegistro0450(c, c, kIni0, kFim0, versao, bdPostgreSQL, tpsPisCofins),
            TBlocoSPED::SQLRegistro0460(c, c, kIni0, kFim0, versao, bdPostgreSQL, tpsPisCofins),
        };
        qint64 linhasBase = 0;
        auto base = [&] {
            QFile f(pasta.filePath(QStringLiteral("base.txt")));
            f.open(QIODevice::WriteOnly);
            // The lambda runs once per round; without the reset the count would add up all rounds
            // instead of describing the last one.
            linhasBase = 0;
            QStringList valores;
            for (const QString& sql : consultas) {
                // One data set per query, released at the end of the pass, so two results are
                // never held together.
                TClientDataSet ds;
                conexao.AbrirSQL(sql, ds);
                for (ds.First(); !ds.Eof(); ds.Next()) {
                    // The list is shared by all rows and must be emptied here, or each line would
                    // repeat the values of the rows before it.
                    valores.clear();
                    for (int i = 0; i < ds.FieldCount(); ++i)
                        valores << ds.Fields(i)->AsString();
                    // The join puts separators only between values, so the outer two are added by
                    // hand: the values A and B give "|A|B|".
                    f.write(Win1252::Codificar(QLatin1Char('|') + valores.join(QLatin1Char('|')) +
                                               QLatin1Char('|')));
                    f.putChar('\n');
                    ++linhasBase;
                }
            }
        };
        qint64 linhas = 0;
        // Each round builds a new sink, list and block object, so no count or state passes from
        // one round to the next.
        auto nosso = [&] {
            TSaidaArquivo saida(pasta.filePath(QStringLiteral("efd.txt")));
            QStringList lista9900;
            // The block keeps plain pointers to saida and lista9900. Both are declared before it
            // and so are still alive when it is destroyed.
            TBlocoSPED0000 b(&conexao);
            b.Saida = &saida;
            b.Lista9900 = &lista9900;
            b.TipoProcessamentoSPED = tpsIcmsIpi;
            b.CodContribuinte = c;
            b.CodEstabelecimento = c;
            b.CodContabilista = contabilista;
            b.DataInicial = kIni0;
            b.DataFinal = kFim0;
            b.Versao = versao;
            // Comes after every assignment above: the period, codes, layout version and output are
            // all handed over through members, not as arguments.
            b.Processar();
            // Copied out while b still exists; the report after the rounds therefore shows the
            // last round.
            linhas = b.NumLinhasProcessadas;
        };
        // The yardstick goes first and the writer second; Relatar below labels them in that order,
        // so the two must be swapped together.
        const Bench::TComparacao r = Bench::Comparar(kRodadas0, base, nosso);
        // Printed for the reader only: the two counts are not compared and have no effect on the
        // exit code.
        std::printf("lines written: %lld (yardstick %lld)\n", static_cast<long long>(linhas),
                    static_cast<long long>(linhasBase));
        return Bench::Relatar("block 0, 50,000 participants and 100,000 items", "AbrirSQL + join",
                              "block 0 writer", r, 2.0)
                   ? 0
                   : 1;
    } catch (const EVorstalException& e) {
        std::fprintf(stderr, "%s\n", e.Message.toUtf8().constData());
        return 2;
    }
}
