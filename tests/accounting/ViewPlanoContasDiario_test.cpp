// The chart-of-accounts report window, offscreen and logged in, with the preview replaced by a
// receiver: sheet numbers over repeated renderings, the binding layout, the issue month, one
// branch in alphabetical order and the refusals.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <vector>

#include "TesteArquivoPlano.h"
#include "U_ClientDataSet.h"
#include "U_DM_Dados.h"
#include "U_Field.h"
#include "U_ImportarContaContabil.h"
#include "U_LookupComboVorstal.h"
#include "U_RelPlanoContasDiario.h"
#include "U_RelatorioPreparado.h"
#include "U_RelatorioPreview.h"
#include "U_ViewPlanoContasDiario.h"

using namespace TesteRegistros;

namespace {

class ViewPlanoContasDiario : public TesteArquivoPlano::Fixture {
  protected:
    void SetUp() override {
        TesteArquivoPlano::Fixture::SetUp();
        const QString arquivo = tmp_.Caminho() + QStringLiteral("plano.txt");
        ASSERT_TRUE(TesteArquivoPlano::Gravar(arquivo, TesteArquivoPlano::LinhasExemplo()));
        TImportarContaContabil imp(&Conexao());
        imp.PausaLinha = 0;
        imp.PausaGravacao = 0;
        imp.cod_fcontribuinte = kContribuinte;
        imp.cod_exercicio_contabil = 2024;
        imp.Setcnpj_licenca(kLicenca);
        imp.SetZQConector(DM_Dados->ZQC_Dados());
        imp.SetNomeArquivo(arquivo);
        imp.ImportarArquivo();
        TF_RelatorioPreview::DefinirApresentador(
            [this](const TRelatorioPreparado& r, const TDadosPreview&) {
                impressos_.push_back(r);
            });
    }
    void TearDown() override {
        TF_RelatorioPreview::DefinirApresentador(nullptr);
        TesteArquivoPlano::Fixture::TearDown();
    }
    TF_ViewPlanoContasDiario* Janela() {
        auto* f = new TF_ViewPlanoContasDiario();
        janelas_.push_back(f);
        f->show();
        f->CB_Exercicio->SetValue(QStringLiteral("2024"));
        msg_->Limpar();
        return f;
    }
    // Enough accounts for several pages: 2.0.0.00.00001 onwards.
    void MuitasContas(int Quantas) {
        Executar(
            QStringLiteral("INSERT INTO tab_conta_contabil (cod_fcontribuinte, cod_conta_contabil, "
                           "cod_exercicio_contabil, des_conta_contabil, des_num_conta_contabil, "
                           "des_num_conta_contabil_rel, des_num_reduzido, cod_grau, cod_nat_cc, "
                           "cnpj_licenca) SELECT '%1', 1000 + g, 2024, concat('Conta ', g), "
                           "to_char(2000000000 + g, 'FM0000000000'), to_char(2000000000 + g, "
                           "'FM0000000000'), to_char(100 + g, 'FM00000'), 5, '02', '%2' FROM "
                           "generate_series(1, %3) g")
                .arg(kContribuinte, kLicenca)
                .arg(Quantas));
    }
    QString Texto(const TRelatorioPreparado& r) {
        QStringList paginas;
        for (int i = 0; i < r.NumeroPaginas(); ++i)
            paginas << r.TextoPagina(i);
        return paginas.join(QStringLiteral("\n<página>\n"));
    }
    QStringList Coluna(TF_ViewPlanoContasDiario* f, const char* Campo) {
        QStringList l;
        TClientDataSet* ds = f->CDS_PlanoContas();
        for (ds->First(); !ds->Eof(); ds->Next())
            l << ds->FieldByName(QString::fromLatin1(Campo))->AsString();
        return l;
    }
    QString Mensagens() const {
        QStringList t;
        for (const auto& m : msg_->Mensagens())
            t << m.Texto;
        return t.join(QLatin1Char('\n'));
    }

    std::vector<TRelatorioPreparado> impressos_;
};

TEST_F(ViewPlanoContasDiario, SheetsNumberFromTheFirstSheetOnEveryRendering) {
    MuitasContas(150);
    struct TCaso {
        int Primeira;
        QString PaginaUm, PaginaDois;
    };
    for (const TCaso& c : {TCaso{7, QStringLiteral("0007"), QStringLiteral("0008")},
                           TCaso{9999, QStringLiteral("9999"), QStringLiteral("10000")}}) {
        impressos_.clear();
        auto* f = Janela();
        f->E_Folha->setValue(c.Primeira);
        f->CK_Encadernacao->setChecked(true);
        f->BB_Pesquisar->click();
        // Printed twice from the same window: both renderings number alike.
        f->BB_Imprimir->click();
        f->BB_Imprimir->click();
        ASSERT_EQ(impressos_.size(), 2u) << Mensagens().toStdString();
        for (const TRelatorioPreparado& r : impressos_) {
            ASSERT_GE(r.NumeroPaginas(), 2);
            EXPECT_TRUE(r.TextoPagina(0).contains(QStringLiteral("Folha: ") + c.PaginaUm));
            EXPECT_TRUE(r.TextoPagina(1).contains(QStringLiteral("Folha: ") + c.PaginaDois))
                << r.TextoPagina(1).toStdString();
        }
        EXPECT_EQ(Texto(impressos_[0]), Texto(impressos_[1]));
    }
}

TEST_F(ViewPlanoContasDiario, BindingChangesTheTemplateNotTheRowsAndTheMonthIsOurs) {
    QLocale::setDefault(QLocale::c());
    auto* f = Janela();
    f->E_DataEmissao->setDate(QDate(2024, 3, 5));
    f->BB_Pesquisar->click();
    const QStringList simples = Coluna(f, "DES_NUM_CONTA_CONTABIL");
    f->BB_Imprimir->click();
    f->CK_Encadernacao->setChecked(true);
    f->BB_Pesquisar->click();
    EXPECT_EQ(Coluna(f, "DES_NUM_CONTA_CONTABIL"), simples);
    f->BB_Imprimir->click();
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ASSERT_EQ(impressos_.size(), 2u) << Mensagens().toStdString();
    EXPECT_EQ(impressos_[0].Titulo, QStringLiteral("Plano de Contas"));
    EXPECT_EQ(impressos_[1].Titulo, QStringLiteral("Plano de Contas - Livro Diário"));
    EXPECT_EQ(simples.size(), 6);
    EXPECT_EQ(simples.first(), QStringLiteral("1.0.0.00.00000"));
    EXPECT_TRUE(Texto(impressos_[1]).contains(QStringLiteral("Março/2024")));
    EXPECT_EQ(TPlanoContasDiario::MesAno(QDate(2024, 3, 5)), QStringLiteral("Março/2024"));
}

TEST_F(ViewPlanoContasDiario, ABranchInAlphabeticalOrderGoesByTheGroupAfterItThenByDescription) {
    auto* f = Janela();
    f->CB_Conta->AddItemValue(QStringLiteral("1.1"), QStringLiteral("1.1"));
    f->CB_Conta->SetValue(QStringLiteral("1.1"));
    f->CK_OrdemAlfabetica->setChecked(true);
    f->BB_Pesquisar->click();
    EXPECT_EQ(Coluna(f, "DES_CONTA_CONTABIL"),
              (QStringList{QStringLiteral("ATIVO CIRCULANTE"), QStringLiteral("CAIXA"),
                           QStringLiteral("CAIXA GERAL"), QStringLiteral("DISPONIVEL"),
                           QStringLiteral("FUNDO FIXO DE CAIXA")}));
    f->CK_OrdemAlfabetica->setChecked(false);
    f->BB_Pesquisar->click();
    EXPECT_EQ(Coluna(f, "DES_CONTA_CONTABIL").at(1), QStringLiteral("DISPONIVEL"));
}

TEST_F(ViewPlanoContasDiario, RefusalsAndAPrintWithoutTheTaxpayersOwnEstablishment) {
    auto* f = Janela();
    f->CB_Exercicio->SetItemIndex(-1);
    f->BB_Pesquisar->click();
    EXPECT_EQ(Mensagens(), QStringLiteral("Favor informar o Exercício!"));
    EXPECT_FALSE(f->BB_Imprimir->isEnabled());

    // The taxpayer's only establishment has another code: no header row, the chart prints.
    Executar(QStringLiteral("UPDATE tab_festabelecimento SET cod_festabelecimento = "
                            "'11222333000262' WHERE cod_fcontribuinte = '%1'")
                 .arg(kContribuinte));
    f = Janela();
    f->BB_Pesquisar->click();
    EXPECT_EQ(f->CDS_DadosContribuinte()->RecordCount(), 0);
    f->BB_Imprimir->click();
    ASSERT_EQ(impressos_.size(), 1u) << Mensagens().toStdString();
    EXPECT_TRUE(Texto(impressos_[0]).contains(QStringLiteral("FUNDO FIXO DE CAIXA")));

    const QString modelo = TF_ViewPlanoContasDiario::CaminhoModelo(false);
    ASSERT_TRUE(QFile::remove(modelo));
    msg_->Limpar();
    f->BB_Imprimir->click();
    EXPECT_EQ(Mensagens(),
              QStringLiteral("Relatório não encontrado [") + modelo + QStringLiteral("]."));
    EXPECT_EQ(impressos_.size(), 1u);
}

}  // namespace
