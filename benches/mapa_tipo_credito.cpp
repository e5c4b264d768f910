// Cost of "&Aplicar" of the credit-type mapping window over a month of 200,000 goods-entry
// items (100,000 documents of two items, under two establishments) and 20,000 other-document
// items whose CST/CFOP lines all have a history row, against the same two item updates run
// alone, in the same run. One run of each, on items reset to no type beforehand (untimed).
// Runs on a private cluster of its own in the temporary folder, headless.
//
//   mapa_tipo_credito [N]   (N documents of two items, default 100000; exit code 1 when
//                           applying takes over 2x the two updates)
#include <QApplication>
#include <QSpinBox>
#include <cstdio>

#include "BancoBench.h"
#include "U_Aplicacao.h"
#include "U_ArquivoIni.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_MensagemRoteirizada.h"
#include "U_ProcMapaTipoCredito.h"
#include "U_ProcTipoCredito.h"
#include "U_VorstalException.h"

namespace {

// Also used as the code of the head office and as the licence on the inserted rows.
const char* const kContribMapa = "11222333000181";
const char* const kFilialMapa = "11222333000262";
// Not constant, because main replaces both counts when N is given.
int kDoctosMapa = 100000;
int kDoctosExMapa = 10000;

// Fills the base in foreign-key order, parents before children. Every item's CST and CFOP has its
// row in tab_fhist_tipo_credito. For example, document 1 goes to the branch with CST 51, and its
// items get CFOP 2102 and 1556; the history covers all 12 pairs of three CSTs and four CFOPs.
void PopularMapa(PGconn* pq) {
    // QString::arg replaces a percent sign followed directly by a digit. The SQL modulus survives
    // only because a space follows the sign, as in g % 2; written without that space it would be
    // taken for a parameter.
    const QString sql =
        QStringLiteral(
            "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
            "values ('%1', 'Alvo', '%1');"
            "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
            "nom_estabelecimento, cod_fuf, cod_fmunicipio, cnpj_licenca) values ('%1', '%1', "
            "'Matriz', 'SP', 3550308, '%1'), ('%1', '%2', 'Filial', 'SP', 3550308, '%1');"
            "insert into tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
            "nom_participante, cod_fmunicipio, cnpj_licenca) select '%1', 'P' || g, "
            "'Participante', 3550308, '%1' from generate_series(0, 19) g;"
            "insert into tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade) values "
            "('%1', 'UN', 'Unidade');"
            "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, cod_ftipo_ativ_item, "
            "des_produto, und_produto, cod_fsistema, cnpj_licenca) select '%1', 'P' || g, 0, "
            "'PRODUTO ' || g, 'UN', 'LEDRAVON01', '%1' from generate_series(0, 99) g;"
            // March 2024: goods entries and contracted services, half at each establishment.
            "insert into tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
            "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
            "flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, dta_docto_fiscal, "
            "cnpj_licenca) select '%1', case when g % 2 = 0 then '%1' else '%2' end, g, case "
            "when g % 5 = 0 then '0' else '2' end, 'P' || (g % 20), 'LEDRAVON01', 202403, '1', "
            "'55', '00', g, date '2024-03-01' + (g % 31), '%1' from generate_series(1, %3) g;"
            "analyze tab_fdocto_fiscal;"
            "insert into tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
            "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
            "cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, vlr_item, cod_fcfop, "
            "cod_fcst_pis, vlr_base_calc_pis, cod_fncm, cod_ftipi, cnpj_licenca) select "
            "d.cod_fcontribuinte, d.cod_festabelecimento, d.cod_fdocto_fiscal, "
            "d.flg_docto_fiscal, d.cod_fparticipante, d.cod_fsistema, d.chv_escrita, i, 'P' || "
            "(d.cod_fdocto_fiscal % 100), 0, 10, (array[1102, 1403, 2102, 1556])[1 + "
            "(d.cod_fdocto_fiscal + i) % 4], (array[50, 51, 53])[1 + d.cod_fdocto_fiscal % 3], "
            "10, '73181500', 0, '%1' from tab_fdocto_fiscal d, generate_series(1, 2) i;"
            "insert into tab_fdocto_ex (cod_fcontribuinte, cod_festabelecimento, cod_fdocto_ex, "
            "flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, dta_docto_ex, "
            "cnpj_licenca) select '%1', '%1', g, '0', 'P' || (g % 20), 'LEDRAVON01', 202403, "
            "date '2024-03-01' + (g % 31), '%1' from generate_series(1, %4) g;"
            "analyze tab_fdocto_ex;"
            "insert into tab_fdocto_ex_item (cod_fcontribuinte, cod_festabelecimento, "
            "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, "
            "cod_fdocto_ex_item, cod_fproduto, cod_ftipo_ativ_item, vlr_item, cod_fcfop, "
            "cod_fcst_pis, vlr_base_calc_pis, cnpj_licenca) select d.cod_fcontribuinte, "
            "d.cod_festabelecimento, d.cod_fdocto_ex, d.flg_docto_ex, d.cod_fparticipante, "
            "d.cod_fsistema, d.chv_escrita, i, 'P' || (d.cod_fdocto_ex % 100), 0, 10, 1102, 50, "
            "10, '%1' from tab_fdocto_ex d, generate_series(1, 2) i;"
            "analyze tab_fdocto_fiscal_item;"
            "analyze tab_fdocto_ex_item;"
            // Every CST/CFOP line applied before: the updates write every item.
            "insert into tab_fhist_tipo_credito (cod_fcontribuinte, cod_fcst_contrib, "
            "cod_fcfop, cod_ftipo_credito, dta_ult_aplicacao, cnpj_licenca) select '%1', c, f, "
            "101, timestamp '2024-01-01 00:00:00', '%1' from unnest(array[50, 51, 53]) c, "
            "unnest(array[1102, 1403, 2102, 1556]) f;"
            "analyze tab_fhist_tipo_credito")
            .arg(QLatin1String(kContribMapa), QLatin1String(kFilialMapa),
                 QString::number(kDoctosMapa), QString::number(kDoctosExMapa));
    // Splits at every semicolon, so no literal or SQL comment in the text above may contain one.
    // Each statement then runs and is timed by itself.
    for (const QString& passo : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const double ms =
            Bench::Cronometrar([&] { Bench::Exigir(pq, passo.toUtf8().constData()); });
        // Progress goes to stderr, which keeps stdout for the results.
        std::fprintf(stderr, "%8.1f ms  %s\n", ms, passo.left(60).toUtf8().constData());
    }
}

// Puts both item tables back to no type, so that each side has every row to write. The update
// leaves a dead version of each row; vacuum frees that space, otherwise the second side would also
// pay for what the first left behind. Vacuum refuses to run inside a transaction block, which
// several statements sent in one string would form, hence the separate calls.
void ZerarTipos(PGconn* pq) {
    Bench::Exigir(pq, "update tab_fdocto_fiscal_item set cod_ftipo_credito = null");
    Bench::Exigir(pq, "update tab_fdocto_ex_item set cod_ftipo_credito = null");
    Bench::Exigir(pq, "vacuum analyze tab_fdocto_fiscal_item");
    Bench::Exigir(pq, "vacuum analyze tab_fdocto_ex_item");
}

// Counts the items of both tables that hold type 101, the one in every history row. It reads
// through its own session and therefore sees only committed work. A failed query gives -1, which
// can never equal the expected count.
qint64 ItensComTipo(PGconn* pq) {
    PGresult* r = PQexec(pq,
                         "select (select count(*) from tab_fdocto_fiscal_item where "
                         "cod_ftipo_credito = 101) + (select count(*) from tab_fdocto_ex_item "
                         "where cod_ftipo_credito = 101)");
    // The text from PQgetvalue belongs to the result, so it is converted before PQclear frees it.
    const qint64 n =
        PQresultStatus(r) == PGRES_TUPLES_OK ? QByteArray(PQgetvalue(r, 0, 0)).toLongLong() : -1;
    PQclear(r);
    return n;
}

// Points the application's ini file at the private cluster, with the socket in place of a host
// address. The current settings are read first and just five connection fields are changed. main
// calls this before it creates TDM_Dados and checks its connection.
void GravarIni(const TBancoBench& banco) {
    TArquivoIni ini;
    ini.SetCaminhoArquivo(Aplicacao::Pasta());
    ini.SetNomeArquivo(Aplicacao::NomeBase() + QStringLiteral(".ini"));
    ini.LerArquivoIni();
    TParamBD p = ini.ParamBD();
    p.TipoConector = QStringLiteral("tcbdDOA");
    p.TipoLogonDataBase = QStringLiteral("ldbStringConnection");
    p.IPBanco = banco.Socket();
    p.NomeBanco = banco.Banco();
    p.Usuario = banco.Papel();
    ini.SetParamBD(p);
    ini.GravarArquivoIni();
}

}  // namespace

int main(int argc, char** argv) {
    // Must precede the QApplication, which loads the platform plugin when built; the window is
    // then shown without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Keeps the proportion of one other document to ten fiscal ones: N = 50000 gives 5000.
    if (argc > 1) {
        kDoctosMapa = QString::fromLocal8Bit(argv[1]).toInt();
        kDoctosExMapa = kDoctosMapa / 10;
    }
    try {
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        PopularMapa(pq);
        GravarIni(banco);
        // Two items per document: 2 * (100000 + 10000) = 220000 by default.
        const qint64 esperado = 2 * (kDoctosMapa + kDoctosExMapa);
        double sozinhas = 0;
        double aplicar = 0;
        {
            // Lives in an inner block so that it is gone before PQfinish and before banco is
            // destroyed.
            TDM_Dados dm;
            if (!dm.ConexaoOk)
                throw EVorstalError(QStringLiteral("Sem conexão com o banco do bench."));
            // No login window runs here, so the session data is filled by hand with the taxpayer
            // that PopularMapa inserted.
            dm.DadosLogin.chave_licenca = QLatin1String(kContribMapa);
            dm.DadosLogin.cod_contribuinte = QLatin1String(kContribMapa);
            dm.DadosLogin.cod_usuario = QStringLiteral("1");
            // Created before the window, because the messages it holds are read after the click
            // and any one of them counts as a failure.
            TMensagemRoteirizada mensagens(trmOk);
            TConexaoServidor* c = dm.ConexaoServidor();
            const QDate ini(2024, 3, 1);
            const QDate fim(2024, 3, 31);
            const QString contrib = QLatin1String(kContribMapa);

            // The two updates alone, as the window sends them, committed.
            ZerarTipos(pq);
            // The commit is inside the timed part, as the yardstick must include making the
            // changes durable. It is also what lets ItensComTipo see them from the other session.
            sozinhas = Bench::Cronometrar([&] {
                c->ExecutarSQL(
                    TProcTipoCredito::SQLAtualizaItensDoctoFiscal(contrib, ini, fim, c->TipoBD()));
                c->ExecutarSQL(
                    TProcTipoCredito::SQLAtualizaItensDoctoEx(contrib, ini, fim, c->TipoBD()));
                c->CommitTransaction();
            });
            // Without this check an update that matched too few rows would make the yardstick too
            // fast and the ratio meaningless.
            if (ItensComTipo(pq) != esperado)
                throw EVorstalError(QStringLiteral("As atualizações não gravaram todos os itens."));

            // The window: mapped (untimed), then "&Aplicar" timed whole, mapping again included.
            ZerarTipos(pq);
            // Created without a parent, so it is deleted by hand below, while dm still exists.
            auto* f = TF_ProcessamentoPadrao::Criar<TF_ProcMapaTipoCredito>(nullptr);
            f->PausaFinal = 0;
            f->show();
            // Year and month select March 2024, the same period as ini to fim in the yardstick.
            f->speAno->setValue(2024);
            f->cbxMes->SetValue(QStringLiteral("3"));
            f->btbMapearClick();
            // With no mapped lines there would be nothing to apply, and the time measured would
            // mean nothing.
            if (f->DS_Det->DataSet() == nullptr)
                throw EVorstalError(QStringLiteral("O mapeamento não trouxe linhas."));
            // The handler is called directly, so the figure covers all it does until it returns.
            aplicar = Bench::Cronometrar([&] { f->btbAplicarClick(); });
            // Looked at before the count, so that the window's own text is reported as the cause
            // instead of a mere shortfall of items.
            if (!mensagens.Mensagens().isEmpty())
                throw EVorstalError(mensagens.Mensagens().first().Texto,
                                    mensagens.Mensagens().first().Detalhe);
            // The same total as the yardstick, which shows that both sides typed the same number
            // of items.
            if (ItensComTipo(pq) != esperado)
                throw EVorstalError(QStringLiteral("Aplicar não gravou todos os itens."));
            delete f;
        }
        PQfinish(pq);
        // Above 1 is what the window adds to the bare updates: 900 ms against 500 ms gives 1.80.
        const double razao = sozinhas > 0 ? aplicar / sozinhas : 0;
        std::printf(
            "mapa de tipo de crédito, %lld itens: as duas atualizações sozinhas %.1f ms, "
            "\"&Aplicar\" %.1f ms\n",
            static_cast<long long>(2 * (kDoctosMapa + kDoctosExMapa)), sozinhas, aplicar);
        std::printf("aplicar contra as atualizações: razão %.2f (limite 2.0)\n", razao);
        return razao <= 2.0 ? 0 : 1;
    } catch (const EVorstalException& e) {
        // Caught apart from std::exception in order to print both of its texts.
        std::fprintf(stderr, "%s\n%s\n", e.Message.toUtf8().constData(),
                     e.Message2.toUtf8().constData());
        // Status 2 tells a run that broke from status 1, a completed run over the limit.
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}
