// Cost of computing one month's PIS/COFINS (credits, contributions, use of the credits and the
// balances carried) against the same statements run through a bare libpq session (the
// yardstick: the server's work alone), as the month grows and as the stored history grows: a
// month of a tenth of the size given (two items per document, half sales under CST 01, half
// purchases under CST 50 giving credits) alone, then with eleven more such months stored, then
// grown to the full size. Three rounds after a warm-up; medians, the rounds' spread,
// the machine's load and the slowest statements of the yardstick are printed.
//
// Runs on a private cluster of its own in the temporary folder.
//
//   apuracao_pis [items of the month, default 100000]
//   (exit code 1 when the engine takes more than 1.5x its statements, ten times the items more
//    than eleven times the time, or twelve months stored more than 1.5x one)

#include <QCoreApplication>
#include <cstdio>

#include "ApuracaoBench.h"
#include "BancoBench.h"
#include "U_ApuraEFDContribuicoes.h"
#include "U_ApuraSPED.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_CreditoUtilizado.h"
#include "U_Field.h"
#include "U_NaturezaReceita.h"

namespace {

const char* const kContribPis = "11111111000191";

// Documents Primeiro+1 .. Primeiro+Quantos of one month (months after January 2024): even
// documents sales, odd ones purchases, two items each.
void PopularMesPis(PGconn* pq, int Mes, int Primeiro, int Quantos) {
    const QDate ini = QDate(2024, 1, 1).addMonths(Mes);
    const QString sql =
        QStringLiteral(
            "insert into tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
            "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
            "flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, dta_docto_fiscal, "
            "dta_ent_sai_exec_serv, flg_docto_extemporaneo, cnpj_licenca) select '%5', '%5', %1 "
            "* 10000000 + g, case when g % 2 = 0 then '3' else '2' end, 'P' || (g % 20), "
            "'LEDRAVON01', %2, case when g % 2 = 0 then '0' else '1' end, '55', '00', g, date "
            "'%3' + (g % 27), date '%3' + (g % 27) + 1, 'N', '%5' from generate_series(%6 + 1, "
            "%6 + %4) g;"
            "analyze tab_fdocto_fiscal;"
            "insert into tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
            "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
            "cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, und_item, vlr_item, "
            "cod_fcfop, cod_fcst_pis, vlr_base_calc_pis, alq_pis, vlr_pis, alq_cofins, "
            "vlr_cofins, cod_ftipo_credito, cnpj_licenca) select d.cod_fcontribuinte, "
            "d.cod_festabelecimento, d.cod_fdocto_fiscal, d.flg_docto_fiscal, "
            "d.cod_fparticipante, d.cod_fsistema, d.chv_escrita, i, 'P' || (d.cod_fdocto_fiscal "
            "% 100), 0, 'UN', 10, case when d.flg_docto_fiscal = '3' then 5102 else 1102 end, "
            "case when d.flg_docto_fiscal = '3' then 1 else 50 end, 10, 1.65, 0.17, 7.6, 0.76, "
            "case when d.flg_docto_fiscal = '2' then 101 end, '%5' from tab_fdocto_fiscal d, "
            "generate_series(1, 2) i where d.cod_fcontribuinte = '%5' and d.chv_escrita = %2 "
            "and d.cod_fdocto_fiscal > %1 * 10000000 + %6;"
            "analyze tab_fdocto_fiscal_item")
            .arg(QString::number(Mes + 1), ini.toString(QStringLiteral("yyyyMM")),
                 ini.toString(Qt::ISODate), QString::number(Quantos), QLatin1String(kContribPis),
                 QString::number(Primeiro));
    Bench::Exigir(pq, sql.toUtf8().constData());
}

// The statements the computation runs whose work grows with the month: the revenue-nature
// check, the reopening check, the loads (after the deletion of the period's rows, in a
// transaction given back), the reads of the credits and balances.
QStringList TextosPis(TConexaoServidor& con, const QDate& ini, const QDate& fim) {
    using namespace ApuraSPED;
    const QString c = QLatin1String(kContribPis);
    const TTipoBD tipo = con.TipoBD();
    ApuraSPED::TApuracaoContrib a;
    a.CodContribuinte = c;
    a.Incidencia = titNaoCumulativo;
    a.Versao = QStringLiteral("9");
    a.TipoProcSPED = tpsPisCofins;
    a.TipoBD = tipo;
    a.DataInicial = ini;
    a.DataFinal = fim;
    ApuraSPED::LerFaixasContrib(con, a);
    TClientDataSet ds;
    const QString faixaSql = TNaturezaReceita::SQLFaixaChvEscrita(c, ini, fim, tipo);
    con.AbrirSQL(faixaSql, ds);
    ds.First();
    TFaixaChvEscrita faixa{1, 0};
    if (!ds.Fields(0)->IsNull())
        faixa = {ds.Fields(0)->AsString().toLongLong(), ds.Fields(1)->AsString().toLongLong()};
    const QString periodo = QStringLiteral(
                                " where cod_fcontribuinte = '%1' and dta_ini_escrita "
                                "= date '%2' and dta_fim_escrita = date '%3'")
                                .arg(c, ini.toString(Qt::ISODate), fim.toString(Qt::ISODate));
    QStringList t = {
        faixaSql,
        TNaturezaReceita::SQLNatRecMapCab(c, ini, fim, 1, tipo, &faixa),
        SQLUsoCreditoPeriodoFechado(c, tipo, ini, fim),
        SQLApuraCreditoContribLeitura(c, QString(), a.Versao, &con, ini, fim),
        TCreditoUtilizado::SQLRetornaRegistrosPeriodoApuracao(c, ini, fim, &con),
        SQLApuraControleCreditoLeitura(c, QString(), QStringLiteral("A"), &con, a.Versao, ini, fim),
        QStringLiteral("begin"),
        SQLFaixasContrib(a),
        QStringLiteral("delete from tab_fccredito_apur") + periodo,
        QStringLiteral("delete from tab_fccredito_apur_det") + periodo,
        QStringLiteral("delete from tab_fccontrib_apur") + periodo,
        QStringLiteral("delete from tab_fccontrib_apur_det") + periodo,
    };
    t << SQLCargasContrib(a) << QStringLiteral("rollback");
    for (const char* tipoContrib : {"1", "2"}) {
        const QString tc = QLatin1String(tipoContrib);
        t << SQLApuraCreditoContribLeitura(c, tc, a.Versao, &con, ini, fim)
          << SQLApuraControleCreditoLeitura(c, tc, QStringLiteral("P"), &con, a.Versao, ini, fim);
    }
    t << SQLContribuicoesApuradas(c, tipo, ini, fim);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        const int itens = ApuracaoBench::ItensDoMes(argc, argv, 100000);
        TBancoBench banco;
        ApuracaoBench::LigarLogLento(banco);
        PGconn* pq = banco.SessaoPq();
        // The taxpayer (non-cumulative), an establishment, 20 participants, 100 products, the
        // credit type and the contribution code of CST 01.
        const QString cadastros =
            QStringLiteral(
                "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                "flg_inc_trib, cnpj_licenca) values ('%1', 'Alvo', '1', '%1');"
                "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
                "nom_estabelecimento, cod_fuf, cod_fmunicipio, cnpj_licenca) values ('%1', '%1', "
                "'Matriz', 'SP', 3550308, '%1');"
                "insert into tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
                "nom_participante, cod_fmunicipio, cnpj_licenca) select '%1', 'P' || g, "
                "'Participante', 3550308, '%1' from generate_series(0, 19) g;"
                "insert into tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade) values "
                "('%1', 'UN', 'Unidade');"
                "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, cod_ftipo_ativ_item, "
                "des_produto, und_produto, cod_fsistema, cnpj_licenca) select '%1', 'P' || g, 0, "
                "'PRODUTO ' || g, 'UN', 'LEDRAVON01', '%1' from generate_series(0, 99) g;"
                "insert into tab_ftipo_credito (cod_ftipo_credito, des_tipo_credito) values "
                "(101, 'Alíquota Básica') on conflict do nothing;"
                "insert into tab_fnat_cont_rec (cod_fnat_cont_rec, des_nat_cont_rec, "
                "cod_finc_trib, cod_fcst_contrib, flg_find_apur) values (1, 'Básica', '1', 1, "
                "'C') on conflict do nothing")
                .arg(QLatin1String(kContribPis));
        Bench::Exigir(pq, cadastros.toUtf8().constData());
        Bench::Exigir(pq, "analyze tab_fparticipante; analyze tab_fproduto");
        TConexaoServidorDBO con;
        banco.Conectar(con);
        const QString c = QLatin1String(kContribPis);
        // The month measured: March 2024.
        const QDate ini(2024, 3, 1);
        const QDate fim(2024, 3, 31);
        const auto apurar = [&] {
            TApuraEFDContribuicoes a(c, ini, fim, &con);
            a.Processar();
        };
        const auto medir = [&](const QString& rotulo) {
            return ApuracaoBench::Medir(rotulo, TextosPis(con, ini, fim), pq, apurar);
        };
        const ApuracaoBench::TCrescimento m = ApuracaoBench::MedirCrescimento(
            itens, banco,
            [&](int Mes, int Primeiro, int Quantos) { PopularMesPis(pq, Mes, Primeiro, Quantos); },
            medir);
        std::printf("consultas mais lentas (%d itens):\n", itens);
        ApuracaoBench::ConsultasMaisLentas(pq, TextosPis(con, ini, fim), 6);
        PQfinish(pq);
        ApuracaoBench::CopiarLogServidor(banco, "apuracao_pis");

        const bool ok = ApuracaoBench::Concluir(m.Decimo, m.Doze, m.Cheio);
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}
