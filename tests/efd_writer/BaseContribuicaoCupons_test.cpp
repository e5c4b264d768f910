// The PIS/COFINS of a month of coupons, counted by one rule in the contributions ledger, in the
// file's coupon records and in the contributions worksheet: a coupon printer's whole coupon, a
// coupon cancelled, a coupon with an item partly cancelled (its base less its cancelled value), an
// item of no quantity (it sells, so it counts) and an item storing a negative PIS (no sale a file
// can carry: it counts nowhere), and an NFC-e. In either regime M210/M610 are the sums of the
// file's own detail records and efd_verificar finds nothing.

#include <gtest/gtest.h>

#include <QFile>

#include "PastaTemporaria.h"
#include "SomasContribuicoesEfd.h"
#include "TesteEscritaEfd.h"
#include "U_ApuraEFDContribuicoes.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_RelFiscais.h"

namespace {

const QString kBcContrib = QStringLiteral("74111111000101");
const QString kBcFilial = QStringLiteral("74111111000292");

// Printer 1 (its Z reduction of 20/03 stored) on 20/03, CST 01 at 1,65 % and 7,6 %:
// coupon 100 (100,00), coupon 101 flagged cancelled (40,00), coupon 102 of an item of 50,00 with
// 20,00 of it cancelled (its PIS and COFINS those of the 30,00 sold) and one of 10,00, coupon
// 103 of an item of no quantity (20,00) and coupon 104 of an item storing a PIS of -0,25
// (15,00). The NFC-e unit 3 issued NFC-e 000011 (50,00) on 08/03 and the SAT unit 5 the CF-e
// 000021 (40,00) on 15/03.
QString CuponsDoMes() {
    return QStringLiteral(
               "INSERT INTO tab_fecf (cod_fcontribuinte, cod_festabelecimento, cod_fecf, "
               "dta_registro, cod_fmodelo, modelo_ecf, num_fab_ecf, flg_ativo, cnpj_licenca) "
               "VALUES ('%1', '%1', 1, '2024-01-01', '2D', 'IMPR-X', 'FAB0001', 'S', '%1'), "
               "('%1', '%1', 3, '2024-01-01', '65', NULL, NULL, 'S', '%1'), "
               "('%1', '%1', 5, '2024-01-01', '59', NULL, '900000005', 'S', '%1');"
               "INSERT INTO tab_freducaoz_old (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
               "dta_reducaoz, num_cro, num_crz, num_coo_fin, vlr_gt_fin, vlr_bruto, "
               "cnpj_licenca) VALUES ('%1', '%1', 1, '2024-03-20', 1, 5, 104, 1235, 235, '%1');"
               "INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
               "dta_movto_ecf, num_fmovto_ecf, nr_seq_oper, chv_cfe, cod_fproduto, "
               "cod_ftipo_ativ_item, und_mvto_ecf, qtd_item, qtd_cancelado, vlr_item, "
               "vlr_cancelado, flg_cupom_cancelado, flg_ind_trib, num_tot_ecf, alq_icms, "
               "cod_fcst_icms, vlr_bc_icms, vlr_icms, cod_fcfop, cod_fcst_pis, vlr_bc_pis, "
               "alq_pis, vlr_pis, cod_fcst_cofins, vlr_bc_cofins, alq_cofins, vlr_cofins, "
               "cnpj_licenca) SELECT '%1', '%1', v.ecf, v.dia::date, v.num, v.cupom, v.chave, "
               "'M01', 0, 'UN', v.qtd, v.qtd_canc, v.valor, v.cancelado, v.flg, 'T', 1, 18, "
               "'000', v.valor - v.cancelado, round((v.valor - v.cancelado) * 0.18, 2), 5102, 1, "
               "v.valor, 1.65, v.pis, 1, v.valor, 7.6, v.cofins, '%1' FROM (VALUES "
               "(1, '2024-03-20', 1, '100', NULL, 1, 0, 100, 0, 'N', 1.65, 7.60), "
               "(1, '2024-03-20', 2, '101', NULL, 1, 0, 40, 0, 'S', 0.66, 3.04), "
               "(1, '2024-03-20', 3, '102', NULL, 5, 2, 50, 20, 'N', 0.50, 2.28), "
               "(1, '2024-03-20', 4, '102', NULL, 1, 0, 10, 0, 'N', 0.17, 0.76), "
               "(1, '2024-03-20', 5, '103', NULL, 0, 0, 20, 0, 'N', 0.33, 1.52), "
               "(1, '2024-03-20', 6, '104', NULL, 1, 0, 15, 0, 'N', -0.25, 1.14), "
               "(3, '2024-03-08', 7, '000011', repeat('1', 44), 1, 0, 50, 0, 'N', 0.83, 3.80), "
               "(5, '2024-03-15', 8, '000021', repeat('2', 44), 1, 0, 40, 0, 'N', 0.66, 3.04)) "
               "v(ecf, dia, num, cupom, chave, qtd, qtd_canc, valor, cancelado, flg, pis, "
               "cofins);")
        .arg(kBcContrib);
}

// What counts: 100,00 + 30,00 + 10,00 + 20,00 of the printer, the NFC-e's 50,00 and the CF-e's
// 40,00.
const Currency kBaseDoMes = Currency::FromString(QStringLiteral("250"));
const Currency kPisDoMes = Currency::FromString(QStringLiteral("4,14"));
const Currency kCofinsDoMes = Currency::FromString(QStringLiteral("19"));

class BaseContribuicaoCupons : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() {
        // The service company's register without its documents: the month holds the coupons.
        EscritaEfdTeste::Executar(
            EscritaEfdTeste::Servicos(kBcContrib, kBcFilial) +
            QStringLiteral(
                "UPDATE tab_fcontabilista SET des_email_contabilista = 'contador@teste.com.br' "
                "WHERE cod_fcontribuinte = '%1';"
                "UPDATE tab_fparticipante SET end_logr_participante = 'Rua C', "
                "end_num_participante = '30', end_bairro_participante = 'Centro', "
                "cod_fmunicipio = 3550308 WHERE cod_fcontribuinte = '%1';"
                "UPDATE tab_festabelecimento SET flg_ind_atividade = '1' WHERE "
                "cod_fcontribuinte = '%1';"
                "DELETE FROM tab_fdocto_fiscal_aj_icms WHERE cod_fcontribuinte = '%1';"
                "DELETE FROM tab_fdocto_fiscal_item WHERE cod_fcontribuinte = '%1';"
                "DELETE FROM tab_fdocto_fiscal WHERE cod_fcontribuinte = '%1';"
                "DELETE FROM tab_fdocto_ex_item WHERE cod_fcontribuinte = '%1';"
                "DELETE FROM tab_fdocto_ex WHERE cod_fcontribuinte = '%1';")
                .arg(kBcContrib) +
            CuponsDoMes());
    }

    void SetUp() override { Entrar(kBcContrib); }

    // The month's EFD Contribuições as the program writes it, once the ledger is computed; the
    // verifier's findings are checked here.
    QStringList ArquivoContribuicoes() {
        TApuraEFDContribuicoes apuracao(kBcContrib, QDate(2024, 3, 1), QDate(2024, 3, 31), c_);
        apuracao.Processar();
        ProgramaBanco::GravarIni(programa_->Pasta().Caminho(), QStringLiteral("efd_gerar.ini"));
        PastaTemporaria pasta;
        const QString arquivo = pasta.Caminho() + QStringLiteral("PC.txt");
        const TResultadoFerramenta r = RodarFerramenta(
            "EFD_GERAR",
            {QStringLiteral("--tipo"), QStringLiteral("PC"), QStringLiteral("--inicio"),
             QStringLiteral("01/03/2024"), QStringLiteral("--fim"), QStringLiteral("31/03/2024"),
             QStringLiteral("--contribuinte"), kBcContrib, QStringLiteral("--contabilista"),
             QStringLiteral("12345678901"), QStringLiteral("--licenca"), kBcContrib,
             QStringLiteral("--saida"), arquivo, QStringLiteral("--ecf"),
             QStringLiteral("--versao"), QStringLiteral("006")});
        EXPECT_EQ(r.codigo, 0) << r.erros.toStdString();
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << arquivo.toStdString();
            return QStringList();
        }
        const QStringList linhas =
            QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const TResultadoFerramenta v = RodarFerramenta(
            "EFD_VERIFICAR", {QStringLiteral("--tipo"), QStringLiteral("PC"), arquivo});
        EXPECT_EQ(v.erros.trimmed().toStdString(), "") << v.saida.toStdString() << Texto(linhas);
        EXPECT_EQ(v.codigo, 0);
        return linhas;
    }
};

}  // namespace

TEST_F(BaseContribuicaoCupons, LivroIgualAosRegistrosDoArquivoNosDoisRegimes) {
    struct TRegime {
        const char* Nome;
        const char* IncTrib;    // flg_inc_trib: 1 non-cumulative, 2 cumulative
        const char* RegCum;     // flg_reg_cum of the cumulative: 1 cash, 2 accrual, 9 detailed
        QStringList Registros;  // the records that carry the coupons
    };
    const TRegime regimes[] = {
        {"não cumulativo",
         "1",
         "2",
         {QStringLiteral("C181"), QStringLiteral("C185"), QStringLiteral("C481"),
          QStringLiteral("C485"), QStringLiteral("C870")}},
        {"cumulativo", "2", "2", {QStringLiteral("F550")}},
        {"cumulativo pelo regime de caixa", "2", "1", {QStringLiteral("F500")}},
        {"cumulativo por registros detalhados",
         "2",
         "9",
         {QStringLiteral("C181"), QStringLiteral("C185"), QStringLiteral("C490"),
          QStringLiteral("C491"), QStringLiteral("C495")}},
    };
    for (const TRegime& r : regimes) {
        SCOPED_TRACE(r.Nome);
        EscritaEfdTeste::Executar(
            QStringLiteral(
                "UPDATE tab_fcontribuinte SET flg_inc_trib = '%2', flg_reg_cum = '%3' WHERE "
                "cod_fcontribuinte = '%1';")
                .arg(kBcContrib, QLatin1String(r.IncTrib), QLatin1String(r.RegCum)));
        const QStringList pc = ArquivoContribuicoes();
        for (const QString& registro : r.Registros)
            EXPECT_FALSE(EscritaEfdTeste::Registros(pc, registro).isEmpty())
                << registro.toStdString() << "\n"
                << Texto(pc);
        const auto pis = SomasContribuicoesEfd::SomaPis(pc);
        const auto cofins = SomasContribuicoesEfd::SomaCofins(pc);
        EXPECT_EQ(SomasContribuicoesEfd::SomaApuracao(pc, QStringLiteral("M210")), pis)
            << Texto(pc);
        EXPECT_EQ(SomasContribuicoesEfd::SomaApuracao(pc, QStringLiteral("M610")), cofins)
            << Texto(pc);
        EXPECT_EQ(pis, std::make_pair(kBaseDoMes, kPisDoMes)) << Texto(pc);
        EXPECT_EQ(cofins, std::make_pair(kBaseDoMes, kCofinsDoMes)) << Texto(pc);
    }
}

// The non-cumulative worksheet's sales: the coupons by their bases, the NFC-e's among them.
TEST_F(BaseContribuicaoCupons, PlanilhaDeContribuicoesComAsBasesDoLivro) {
    TRelFiscais relatorio(c_);
    TClientDataSet ds;
    c_->AbrirSQL(relatorio.SQLDebitos(QDate(2024, 3, 1), QDate(2024, 3, 31), QStringLiteral("3"),
                                      kBcContrib),
                 ds);
    Currency base, pis;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        base += ds.FieldByName(QStringLiteral("V_VLR_ITEM"))->AsCurrency();
        pis += ds.FieldByName(QStringLiteral("V_VLR_PIS"))->AsCurrency();
    }
    EXPECT_EQ(base, kBaseDoMes);
    EXPECT_EQ(pis, kPisDoMes);
}

// A taxpayer under both regimes: the coupon 100 of the printer and the CF-e 000021 each carry a
// second line taxed at the cumulative basic rate (CST 01, 0,65 % and 3 %): the printer's 60,00
// and the CF-e's 30,00. Every line goes to the per-day records under its own rates, none to the
// cumulative consolidation; the ledger counts the non-cumulative lines under code 01 and the
// cumulative ones under code 51, and its totals are those of the file's detail records. The
// printer's coupon of 25,00 on 21/03, a day no Z reduction closed, is in no record and so in
// no ledger.
TEST_F(BaseContribuicaoCupons, AmbosOsRegimesCadaLinhaPelaSuaAliquota) {
    struct TRemover {
        ~TRemover() {
            TesteBanco::Executar(QStringLiteral("DELETE FROM tab_fmovto_ecf WHERE "
                                                "cod_fcontribuinte = '%1' AND alq_pis = 0.65;")
                                     .arg(kBcContrib));
        }
    } remover;
    EscritaEfdTeste::Executar(
        QStringLiteral(
            "UPDATE tab_fcontribuinte SET flg_inc_trib = '3', flg_reg_cum = '2' WHERE "
            "cod_fcontribuinte = '%1';"
            "INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
            "dta_movto_ecf, num_fmovto_ecf, nr_seq_oper, chv_cfe, cod_fproduto, "
            "cod_ftipo_ativ_item, und_mvto_ecf, qtd_item, qtd_cancelado, vlr_item, vlr_cancelado, "
            "flg_cupom_cancelado, flg_ind_trib, num_tot_ecf, alq_icms, cod_fcst_icms, "
            "vlr_bc_icms, vlr_icms, cod_fcfop, cod_fcst_pis, vlr_bc_pis, alq_pis, vlr_pis, "
            "cod_fcst_cofins, vlr_bc_cofins, alq_cofins, vlr_cofins, cnpj_licenca) SELECT "
            "m.cod_fcontribuinte, m.cod_festabelecimento, m.num_ecf, coalesce(v.dia::date, "
            "m.dta_movto_ecf), v.num, m.nr_seq_oper, m.chv_cfe, 'M01', 0, 'UN', 1, 0, v.valor, 0, "
            "'N', 'T', 1, 18, '000', v.valor, round(v.valor * 0.18, 2), 5102, 1, v.valor, 0.65, "
            "round(v.valor * 0.0065, 2), 1, v.valor, 3, round(v.valor * 0.03, 2), "
            "m.cnpj_licenca FROM tab_fmovto_ecf m JOIN (VALUES (1, 101, NULL, 60), "
            "(8, 108, NULL, 30), (1, 121, '2024-03-21', 25)) v(de, num, dia, valor) ON "
            "v.de = m.num_fmovto_ecf WHERE m.cod_fcontribuinte = '%1';")
            .arg(kBcContrib));
    const QStringList pc = ArquivoContribuicoes();
    EXPECT_TRUE(EscritaEfdTeste::Registros(pc, QStringLiteral("C490")).isEmpty()) << Texto(pc);
    // The PIS rate of each detail record, per record: both rates in the printer's and the SAT's.
    for (const auto& [registro, campo] :
         {std::pair{"C481", 5}, std::pair{"C485", 5}, std::pair{"C870", 8}}) {
        QStringList aliquotas;
        for (const QString& l : EscritaEfdTeste::Registros(pc, QLatin1String(registro)))
            aliquotas << l.section(QLatin1Char('|'), campo, campo);
        aliquotas.removeDuplicates();
        aliquotas.sort();
        EXPECT_EQ(aliquotas.join(QLatin1Char(' ')).toStdString(),
                  std::string(registro) == "C485" ? "3,0000 7,6000" : "0,6500 1,6500")
            << registro << "\n"
            << Texto(pc);
    }
    const auto pis = SomasContribuicoesEfd::SomaPis(pc);
    const auto cofins = SomasContribuicoesEfd::SomaCofins(pc);
    EXPECT_EQ(SomasContribuicoesEfd::SomaApuracao(pc, QStringLiteral("M210")), pis) << Texto(pc);
    EXPECT_EQ(SomasContribuicoesEfd::SomaApuracao(pc, QStringLiteral("M610")), cofins) << Texto(pc);
    const Currency cumulativa = Currency::FromString(QStringLiteral("90"));
    EXPECT_EQ(pis, std::make_pair(kBaseDoMes + cumulativa,
                                  kPisDoMes + Currency::FromString(QStringLiteral("0,59"))))
        << Texto(pc);
    EXPECT_EQ(cofins, std::make_pair(kBaseDoMes + cumulativa,
                                     kCofinsDoMes + Currency::FromString(QStringLiteral("2,70"))))
        << Texto(pc);
    // Each code with its own lines; M200 (M600) splits the regimes and pays both.
    QStringList codigos;
    for (const QString& l : EscritaEfdTeste::Registros(pc, QStringLiteral("M210")) +
                                EscritaEfdTeste::Registros(pc, QStringLiteral("M610")))
        codigos << l.section(QLatin1Char('|'), 1, 4);
    EXPECT_EQ(codigos.join(QLatin1Char(' ')).toStdString(),
              "M210|01|250,00|250,00 M210|51|90,00|90,00 M610|01|250,00|250,00 M610|51|90,00|90,00")
        << Texto(pc);
    EXPECT_EQ(EscritaEfdTeste::Registro(pc, QStringLiteral("M200")).toStdString(),
              "4,14|0,00|0,00|4,14|0,00|0,00|4,14|0,59|0,00|0,00|0,59|4,73|")
        << Texto(pc);
    EXPECT_EQ(EscritaEfdTeste::Registro(pc, QStringLiteral("M600")).toStdString(),
              "19,00|0,00|0,00|19,00|0,00|0,00|19,00|2,70|0,00|0,00|2,70|21,70|")
        << Texto(pc);
}
