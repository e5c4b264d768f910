// The IPI adjustment-code window offscreen and its class: a new code of the logged taxpayer,
// the checks, and the lookups that list every validity row and inactive codes.

#include <gtest/gtest.h>

#include <QValidator>

#include "TesteAjustes.h"
#include "TesteTabelas.h"
#include "U_CadTipoAjusteIPI.h"
#include "U_ComboVorstal.h"
#include "U_DBCheckBoxVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_TipoAjusteIPI.h"

using namespace TesteAjustes;

namespace {

// Fixture for the adjustment-code tests. It loads the shared registrations and clears code 003
// before the base class prepares the windows. The window test then drives a whole insertion,
// refused once and then saved, and reads the stored row back by SQL. The other test runs the
// lookup SQL directly and repeats the description check on the business class without a window.
class CadTipoAjusteIpi : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        // Code 003 is the one the window test saves, so a row left by an earlier run has to go
        // first. Otherwise the final select by code could find the old row.
        TesteBanco::Executar(SQLCadastros() +
                             QStringLiteral(";DELETE FROM tab_ajuste_ipi WHERE cod_ajuste_ipi "
                                            "= '003'"));
        TesteJanelaTabela::SetUp();
    }
    static TField* Campo(TF_CadTipoAjusteIPI* f, const char* nome) {
        return f->CDS_Dados()->FieldByName(QString::fromLatin1(nome));
    }
    // Text and detail are joined with "|" so that a search finds the expected words in either
    // part. The empty check comes first because last() needs at least one element.
    QString UltimaMensagem() const {
        return msg_->Mensagens().isEmpty() ? QString()
                                           : msg_->Mensagens().last().Texto + QLatin1Char('|') +
                                                 msg_->Mensagens().last().Detalhe;
    }
};

}  // namespace

TEST_F(CadTipoAjusteIpi, ANewCodeBelongsToTheLoggedTaxpayerAndNeedsItsDescription) {
    auto* f = Abrir<TF_CadTipoAjusteIPI>();
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_EQ(Campo(f, "COD_FCONTRIBUINTE")->AsString(), kContribuinte);
    // Four characters with the cursor at the end. Invalid, rather than Intermediate, means the
    // editor refuses the fourth character as it is typed. validate() takes both arguments by
    // non-const reference, hence the local variables.
    QString quatro = QStringLiteral("0031");
    int posicao = 4;
    ASSERT_NE(f->E_Codigo->validator(), nullptr);
    EXPECT_EQ(f->E_Codigo->validator()->validate(quatro, posicao), QValidator::Invalid);
    Campo(f, "COD_AJUSTE_IPI")->SetAsString(QStringLiteral("003"));
    Campo(f, "DTA_VIGENCIA")->SetAsDate(QDate(2024, 1, 1));
    // The box is clicked instead of writing the field, so the next two checks prove that the click
    // stores "C" in the dataset and leaves the debit box off.
    f->CB_Credito->click();
    EXPECT_EQ(Campo(f, "FLG_TIPO_AJUSTE")->AsString(), QStringLiteral("C"));
    EXPECT_FALSE(f->CB_Debito->isChecked());
    // The first save lacks only the description. The window must stay in insertion with the values
    // already entered, because the second save adds nothing but the description.
    f->BB_Gravar()->click();
    EXPECT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_TRUE(UltimaMensagem().contains(
        QStringLiteral("O descrição do Ajuste é de preenchimento obrigatório.")))
        << UltimaMensagem().toStdString();
    Campo(f, "DES_AJUSTE_IPI")->SetAsString(QStringLiteral("Estorno de credito"));
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    // The licence and the taxpayer are never assigned by the test, so their presence shows that
    // the window filled them in. concat_ws skips nulls, so a missing column would shorten the text
    // and fail the comparison.
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("select concat_ws('|', cod_fcontribuinte, "
                                              "flg_tipo_ajuste, dta_vigencia, cnpj_licenca) from "
                                              "tab_ajuste_ipi where cod_ajuste_ipi = '003'")),
              QStringLiteral("%1|C|2024-01-01|%2").arg(kContribuinte, kLicenca));
}

TEST_F(CadTipoAjusteIpi, CodeLookupsListEveryValidityAndInactiveCodesAndQuoteTheText) {
    // The flag chave picks the lookup by key instead of the one by text. Code 001 appears twice
    // because it has two validity rows, and " 001 " finds both, so blanks around a key do not
    // count. If the quotes in "x' or '1'='1" ended the SQL literal, the condition would hold for
    // every row, hence the empty lists.
    const struct {
        QString valor;
        bool chave;
        QStringList codigos;
    } casos[] = {
        {QString(), false, {"001", "001", "002"}},
        {QStringLiteral("inativo"), false, {"002"}},
        {QStringLiteral(" 001 "), true, {"001", "001"}},
        {QStringLiteral("x' or '1'='1"), false, {}},
        {QStringLiteral("x' or '1'='1"), true, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor.toStdString());
        const QString sql = c.chave
                                ? TTipoAjusteIPI::SQLComboTipoAjusteIPIChave(c.valor, kContribuinte)
                                : TTipoAjusteIPI::SQLComboTipoAjusteIPI(c.valor, kContribuinte);
        EXPECT_EQ(TesteTabelas::Coluna(Conexao(), sql), c.codigos);
    }
    // Everything but the description is filled in here. The comparison is exact, unlike the window
    // test, which looks for the sentence inside a longer message.
    auto codigo = TClasseNegocio::Novo<TTipoAjusteIPI>(&Conexao());
    codigo->cod_fcontribuinte = kContribuinte;
    codigo->cod_ajuste_ipi = QStringLiteral("003");
    codigo->dta_vigencia = TDateTime::FromQDate(QDate(2024, 1, 1));
    EXPECT_EQ(TesteRegistros::Incluir(*codigo),
              QStringLiteral("O descrição do Ajuste é de preenchimento obrigatório."));
}
