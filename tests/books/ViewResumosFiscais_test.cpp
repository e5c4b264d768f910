// The fiscal summaries window on the March 2024 month of the tax summaries: the ICMS summary by
// CFOP with its totals, the consolidated print over every establishment, the print following
// the summary loaded last, the date rules, an empty month, and every summary's template laid
// out over its own columns.

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include "TesteJanelaEsquema.h"
#include "TesteResumoImpostos.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_Field.h"
#include "U_LookupComboVorstal.h"
#include "U_ViewResumosFiscais.h"

using namespace TesteResumoImpostos;

namespace {

const QString kEsquema = QStringLiteral("teste_resumos_janela");

class ViewResumosFiscais : public TesteJanelaEsquema {
  protected:
    static void SetUpTestSuite() { ConexaoRes(kEsquema); }
    void SetUp() override {
        Abrir(kEsquema);
        j_ = Janela<TF_ViewResumosFiscais>();
        j_->DTE_DataInicial->setDate(kIniRes);
    }
    QStringList Coluna(TClientDataSet* ds, const char* campo) {
        QStringList v;
        for (ds->First(); !ds->Eof(); ds->Next())
            v << ds->FieldByName(QLatin1String(campo))->AsString();
        return v;
    }
    using I = TF_ViewResumosFiscais;
    TF_ViewResumosFiscais* j_ = nullptr;
};

TEST_F(ViewResumosFiscais, IcmsPorCfopTotaisEImpressaoConsolidada) {
    EXPECT_EQ(j_->DTE_DataFinal->date(), kFimRes);
    EXPECT_FALSE(j_->BB_Imprimir->isEnabled());
    j_->Botao(1)->click();
    EXPECT_TRUE(j_->Botao(1)->isChecked());
    EXPECT_EQ(j_->Titulo(I::impICMS)->text(), QStringLiteral("Resumos de ICMS Sintético por CFOP"));
    EXPECT_TRUE(Coluna(j_->CDS_Entrada(I::impICMS), "COD_FCFOP").contains(QStringLiteral("2102")));
    EXPECT_EQ(j_->Total(I::impICMS, 0)->text(), QStringLiteral("60,00"));
    EXPECT_EQ(j_->Total(I::impICMS, 1)->text(), QStringLiteral("24,00"));
    EXPECT_EQ(j_->Total(I::impICMS, 2)->text(), QStringLiteral("-36,00"));
    // Parameters locked until "Limpar Pesquisa".
    EXPECT_FALSE(j_->DTE_DataInicial->isEnabled());
    EXPECT_TRUE(j_->BB_Imprimir->isEnabled());

    // No establishment: the header holds both, and the print says so.
    EXPECT_EQ(j_->CDS_DadosContribuinte()->RecordCount(), 2);
    j_->BB_Imprimir->click();
    ASSERT_EQ(preparados_.size(), 1u);
    EXPECT_TRUE(Texto(preparados_[0]).contains(QStringLiteral("( Consolidado )")));
    EXPECT_TRUE(Texto(preparados_[0]).contains(QStringLiteral("2102")));

    // An IPI summary loaded after it is what prints, without the mark for one establishment.
    j_->BB_LimparPesquisa->click();
    j_->CB_Estabelecimento->SetValue(kEstabRes);
    j_->Botao(5)->click();
    EXPECT_EQ(j_->CodRelatorio(), 5);
    EXPECT_EQ(j_->CDS_DadosContribuinte()->RecordCount(), 1);
    EXPECT_TRUE(j_->Botao(1)->isChecked());  // the ICMS group keeps its own choice
    j_->BB_Imprimir->click();
    ASSERT_EQ(preparados_.size(), 2u);
    EXPECT_EQ(preparados_[1].Titulo, QStringLiteral("Resumo de IPI - Sintético por CFOP"));
    EXPECT_FALSE(Texto(preparados_[1]).contains(QStringLiteral("Consolidado")));
    EXPECT_TRUE(Texto(preparados_[1]).contains(QStringLiteral("11.222.333/0001-81")));
    EXPECT_TRUE(msg_->Mensagens().isEmpty());
}

TEST_F(ViewResumosFiscais, DatasEMesSemMovimento) {
    // An end date typed before the start moves the start to it, and the end to its month's end.
    j_->DTE_DataFinal->setDate(QDate(2024, 2, 10));
    j_->DTE_DataFinalExit();
    EXPECT_EQ(j_->DTE_DataInicial->date(), QDate(2024, 2, 10));
    EXPECT_EQ(j_->DTE_DataFinal->date(), QDate(2024, 2, 29));

    j_->DTE_DataInicial->setDate(kIniResVazio);
    j_->Botao(9)->click();
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ(j_->Total(I::impCOFINS, t)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(j_->CDS_Entrada(I::impCOFINS)->RecordCount(), 0);
    j_->BB_Imprimir->click();
    ASSERT_EQ(preparados_.size(), 1u);
    EXPECT_TRUE(Texto(preparados_[0]).contains(QStringLiteral("Total das Saídas")));
}

TEST_F(ViewResumosFiscais, CadaResumoImprimeSeuModelo) {
    j_->CB_ListarServicos->setChecked(true);
    for (int codigo = 1; codigo <= 18; ++codigo) {
        j_->CarregarResumo(codigo);
        j_->BB_ImprimirClick();
        ASSERT_EQ(int(preparados_.size()), codigo) << codigo;
        EXPECT_FALSE(preparados_.back().Paginas.empty()) << codigo;
    }
    // The ICMS page keeps the totals of the last ICMS summary loaded.
    EXPECT_EQ(j_->Total(I::impICMS, 2)->text(), QStringLiteral("-36,00"));
}

}  // namespace
