// The adjusted-inventory window offscreen: without the ERP's objects it only says so; with them,
// processing before generating is refused, and generating then closing stores nothing.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "BancoEsquemaTeste.h"
#include "ErpTeste.h"
#include "TesteBanco.h"
#include "TesteInventario.h"
#include "TesteTabelas.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_ImportaInventarioAjustado.h"
#include "U_ImportaInventarioAjustadoJanela.h"
#include "U_LookupComboVorstal.h"
#include "U_MensagemRoteirizada.h"

using namespace TesteInventario;

namespace {

const QString kSemErp =
    QStringLiteral("Objetos de integração do ERP não encontrados neste banco de dados.");

// Puts the cadastral rows in place for each test and collects the messages the window shows.
// Tables are emptied both before and after, so neither rows left by an earlier run nor those of
// this one reach another test.
class InventarioAjustadoJanela : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        TesteBanco::Executar(SQLLimpar() + QLatin1Char(';') + SQLCadastros());
        TesteJanelaTabela::SetUp();
    }
    void TearDown() override {
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(SQLLimpar());
    }
    TF_ImportaInventarioAjustado* Janela() {
        auto* f = TF_ProcessamentoPadrao::Criar<TF_ImportaInventarioAjustado>(nullptr);
        // Without this, close() would have the window destroyed, leaving a dangling pointer in
        // janelas_ and in the test that still uses it.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        janelas_.push_back(f);
        f->show();
        return f;
    }
    // Returns the messages shown since the test began, oldest first. They add up, so each later
    // comparison must include the earlier ones.
    QStringList Textos() const {
        QStringList t;
        for (const auto& m : msg_->Mensagens())
            t << m.Texto;
        return t;
    }
};

TEST_F(InventarioAjustadoJanela, WithoutTheERPTheWindowOnlySaysSo) {
    auto* f = Janela();
    EXPECT_EQ(Textos(), QStringList{kSemErp});
    // Opening the window gave the first message. Each of the two buttons repeats it instead of
    // doing its work, which makes three in all, and the total stays at 0,00.
    f->BB_Gerar->click();
    f->BB_Processar->click();
    EXPECT_EQ(Textos(), (QStringList{kSemErp, kSemErp, kSemErp}));
    EXPECT_EQ(f->L_ValorTotal->text(), QStringLiteral("0,00"));
}

TEST_F(InventarioAjustadoJanela, ProcessingBeforeGeneratingIsRefusedAndClosingStoresNothing) {
    ErpTeste::Preparar(Conexao(), kEstabelecimento, kContribuinte);
    // With a single stock row, its cost 1 is also the sum of the costs. The procedure therefore
    // gives it the whole target: 1 * 1000.00 / 1 = 1000.00, with no cent lost in the cut.
    ErpTeste::Estoque(Conexao(), 101, QStringLiteral("UN"), 2, 1);
    TesteBanco::Executar(QStringLiteral("INSERT INTO tab_fproduto (cod_fcontribuinte, "
                                        "cod_fproduto, cod_ftipo_ativ_item) VALUES ('%1', '101', "
                                        "0) ON CONFLICT DO NOTHING")
                             .arg(kContribuinte));
    // The program's connection sees the ERP's schema from its next connection on.
    Conexao().SetEsquemaPrioritario(ErpTeste::kEsquema);
    Conexao().FecharConexao();
    Conexao().AbrirConexao();
    auto* f = Janela();
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(QLatin1Char('|')).toStdString();
    // Nothing has been generated yet, so the window refuses to process. The message list was empty
    // until now, which shows that the ERP's objects were found on opening.
    f->BB_Processar->click();
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Nâo existe nenhum registro de Inventario. "
                                                   "Primeiramente deve-se gerar o Inventario.")});

    // Only the ERP's store is offered.
    EXPECT_EQ(f->CB_Estabelecimento->Values(), QStringList{kEstabelecimento});
    f->CB_Estabelecimento->SetValue(kEstabelecimento);
    f->EstabelecimentoEscolhido();
    // The amount is typed as a user would, with a point for thousands and a comma for decimals,
    // and must reach the procedure as 1000.00.
    f->E_ValorInventario->setText(QStringLiteral("1.000,00"));
    f->CB_Mes->setCurrentIndex(11);
    f->SE_Ano->setValue(2015);
    f->BB_Gerar->click();
    EXPECT_EQ(f->L_ValorTotal->text(), QStringLiteral("1.000,00"))
        << Textos().join(QLatin1Char('|')).toStdString();
    // The generated row is held in the generator's dataset. It would be stored only by processing,
    // which this test doesn't ask for after generating.
    EXPECT_EQ(f->Gerador()->DataSetControle()->RecordCount(), 1);
    f->close();
    // Closing must drop the generated row without storing it. The count takes in the whole table,
    // so this also relies on the table being empty when the test starts.
    EXPECT_EQ(
        BancoEsquemaTeste::Valor(Conexao(), QStringLiteral("select count(*) from tab_finventario")),
        QStringLiteral("0"));
}

}  // namespace
