// The staged item editor: the confirmation follows the document's open books, the IVA edit the
// ICMS code, the PIS code its per-quantity rows, the IPI value the rate of the untaxed codes,
// and reading the last entry taxation says when there is none.

#include <QPushButton>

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

TEST_F(GerDoctoFiscalItem, LerTributacaoSemEntradaAnterior) {
    msg_->Roteirizar({trmConfirmar, trmOk});
    EXPECT_TRUE(NoItem([&](TF_GerDoctoFiscalItem* e) { e->BB_Tributar->click(); }));
    ASSERT_FALSE(msg_->Mensagens().isEmpty());
    EXPECT_EQ(msg_->Mensagens().last().Texto,
              QStringLiteral("Não existem tributações de entrada para este produto!\r\n >> É "
                             "necessário informar! <<"));
}

}  // namespace
