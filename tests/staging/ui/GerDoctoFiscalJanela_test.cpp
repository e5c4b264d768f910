// The integration window and its child editors: the header's groups and tax tabs, "&Integrar"
// follows the row's status, a save with complementary information still to link leaves the
// document invalid, the XML text of the tab's selector reaches the complementary-information
// editor without the clipboard, and the import and CT-e key editors confirm only what they may.

#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "TesteJanelaStaging.h"
#include "U_CST_ICMS.h"
#include "U_ClientDataSet.h"
#include "U_DBEditVorstal.h"
#include "U_DataSource.h"
#include "U_EDoctoFiscalItem.h"
#include "U_Field.h"
#include "U_GerDoctoFiscal.h"
#include "U_GerDoctoFiscalInfCompl.h"
#include "U_GerDoctoFiscalItem.h"
#include "U_GerDoctoImport.h"
#include "U_GerNotasCTe.h"
#include "U_ListaFilhos.h"
#include "U_LookupComboVorstal.h"
#include "U_eDoctoFiscalImp.h"
#include "U_exCTeNFe.h"

using namespace TesteJanelaStaging;

namespace {

// Stages documents through the integration fixture, then works the review window and its modal
// editors as a user would and checks the widgets, the datasets and the booked tables. Rows are
// stored, and where needed altered by SQL, before a window opens, because the tests then look for
// them in the dataset that window holds. This fixture owns the window in janela_ and deletes it at
// teardown, while the tests on the second fixture create and delete their own. The import and CT-e
// key tests open no window and run their editor from a bare grid built by Grade.
class GerDoctoFiscalJanela : public JanelaStagingBase {
  protected:
    // The window goes first, while the scripted message answerer and the rest of the base fixture
    // still exist, since the base teardown drops them. Tests that never call Abrir leave the
    // pointer null, and deleting null does nothing.
    void TearDown() override {
        delete janela_;
        JanelaStagingBase::TearDown();
    }
    // Call it once per test and after the rows are staged: a second call would overwrite janela_,
    // and teardown would then delete only the later window.
    TF_GerDoctoFiscal* Abrir() {
        janela_ = TF_CadastroPadrao::Criar<TF_GerDoctoFiscal>(nullptr);
        janela_->show();
        return janela_;
    }
    // Makes the document the current row of the window's dataset, which the buttons and editors
    // then act on. It returns false when the row is not in the list, so callers assert it before
    // going on.
    bool Posicionar(const TEDoctoFiscal& d) {
        return janela_->CDS_Dados()->Locate(QStringLiteral("cod_edocto_fiscal"),
                                            d.cod_edocto_fiscal);
    }

    TF_GerDoctoFiscal* janela_ = nullptr;
};

// Both rows sit in the same open window, so moving from the valid one to the one with status 1
// also shows that the button is worked out again on each move, not just when the window opens.
TEST_F(GerDoctoFiscalJanela, IntegrarSegueOStatusDaLinha) {
    auto valida = NFe();
    Gravar(*valida);
    auto invalida = NFe();
    Gravar(*invalida, false);
    Executar(QStringLiteral("update tab_edocto_fiscal set flg_status_integracao = '1' where "
                            "cod_edocto_fiscal = %1")
                 .arg(invalida->cod_edocto_fiscal));
    TF_GerDoctoFiscal* j = Abrir();
    ASSERT_TRUE(Posicionar(*valida));
    EXPECT_TRUE(j->btbIntegrar->isEnabled());
    ASSERT_TRUE(Posicionar(*invalida));
    EXPECT_FALSE(j->btbIntegrar->isEnabled());
}

// The header page shows the values and freight in their groups and the taxes twice: as the
// issuer stated them in the NF-e and as booked on entry, each read-only in its own tab.
TEST_F(GerDoctoFiscalJanela, CabecalhoMostraOsTributosDoEmitenteAoLadoDosDaEntrada) {
    auto d = NFe();
    Gravar(*d);
    // Issuer and entry columns get different amounts for each tax, such as ICMS 18 against 12, so
    // an edit bound to the wrong one of the pair shows the wrong text. Only the ICMS base is 100
    // in both.
    Executar(QStringLiteral("update tab_edocto_fiscal set vlr_icms = 12, vlr_icms_dif = 18, "
                            "vlr_base_calc_icms = 100, vlr_base_calc_icms_dif = 100, vlr_ipi = 0, "
                            "vlr_ipi_dif = 5, vlr_pis = 1.65, vlr_pis_dif = 0, vlr_cofins = 7.6, "
                            "vlr_cofins_dif = 3, vlr_frete = 7.5, vlr_seguro = 2, "
                            "vlr_abatimento = 1 where cod_edocto_fiscal = %1")
                 .arg(d->cod_edocto_fiscal));
    TF_GerDoctoFiscal* j = Abrir();
    ASSERT_TRUE(Posicionar(*d));
    j->BB_AlterarClick();
    // Asserted, not just expected, because the tab texts read next need both pages to exist.
    ASSERT_EQ(j->PC_Tributos->count(), 2);
    EXPECT_EQ(j->PC_Tributos->tabText(0), QStringLiteral("Tributos Emitente"));
    EXPECT_EQ(j->PC_Tributos->tabText(1), QStringLiteral("Tributos Entrada"));
    // The tab control itself has to stay enabled, or the user could not switch pages while the
    // fields in them are locked.
    EXPECT_TRUE(j->PC_Tributos->isEnabled());
    EXPECT_EQ(j->G_Valores->title(), QStringLiteral("Valores"));
    EXPECT_EQ(j->G_Frete->title(), QStringLiteral("Frete"));
    for (QWidget* pagina : {j->TS_TributosEmitente, j->TS_TributosEntrada}) {
        QStringList grupos;
        for (const QGroupBox* g : pagina->findChildren<QGroupBox*>())
            grupos << g->title();
        EXPECT_EQ(grupos, QStringList({QStringLiteral("Impostos Federais"),
                                       QStringLiteral("Impostos Estaduais")}));
    }
    // Each row names a column, the container its edit must sit in and the text it must show. Zero
    // amounts are listed too, since they must read "0,00" and not blank.
    const struct {
        const char* Coluna;
        QWidget* Lugar;
        const char* Texto;
    } casos[] = {
        {"VLR_ICMS_DIF", j->TS_TributosEmitente, "18,00"},
        {"VLR_ICMS", j->TS_TributosEntrada, "12,00"},
        {"VLR_BASE_CALC_ICMS_DIF", j->TS_TributosEmitente, "100,00"},
        {"VLR_IPI_DIF", j->TS_TributosEmitente, "5,00"},
        {"VLR_IPI", j->TS_TributosEntrada, "0,00"},
        {"VLR_PIS_DIF", j->TS_TributosEmitente, "0,00"},
        {"VLR_PIS", j->TS_TributosEntrada, "1,65"},
        {"VLR_COFINS_DIF", j->TS_TributosEmitente, "3,00"},
        {"VLR_COFINS", j->TS_TributosEntrada, "7,60"},
        {"VLR_ABATIMENTO", j->G_Valores, "1,00"},
        {"VLR_DOCTO_FISCAL", j->G_Valores, "100,00"},
        {"VLR_DESCONTO", j->G_Valores, "0,00"},
        {"VLR_FRETE", j->G_Frete, "7,50"},
        {"VLR_SEGURO", j->G_Frete, "2,00"},
        {"VLR_OUTRAS_DESPESAS", j->G_Frete, "0,00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Coluna);
        // The edit is searched by name in the whole window, so finding it says nothing of its
        // place; the ancestor check below ties it to the right tab or group.
        auto* e = j->findChild<TDBEditVorstal*>(QStringLiteral("E_") + QLatin1String(c.Coluna));
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(c.Lugar->isAncestorOf(e));
        EXPECT_EQ(e->text(), QLatin1String(c.Texto));
        // Qt also reports a widget as disabled when one of its parents is, so this holds whether
        // the edit or its page is what is locked.
        EXPECT_FALSE(e->isEnabled());
    }
}

// A staged NF-e of two items (100,00 at 12% and 200,00 at 18%) whose discount (30,00) and
// freight (15,00) are on its header alone, the header read-only in the window: the item editor
// recomputes each item's ICMS on its value net of its share of the discount plus its share of the
// freight, the header keeps the NF-e's value (freight counted) after each item, and the save
// books the document with those items' bases.
TEST_F(GerDoctoFiscalJanela, RevisaoDosItensTomaAsPartesDaCapa) {
    // The header adds up as 300 - 30 + 15 = 285. The items carry no discount or freight of their
    // own, so their shares can come only from the header: by value, item 1 (100 of 300) takes 10
    // and 5, item 2 takes 20 and 10.
    auto d = Documento(QStringLiteral("2"));
    d->vlr_merc_serv = 300.0;
    d->vlr_desconto = 30.0;
    d->vlr_frete = 15.0;
    d->vlr_docto_fiscal = 285.0;
    for (int n = 1; n <= 2; ++n)
        Item(*d, n,
             {{"VLR_ITEM", n * 100.0},
              {"COD_ICPROD", QStringLiteral("A%1").arg(n)},
              {"COD_FCFOP_DIF", 5102},
              {"COD_FCST_ICMS_DIF", QStringLiteral("000")},
              {"ALQ_ICMS_DIF", n == 1 ? 12.0 : 18.0},
              {"COD_FCST_IPI", QStringLiteral("49")}});
    Gravar(*d);
    TF_GerDoctoFiscal* j = Abrir();
    ASSERT_TRUE(Posicionar(*d));
    j->BB_AlterarClick();
    // This is the dataset behind the item grid; locating a row in it chooses the item the grid's
    // edit button opens.
    TClientDataSet* itens = j->FM_DoctoFiscalitem->ListaFilhos()->DataSetControle();
    QStringList bases, totais;
    for (int n = 1; n <= 2; ++n) {
        ASSERT_TRUE(itens->Locate(QStringLiteral("COD_EDOCTO_FISCAL_ITEM"), n));
        EXPECT_TRUE(NoEditor<TF_GerDoctoFiscalItem>(
            [&](TF_GerDoctoFiscalItem* e) {
                TClientDataSet* linha = e->DataSetFilho();
                linha->FieldByName(QStringLiteral("ALQ_ICMS"))->SetAsFloat(n == 1 ? 12.0 : 18.0);
                // Base and value are cleared so that the figures read below can come only from the
                // recalculation, not from what was stored.
                linha->FieldByName(QStringLiteral("VLR_BASE_CALC_ICMS"))->SetAsFloat(0);
                linha->FieldByName(QStringLiteral("VLR_ICMS"))->SetAsFloat(0);
                // The option list has to be loaded with the row of the code before the code is
                // selected in it.
                e->CB_CSTICMS->SetarValorPadrao(
                    TCST_ICMS::SQLCombocst_icms_edit(QStringLiteral("000")));
                e->CB_CSTICMS->SetValue(QStringLiteral("000"));
                e->RecalcularICMS();
                // Read before confirming, straight from the row being edited. Item 1 gives 100 -
                // 10 + 5 = 95 and 12% of it, 11.4; item 2 gives 200 - 20 + 10 = 190 and 18% of it,
                // 34.2.
                bases << linha->FieldByName(QStringLiteral("VLR_BASE_CALC_ICMS"))->AsString() +
                             QLatin1Char('/') +
                             linha->FieldByName(QStringLiteral("VLR_ICMS"))->AsString();
                e->BB_ConfirmarClick();
            },
            [j] { j->FM_DoctoFiscalitem->TB_AlterarClick(); }));
        // Taken after each editor closes, to catch a header total rebuilt from the items along the
        // way. Leaving the freight out would give 300 - 30 = 270 instead of 285.
        totais << j->CDS_Dados()->FieldByName(QStringLiteral("VLR_DOCTO_FISCAL"))->AsString();
    }
    EXPECT_EQ(bases, QStringList({QStringLiteral("95/11,4"), QStringLiteral("190/34,2")}));
    EXPECT_EQ(totais, QStringList({QStringLiteral("285"), QStringLiteral("285")}));
    j->BB_GravarClick();
    // The database returns the amounts with a point and two decimals, unlike the comma text of the
    // datasets above.
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', vlr_docto_fiscal, vlr_desconto, "
                                   "vlr_frete) from tab_fdocto_fiscal")),
              QStringLiteral("285.00|30.00|15.00"));
    // The aggregate is ordered by item number because without it the database may join the rows in
    // any order and the comparison would be unstable.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(concat_ws('|', vlr_item, "
                                   "vlr_base_calc_icms, vlr_icms), ';' order by "
                                   "cod_fdocto_fiscal_item) from tab_fdocto_fiscal_item")),
              QStringLiteral("100.00|95.00|11.40;200.00|190.00|34.20"));
}

TEST_F(GerDoctoFiscalJanela, GravarComInformacaoComplementarPendente) {
    auto d = NFe();
    d->InfComplementar = QStringLiteral("S");
    Gravar(*d);
    // The mark is also written straight to the column, so the window reads it as pending whatever
    // the save above stored there.
    Executar(QStringLiteral("update tab_edocto_fiscal set infcomplementar = 'S' where "
                            "cod_edocto_fiscal = %1")
                 .arg(d->cod_edocto_fiscal));
    TF_GerDoctoFiscal* j = Abrir();
    ASSERT_TRUE(Posicionar(*d));
    j->BB_AlterarClick();
    j->BB_GravarClick();
    // The save must leave two traces: the staged row with status 1, the same one that disables
    // "&Integrar", and no booked document.
    EXPECT_EQ(Valor(QStringLiteral("select flg_status_integracao from tab_edocto_fiscal where "
                                   "cod_edocto_fiscal = %1")
                        .arg(d->cod_edocto_fiscal)),
              QStringLiteral("1"));
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), 0);
}

TEST_F(GerDoctoFiscalJanela, TextoDoSeletorChegaAoEditorSemAreaDeTransferencia) {
    auto d = NFe();
    d->des_nfe_inf_adic = QStringLiteral("INFORMACAO ADICIONAL");
    d->des_nfe_obs_fisc = QStringLiteral("OBSERVACAO FISCAL");
    Gravar(*d);
    // A known text is put on the clipboard first, so that finding it unchanged at the end shows
    // the transfer did not go through there.
    QGuiApplication::clipboard()->setText(QStringLiteral("ANTES"));
    TF_GerDoctoFiscal* j = Abrir();
    ASSERT_TRUE(Posicionar(*d));
    j->BB_AlterarClick();
    // The two texts differ, so the assertion on the memo proves that this entry shows the fiscal
    // remark before the editor is opened from it.
    j->C_IC->setCurrentIndex(2);
    ASSERT_EQ(j->M_IC->toPlainText(), QStringLiteral("OBSERVACAO FISCAL"));
    QString texto;
    EXPECT_TRUE(NoEditor<TF_GerDoctoFiscalInfCompl>(
        [&](TF_GerDoctoFiscalInfCompl* e) {
            texto =
                e->DataSetFilho()->FieldByName(QStringLiteral("des_complementar_if"))->AsString();
        },
        [j] { j->FM_InformacaoComplementar->TB_IncluirClick(); }));
    EXPECT_EQ(texto, QStringLiteral("OBSERVACAO FISCAL"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ANTES"));
}

TEST_F(GerDoctoFiscalJanela, ImportacaoSemNumeroNaoConfirma) {
    auto d = NFe();
    Gravar(*d);
    d->Ler();
    TF_FrameBase* f = Grade<TF_GerDoctoImport>(*d, d->ListaEDoctoImportacao(),
                                               &TeDoctoFiscalImp::staticMetaObject);
    // Both flags start at the opposite of the expected result, so the test cannot pass if the
    // action in the editor never runs.
    bool semNumero = true, comNumero = false;
    EXPECT_TRUE(NoEditor<TF_GerDoctoImport>(
        [&](TF_GerDoctoImport* e) {
            TClientDataSet* ds = e->DataSetFilho();
            ds->FieldByName(QStringLiteral("FLG_DOC_IMP"))->SetAsString(QStringLiteral("0"));
            // Read between the two field changes: the button has to follow the row as it is
            // edited, with no confirm or reopening in between.
            semNumero = e->BB_Confirmar()->isEnabled();
            ds->FieldByName(QStringLiteral("NUM_DOC_IMP"))->SetAsString(QStringLiteral("DI123"));
            comNumero = e->BB_Confirmar()->isEnabled();
        },
        [f] { f->TB_IncluirClick(); }));
    EXPECT_FALSE(semNumero);
    EXPECT_TRUE(comNumero);
}

TEST_F(GerDoctoFiscalJanela, ChaveDoCTeNuncaGrava) {
    auto cte = CTe();
    Gravar(*cte);
    cte->Ler();
    cte->ListaCteNFe()->LerFilhos();
    // The grid needs one key to edit, and the status read at the end comes from that same row.
    ASSERT_EQ(cte->ListaCteNFe()->DataSetControle()->RecordCount(), 1);
    TF_FrameBase* f = Grade<TF_GerNotasCTe>(*cte, cte->ListaCteNFe(), &TexCTeNFe::staticMetaObject);
    bool habilitado = true;
    EXPECT_TRUE(NoEditor<TF_GerNotasCTe>(
        [&](TF_GerNotasCTe* e) {
            habilitado = e->BB_Confirmar()->isEnabled();
            // Calling the handler directly skips the disabled button, so the check at the end
            // covers the handler's own refusal as well as the button's state.
            e->BB_ConfirmarClick();
        },
        [f] { f->TB_AlterarClick(); }));
    EXPECT_FALSE(habilitado);
    EXPECT_EQ(cte->ListaCteNFe()
                      ->DataSetControle()
                      ->FieldByName(QStringLiteral("FLG_STATUS_MANUTENCAO"))
                      ->AsString() == QLatin1String("A"),
              false);
}

}  // namespace

namespace {

// Through the window: "&Integrar" confirmed on one valid NF-e books it, and a staged document
// the run cannot book is named in the one alert that ends the run.
class IntegracaoStagingJanela : public JanelaStagingBase {};

// "&Integrar" confirmed on one of two valid NF-e books both, the valid CT-e becomes an other
// document of kind "6" with both service items and its NF-e key, and the NF-e with an item
// message stays staged as invalid; nothing is refused, so no alert ends the run.
TEST_F(IntegracaoStagingJanela, IntegrarPelaJanelaIntegraTodasAsValidas) {
    auto nfe1 = NFe(100.0);
    Gravar(*nfe1);
    auto nfe2 = NFe(250.0);
    Gravar(*nfe2);
    auto cte = CTe();
    Gravar(*cte);
    auto invalida = NFe(10.0);
    Gravar(*invalida);
    // The message is put on the item and the header status is left alone, so the status 1 expected
    // at the end has to be set by the run itself.
    Executar(QStringLiteral("update tab_edocto_fiscal_item set des_log_msg = 'Produto sem "
                            "associação' where cod_edocto_fiscal = %1")
                 .arg(invalida->cod_edocto_fiscal));
    auto* j = TF_CadastroPadrao::Criar<TF_GerDoctoFiscal>(nullptr);
    j->show();
    ASSERT_TRUE(
        j->CDS_Dados()->Locate(QStringLiteral("cod_edocto_fiscal"), nfe1->cod_edocto_fiscal));
    // The answer is scripted before the click because the question is asked while the click is
    // still being handled.
    msg_->Roteirizar({trmConfirmar});
    j->btbIntegrar->click();
    // List and button are read before the window is deleted. One remaining row and a disabled
    // button show that the window reloaded after the run and stands on the invalid document.
    const int linhasNaLista = j->CDS_Dados()->RecordCount();
    const bool integrarHabilitado = j->btbIntegrar->isEnabled();
    delete j;

    // A single message, the confirmation, means that no alert followed. The invalid NF-e is left
    // out of the run without counting as a refusal.
    ASSERT_EQ(msg_->Mensagens().size(), 1);
    EXPECT_EQ(msg_->Mensagens().first().Tipo, tmpConfirmacao);
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), 2);
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', flg_docto_ex, flg_ind_oper, "
                                   "num_docto_ex) from tab_fdocto_ex")),
              QStringLiteral("6|0|%1").arg(cte->num_docto_fiscal));
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_ex_item")), 2);
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_ex_cte_nfe")), 1);
    // Listing the whole staging table also proves that the three booked documents have left it.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(concat(cod_edocto_fiscal, ':', "
                                   "flg_status_integracao), ',') from tab_edocto_fiscal")),
              QStringLiteral("%1:1").arg(invalida->cod_edocto_fiscal));
    EXPECT_EQ(linhasNaLista, 1);
    EXPECT_FALSE(integrarHabilitado);
}

TEST_F(IntegracaoStagingJanela, IntegrarPelaJanelaAvisaRecusas) {
    auto nfe = NFe();
    Gravar(*nfe);
    // This document has no access key and its one item is in the service list, with a value
    // matching the header's 30.00. It is the one the run is expected to refuse.
    auto servico = Documento(QStringLiteral("0"));
    servico->cod_fmodelo = QStringLiteral("01");
    servico->chv_nfe.clear();
    servico->vlr_merc_serv = 30.0;
    servico->vlr_docto_fiscal = 30.0;
    Linha(servico->ListaEDoctoFiscalItemServico(), {{"COD_EDOCTO_FISCAL_ITEM", 1},
                                                    {"FLG_DOCTO_FISCAL", QStringLiteral("0")},
                                                    {"COD_FPRODUTO", QStringLiteral("SRV1")},
                                                    {"COD_FTIPO_ATIV_ITEM", 9},
                                                    {"QTD_ITEM", 1.0},
                                                    {"VLR_ITEM", 30.0},
                                                    {"COD_FCST_PIS", 50},
                                                    {"COD_FCST_COFINS", 50}});
    Gravar(*servico);
    auto* j = TF_CadastroPadrao::Criar<TF_GerDoctoFiscal>(nullptr);
    j->show();
    ASSERT_TRUE(
        j->CDS_Dados()->Locate(QStringLiteral("cod_edocto_fiscal"), nfe->cod_edocto_fiscal));
    // Two answers are needed here, one for the question and one for the alert that closes the run.
    msg_->Roteirizar({trmConfirmar, trmOk});
    j->btbIntegrar->click();
    delete j;

    // One refusal must not undo the rest: the NF-e is booked and leaves staging, while the refused
    // document stays.
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), 1);
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 1);
    ASSERT_EQ(msg_->Mensagens().size(), 2);
    EXPECT_EQ(msg_->Mensagens().last().Tipo, tmpAlerta);
    // The detail has to open with the number of the refused document, which is how the user can
    // tell which of the two was left behind.
    EXPECT_TRUE(msg_->Mensagens().last().Detalhe.startsWith(
        QStringLiteral("Nº %1:").arg(servico->num_docto_fiscal)))
        << msg_->Mensagens().last().Detalhe.toStdString();
}

}  // namespace
