// A taxpayer's ICMS adjustment codes: the checks, the lookups and the list with the legal basis.

#include <gtest/gtest.h>

#include "BancoEsquemaTeste.h"
#include "TesteTabelas.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_TipoAjusteICMS.h"
#include "U_VorstalException.h"

namespace {

using TesteTabelas::Coluna;

const QString kA = QStringLiteral("51515151000151");

class AjusteIcms : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        Limpar();
        BancoEsquemaTeste::Executar(
            *c_,
            QStringLiteral(
                "insert into tab_ajuste_icms (cod_fcontribuinte, cod_ajuste_icms, dta_vigencia, "
                "des_ajuste_icms, flg_lancamento_avulso, flg_icms_st, flg_uf, flg_apuracao, "
                "flg_utilizacao, flg_sequencial, cod_flegal) values "
                "('%1', 'SP000207', date '2024-01-01', 'Estorno de credito', 'S', 'N', 'SP', '0', "
                "'0', '0207', 'T01'),"
                "('%1', 'SP000207', date '2025-01-01', 'Estorno de credito', 'S', 'N', 'SP', '0', "
                "'0', '0207', 'T01'),"
                "('%1', 'SP100301', date '2024-01-01', 'Outros debitos ST', 'N', 'S', 'SP', '1', "
                "'0', '0301', 'T01'),"
                "('%1', 'XX000001', date '2024-01-01', 'Estado inexistente', 'N', 'N', 'XX', '0', "
                "'0', '0001', null);"
                "insert into tab_fundamento_legal (cod_flegal, propria_st, ocorrencia, flegal) "
                "values ('T01', 0, 'Ocorrencia propria', 'Art. 1'), ('T01', 1, 'Ocorrencia ST', "
                "'Art. 2')")
                .arg(kA));
    }
    void TearDown() override {
        Limpar();
        c_.reset();
    }
    void Limpar() {
        BancoEsquemaTeste::Executar(
            *c_, QStringLiteral("delete from tab_ajuste_icms where cod_fcontribuinte = '%1';"
                                "delete from tab_fundamento_legal where cod_flegal = 'T01'")
                     .arg(kA));
    }
    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(AjusteIcms, ADescriptionOfBlanksPassesAnEmptyOneDoesNot) {
    TTipoAjusteICMS a(c_.get());
    a.SetTipoOperacao(toInclusao);
    a.cod_fcontribuinte = kA;
    a.cod_ajuste_icms = QStringLiteral("SP020001");
    a.des_ajuste_icms = QStringLiteral("   ");
    a.dta_vigencia = TDateTime::FromQDate(QDate(2024, 1, 1));
    a.flg_uf = QStringLiteral("SP");
    a.flg_apuracao = QStringLiteral("0");
    a.flg_utilizacao = QStringLiteral("2");
    a.flg_sequencial = QStringLiteral("0001");
    EXPECT_NO_THROW(a.EfetuarPreValidacao());
    a.des_ajuste_icms.clear();
    try {
        a.EfetuarPreValidacao();
        FAIL() << "refused expected";
    } catch (const EVorstalException& e) {
        EXPECT_EQ(e.Message,
                  QStringLiteral("O descrição do Ajuste é de preenchimento obrigatório."));
    }
    a.SetTipoOperacao(toExclusao);
    EXPECT_NO_THROW(a.EfetuarPreValidacao());
    try {
        a.MontarSQLInclusaoIntegracao(nullptr);
        FAIL() << "refused expected";
    } catch (const EVorstalException& e) {
        EXPECT_EQ(e.Message,
                  QStringLiteral(
                      "Método TTipoAjusteICMS.MontarSQLInclusaoIntegracao, não implementado."));
    }
}

TEST_F(AjusteIcms, TheLookupsKeepToTheTaxpayerAndTheirFlags) {
    EXPECT_EQ(Coluna(*c_, TTipoAjusteICMS::SQLComboTipoAjusteICMS(QStringLiteral("sp"), kA, false,
                                                                  false)),
              (QStringList{QStringLiteral("SP000207"), QStringLiteral("SP000207"),
                           QStringLiteral("SP100301")}));
    EXPECT_EQ(Coluna(*c_, TTipoAjusteICMS::SQLComboTipoAjusteICMS(QString(), kA, true, false)),
              (QStringList{QStringLiteral("SP000207"), QStringLiteral("SP000207")}));
    EXPECT_EQ(Coluna(*c_, TTipoAjusteICMS::SQLComboTipoAjusteICMS(QStringLiteral("debitos"), kA,
                                                                  false, true)),
              QStringList{QStringLiteral("SP100301")});
    // The ST codes are those whose third character says ST, whatever their row's mark.
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("update tab_ajuste_icms set flg_icms_st = 'S' where "
                            "cod_fcontribuinte = '%1' and cod_ajuste_icms = 'SP000207'")
                 .arg(kA));
    EXPECT_EQ(Coluna(*c_, TTipoAjusteICMS::SQLComboTipoAjusteICMS(QString(), kA, false, true)),
              QStringList{QStringLiteral("SP100301")});
    // A document code says ST by its fourth character: SP51000001 is, SP10000002 (an own
    // operation's credit) is not.
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("insert into tab_ajuste_icms (cod_fcontribuinte, cod_ajuste_icms, "
                            "dta_vigencia, des_ajuste_icms, flg_tipo_ajuste, flg_icms_st, "
                            "cnpj_licenca) values ('%1', 'SP51000001', '2024-01-01', 'Debito ST', "
                            "'D', 'S', '%1'), ('%1', 'SP10000002', '2024-01-01', 'Credito', 'C', "
                            "'N', '%1')")
                 .arg(kA));
    EXPECT_EQ(Coluna(*c_, TTipoAjusteICMS::SQLComboTipoAjusteICMS(QString(), kA, false, true)),
              (QStringList{QStringLiteral("SP100301"), QStringLiteral("SP51000001")}));
    EXPECT_TRUE(Coluna(*c_, TTipoAjusteICMS::SQLComboTipoAjusteICMS(QStringLiteral("x' or '1'='1"),
                                                                    kA, false, false))
                    .isEmpty());
    auto chave = [&](const QDate& d) {
        return Coluna(
            *c_,
            TTipoAjusteICMS::SQLComboTipoAjusteICMSChave(
                QStringLiteral(" sp000207 "), kA, bdPostgreSQL, TDateTime::FromQDate(d), false),
            QStringLiteral("DESC_COMBO"));
    };
    EXPECT_EQ(chave(QDate(2025, 1, 1)),
              QStringList{QStringLiteral("SP000207 - Estorno de credito")});
    EXPECT_TRUE(chave(QDate(2024, 6, 1)).isEmpty());
}

TEST_F(AjusteIcms, TheListReadsTheLegalBasisOfTheAssessmentKindAndKnownStatesOnly) {
    TTipoAjusteICMS a(c_.get());
    a.cod_fcontribuinte = kA;
    TClientDataSet ds;
    c_->AbrirSQL(a.SQLListaCadastro(), ds);
    EXPECT_EQ(ds.RecordCount(), 3);
    ASSERT_TRUE(ds.Locate(QStringLiteral("COD_AJUSTE_ICMS"), QStringLiteral("SP100301")));
    a.DataSetToAtributoFixo(&ds);
    EXPECT_EQ(a.ocorrencia(), QStringLiteral("Ocorrencia ST"));
    EXPECT_EQ(a.flegal(), QStringLiteral("Art. 2"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("COD_FUF"))->AsString(), QStringLiteral("SP"));
}

}  // namespace
