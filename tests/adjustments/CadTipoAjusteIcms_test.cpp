// The ICMS adjustment-code window offscreen: the code composed from its parts while including
// and never while changing, and the legal basis that fills description and provision and shows
// again when the code is reopened; the legal-basis lookups of the class.

#include <gtest/gtest.h>

#include "TesteAjustes.h"
#include "TesteTabelas.h"
#include "U_CadTipoAjusteICMS.h"
#include "U_ComboVorstal.h"
#include "U_DBCheckBoxVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_FundamentoLegal.h"
#include "U_LookupComboVorstal.h"

using namespace TesteAjustes;

namespace {

class CadTipoAjusteIcms : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        TesteBanco::Executar(
            SQLCadastros() +
            QStringLiteral(
                ";DELETE FROM tab_mov_ajuste_icms WHERE cod_ajuste_icms LIKE 'SP13%';DELETE FROM "
                "tab_ajuste_icms WHERE cod_ajuste_icms LIKE 'SP13%';"
                "INSERT INTO tab_fundamento_legal (cod_flegal, ocorrencia, flegal, propria_st) "
                "VALUES ('SUB-7', 'Crédito de ST', 'Art. 7º', 1), ('sub-8', 'Outro', 'Art. 8', "
                "1), ('SUB-7', 'Próprio', 'Art. 70', 0) ON CONFLICT DO NOTHING"));
        TesteJanelaTabela::SetUp();
    }
    static TField* Campo(TF_CadTipoAjusteICMS* f, const char* nome) {
        return f->CDS_Dados()->FieldByName(QString::fromLatin1(nome));
    }
    static void Partes(TF_CadTipoAjusteICMS* f, const QString& uf, const QString& apuracao,
                       const QString& uso, const QString& sequencial) {
        Campo(f, "FLG_UF")->SetAsString(uf);
        Campo(f, "FLG_APURACAO")->SetAsString(apuracao);
        Campo(f, "FLG_UTILIZACAO")->SetAsString(uso);
        Campo(f, "FLG_SEQUENCIAL")->SetAsString(sequencial);
        f->MontarCodigoAjusteICMS();
    }
    QString UltimaMensagem() const {
        return msg_->Mensagens().isEmpty() ? QString()
                                           : msg_->Mensagens().last().Texto + QLatin1Char('|') +
                                                 msg_->Mensagens().last().Detalhe;
    }
};

}  // namespace

TEST_F(CadTipoAjusteIcms, ComposesTheCodeFromItsPartsOnlyWhileIncluding) {
    auto* f = Abrir<TF_CadTipoAjusteICMS>();
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_EQ(Campo(f, "COD_FCONTRIBUINTE")->AsString(), kContribuinte);
    EXPECT_EQ(Campo(f, "FLG_LANCAMENTO_AVULSO")->AsString(), QStringLiteral("N"));
    EXPECT_EQ(Campo(f, "FLG_REQUER_COMPLEMENTO")->AsString(), QStringLiteral("N"));
    EXPECT_FALSE(f->E_Codigo->isEnabled());
    EXPECT_FALSE(f->CB_IcmsST->isEnabled());
    EXPECT_TRUE(f->CB_Apuracao->isEnabled());
    const struct {
        const char* uf;
        const char* apuracao;
        const char* uso;
        const char* sequencial;
        const char* codigo;
        const char* tipo;
        const char* st;
    } casos[] = {
        {"SP", "1", "3", "12", "SP130012", "C", "S"},
        {"SP", "0", "2", "1", "SP020001", "C", "N"},
        {"SP", "0", "4", "1", "SP040001", "D", "N"},
        {"SP", "0", "5", "1", "SP050001", "D", "N"},
        {"RJ", "0", "0", "7", "RJ000007", "D", "N"},
        {"RJ", "0", "1", "7", "RJ010007", "D", "N"},
        {"SP", "2", "0", "3", "SP200003", "D", "N"},
        {"SP", "0", "3", "123456", "SP031234", "C", "N"},
        {"", "", "", "", "XXXXXXXX", "C", "N"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        Partes(f, QString::fromLatin1(c.uf), QString::fromLatin1(c.apuracao),
               QString::fromLatin1(c.uso), QString::fromLatin1(c.sequencial));
        EXPECT_EQ(Campo(f, "COD_AJUSTE_ICMS")->AsString(), QString::fromLatin1(c.codigo));
        EXPECT_EQ(Campo(f, "FLG_TIPO_AJUSTE")->AsString(), QString::fromLatin1(c.tipo));
        EXPECT_EQ(Campo(f, "FLG_ICMS_ST")->AsString(), QString::fromLatin1(c.st));
    }
    EXPECT_EQ(Campo(f, "FLG_SEQUENCIAL")->AsString(), QString());
    Partes(f, QStringLiteral("SP"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("12"));
    EXPECT_EQ(Campo(f, "FLG_SEQUENCIAL")->AsString(), QStringLiteral("0012"));

    // A legal basis of the code's ledger (ICMS ST) fills description and provision.
    f->LC_FundamentoLegal->SetarValorPadrao(
        TFundamentoLegal::SQLComboFLegal(QStringLiteral("SUB-7"), QStringLiteral("1")));
    f->LC_FundamentoLegal->SetValue(QStringLiteral("SUB-7"));
    Campo(f, "COD_FLEGAL")->SetAsString(QStringLiteral("SUB-7"));
    f->FundamentoLegalEscolhido();
    EXPECT_EQ(Campo(f, "DES_AJUSTE_ICMS")->AsString(), QStringLiteral("Crédito de ST"));
    EXPECT_EQ(Campo(f, "DES_DISPOSITIVO_LEGAL")->AsString(), QStringLiteral("Art. 7º"));
    Campo(f, "DTA_VIGENCIA")->SetAsDate(QDate(2024, 1, 1));
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("select concat_ws('|', flg_tipo_ajuste, "
                                              "flg_icms_st, cod_flegal, des_ajuste_icms, "
                                              "cnpj_licenca) from tab_ajuste_icms where "
                                              "cod_ajuste_icms = 'SP130012'")),
              QStringLiteral("C|S|SUB-7|Crédito de ST|%1").arg(kLicenca));

    // Reopened: the legal basis shows; leaving the parts recomposes nothing.
    ASSERT_TRUE(
        f->CDS_Dados()->Locate(QStringLiteral("COD_AJUSTE_ICMS"), QStringLiteral("SP130012")));
    f->BB_Alterar()->click();
    ASSERT_EQ(f->TipoOperacao(), toAlteracao);
    EXPECT_TRUE(f->LC_FundamentoLegal->currentText().startsWith(QStringLiteral("SUB-7  -  ")))
        << f->LC_FundamentoLegal->currentText().toStdString();
    EXPECT_FALSE(f->CB_Apuracao->isEnabled());
    EXPECT_FALSE(f->E_Sequencial->isEnabled());
    Partes(f, QStringLiteral("RJ"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("9"));
    EXPECT_EQ(Campo(f, "COD_AJUSTE_ICMS")->AsString(), QStringLiteral("SP130012"));
    EXPECT_EQ(Campo(f, "FLG_TIPO_AJUSTE")->AsString(), QStringLiteral("C"));
}

TEST_F(CadTipoAjusteIcms, LegalBasisLookupsCompareAsTypedWithinOneLedger) {
    const struct {
        QString valor;
        QString ledger;
        QStringList codigos;
    } casos[] = {
        {QStringLiteral("SUB"), QStringLiteral("1"), {QStringLiteral("SUB-7")}},
        {QStringLiteral("sub"), QStringLiteral("1"), {QStringLiteral("sub-8")}},
        {QStringLiteral("Art. 70"), QStringLiteral("0"), {QStringLiteral("SUB-7")}},
        {QStringLiteral("SUB%"), QStringLiteral("1"), {QStringLiteral("SUB-7")}},
        {QStringLiteral("Art%"), QStringLiteral("1"), {}},
        {QStringLiteral("x' or '1'='1"), QStringLiteral("1"), {}},
        {QStringLiteral("SUB"), QStringLiteral("1 or 1=1"), {}},
        {QStringLiteral("SUB"), QString(), {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE((c.valor + QLatin1Char('/') + c.ledger).toStdString());
        EXPECT_EQ(
            TesteTabelas::Coluna(Conexao(), TFundamentoLegal::SQLComboFLegal(c.valor, c.ledger)),
            c.codigos);
    }
    // The stored code, within the ledger; the first 50 characters of the occurrence.
    EXPECT_EQ(TesteTabelas::Coluna(Conexao(),
                                   TFundamentoLegal::SQLComboFLegalChave(QStringLiteral("SUB-7"),
                                                                         QStringLiteral("0")),
                                   QStringLiteral("DESC_COMBO")),
              QStringList{QStringLiteral("SUB-7  -  Próprio - Art. 70")});
}

TEST_F(CadTipoAjusteIcms, ACodeInUseIsNotDeletedAndTheWindowNamesItsEntries) {
    TesteBanco::Executar(
        QStringLiteral(
            "DELETE FROM tab_mov_ajuste_icms WHERE cod_ajuste_icms = 'SP130099';"
            "INSERT INTO tab_ajuste_icms (cod_fcontribuinte, cod_ajuste_icms, dta_vigencia, "
            "des_ajuste_icms, flg_tipo_ajuste, flg_icms_st, flg_uf, flg_apuracao, "
            "flg_utilizacao, flg_sequencial, cnpj_licenca) VALUES ('%1', 'SP130099', "
            "'2024-01-01', 'Em uso', 'C', 'S', 'SP', '1', '3', '0099', '%2');"
            "INSERT INTO tab_mov_ajuste_icms (cod_fcontribuinte, cod_festabelecimento, "
            "dta_ajuste, cod_ajuste_icms, vlr_ajuste, cnpj_licenca) VALUES ('%1', '%1', "
            "'2024-03-05', 'SP130099', 4.5, '%2')")
            .arg(kContribuinte, kLicenca));
    auto* f = Abrir<TF_CadTipoAjusteICMS>();
    ASSERT_TRUE(
        f->CDS_Dados()->Locate(QStringLiteral("COD_AJUSTE_ICMS"), QStringLiteral("SP130099")));
    f->BB_Excluir()->click();
    msg_->Roteirizar({trmConfirmar});
    f->BB_Gravar()->click();
    EXPECT_TRUE(UltimaMensagem().contains(
        QStringLiteral("O tipo de ajuste SP130099 não pode ser excluído: está em uso por 1 "
                       "lançamento(s): lançamento de 05/03/2024 do estabelecimento %1 (4,50).")
            .arg(kContribuinte)))
        << UltimaMensagem().toStdString();
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("select count(*) from tab_ajuste_icms where "
                                              "cod_ajuste_icms = 'SP130099'")),
              QStringLiteral("1"));
}

TEST_F(CadTipoAjusteIcms, ChangingARowMarkedAgainstItsCodeTakesTheCodesMark) {
    // A row kept before the register looked at the mark: ICMS-ST by its code, own ICMS by it.
    TesteBanco::Executar(
        QStringLiteral(
            "INSERT INTO tab_ajuste_icms (cod_fcontribuinte, cod_ajuste_icms, dta_vigencia, "
            "des_ajuste_icms, flg_tipo_ajuste, flg_icms_st, flg_uf, flg_apuracao, "
            "flg_utilizacao, flg_sequencial, cnpj_licenca) VALUES ('%1', 'SP130098', "
            "'2024-01-01', 'Antigo', 'C', 'N', 'SP', '1', '3', '0098', '%2')")
            .arg(kContribuinte, kLicenca));
    auto* f = Abrir<TF_CadTipoAjusteICMS>();
    ASSERT_TRUE(
        f->CDS_Dados()->Locate(QStringLiteral("COD_AJUSTE_ICMS"), QStringLiteral("SP130098")));
    f->BB_Alterar()->click();
    ASSERT_EQ(f->TipoOperacao(), toAlteracao);
    EXPECT_EQ(Campo(f, "FLG_ICMS_ST")->AsString(), QStringLiteral("S"));
    Campo(f, "DES_AJUSTE_ICMS")->SetAsString(QStringLiteral("Revisto"));
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("select concat_ws('|', flg_icms_st, des_ajuste_icms) "
                                              "from tab_ajuste_icms where cod_ajuste_icms = "
                                              "'SP130098'")),
              QStringLiteral("S|Revisto"));
}
