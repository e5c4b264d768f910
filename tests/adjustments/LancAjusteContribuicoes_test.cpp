// The PIS/COFINS ledger adjustments: totals summed from the detail rows keyed through the window,
// the checks of the class in their order with nothing stored on a refusal, and the deletion that
// takes the detail rows along.

#include <gtest/gtest.h>

#include <QPushButton>

#include "TesteAjustesContribuicoes.h"
#include "TesteTabelas.h"
#include "U_CadMovAjusteContribuicoes.h"
#include "U_FrameBase.h"
#include "U_ListaFilhos.h"

using namespace TesteAjustesContribuicoes;

namespace {

// Checks the ledger adjustment at two levels: through the window, where detail rows keyed in the
// editor feed the header's totals, and through the business class itself, where totals are set by
// hand. The window test saves one adjustment and compares header, details and list descriptions.
// The class tests change one thing at a time to provoke each refusal and confirm that both tables
// stay empty, then delete one of two stored adjustments and look for leftovers. Both tables are
// cleaned around every test, so the counts and unfiltered queries can rely on seeing only the
// test's own rows.
class LancAjusteContribuicoes : public TesteJanelaTabela {
  protected:
    // Old adjustments are removed and the reference rows stored before the base fixture is set up.
    void SetUp() override {
        TesteBanco::Executar(SQLLimparContribuicoes() + QLatin1Char(';') +
                             TesteAjustes::SQLCadastros());
        TesteJanelaTabela::SetUp();
    }
    void TearDown() override {
        // The base fixture ends before the adjustments are deleted, the reverse of SetUp.
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(SQLLimparContribuicoes());
    }
    QString Valor(const QString& sql) { return TesteAjustes::Valor(Conexao(), sql); }
    QString UltimaMensagem() const {
        // Guards last() against an empty list. Text and detail are joined, so callers can search
        // both at once.
        return msg_->Mensagens().isEmpty() ? QString()
                                           : msg_->Mensagens().last().Texto + QLatin1Char('|') +
                                                 msg_->Mensagens().last().Detalhe;
    }
    static TField* Campo(TF_CadMovAjusteContribuicoes* f, const char* nome) {
        return f->CDS_Dados()->FieldByName(QString::fromLatin1(nome));
    }
    // A new contribution adjustment keyed in the window, without detail rows.
    static void Cabecalho(TF_CadMovAjusteContribuicoes* f) {
        f->BB_Incluir()->click();
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller
        // would go on with an unfilled record.
        ASSERT_EQ(f->TipoOperacao(), toInclusao);
        Campo(f, "FLG_TIPO_AJ")->SetAsString(QStringLiteral("0"));
        Campo(f, "FLG_IND_AJ")->SetAsString(QStringLiteral("1"));
        Campo(f, "DTA_AJ")->SetAsDate(QDate(2024, 3, 15));
        Campo(f, "COD_FCONTRIB_CRED_AJ")->SetAsString(QStringLiteral("01"));
        Campo(f, "COD_FNAT_CONT_REC")->SetAsInteger(1);
    }
    // One detail row keyed through the editor the frame opens.
    static bool DetalheNoEditor(TF_CadMovAjusteContribuicoes* f, double pis, double cofins) {
        // The first lambda takes its captures by reference, which is valid because NoEditor
        // returns its result before pis and cofins go out of scope.
        return NoEditor(
            [&](TF_CadContribCredAjApurDet* ed) {
                CampoEditor(ed, "COD_FCST_PIS")->SetAsInteger(1);
                // The base is a hundred times the tax, so 10 of PIS gives a base of 1.000 and the
                // two totals can be told apart.
                CampoEditor(ed, "VLR_BC_PIS")->SetAsFloat(pis * 100);
                CampoEditor(ed, "VLR_PIS")->SetAsFloat(pis);
                CampoEditor(ed, "COD_FCST_COFINS")->SetAsInteger(1);
                CampoEditor(ed, "VLR_BC_COFINS")->SetAsFloat(cofins * 100);
                CampoEditor(ed, "VLR_COFINS")->SetAsFloat(cofins);
                // Confirming inside the editor is what hands the row over to the frame, and the
                // header's totals follow.
                ed->BB_Confirmar()->click();
            },
            [f] { f->FRM_DetalheAjuste->TB_IncluirClick(); });
    }
};

}  // namespace

TEST_F(LancAjusteContribuicoes, TotalsAreTheSumsOfTheDetailRows) {
    auto* f = Abrir<TF_CadMovAjusteContribuicoes>();
    f->CB_PeriodoAuto()->setChecked(false);

    // Without a detail row the window stops at the PIS total.
    Cabecalho(f);
    // The same header is kept after this refusal: the detail rows below are added to it, not to a
    // new record.
    f->BB_Gravar()->click();
    EXPECT_NE(f->TipoOperacao(), toBrowser);
    EXPECT_TRUE(
        UltimaMensagem().contains(QStringLiteral("O Valor do PIS é de preenchimento obrigatório.")))
        << UltimaMensagem().toStdString();

    // Two rows: the totals follow every post, a row deleted before saving no longer counts.
    ASSERT_TRUE(DetalheNoEditor(f, 10, 46));
    ASSERT_TRUE(DetalheNoEditor(f, 5, 23));
    ASSERT_TRUE(DetalheNoEditor(f, 7, 9));
    // 10, 5 and 7 are all counted, although nothing has been saved yet.
    EXPECT_EQ(Campo(f, "VLR_PIS_AJ")->AsCurrency(), Currency::FromDouble(22));
    TListaFilhos* lista = f->Ajuste()->ListaContribCredAjApurDet();
    // The last row is the one with 7 and 9, so the totals must fall from 22 to 15.
    lista->DataSetControle()->Last();
    lista->ExcluirFilho();
    // The row was removed through the list object and not through the frame, so the window's
    // handler is called here to sum the rows again.
    f->CDS_DadosAfterPost();
    EXPECT_EQ(Campo(f, "VLR_PIS_AJ")->AsCurrency(), Currency::FromDouble(15));
    // 46 plus 23 makes 69, and the two remaining PIS bases, 1.000 and 500, make 1.500.
    EXPECT_EQ(Campo(f, "VLR_COFINS_AJ")->AsCurrency(), Currency::FromDouble(69));
    EXPECT_EQ(Campo(f, "VLR_BC_PIS_AJ")->AsCurrency(), Currency::FromDouble(1500));
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    // Since the adjustment is a contribution, its nature 1 is stored and the credit nature is
    // null.
    EXPECT_EQ(Valor(QStringLiteral(
                  "select concat_ws('|', vlr_pis_aj, vlr_cofins_aj, vlr_bc_pis_aj, "
                  "vlr_bc_cofins_aj, cod_fnat_cont_rec, cod_fnat_bc_cred is null, "
                  "idt_processo_ref is null, cnpj_licenca) from tab_fcontrib_cred_aj_apur")),
              QStringLiteral("15.00|69.00|1500.00|6900.00|1|t|t|%1").arg(kLicenca));
    // The join uses the taxpayer alone and returns the comparison of the numbers as a column, so a
    // detail row tied to another adjustment would show as f instead of vanishing. The deleted
    // third row must not appear.
    EXPECT_EQ(Valor(QStringLiteral(
                  "select string_agg(concat_ws('|', d.vlr_pis, d.vlr_cofins, d.cnpj_licenca, "
                  "d.num_fcontrib_cred_aj_apur = a.num_fcontrib_cred_aj_apur), ';' order by "
                  "d.vlr_pis) from tab_fcontrib_cred_aj_apur_det d join "
                  "tab_fcontrib_cred_aj_apur a using (cod_fcontribuinte)")),
              QStringLiteral("5.00|23.00|%1|t;10.00|46.00|%1|t").arg(kLicenca));
    // The list names the code and the kinds.
    ASSERT_FALSE(f->CDS_Dados()->IsEmpty());
    // The descriptions are read from the list after saving; the test itself keyed only the codes
    // 01, 0 and 1.
    EXPECT_EQ(Campo(f, "DES_CONTRIB_CRED_AJ")->AsString(),
              QStringLiteral("01 - Ajuste Oriundo de Ação Judicial"));
    EXPECT_EQ(Campo(f, "DES_TIPO_AJ")->AsString(), QStringLiteral("0 - Contribuições"));
    EXPECT_EQ(Campo(f, "DES_IND_AJ")->AsString(), QStringLiteral("1 - Ajuste de Acréscimo"));
}

// Works on the class without the window, because the window fills the totals itself and would not
// allow each fault to be set up alone.
TEST_F(LancAjusteContribuicoes, ChecksRefuseAndStoreNothing) {
    const struct {
        const char* caso;
        // Receives the adjustment with its totals already filled and spoils a single thing, so the
        // expected message can be tied to it.
        std::function<void(TContribCredAjApur&)> mudar;
        bool comDetalhe;
        QString mensagem;
    } casos[] = {
        {"no detail row", [](TContribCredAjApur&) {}, false,
         QStringLiteral("O Número Mínimo de Itens é (1)!")},
        {"zero PIS", [](TContribCredAjApur& a) { a.vlr_pis_aj = 0; }, true,
         QStringLiteral("O Valor do PIS é de preenchimento obrigatório.")},
        {"zero COFINS", [](TContribCredAjApur& a) { a.vlr_cofins_aj = 0; }, true,
         QStringLiteral("O Valor do COFINS é de preenchimento obrigatório.")},
        {"code 13 without text",
         [](TContribCredAjApur& a) { a.cod_fcontrib_cred_aj = QStringLiteral("13"); }, true,
         QStringLiteral(
             "O Descrição do Ajuste é de preenchimento obrigatório. (Código Ajuste = '13')")},
        {"credit without its nature",
         [](TContribCredAjApur& a) { a.flg_tipo_aj = QStringLiteral("1"); }, true,
         QStringLiteral("O código da natureza da base de cálculo de crédito é obrigatório!")},
        {"contribution without its nature", [](TContribCredAjApur& a) { a.cod_fnat_cont_rec = 0; },
         true, QStringLiteral("O código da contribuição social apurada é obrigatório!")},
        {"no date", [](TContribCredAjApur& a) { a.dta_aj = TDateTime(); }, true,
         QStringLiteral("A Data do Ajuste Referente ao Período deve ser informada!")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        auto a = Ajuste(&Conexao());
        a->vlr_pis_aj = 10;
        a->vlr_cofins_aj = 5;
        // Runs after the default totals are set; the other way round, they would overwrite the
        // zero PIS and zero COFINS cases.
        c.mudar(*a);
        if (c.comDetalhe)
            Detalhe(a->ListaContribCredAjApurDet(), 10, 5);
        // The message is compared whole, so a different check answering first would fail the case.
        EXPECT_EQ(TesteRegistros::Incluir(*a), c.mensagem);
        // Adding both counts gives zero only when neither a header nor a detail row was left
        // behind.
        EXPECT_EQ(Valor(QStringLiteral("select (select count(*) from tab_fcontrib_cred_aj_apur) "
                                       "+ (select count(*) from tab_fcontrib_cred_aj_apur_det)")),
                  QStringLiteral("0"));
    }
    // Code 13 with its text, and a credit with its nature, are stored; the nature left at zero
    // is stored as null.
    auto a = Ajuste(&Conexao());
    // The counterpart of the refusals above: the same code 13 and the same credit type pass once
    // the text and the nature are given.
    a->vlr_pis_aj = 10;
    a->vlr_cofins_aj = 5;
    a->cod_fcontrib_cred_aj = QStringLiteral("13");
    a->des_aj = QStringLiteral("Outro ajuste");
    a->flg_tipo_aj = QStringLiteral("1");
    a->cod_fnat_bc_cred = 2;
    // Zero stands for no nature in the object, and the query below expects the column to be null
    // and not 0.
    a->cod_fnat_cont_rec = 0;
    Detalhe(a->ListaContribCredAjApurDet(), 10, 5);
    ASSERT_EQ(TesteRegistros::Incluir(*a), QString());
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', cod_fnat_bc_cred, cod_fnat_cont_rec is "
                                   "null) from tab_fcontrib_cred_aj_apur")),
              QStringLiteral("2|t"));
}

TEST_F(LancAjusteContribuicoes, DeletingTakesTheDetailRowsAlong) {
    std::vector<qint64> numeros;
    // Two adjustments of the same taxpayer are stored, so a deletion that went by taxpayer alone
    // would take the second one too.
    for (int i = 0; i < 2; ++i) {
        auto a = Ajuste(&Conexao());
        a->vlr_pis_aj = 15;
        a->vlr_cofins_aj = 69;
        Detalhe(a->ListaContribCredAjApurDet(), 10, 46);
        Detalhe(a->ListaContribCredAjApurDet(), 5, 23);
        ASSERT_EQ(TesteRegistros::Incluir(*a), QString());
        // The number is read after the insertion, and both the deletion and the check depend on
        // it.
        numeros.push_back(a->num_fcontrib_cred_aj_apur);
    }
    // A fresh object gets nothing but the key, taxpayer and number. Its detail list is never
    // filled here, so the stored detail rows have to go without the test naming them.
    auto e = TClasseNegocio::Novo<TContribCredAjApur>(&Conexao());
    e->SetFlgControlaTransacao(true);
    e->cod_fcontribuinte = kContribuinte;
    e->num_fcontrib_cred_aj_apur = numeros[0];
    e->Excluir();
    // The distinct numbers shrink to one value when only the second adjustment still has rows.
    // Leftovers of the first would add its number to the string.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(distinct num_fcontrib_cred_aj_apur::text, "
                                   "';') from tab_fcontrib_cred_aj_apur_det")),
              QString::number(numeros[1]));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fcontrib_cred_aj_apur")),
              QStringLiteral("1"));
}
