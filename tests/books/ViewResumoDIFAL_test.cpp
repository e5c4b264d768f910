// The DIFAL summary window on the month with invoices to MG and BA: a month without ledger rows,
// the invoices and totals following the chosen state, and the prints: "Detalhado" with each
// invoice's own items, "Analítico" without item lines, the item grid back on its invoice after
// "Somente Detalhes".

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "TesteJanelaEsquema.h"
#include "TesteResumoDIFAL.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_LookupComboVorstal.h"
#include "U_ViewResumoDIFAL.h"

using namespace TesteResumoDIFAL;

namespace {

const QString kEsquema = QStringLiteral("teste_resumo_difal_janela");

class ViewResumoDIFAL : public TesteJanelaEsquema {
  protected:
    static void SetUpTestSuite() { Conexao(kEsquema); }
    void SetUp() override {
        Abrir(kEsquema);
        j_ = Janela<TF_ViewResumoDIFAL>();
        j_->CB_Estabelecimento->SetValue(kMatriz);
        j_->SE_AnoPeriodo->setValue(2024);
        j_->CB_MesPeriodo->setCurrentIndex(2);
    }
    // Moves the synthetic grid to the state's row.
    void IrParaUF(const QString& uf) {
        TClientDataSet* s = j_->CDS_Sintetico;
        for (s->First(); !s->Eof(); s->Next())
            if (s->FieldByName(QStringLiteral("cod_fuf"))->AsString() == uf)
                return;
        FAIL() << uf.toStdString();
    }
    QStringList Documentos(TClientDataSet* ds, const char* campo) {
        QStringList v;
        for (ds->First(); !ds->Eof(); ds->Next())
            v << QString::number(ds->FieldByName(QLatin1String(campo))->AsInteger());
        ds->First();
        return v;
    }
    TF_ViewResumoDIFAL* j_ = nullptr;
};

TEST_F(ViewResumoDIFAL, MesSemApuracaoNaoImprime) {
    j_->CB_MesPeriodo->setCurrentIndex(4);
    j_->BB_Pesquisar->click();
    EXPECT_EQ(j_->CDS_Sintetico->RecordCount(), 0);
    for (QLabel* l : {j_->lblTotDebito, j_->lblTotSdoAtual, j_->lblICMSDestino})
        EXPECT_EQ(l->text(), QStringLiteral("0,00"));
    EXPECT_EQ(j_->lblRegistros->text(), QStringLiteral("0 registro(s)"));
    EXPECT_FALSE(j_->BB_Imprimir->isEnabled());
    EXPECT_FALSE(j_->grbOpcao->isEnabled());
    EXPECT_FALSE(j_->CB_MesPeriodo->isEnabled());
    EXPECT_TRUE(msg_->Mensagens().isEmpty());
}

TEST_F(ViewResumoDIFAL, UFEscolhidaRefiltraNotasETotaisAnaliticos) {
    j_->BB_Pesquisar->click();
    EXPECT_TRUE(j_->BB_Imprimir->isEnabled());
    // The first state (BA) is current after the search.
    EXPECT_EQ(Documentos(j_->CDS_Analitico, "num_docto_fiscal"), QStringList({"601"}));
    EXPECT_EQ(j_->lblICMSDestino->text(), QStringLiteral("18,00"));
    EXPECT_EQ(j_->lblTotDebito->text(), QStringLiteral("200,00"));
    IrParaUF(QStringLiteral("MG"));
    EXPECT_EQ(Documentos(j_->CDS_Analitico, "num_docto_fiscal"), QStringList({"501", "502"}));
    EXPECT_EQ(j_->lblICMSDestino->text(), QStringLiteral("21,00"));
    EXPECT_EQ(j_->lblFCPDestino->text(), QStringLiteral("2,00"));
    EXPECT_EQ(j_->lblRegistros->text(), QStringLiteral("2 registro(s)"));
    EXPECT_EQ(j_->lblTotDebito->text(), QStringLiteral("200,00"));
    EXPECT_EQ(j_->lblTotSdoDev->text(), QStringLiteral("80,00"));
    // The items follow the current invoice.
    EXPECT_EQ(Documentos(j_->CDS_Item, "documento_item"), QStringList({"501", "501"}));
    j_->CDS_Analitico->Next();
    EXPECT_EQ(Documentos(j_->CDS_Item, "documento_item"), QStringList({"502"}));
}

TEST_F(ViewResumoDIFAL, ImpressoesAnaliticaDetalhadaESomenteDetalhes) {
    j_->BB_Pesquisar->click();
    IrParaUF(QStringLiteral("MG"));

    j_->rbtDetalhado->setChecked(true);
    j_->BB_Imprimir->click();
    ASSERT_EQ(preparados_.size(), 1u);
    const QString detalhado = Texto(preparados_[0]);
    // Each invoice with its own items: 501 with Cadeira and Mesa, 502 with Lousa alone.
    const int n501 = detalhado.indexOf(QStringLiteral("\n501\n"));
    const int n502 = detalhado.indexOf(QStringLiteral("\n502\n"));
    ASSERT_GE(n501, 0) << detalhado.toStdString();
    ASSERT_GT(n502, n501) << detalhado.toStdString();
    const QString de501 = detalhado.mid(n501, n502 - n501);
    const QString de502 = detalhado.mid(n502);
    EXPECT_TRUE(de501.contains(QStringLiteral("Cadeira")) && de501.contains(QStringLiteral("Mesa")))
        << detalhado.toStdString();
    EXPECT_FALSE(de501.contains(QStringLiteral("Lousa")));
    EXPECT_TRUE(de502.contains(QStringLiteral("Lousa")));
    EXPECT_FALSE(de502.contains(QStringLiteral("Cadeira")));
    EXPECT_TRUE(detalhado.contains(QStringLiteral("DETALHADO")));
    EXPECT_TRUE(detalhado.contains(QStringLiteral("MINAS GERAIS")));
    // The grid is back on the current invoice's items.
    EXPECT_EQ(Documentos(j_->CDS_Item, "documento_item"), QStringList({"501", "501"}));

    j_->rbtAnalitico->setChecked(true);
    j_->BB_Imprimir->click();
    ASSERT_EQ(preparados_.size(), 2u);
    const QString analitico = Texto(preparados_[1]);
    EXPECT_TRUE(analitico.contains(QStringLiteral("502")));
    for (const char* item : {"Cadeira", "Lousa", "Vlr Item"})
        EXPECT_FALSE(analitico.contains(QLatin1String(item))) << item;
    EXPECT_TRUE(analitico.contains(QStringLiteral("21,00"))) << analitico.toStdString();

    j_->rbtSoDetalhes->setChecked(true);
    j_->BB_Imprimir->click();
    ASSERT_EQ(preparados_.size(), 3u);
    EXPECT_TRUE(Texto(preparados_[2]).contains(QStringLiteral("Lousa")));
    EXPECT_EQ(Documentos(j_->CDS_Item, "documento_item"), QStringList({"501", "501"}));

    // "Sintético" puts the ledger back on its first state: printed last.
    for (QRadioButton* r : {j_->rbtProduto, j_->rbtSintetico}) {
        r->setChecked(true);
        j_->BB_Imprimir->click();
    }
    ASSERT_EQ(preparados_.size(), 5u);
    EXPECT_TRUE(Texto(preparados_[3]).contains(QStringLiteral("Mesa")));
    EXPECT_TRUE(Texto(preparados_[4]).contains(QStringLiteral("80,00")));
    EXPECT_TRUE(msg_->Mensagens().isEmpty()) << Ultima().toStdString();
}

}  // namespace
