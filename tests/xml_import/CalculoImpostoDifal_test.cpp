// The DIFAL of an item against the rate table: the participant's and the establishment's states
// come from the document's own taxpayer and tenant, and the DIFAL totals of a staged document.

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "ProgramaBanco.h"
#include "TesteBanco.h"
#include "TesteXml.h"
#include "U_CalculoImposto.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_VorstalException.h"

namespace {

const QString kLicencaDifal = QStringLiteral("21222333000181");
const QString kContribDifal = QStringLiteral("21222333000181");
const QString kContribOutro = QStringLiteral("21444777000161");
const QString kLicencaOutra = QStringLiteral("29888777000166");
const QString kEstabDifal = QStringLiteral("21222333000262");

class CalculoImpostoDifal : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The establishment in BA; participant P01 of the taxpayer in SP (São Paulo) and P03 in
        // BA (Salvador). Another taxpayer of another tenant has an establishment of the same
        // code in RS, its own P01 in RJ and P02, which only it has. RJ -> BA is made 12 so that
        // a participant taken from the other taxpayer shows.
        TesteBanco::Executar(
            QStringLiteral(
                "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                "flg_inc_trib, cod_ajuste_icms, cnpj_licenca) VALUES "
                "('%1', 'A', '4', 'BA020001', '%2'), ('%3', 'B', '1', 'RS020001', '%4');"
                "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
                "cod_fuf, cnpj_licenca) VALUES ('%1', '%5', 'BA', '%2'), ('%3', '%5', 'RS', "
                "'%4'), ('%3', 'E2', 'BA', '%4');"
                "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
                "nom_participante, cod_fmunicipio, cnpj_licenca) VALUES "
                "('%1', 'P01', 'Fornecedor SP', 3550308, '%2'), "
                "('%1', 'P03', 'Fornecedor BA', 2927408, '%2'), "
                "('%3', 'P01', 'Fornecedor RJ', 3304557, '%4'), "
                "('%3', 'P02', 'Fornecedor RJ', 3304557, '%4');"
                "UPDATE tab_alqicms SET vlr_alq = 12 WHERE cod_origem = 'RJ' AND cod_destino = "
                "'BA' AND cod_tipo = 1;")
                .arg(kContribDifal, kLicencaDifal, kContribOutro, kLicencaOutra, kEstabDifal));
    }

    void SetUp() override {
        programa_ = std::make_unique<TProgramaBanco>();
        ASSERT_TRUE(programa_->AbrirDataModule());
        programa_->Logar(kLicencaDifal, kContribDifal, QStringLiteral("1"));
        calc_ = std::make_unique<TCalculoImposto>(DM_Dados->ConexaoServidor());
    }
    void TearDown() override {
        calc_.reset();
        programa_.reset();
    }

    // A Simples supplier's item of CFOP 2556 and CST 000 on the taxpayer's side: base 1000.00,
    // internal rate 18.
    void ItemSimples(const QString& CstEnt, const QString& Cfop = QStringLiteral("2556")) {
        calc_->SetCFOP(Cfop);
        calc_->SetCstEnt(CstEnt);
        calc_->SetCstProduto(QStringLiteral("000"));
        calc_->SetParticipanteSN(true);
        calc_->SetBaseDiferencial(1000);
        calc_->SetAlqInterna(18);
    }

    std::unique_ptr<TProgramaBanco> programa_;
    std::unique_ptr<TCalculoImposto> calc_;
};

TEST_F(CalculoImpostoDifal, LeRegimeEAjusteDoContribuinteLogado) {
    EXPECT_TRUE(calc_->ContribuinteSN());
    EXPECT_EQ(calc_->AjusteDiferencial(), QStringLiteral("BA020001"));
    EXPECT_EQ(calc_->CodFContribuinte(), kContribDifal);
    programa_->Logar(kLicencaOutra, kContribOutro, QStringLiteral("1"));
    TCalculoImposto outro(DM_Dados->ConexaoServidor());
    EXPECT_FALSE(outro.ContribuinteSN());
    EXPECT_EQ(outro.AjusteDiferencial(), QStringLiteral("RS020001"));
}

TEST_F(CalculoImpostoDifal, FornecedorSimplesTomaAAliquotaInterestadualDaTabela) {
    ItemSimples(QStringLiteral("101"));
    calc_->CalculaDiferencial(kEstabDifal, QStringLiteral("P01"), 2.5, 25);
    EXPECT_DOUBLE_EQ(calc_->AlqInterestadual(), 7);
    EXPECT_DOUBLE_EQ(calc_->ICMSInterestadual(), 70);
    EXPECT_DOUBLE_EQ(calc_->AlqInterna(), 18);
    EXPECT_DOUBLE_EQ(calc_->ICMSInterno(), 180);
    EXPECT_DOUBLE_EQ(calc_->Diferencial(), 11);

    // CFOP 2102 is no DIFAL: Diferencial 0, the rest as the last item left it.
    ItemSimples(QStringLiteral("101"), QStringLiteral("2102"));
    calc_->CalculaDiferencial(kEstabDifal, QStringLiteral("P01"), 2.5, 25);
    EXPECT_DOUBLE_EQ(calc_->Diferencial(), 0);
    EXPECT_DOUBLE_EQ(calc_->AlqInterestadual(), 7);
    EXPECT_DOUBLE_EQ(calc_->ICMSInterestadual(), 70);
    EXPECT_DOUBLE_EQ(calc_->ICMSInterno(), 180);
}

TEST_F(CalculoImpostoDifal, CodigosDeEntradaEscolhemAAliquota) {
    struct Caso {
        const char* cstEnt;
        const char* participante;
        double interestadual;
    };
    // 500 and 103 as 101; origin 1 takes the imported-goods rate (SP -> BA kind 2 is 4); 102
    // and 900 take the NF-e's 12; a supplier in the establishment's own state has no row.
    for (const Caso c : {Caso{"500", "P01", 7}, Caso{"103", "P01", 7}, Caso{"1101", "P01", 4},
                         Caso{"1500", "P01", 4}, Caso{"102", "P01", 12}, Caso{"900", "P01", 12},
                         Caso{"101", "P03", 0}}) {
        ItemSimples(QString::fromLatin1(c.cstEnt));
        calc_->CalculaDiferencial(kEstabDifal, QString::fromLatin1(c.participante), 12, 99);
        const std::string caso = std::string(c.cstEnt) + "/" + c.participante;
        EXPECT_DOUBLE_EQ(calc_->AlqInterestadual(), c.interestadual) << caso;
        EXPECT_DOUBLE_EQ(calc_->ICMSInterestadual(), c.interestadual * 10) << caso;
        EXPECT_DOUBLE_EQ(calc_->Diferencial(), 18 - c.interestadual) << caso;
    }
}

TEST_F(CalculoImpostoDifal, SoOParticipanteEOEstabelecimentoDoContribuinteRespondem) {
    // P01 of the other taxpayer is in RJ (RJ -> BA 12): the taxpayer's own P01 (SP) answers.
    EXPECT_DOUBLE_EQ(calc_->RetornaAlqInterestadual(QStringLiteral("P01"), kEstabDifal), 7);
    EXPECT_DOUBLE_EQ(calc_->RetornaAlqImportacao(QStringLiteral("P01"), kEstabDifal), 4);
    // P02 and E2 exist only under the other taxpayer.
    EXPECT_DOUBLE_EQ(calc_->RetornaAlqInterestadual(QStringLiteral("P02"), kEstabDifal), 0);
    EXPECT_DOUBLE_EQ(calc_->RetornaAlqInterestadual(QStringLiteral("P01"), QStringLiteral("E2")),
                     0);
    // The other taxpayer, logged in its own tenant, sees its own rows: RJ -> RS is 12.
    programa_->Logar(kLicencaOutra, kContribOutro, QStringLiteral("1"));
    TCalculoImposto outro(DM_Dados->ConexaoServidor());
    EXPECT_DOUBLE_EQ(outro.RetornaAlqInterestadual(QStringLiteral("P01"), kEstabDifal), 12);
    EXPECT_DOUBLE_EQ(outro.RetornaAlqInterestadual(QStringLiteral("P02"), QStringLiteral("E2")),
                     12);
    // The right taxpayer under a tenant it does not belong to finds nothing.
    outro.SetCodFContribuinte(kContribDifal);
    EXPECT_DOUBLE_EQ(outro.RetornaAlqInterestadual(QStringLiteral("P01"), kEstabDifal), 0);
}

TEST_F(CalculoImpostoDifal, TotaisDoDiferencialDeUmProdutoDoDocumento) {
    TesteBanco::Executar(
        QStringLiteral(
            "DELETE FROM tab_edocto_fiscal_item;"
            "INSERT INTO tab_edocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
            "cod_edocto_fiscal, flg_docto_fiscal, cod_edocto_fiscal_item, cod_fproduto, "
            "bc_diferencial, alq_interna, alq_interestadual, cnpj_licenca) VALUES "
            "('%1', '%2', 5, '2', 1, 'X', 100.00, 18, 7, '%3'),"
            "('%1', '%2', 5, '2', 2, 'X', 50.50, 18, 7, '%3'),"
            "('%1', '%2', 5, '2', 3, 'X', 0, 18, 7, '%3'),"
            "('%1', '%2', 5, '2', 4, 'Y', 80.00, 18, 12, '%3'),"
            "('%1', '%2', 6, '2', 1, 'X', 70.00, 18, 7, '%3')")
            .arg(kContribDifal, kEstabDifal, kLicencaDifal));
    calc_->ValoresDiferencial(QStringLiteral("5"), QStringLiteral("X"), kContribDifal, kEstabDifal);
    EXPECT_DOUBLE_EQ(calc_->TotalBaseDif(), 150.5);
    EXPECT_DOUBLE_EQ(calc_->AliqDif(), 11);
    EXPECT_DOUBLE_EQ(calc_->TotalImpostoDif(), 16.56);
    // No row: zeros; a document code that is not a number is refused, not sent to the server.
    calc_->ValoresDiferencial(QStringLiteral("7"), QStringLiteral("X"), kContribDifal, kEstabDifal);
    EXPECT_DOUBLE_EQ(calc_->TotalBaseDif() + calc_->AliqDif() + calc_->TotalImpostoDif(), 0);
    EXPECT_THROW(calc_->ValoresDiferencial(QStringLiteral("5 or 1=1"), QStringLiteral("X"),
                                           kContribDifal, kEstabDifal),
                 EVorstalError);
}

TEST_F(CalculoImpostoDifal, DiferencialPorDocumentoEProdutoAoLadoDosAjustes) {
    // The staged adjustment table in this test's own schema, first on the search path of the
    // connection that runs the statement.
    TesteBanco::Executar(QStringLiteral(
        "CREATE SCHEMA IF NOT EXISTS teste_calc_difal;"
        "CREATE TABLE IF NOT EXISTS teste_calc_difal.tab_edocto_fiscal_aj_icms ("
        "cod_fcontribuinte varchar(14), cod_festabelecimento varchar(14), cod_fsistema "
        "varchar(10), cod_fparticipante varchar(14), flg_docto_fiscal varchar(1), "
        "cod_edocto_fiscal numeric(15), chv_escrita numeric(6), cod_fproduto varchar(60), "
        "cod_ftipo_ativ_item numeric(2), cod_ajuste_icms varchar(10), dta_vigencia_ajuste date, "
        "cod_observacao_fiscal varchar(10), dta_vigencia_obs date, des_complemento "
        "varchar(4000), des_log_msg text, cnpj_licenca varchar(14));"
        "DELETE FROM teste_calc_difal.tab_edocto_fiscal_aj_icms;"
        "DELETE FROM tab_edocto_fiscal_item"));
    const QString item = QStringLiteral(
        "('%1', '%2', %3, '2', %4, '%5', 'P01', 'VOLMERIK  ', 202403, %6, 18, %7, '%8')");
    const auto linha = [&](int Docto, int Item, const char* Produto, const char* Base,
                           const char* Interestadual) {
        return item.arg(kContribDifal, kEstabDifal, QString::number(Docto), QString::number(Item),
                        QLatin1String(Produto), QLatin1String(Base), QLatin1String(Interestadual),
                        kLicencaDifal);
    };
    TesteBanco::Executar(
        QStringLiteral("INSERT INTO tab_edocto_fiscal_item (cod_fcontribuinte, "
                       "cod_festabelecimento, cod_edocto_fiscal, flg_docto_fiscal, "
                       "cod_edocto_fiscal_item, cod_fproduto, cod_fparticipante, cod_fsistema, "
                       "chv_escrita, bc_diferencial, alq_interna, alq_interestadual, "
                       "cnpj_licenca) VALUES ") +
        QStringList{linha(5, 1, "X", "100", "7"), linha(5, 2, "X", "50.5", "7"),
                    linha(5, 3, "X", "0", "7"), linha(5, 4, "Y", "80", "12"),
                    linha(6, 1, "X", "70", "7")}
            .join(QStringLiteral(", ")) +
        QStringLiteral(
            "; INSERT INTO teste_calc_difal.tab_edocto_fiscal_aj_icms (cod_fcontribuinte, "
            "cod_festabelecimento, cod_fsistema, cod_fparticipante, flg_docto_fiscal, "
            "cod_edocto_fiscal, chv_escrita, cod_fproduto, cod_ajuste_icms, cnpj_licenca) "
            "VALUES ('%1', '%2', 'VOLMERIK  ', 'P01', '2', 5, 202403, 'X', 'BA020001', '%3')")
            .arg(kContribDifal, kEstabDifal, kLicencaDifal));
    auto c = BancoEsquemaTeste::NovaConexao(QStringLiteral("teste_calc_difal"));
    const auto linhas = [&](const QString& Produto, const QString& Participante) {
        TClientDataSet ds;
        c->AbrirSQL(
            QStringLiteral("select concat_ws('|', cod_edocto_fiscal, cod_fproduto, "
                           "vlr_base_calc_icms, alq_icms, vlr_icms, cod_ajuste_icms) "
                           "from (") +
                calc_->ValoresDiferencial2(Produto, kContribDifal, kEstabDifal, Participante) +
                QStringLiteral(") d order by 1"),
            ds);
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next())
            r << ds.Fields(0)->AsString();
        return r;
    };
    EXPECT_EQ(linhas(QStringLiteral("  "), QStringLiteral("P01")),
              (QStringList{QStringLiteral("5|X|150.50|11.0000|16.56|BA020001"),
                           QStringLiteral("5|Y|80.00|6.0000|4.80"),
                           QStringLiteral("6|X|70.00|11.0000|7.70")}));
    EXPECT_EQ(linhas(QStringLiteral("Y"), QStringLiteral("P01")),
              QStringList{QStringLiteral("5|Y|80.00|6.0000|4.80")});
    EXPECT_TRUE(linhas(QString(), QStringLiteral("P02")).isEmpty());
}

}  // namespace
