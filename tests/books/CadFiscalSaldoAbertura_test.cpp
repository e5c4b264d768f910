// The opening-balance register window over the apuration fixture: a new balance of the
// settings' establishment with its months at once, the key locked by a credit row and freed by
// its deletion, the refusal of a second ICMS row, and a stored balance opened for change.

#include <QToolButton>

#include "TesteLivros.h"
#include "U_ArquivoIni.h"
#include "U_CadFiscalSaldoAbertura.h"
#include "U_CadFiscalSaldoAberturaICMS.h"
#include "U_ComboVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DataSource.h"
#include "U_FrameBase.h"
#include "U_FuncoesBasicas.h"
#include "U_LookupComboVorstal.h"

// Drives the opening-balance window through its own buttons and checks each effect in widget
// state, in the captured messages or in the stored rows. SetUpTestSuite loads the fixture once,
// and SetUp then empties the book tables, writes the default establishment to the settings and
// opens the window, in that order. The single test is one chain: the balance saved in its first
// half is the one opened for change in the second, so a failed save stops it through ASSERT_EQ.
class CadFiscalSaldoAbertura : public TesteJanelaTabela {
  protected:
    static void SetUpTestSuite() { TesteApuracaoIcms::CarregarFixture(); }
    void SetUp() override {
        // With no period rows left, the proposed month is the current one, which the first
        // expectations of the test rely on.
        TesteApuracaoIcms::ExecutarSQL(QStringLiteral(
            "delete from tab_fescrita_fiscal; delete from tab_ficms_apur; delete from "
            "tab_ficms_st_apur; delete from tab_ficms_difal_apur; delete from tab_fipi_apur"));
        TesteJanelaTabela::SetUp();
        TArquivoIni* ini = DM_Dados->ArquivoIni();
        // The settings are read whole, changed in one member and set back, so the other defaults
        // keep their values.
        TParametroPadrao p = ini->ParametroPadrao();
        p.Cod_FEstabelecimento = TesteLivros::kContrib;
        ini->SetParametroPadrao(p);
        ini->GravarArquivoIni();
        j_ = Abrir<TF_CadFiscalSaldoAbertura>();
    }
    // Adds an ICMS credit row through the frame's child window.
    void IncluirICMS(double Valor) {
        // The handler is registered before the click that opens the child window; registered
        // afterwards, it would come too late to fill in the value and confirm.
        TesteLivros::NoProximoDialogo<TF_CadFiscalSaldoAberturaICMS>(
            [Valor](TF_CadFiscalSaldoAberturaICMS* d) {
                d->DS_Dados()
                    ->DataSet()
                    ->FieldByName(QStringLiteral("VLR_SLD_CREDOR_TRANSPORTAR"))
                    ->SetAsFloat(Valor);
                d->BB_Confirmar()->click();
            });
        j_->FM_ICMS->TB_Incluir()->click();
    }
    // False means that at least one of the two key fields is locked, so the test checks them one
    // by one where both must be.
    bool ChaveLivre() const {
        return j_->C_Estabelecimento->isEnabled() && j_->C_PeriodoAberto->isEnabled();
    }
    QString Ultima() const {
        return msg_->Mensagens().isEmpty() ? QString() : msg_->Mensagens().last().Texto;
    }
    QString Sql(const QString& sql) { return BancoEsquemaTeste::Valor(Conexao(), sql); }

    TF_CadFiscalSaldoAbertura* j_ = nullptr;
};

TEST_F(CadFiscalSaldoAbertura, NovoSaldoTravaChaveComCreditoEAlteracaoBloqueiaPeriodo) {
    j_->BB_Incluir()->click();
    // The expected month comes from the database server's date, so a test machine with another
    // clock or time zone does not shift it at the turn of a month.
    const QDate hoje = Conexao().PegarDataServidorBD();
    const QDate mes(hoje.year(), hoje.month(), 1);
    ASSERT_EQ(j_->C_PeriodoAberto->count(), 36);
    EXPECT_EQ(j_->C_PeriodoAberto->currentIndex(), 0);
    EXPECT_EQ(j_->C_PeriodoAberto->Value(), mes.toString(QStringLiteral("dd/MM/yyyy")));
    TClientDataSet* ds = j_->CDS_Dados();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("DTA_FIM_ESCRITA"))->AsDate(),
              FuncoesBasicas::PegarUltimoDiaMes(mes));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("FLG_STATUS_ESCRITA"))->AsString(),
              QStringLiteral("I"));
    EXPECT_EQ(j_->C_Estabelecimento->Value(), TesteLivros::kContrib);
    EXPECT_TRUE(ChaveLivre());
    for (QWidget* w :
         std::initializer_list<QWidget*>{j_->E_Data_Final, j_->E_Codigo, j_->C_Livro,
                                         j_->C_StatusEscrita, j_->E_DHStatusEscrita, j_->C_Usuario})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

    IncluirICMS(100);
    EXPECT_FALSE(j_->C_Estabelecimento->isEnabled());
    EXPECT_FALSE(j_->C_PeriodoAberto->isEnabled());
    // The list is already at its maximum of one row, so this click ends in a message and no child
    // window handler is registered for it.
    j_->FM_ICMS->TB_Incluir()->click();
    EXPECT_EQ(Ultima(), QStringLiteral("O Número Máximo de Itens permitido é (1)!"));
    j_->FM_ICMS->TB_Excluir()->click();
    EXPECT_TRUE(ChaveLivre());

    // The row deleted above is added again, so that the saved balance has a ledger row for the
    // join below.
    IncluirICMS(100);
    j_->BB_Gravar()->click();
    ASSERT_EQ(Ultima(), QStringLiteral("Operação Efetuada com Sucesso."));
    // The join finds a row only if period and ledger were stored with the same start date.
    // concat_ws skips nulls, so a missing licence would shorten the text and fail the comparison.
    EXPECT_EQ(Sql(QStringLiteral("select concat_ws('|', e.flg_status_escrita, a.dta_ini_escrita, "
                                 "a.vlr_sld_credor_transportar, a.cnpj_licenca) from "
                                 "tab_fescrita_fiscal e join tab_ficms_apur a on "
                                 "a.dta_ini_escrita = e.dta_ini_escrita")),
              QStringLiteral("I|%1|100.00|11222333000181").arg(mes.toString(Qt::ISODate)));

    // Opened for change: its month shows, and the key and the window's own columns stay locked.
    j_->BB_Alterar()->click();
    EXPECT_EQ(j_->C_PeriodoAberto->Value(), mes.toString(QStringLiteral("dd/MM/yyyy")));
    for (QWidget* w : std::initializer_list<QWidget*>{
             j_->C_PeriodoAberto, j_->E_DataInicial, j_->E_Data_Final, j_->E_Codigo, j_->C_Livro,
             j_->C_StatusEscrita, j_->E_DHStatusEscrita, j_->C_Usuario})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(j_->FM_ICMS->ListaFilhos()->DataSetControle()->RecordCount(), 1);
    // Its credit changes in place.
    TesteLivros::NoProximoDialogo<TF_CadFiscalSaldoAberturaICMS>(
        [](TF_CadFiscalSaldoAberturaICMS* d) {
            d->DS_Dados()
                ->DataSet()
                ->FieldByName(QStringLiteral("VLR_SLD_CREDOR_TRANSPORTAR"))
                ->SetAsFloat(150);
            d->BB_Confirmar()->click();
        });
    j_->FM_ICMS->TB_Alterar()->click();
    j_->BB_Gravar()->click();
    ASSERT_EQ(Ultima(), QStringLiteral("Operação Efetuada com Sucesso."));
    // The count shows that the stored row was updated: a second row inserted beside it would give
    // 2 and 250.00.
    EXPECT_EQ(Sql(QStringLiteral("select concat_ws('|', count(*), sum(vlr_sld_credor_transportar)) "
                                 "from tab_ficms_apur")),
              QStringLiteral("1|150.00"));
}
