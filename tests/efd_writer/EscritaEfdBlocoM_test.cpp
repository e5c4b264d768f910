// Block M over a stored PIS/COFINS computation: the non-cumulative path record by record, each
// adjustment under the ledger row carrying its totals, the cumulative path built from the first
// detail row, and the 9900 lines of the records written.

#include <gtest/gtest.h>

#include "TesteBanco.h"
#include "TesteEscritaEfd.h"
#include "U_BlocoSPEDM000.h"

namespace {

const QString kMContrib = QStringLiteral("73333333000191");

// February 2024: one PIS credit without detail or adjustment. March 2024: two PIS credits, the
// first (type 101) with one detail and the totals of three credit adjustments (10 each, on
// the 5th); the PIS contribution with two details, the second (nature 2) carrying the totals
// of two contribution adjustments (5 each).
QString ApuracaoM() {
    const QString credito = QStringLiteral(
        "INSERT INTO tab_fccredito_apur (cod_fcontribuinte, dta_ini_escrita, dta_fim_escrita, "
        "flg_tipo_contrib, flg_ind_origem_reg, cod_ftipo_credito, flg_ind_cred_ori, "
        "alq_contrib, vlr_bc_cred, vlr_cred, vlr_ajus_acres, vlr_ajus_reduc, vlr_cred_dif, "
        "vlr_cred_disp, flg_ind_desc_cred, vlr_cred_desc, vlr_sld_cred, cnpj_licenca) VALUES ");
    const QString ajuste = QStringLiteral(
        "INSERT INTO tab_fcontrib_cred_aj_apur (cod_fcontribuinte, num_fcontrib_cred_aj_apur, "
        "flg_tipo_aj, flg_ind_aj, dta_aj, cod_fcontrib_cred_aj, vlr_pis_aj, vlr_cofins_aj, "
        "cod_fnat_bc_cred, cod_fnat_cont_rec, des_aj, cnpj_licenca) VALUES ");
    return (QStringLiteral("INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                           "flg_inc_trib, cnpj_licenca) VALUES ('%1', 'Apuracao M', '1', '%1');") +
            credito +
            QStringLiteral(
                "('%1', '2024-02-01', '2024-02-29', '1', '0', 101, '0', 1.65, 100, 1.65, 0, 0, 0, "
                "1.65, '0', 1.65, 0, '%1'), "
                "('%1', '2024-03-01', '2024-03-31', '1', '0', 101, '0', 1.65, 1000, 16.5, 30, 0, "
                "0, 46.5, '0', 46.5, 0, '%1'), "
                "('%1', '2024-03-01', '2024-03-31', '1', '0', 102, '0', 0.8, 100, 0.8, 0, 0, 0, "
                "0.8, '0', 0.8, 0, '%1');"
                "INSERT INTO tab_fccredito_apur_det (cod_fcontribuinte, dta_ini_escrita, "
                "dta_fim_escrita, flg_tipo_contrib, flg_ind_origem_reg, cod_fnat_bc_cred, "
                "cod_fcst_contrib, flg_ind_cred_ori, cod_ftipo_credito, alq_contrib, "
                "vlr_bc_contrib_tot, vlr_bc_contrib, cnpj_licenca) VALUES ('%1', '2024-03-01', "
                "'2024-03-31', '1', '0', 1, 50, '0', 101, 1.65, 1000, 1000, '%1');"
                "INSERT INTO tab_fccontrib_apur (cod_fcontribuinte, dta_ini_escrita, "
                "dta_fim_escrita, flg_tipo_contrib, vlr_tot_cont_nc_per, vlr_cont_nc_rec, "
                "vlr_tot_cont_rec, cnpj_licenca) VALUES ('%1', '2024-03-01', '2024-03-31', '1', "
                "20, 20, 20, '%1');"
                "INSERT INTO tab_fccontrib_apur_det (cod_fcontribuinte, dta_ini_escrita, "
                "dta_fim_escrita, flg_tipo_contrib, cod_fnat_cont_rec, alq_contrib, vlr_rec_brt, "
                "vlr_bc_cont, vlr_cont_apur, vlr_ajus_acres, vlr_ajus_reduc, vlr_cont_per, "
                "cnpj_licenca) VALUES ('%1', '2024-03-01', '2024-03-31', '1', 1, 1.65, 0, 1000, "
                "16.5, 0, 0, 16.5, '%1'), ('%1', '2024-03-01', '2024-03-31', '1', 2, 0.65, 2000, "
                "2000, 13, 0, 10, 3, '%1');") +
            ajuste +
            QStringLiteral(
                "('%1', 9101, '1', '1', '2024-03-05', '06', 10, 0, 1, null, 'A1', '%1'), "
                "('%1', 9102, '1', '1', '2024-03-05', '06', 10, 0, 1, null, 'A2', '%1'), "
                "('%1', 9103, '1', '1', '2024-03-05', '06', 10, 0, 1, null, 'A3', '%1'), "
                "('%1', 9104, '0', '0', '2024-03-06', '06', 5, 0, null, 1, 'R1', '%1'), "
                "('%1', 9105, '0', '0', '2024-03-06', '06', 5, 0, null, 1, 'R2', '%1');"))
        .arg(kMContrib);
}

class EscritaEfdBlocoM : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() { EscritaEfdTeste::Executar(ApuracaoM()); }

    void SetUp() override { Entrar(kMContrib); }

    QStringList Gerar(const QDate& inicio, TTipoIncidenciaTributaria incidencia,
                      bool semMovimento = false) {
        saida_.Linhas.clear();
        lista9900_.clear();
        TBlocoSPEDM000 m(c_);
        m.TipoProcessamentoSPED = tpsPisCofins;
        m.CodContribuinte = kMContrib;
        m.DataInicial = inicio;
        m.DataFinal = inicio.addMonths(1).addDays(-1);
        m.Versao = QStringLiteral("006");
        m.IndIncidenciaTributaria = incidencia;
        m.GerarSPEDSemMovimento = semMovimento;
        Executar(m);
        return saida_.Linhas;
    }

    static std::string Registros(const QStringList& linhas) {
        QStringList regs;
        for (const QString& l : linhas)
            regs << l.section(QLatin1Char('|'), 1, 1);
        return regs.join(QLatin1Char(' ')).toStdString();
    }
};

}  // namespace

TEST_F(EscritaEfdBlocoM, AjustesSobALinhaQueOsCarrega) {
    const QStringList linhas = Gerar(QDate(2024, 3, 1), titNaoCumulativo);
    EXPECT_EQ(Registros(linhas),
              "M001 M100 M105 M110 M110 M110 M100 M200 M210 M210 M220 M220 M990");
    EXPECT_EQ(linhas.at(0).toStdString(), "|M001|0|");
    EXPECT_EQ(linhas.at(1).toStdString(),
              "|M100|101|0|1000,00|1,6500|||16,50|30,00|0,00|0,00|46,50|0|46,50|0,00|");
    EXPECT_EQ(linhas.at(2).toStdString(), "|M105|01|50|1000,00|||1000,00||||");
    EXPECT_EQ(linhas.at(3).toStdString(), "|M110|1|10,00|06||A1|05032024|");
    EXPECT_EQ(linhas.at(9).toStdString(),
              "|M210|02|2000,00|2000,00|0,00|0,00|2000,00|0,6500|||13,00|0,00|10,00|0|0|3,00|");
    EXPECT_EQ(linhas.at(10).toStdString(), "|M220|0|5,00|06||R1|06032024|");
    EXPECT_EQ(linhas.last().toStdString(), "|M990|13|");
    EXPECT_EQ(Texto(lista9900_),
              Texto({QStringLiteral("|9900|M001|1|"), QStringLiteral("|9900|M100|2|"),
                     QStringLiteral("|9900|M105|1|"), QStringLiteral("|9900|M110|3|"),
                     QStringLiteral("|9900|M200|1|"), QStringLiteral("|9900|M210|2|"),
                     QStringLiteral("|9900|M220|2|"), QStringLiteral("|9900|M990|1|")}));
}

TEST_F(EscritaEfdBlocoM, CaminhosEPeriodos) {
    const struct {
        const char* nome;
        QDate inicio;
        TTipoIncidenciaTributaria incidencia;
        bool semMovimento;
        const char* registros;
        const char* contagens;
    } casos[] = {
        // A credit without detail or adjustment: no 9900 line for M105 or M110.
        {"crédito só", QDate(2024, 2, 1), titNaoCumulativo, false, "M001 M100 M990",
         "|9900|M001|1|\n|9900|M100|1|\n|9900|M990|1|"},
        // M200 from the first detail (no revenue: no M210 line); no credit record.
        {"cumulativo", QDate(2024, 3, 1), titCumulativo, false, "M001 M200 M990",
         "|9900|M001|1|\n|9900|M200|1|\n|9900|M990|1|"},
        // The contribution adjustments have no statement of their own for this incidence.
        {"ambos", QDate(2024, 3, 1), titAmbos, false,
         "M001 M100 M105 M110 M110 M110 M100 M200 M210 M210 M990", nullptr},
        {"sem movimento", QDate(2024, 3, 1), titNaoCumulativo, true, "M001 M990",
         "|9900|M001|1|\n|9900|M990|1|"},
        {"sem movimento cumulativo", QDate(2024, 3, 1), titCumulativo, true, "M001 M990",
         "|9900|M001|1|\n|9900|M990|1|"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QStringList linhas = Gerar(caso.inicio, caso.incidencia, caso.semMovimento);
        EXPECT_EQ(Registros(linhas), caso.registros);
        EXPECT_EQ(linhas.last().toStdString(),
                  QStringLiteral("|M990|%1|").arg(linhas.size()).toStdString());
        EXPECT_EQ(linhas.first().toStdString(), linhas.size() == 2 ? "|M001|1|" : "|M001|0|");
        if (caso.contagens != nullptr) {
            EXPECT_EQ(Texto(lista9900_), caso.contagens);
        }
    }
    // The cumulative M200: the detail's contribution in the cumulative fields, "0" elsewhere.
    const QStringList cumulativo = Gerar(QDate(2024, 3, 1), titCumulativo);
    EXPECT_EQ(cumulativo.at(1).toStdString(), "|M200|0|0|0|0|0|0|0|16,50|0|0|16,50|16,50|");
}
