// The staged item editor: the confirmation follows the document's open books, the IVA edit the
// ICMS code, the PIS code its per-quantity rows, the IPI value the rate of the untaxed codes,
// reading the last entry taxation says when there is none, and the NF-e's own taxation and
// product are shown beside.

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "TesteJanelaStaging.h"
#include "U_CST_ICMS.h"
#include "U_CST_IPI.h"
#include "U_CST_PIS.h"
#include "U_DBEditVorstal.h"
#include "U_EDoctoFiscalItem.h"
#include "U_GerDoctoFiscalItem.h"
#include "U_LookupComboVorstal.h"

using namespace TesteJanelaStaging;

namespace {

class GerDoctoFiscalItem : public JanelaStagingBase {
  protected:
    // A stored staged NF-e of one item (100.00, IPI base 100.00), read back with its items.
    TEDoctoFiscal& Nota() {
        documento_ = NFe(100.0);
        Gravar(*documento_);
        documento_->Ler();
        documento_->ListaEDoctoFiscalItem()->LerFilhos();
        return *documento_;
    }
    // Runs the action in the editor opened on the item.
    bool NoItem(const std::function<void(TF_GerDoctoFiscalItem*)>& Acao) {
        TEDoctoFiscal& d = documento_ ? *documento_ : Nota();
        TF_FrameBase* f = Grade<TF_GerDoctoFiscalItem>(d, d.ListaEDoctoFiscalItem(),
                                                       &TEDoctoFiscalItem::staticMetaObject);
        return NoEditor<TF_GerDoctoFiscalItem>(Acao, [f] { f->TB_AlterarClick(); });
    }
    static TField* Campo(TF_GerDoctoFiscalItem* e, const char* Nome) {
        return e->DataSetFilho()->FieldByName(QLatin1String(Nome));
    }
    // The lookup shows the option of the code, its row loaded as the typed search loads it.
    static void Escolher(TLookupComboVorstal* Lista, const QString& Sql, const QString& Codigo) {
        Lista->SetarValorPadrao(Sql);
        Lista->SetValue(Codigo);
    }

    TNegocioPtr<TEDoctoFiscal> documento_;
};

TEST_F(GerDoctoFiscalItem, ConfirmarSegueOsLivrosAbertos) {
    struct TCaso {
        bool Fiscal, Contrib, Habilitado;
    };
    for (const TCaso c : {TCaso{true, true, true}, TCaso{false, true, true},
                          TCaso{true, false, true}, TCaso{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.Fiscal << c.Contrib);
        TEDoctoFiscal& d = documento_ ? *documento_ : Nota();
        d.setProperty("flgEscreveFiscal", c.Fiscal);
        d.setProperty("flgEscreveContrib", c.Contrib);
        bool habilitado = !c.Habilitado;
        EXPECT_TRUE(
            NoItem([&](TF_GerDoctoFiscalItem* e) { habilitado = e->BB_Confirmar()->isEnabled(); }));
        EXPECT_EQ(habilitado, c.Habilitado);
    }
}

TEST_F(GerDoctoFiscalItem, IvaSegueOCstDoIcms) {
    for (const auto& [cst, ativo] : {std::pair{"010", true}, std::pair{"110", false},
                                     std::pair{"300", true}, std::pair{"000", false}}) {
        SCOPED_TRACE(cst);
        bool habilitado = !ativo;
        EXPECT_TRUE(NoItem([&](TF_GerDoctoFiscalItem* e) {
            Escolher(e->CB_CSTICMS, TCST_ICMS::SQLCombocst_icms_edit(QLatin1String(cst)),
                     QLatin1String(cst));
            e->CB_CSTICMSChange();
            habilitado = e->E_AliqIVA->isEnabled();
        }));
        EXPECT_EQ(habilitado, ativo);
    }
}

// A PIS code taxed per quantity zeroes the PIS rate and value; COFINS follows the PIS code.
TEST_F(GerDoctoFiscalItem, CstPisPorQuantidade) {
    // The per-quantity code (03) is offered for documents of own issue.
    Nota().flg_emitente = QStringLiteral("0");
    QString resultado;
    EXPECT_TRUE(NoItem([&](TF_GerDoctoFiscalItem* e) {
        Campo(e, "ALQ_PIS")->SetAsFloat(1.65);
        Campo(e, "VLR_PIS")->SetAsFloat(1.65);
        Campo(e, "COD_FCST_PIS")->SetAsInteger(3);
        Escolher(e->lcc_CodSitTribPis,
                 TCST_PIS::SQLComboCSTPisPorTipoDoctoFiscal(
                     QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("3"),
                     TesteEDocto::kContribuinte),
                 QStringLiteral("3"));
        e->lcc_CodSitTribPisCloseUp();
        resultado = QStringList({Campo(e, "ALQ_PIS")->AsString(), Campo(e, "VLR_PIS")->AsString(),
                                 Campo(e, "COD_FCST_COFINS")->AsString(),
                                 e->E_AliqPis->isEnabled() ? "aberto" : "fechado",
                                 e->E_QtdAliPis->isEnabled() ? "aberto" : "fechado"})
                        .join(QLatin1Char('|'));
    }));
    EXPECT_EQ(resultado, QStringLiteral("0|0|3|fechado|aberto"));
}

// An IPI code outside the taxed ones: leaving the rate sets value = rate x base; a taxed code
// leaves it alone.
TEST_F(GerDoctoFiscalItem, AliquotaIpiForaDosTributados) {
    for (const auto& [cst, esperado] : {std::pair{"49", "12,5"}, std::pair{"50", "7"}}) {
        SCOPED_TRACE(cst);
        QString valor;
        EXPECT_TRUE(NoItem([&](TF_GerDoctoFiscalItem* e) {
            Campo(e, "COD_FCST_IPI")->SetAsString(QLatin1String(cst));
            Escolher(e->lcc_CodSitTrib, TCST_IPI::SQLCombocst_ipi(QLatin1String(cst)),
                     QLatin1String(cst));
            Campo(e, "VLR_BASE_CALC_IPI")->SetAsFloat(250);
            Campo(e, "ALQ_IPI")->SetAsFloat(5);
            Campo(e, "VLR_IPI")->SetAsFloat(7);
            e->E_AliqIpiExit();
            valor = Campo(e, "VLR_IPI")->AsString();
        }));
        EXPECT_EQ(valor, QLatin1String(esperado));
    }
}

// "Tributos NFe" shows what the NF-e states for the item, read-only, beside the entry taxation;
// "Produto" the supplier's product with its NCM described.
TEST_F(GerDoctoFiscalItem, TributosDaNFeEProdutoDoFornecedor) {
    documento_ = NFe(100.0);
    Gravar(*documento_);
    Executar(
        QStringLiteral(
            "update tab_edocto_fiscal_item set cod_fcfop_dif = 5403, cod_fcst_icms_dif = '010', "
            "vlr_base_calc_icms_dif = 100, alq_icms_dif = 18, vlr_icms_dif = 18, "
            "vlr_base_calc_icms_st_dif = 140, alq_icms_st_dif = 18, vlr_icms_st_dif = 7.2, "
            "cod_fcst_ipi_dif = '50', vlr_base_calc_ipi_dif = 100, alq_ipi_dif = 5, vlr_ipi_dif = "
            "5, "
            "cod_fcst_pis_dif = 1, alq_pis_dif = 1.65, vlr_pis_dif = 1.65, cod_fcst_cofins_dif = "
            "1, "
            "alq_cofins_dif = 7.6, vlr_cofins_dif = 7.6, des_ixprod = 'PARAFUSO SEXTAVADO', "
            "cod_icean = '7891000315507', cod_iucom = 'CX', qtd_emb_ean = 12, cod_fncm = "
            "'73181500' "
            "where cod_edocto_fiscal = %1")
            .arg(documento_->cod_edocto_fiscal));
    documento_->Ler();
    documento_->ListaEDoctoFiscalItem()->LerFilhos();
    QStringList nfe, produto;
    bool somenteLeitura = false;
    QString ncm;
    EXPECT_TRUE(NoItem([&](TF_GerDoctoFiscalItem* e) {
        e->PC_Tributos->setCurrentWidget(e->TS_TributosNFe);
        somenteLeitura = !e->TS_TributosNFe->isEnabled();
        for (const char* c : {"COD_FCFOP_DIF", "COD_FCST_ICMS_DIF", "VLR_BASE_CALC_ICMS_DIF",
                              "ALQ_ICMS_DIF", "VLR_ICMS_DIF", "VLR_ICMS_ST_DIF", "COD_FCST_IPI_DIF",
                              "VLR_IPI_DIF", "COD_FCST_PIS_DIF", "VLR_PIS_DIF",
                              "COD_FCST_COFINS_DIF", "ALQ_COFINS_DIF", "VLR_COFINS_DIF"}) {
            auto* edit = e->TS_TributosNFe->findChild<TDBEditVorstal*>(QStringLiteral("E_") +
                                                                       QLatin1String(c));
            nfe << (edit != nullptr ? edit->text() : QStringLiteral("<ausente>"));
        }
        for (TDBEditVorstal* edit :
             {e->E_CodProdutoNFe, e->E_DescricaoNFe, e->E_GTINNFe, e->E_UnidadeNFe, e->E_EmbGTIN})
            produto << edit->text();
        produto << e->LC_NCM->Value();
        ncm = e->M_NCM->toPlainText();
    }));
    EXPECT_TRUE(somenteLeitura);
    EXPECT_EQ(nfe.join(QLatin1Char('|')),
              QStringLiteral("5403|010|100,00|18,0000|18,00|7,20|50|5,00|1|1,65|1|7,6000|7,60"));
    EXPECT_EQ(produto.join(QLatin1Char('|')),
              QStringLiteral("A1|PARAFUSO SEXTAVADO|7891000315507|CX|12,00|73181500"));
    EXPECT_TRUE(ncm.contains(QStringLiteral("PARAFUSOS, PINOS"), Qt::CaseInsensitive))
        << ncm.toStdString();
}

TEST_F(GerDoctoFiscalItem, LerTributacaoSemEntradaAnterior) {
    msg_->Roteirizar({trmConfirmar, trmOk});
    EXPECT_TRUE(NoItem([&](TF_GerDoctoFiscalItem* e) { e->BB_Tributar->click(); }));
    ASSERT_FALSE(msg_->Mensagens().isEmpty());
    EXPECT_EQ(msg_->Mensagens().last().Texto,
              QStringLiteral("Não existem tributações de entrada para este produto!\r\n >> É "
                             "necessário informar! <<"));
}

}  // namespace
