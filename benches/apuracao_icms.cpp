// Cost of computing one month's ICMS/IPI ledgers (ICMS, ICMS-ST per state, DIFAL/FCP, IPI)
// against the same query texts run through a bare libpq session (the yardstick: the server's
// work alone), as the month grows and as the stored history grows: a month of a tenth of the
// size given (two items per document, exits and entries over participants of 20 states, with
// ICMS, ST, IPI, DIFAL and FCP) alone, then with eleven more such months stored, then grown to
// the full size. Three rounds after a warm-up, the engine and its texts in turn;
// medians, the rounds' spread, the machine's load and the slowest texts are printed.
//
// Runs on a private cluster of its own in the temporary folder.
//
//   apuracao_icms [items of the month, default 100000]
//   (exit code 1 when the engine takes more than 1.5x its query texts, ten times the items
//    more than eleven times the time, or twelve months stored more than 1.5x one)

#include <QCoreApplication>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ApuracaoBench.h"
#include "BancoBench.h"
#include "U_ApuraEFDFiscal.h"
#include "U_ApuraSPED.h"
#include "U_ApuraSPEDArquivo.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_Field.h"

namespace {

const char* const kContribApuracao = "11111111000191";

// Documents Primeiro+1 .. Primeiro+Quantos of one month (months after January 2024): even
// documents exits, odd ones entries, participant g % 20; items 1 taxed with IPI (and DIFAL/FCP
// on exits), items 2 under ST.
void PopularMesApuracao(PGconn* pq, int Mes, int Primeiro, int Quantos) {
    const QDate ini = QDate(2024, 1, 1).addMonths(Mes);
    const QString sql =
        QStringLiteral(
            "insert into tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
            "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
            "flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, dta_docto_fiscal, "
            "dta_ent_sai_exec_serv, vlr_docto_fiscal, flg_docto_extemporaneo, "
            "cod_fmunicipio_est, cod_fmunicipio_part, cnpj_licenca) select '%5', '%5', %1 * "
            "10000000 + g, case when g % 2 = 0 then '3' else '2' end, p.cod_fparticipante, "
            "'LEDRAVON01', %2, case when g % 2 = 0 then '0' else '1' end, '55', '00', g, date "
            "'%3' + (g % 27), date '%3' + (g % 27) + 1, 20, 'N', 3550308, p.cod_fmunicipio, "
            "'%5' from generate_series(%6 + 1, %6 + %4) g join tab_fparticipante p on "
            "p.cod_fcontribuinte = '%5' and p.cod_fparticipante = 'P' || (g % 20);"
            "analyze tab_fdocto_fiscal;"
            "insert into tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
            "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
            "cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, und_item, vlr_item, "
            "cod_fcfop, cod_fcst_icms, vlr_base_calc_icms, alq_icms, vlr_icms, vlr_icms_st, "
            "vlr_ipi, vlr_difal_dest, vlr_fundo_pobreza, cnpj_licenca) select d.cod_fcontribuinte, "
            "d.cod_festabelecimento, d.cod_fdocto_fiscal, d.flg_docto_fiscal, "
            "d.cod_fparticipante, d.cod_fsistema, d.chv_escrita, i, 'P' || (d.cod_fdocto_fiscal "
            "% 100), 0, 'UN', 10, case when d.flg_docto_fiscal = '3' then case i when 1 then "
            "6102 else 6403 end else case i when 1 then 2102 else 2411 end end, case i when 1 "
            "then '000' else '010' end, 10, 12, 1.20, case i when 2 then 0.35 end, case i when 1 "
            "then 0.50 end, case when i = 1 and d.flg_docto_fiscal = '3' then 0.60 end, case when "
            "i = 1 and d.flg_docto_fiscal = '3' then 0.20 end, '%5' from tab_fdocto_fiscal d, "
            "generate_series(1, 2) i where d.cod_fcontribuinte = '%5' and d.chv_escrita = %2 and "
            "d.cod_fdocto_fiscal > %1 * 10000000 + %6;"
            "analyze tab_fdocto_fiscal_item")
            .arg(QString::number(Mes + 1), ini.toString(QStringLiteral("yyyyMM")),
                 ini.toString(Qt::ISODate), QString::number(Quantos),
                 QLatin1String(kContribApuracao), QString::number(Primeiro));
    Bench::Exigir(pq, sql.toUtf8().constData());
}

// The texts the engine opens for the period, the ST ones for each state of its list.
QStringList TextosApuracao(TConexaoServidor& con, const QDate& ini, const QDate& fim) {
    using namespace ApuraSPED;
    TPeriodoApuracao p;
    p.CodContribuinte = QLatin1String(kContribApuracao);
    p.CodEstabelecimento = p.CodContribuinte;
    p.DtaIni = ini;
    p.DtaFim = fim;
    p.Conexao = &con;
    const QString v = QStringLiteral("9");
    QStringList t = {SQLApuraVersaoLayout(ini, fim, con.TipoBD(), tpsIcmsIpi),
                     SQLApuraICMSSTLeitura(p),
                     SQLApuraICMSDIFALLeitura(p),
                     SQLApuraDIFALMunicipioSemUF(p),
                     SQLApuraICMSArquivo(p, v),
                     SQLAjusteManualICMS(p),
                     SQLApuraSaldoAnteriorICMS(p),
                     SQLApuraICMSSTCarga(p)};
    TClientDataSet ufs;
    con.AbrirSQL(SQLApuraICMSSTCarga(p), ufs);
    for (ufs.First(); !ufs.Eof(); ufs.Next()) {
        const QString uf = ufs.FieldByName(QStringLiteral("cod_fuf"))->AsString();
        t << SQLApuraSaldoAnteriorICMSST(p, uf);
        t << SQLAjusteManualICMSST(p, uf);
    }
    t << SQLApuraC190LocalPorUF(p) << SQLApuraICMSDIFALCarga(p)
      << SQLApuraSaldoAnteriorIPI(p, tipaiMensal) << SQLApuraIPIArquivo(p, v);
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
        // The taxpayer, an establishment in São Paulo, a participant in each of 20 states
        // (the first municipality of each) and 100 products.
        const QString cadastros =
            QStringLiteral(
                "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                "cnpj_licenca) values ('%1', 'Alvo', '%1');"
                "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
                "nom_estabelecimento, cod_fuf, cod_fmunicipio, cnpj_licenca) values ('%1', '%1', "
                "'Matriz', 'SP', 3550308, '%1');"
                "insert into tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
                "nom_participante, cod_fmunicipio, cnpj_licenca) select '%1', 'P' || (row_number() "
                "over (order by m.cod_fmunicipio) - 1), 'Participante', m.cod_fmunicipio, '%1' "
                "from (select min(cod_fmunicipio) AS cod_fmunicipio from tab_fmunicipio group by "
                "substr(cod_fmunicipio::text, 1, 2) order by 1 limit 20) m;"
                "insert into tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade) values "
                "('%1', 'UN', 'Unidade');"
                "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, cod_ftipo_ativ_item, "
                "des_produto, und_produto, cod_fsistema, cnpj_licenca) select '%1', 'P' || g, 0, "
                "'PRODUTO ' || g, 'UN', 'LEDRAVON01', '%1' from generate_series(0, 99) g")
                .arg(QLatin1String(kContribApuracao));
        Bench::Exigir(pq, cadastros.toUtf8().constData());
        // As the server's autovacuum would, so that the plans know the registers' sizes.
        Bench::Exigir(pq, "analyze tab_fparticipante; analyze tab_fproduto; analyze tab_fuf");
        TConexaoServidorDBO con;
        banco.Conectar(con);
        const QString c = QLatin1String(kContribApuracao);
        // The month measured: March 2024.
        const QDate ini(2024, 3, 1);
        const QDate fim(2024, 3, 31);
        const auto apurar = [&] {
            TApuraEFDFiscal a(c, c, ini, fim, &con);
            a.Processar();
        };
        qint64 consultasPorApuracao = 0;
        const auto medir = [&](const QString& rotulo) {
            const QStringList textos = TextosApuracao(con, ini, fim);
            consultasPorApuracao = textos.size();
            return ApuracaoBench::Medir(rotulo, textos, pq, apurar);
        };
        const ApuracaoBench::TCrescimento m = ApuracaoBench::MedirCrescimento(
            itens, banco,
            [&](int Mes, int Primeiro, int Quantos) {
                PopularMesApuracao(pq, Mes, Primeiro, Quantos);
            },
            medir);
        std::printf("consultas mais lentas (%d itens):\n", itens);
        ApuracaoBench::ConsultasMaisLentas(pq, TextosApuracao(con, ini, fim), 6);
        PQfinish(pq);
        ApuracaoBench::CopiarLogServidor(banco, "apuracao_icms");

        std::printf("%lld consultas por apuração\n", static_cast<long long>(consultasPorApuracao));
        const bool ok = ApuracaoBench::Concluir(m.Decimo, m.Doze, m.Cheio);
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}
