// The accounting-parameter report: the four lists of a year (kinds, entry texts, accounts and
// referential accounts, missing accounts), the search's refusal and the printout, also without
// the taxpayer's own-code establishment and without its template.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <vector>

#include "BancoEsquemaTeste.h"
#include "TesteParametroContabil.h"
#include "TesteTabelas.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_LookupComboVorstal.h"
#include "U_RelatorioPreparado.h"
#include "U_RelatorioPreview.h"
#include "U_ViewParamContabil.h"

using namespace TesteRegistros;

namespace {

class ViewParamContabil : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        TesteBanco::Executar(TesteParametroContabil::SQLCarregar());
        TesteJanelaTabela::SetUp();
        TF_RelatorioPreview::DefinirApresentador(
            [this](const TRelatorioPreparado& r, const TDadosPreview&) {
                impressos_.push_back(r);
            });
    }
    void TearDown() override {
        TF_RelatorioPreview::DefinirApresentador(nullptr);
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(TesteParametroContabil::SQLLimpar());
    }
    TF_ViewParamContabil* Janela() {
        auto* f = new TF_ViewParamContabil();
        janelas_.push_back(f);
        f->show();
        f->CB_Exercicio->SetValue(QStringLiteral("2024"));
        msg_->Limpar();
        return f;
    }
    // The columns of every row, joined by "|", one text per row.
    static QStringList Linhas(TClientDataSet* ds, std::initializer_list<const char*> Colunas) {
        QStringList linhas;
        for (ds->First(); !ds->Eof(); ds->Next()) {
            QStringList l;
            for (const char* c : Colunas)
                l << ds->FieldByName(QLatin1String(c))->AsString();
            linhas << l.join(QLatin1Char('|'));
        }
        return linhas;
    }
    QString Mensagens() const {
        QStringList t;
        for (const auto& m : msg_->Mensagens())
            t << m.Texto;
        return t.join(QLatin1Char('\n'));
    }
    static QString Texto(const TRelatorioPreparado& r) {
        QStringList paginas;
        for (int i = 0; i < r.NumeroPaginas(); ++i)
            paginas << r.TextoPagina(i);
        return paginas.join(QLatin1Char('\n'));
    }

    std::vector<TRelatorioPreparado> impressos_;
};

TEST_F(ViewParamContabil, TheListsGiveEveryKindWithItsTextAndAccounts) {
    auto* f = Janela();
    EXPECT_EQ(f->CB_Estabelecimento->Value(), kContribuinte);
    f->BB_Pesquisar->click();
    ASSERT_EQ(Mensagens(), QString());
    EXPECT_TRUE(f->BB_Imprimir->isEnabled());
    EXPECT_EQ(
        Linhas(f->CDS_CFOP(), {"COD_FCFOP", "ORDEM", "LCTO", "COD_HIST_CONTAB", "HISTORICO", "TIPO",
                               "DEBITO", "DES_CONTA_CONTABIL_DB", "CREDITO", "CONTA_REF_DEB"}),
        (QStringList{
            QStringLiteral(
                "5102|1|OPERAÇÃO|2|VENDA SINTETICA|S|1.1.01.001|Caixa|3.1.01.001|1.01.01"),
            QStringLiteral("5102|2|ICMS||ICMS LIVRE|A|1.1.01.001|Caixa|2.1.01.001|1.01.01"),
            QStringLiteral("5102|3|ICMS ST|||||||"),
            QStringLiteral("5102|4|IPI|3|COMPRA ANA|A||||"),
            // Accounts 98 and 99 are not in the chart: the row stays, its accounts empty.
            QStringLiteral("5102|5|PIS|||S||||"), QStringLiteral("5102|6|COFINS|||||||")}));

    TClientDataSet* servicos = f->CDS_Servicos();
    ASSERT_EQ(servicos->RecordCount(), 10);
    servicos->First();
    EXPECT_TRUE(servicos->FieldByName(QStringLiteral("DES_TP_SERVICO"))
                    ->AsString()
                    .startsWith(QStringLiteral(" 14.01 - Lubrificação")));
    EXPECT_EQ(Linhas(servicos, {"LCTO", "COD_HIST_CONTAB", "HISTORICO", "TIPO"}).at(2),
              QStringLiteral("ISS Retido|3|COMPRA SINT|S"));

    // The fiscal result always takes the analytic text.
    EXPECT_EQ(Linhas(f->CDS_ResultadoFiscal(),
                     {"ORDEM", "LCTO", "COD_HIST_CONTAB", "HISTORICO", "DEBITO", "CREDITO"}),
              (QStringList{QStringLiteral("1|IRPJ|2|VENDA ANALITICA||"),
                           QStringLiteral("2|PIS||PIS LIVRE|2.1.01.001|3.1.01.001"),
                           QStringLiteral("3|COFINS||||"), QStringLiteral("4|CSLL||||"),
                           QStringLiteral("5|SIMPLES||||")}));

    TClientDataSet* participantes = f->CDS_Participante();
    EXPECT_EQ(
        Linhas(participantes, {"COD_FPARTICIPANTE", "NOM_PARTICIPANTE", "COD_FUF", "DEBITO",
                               "CREDITO", "CONTA_REF_DEB"}),
        QStringList{QStringLiteral("PART1|Participante Um|SP|1.1.01.001|2.1.01.001|1.01.01")});
    EXPECT_EQ(participantes->FieldByName(QStringLiteral("NOM_PARTICIPANTE"))->DisplayLabel(),
              QStringLiteral("Razão"));
    EXPECT_EQ(participantes->FieldByName(QStringLiteral("NUM_IE_PARTICIPANTE"))->DisplayLabel(),
              QStringLiteral("Incr.Estadual"));

    // An establishment the taxpayer lacks empties the kind lists but not the participants.
    f->CB_Estabelecimento->AddItemValue(QStringLiteral("Outro"), QStringLiteral("99999999000191"));
    f->CB_Estabelecimento->SetValue(QStringLiteral("99999999000191"));
    f->BB_Pesquisar->click();
    EXPECT_EQ(f->CDS_CFOP()->RecordCount(), 0);
    EXPECT_EQ(f->CDS_ResultadoFiscal()->RecordCount(), 0);
    EXPECT_EQ(f->CDS_Participante()->RecordCount(), 1);
}

TEST_F(ViewParamContabil, ARefusedSearchAndPrintsWithoutHeaderOrTemplate) {
    auto* f = Janela();
    f->CB_Exercicio->SetItemIndex(-1);
    f->BB_Pesquisar->click();
    EXPECT_EQ(Mensagens(), QStringLiteral("Favor informar o Exercício!"));
    EXPECT_FALSE(f->BB_Imprimir->isEnabled());
    f->BB_ImprimirClick();
    EXPECT_EQ(Mensagens(), QStringLiteral("Favor informar o Exercício!\nNenhum Plano de Contas "
                                          "encontrado! Informe o Estabelecimento, o Exercício e "
                                          "clique em Pesquisar."));

    // No establishment of the taxpayer's own code: no header row, the lists still print; an
    // unticked list prints nothing.
    BancoEsquemaTeste::Executar(
        Conexao(), QStringLiteral("UPDATE tab_festabelecimento SET cod_festabelecimento = "
                                  "'11222333000262' WHERE cod_fcontribuinte = '%1'")
                       .arg(kContribuinte));
    f = Janela();
    f->Opcoes[1]->setChecked(false);
    f->BB_Pesquisar->click();
    EXPECT_EQ(f->CDS_DadosContribuinte()->RecordCount(), 0);
    EXPECT_EQ(f->CDS_CFOP()->RecordCount(), 0);
    f->BB_Imprimir->click();
    ASSERT_EQ(impressos_.size(), 1u) << Mensagens().toStdString();
    const QString texto = Texto(impressos_[0]);
    EXPECT_TRUE(texto.contains(QStringLiteral("VENDA ANALITICA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Participante Um")));
    EXPECT_FALSE(texto.contains(QStringLiteral("VENDA SINTETICA")));

    const QString modelo = TF_ViewParamContabil::CaminhoModelo();
    ASSERT_TRUE(QFile::remove(modelo));
    msg_->Limpar();
    f->BB_Imprimir->click();
    EXPECT_EQ(Mensagens(),
              QStringLiteral("Relatório não encontrado [") + modelo + QStringLiteral("]."));
    EXPECT_EQ(impressos_.size(), 1u);
}

}  // namespace
