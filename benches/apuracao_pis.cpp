// Cost of computing one month's PIS/COFINS (credits, contributions, use of the credits and the
// balances carried) as the stored history grows: a month of 100,000 items (two per document,
// half sales under CST 01, half purchases under CST 50 giving credits) alone, then with eleven
// more such months. Three rounds after a warm-up; medians and the machine's load are printed.
//
// Runs on a private cluster of its own in the temporary folder.
//
//   apuracao_pis   (exit code 1 when twelve months take more than 1.5x one month)

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <vector>

#include "BancoBench.h"
#include "U_ApuraEFDContribuicoes.h"
#include "U_ConexaoServidorDBO.h"

namespace {

constexpr int kRodadasPis = 3;
constexpr int kDoctosMesPis = 50000;
const char* const kContribPis = "11111111000191";

// One month (months after January 2024): even documents sales, odd ones purchases.
void PopularMesPis(PGconn* pq, int Mes) {
    const QDate ini = QDate(2024, 1, 1).addMonths(Mes);
    const QString sql =
        QStringLiteral(
            "insert into tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
            "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
            "flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, dta_docto_fiscal, "
            "dta_ent_sai_exec_serv, flg_docto_extemporaneo, cnpj_licenca) select '%5', '%5', %1 "
            "* 1000000 + g, case when g % 2 = 0 then '3' else '2' end, 'P' || (g % 20), "
            "'LEDRAVON01', %2, case when g % 2 = 0 then '0' else '1' end, '55', '00', g, date "
            "'%3' + (g % 27), date '%3' + (g % 27) + 1, 'N', '%5' from generate_series(1, %4) g;"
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
            "generate_series(1, 2) i where d.cod_fcontribuinte = '%5' and d.chv_escrita = %2;"
            "analyze tab_fdocto_fiscal_item")
            .arg(QString::number(Mes + 1), ini.toString(QStringLiteral("yyyyMM")),
                 ini.toString(Qt::ISODate), QString::number(kDoctosMesPis),
                 QLatin1String(kContribPis));
    Bench::Exigir(pq, sql.toUtf8().constData());
}

QString CargaPis() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

double MedirPis(const std::function<void()>& Apurar) {
    Apurar();
    std::vector<double> t;
    for (int i = 0; i < kRodadasPis; ++i)
        t.push_back(Bench::Cronometrar(Apurar));
    return Bench::Mediana(t);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        TBancoBench banco;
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
                "'C')")
                .arg(QLatin1String(kContribPis));
        Bench::Exigir(pq, cadastros.toUtf8().constData());
        Bench::Exigir(pq, "analyze tab_fparticipante; analyze tab_fproduto");
        // The month measured: March 2024.
        PopularMesPis(pq, 2);
        TConexaoServidorDBO con;
        banco.Conectar(con);
        const QString c = QLatin1String(kContribPis);
        const QDate ini(2024, 3, 1);
        const QDate fim(2024, 3, 31);
        const auto apurar = [&] {
            TApuraEFDContribuicoes a(c, ini, fim, &con);
            a.Processar();
        };
        const double um = MedirPis(apurar);
        const QString cargaUm = CargaPis();
        for (int mes = 0; mes < 12; ++mes)
            if (mes != 2)
                PopularMesPis(pq, mes);
        const double doze = MedirPis(apurar);
        PQfinish(pq);

        const double razao = um > 0 ? doze / um : 0;
        std::printf("apuração de março: 1 mês %.1f ms (carga %s), 12 meses %.1f ms (carga %s)\n",
                    um, cargaUm.toUtf8().constData(), doze, CargaPis().toUtf8().constData());
        std::printf("12 meses contra 1: razão %.2f (limite 1.5)\n", razao);
        return razao <= 1.5 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}
