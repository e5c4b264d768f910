// The period register window opened through the window registry: the tenant's period rows, the
// history of a period and a new row taking the logged taxpayer.

#include <QLineEdit>
#include <QPushButton>

#include "TesteJanelaEscrita.h"
#include "U_CadEscritaFiscal.h"
#include "U_DBEditVorstal.h"
#include "U_DBGridVorstal.h"
#include "U_FrameBase.h"
#include "U_JanelasTax.h"
#include "U_RegistroJanelas.h"

using namespace TesteJanelaEscrita;

// Opens the fiscal period register by class name from the window registry and checks it through
// its own buttons. Three rows of one February go into the database before the window is shown, so
// they count in its grid; the test then edits one of them to read the period's history, closes
// that edit and starts an insert in the same window.
class CadEscritaFiscal : public TesteJanelaContribuicoes {};

TEST_F(CadEscritaFiscal, ListaHistoricoEInclusao) {
    // February of the fiscal book computed, reopened and computed again.
    auto c = BancoEsquemaTeste::NovaConexao();
    const QDate fev(2024, 2, 1);
    for (const char* s : {"X", "R"})
        PeriodoEscritaTeste::InserirLinha(*c, kContrib, kContrib, kContrib, QStringLiteral("F"),
                                          fev, QString::fromLatin1(s), QStringLiteral("H"));
    // No occurrence is passed here, unlike the two "H" rows above; the Locate below finds this row
    // under "V".
    PeriodoEscritaTeste::InserirLinha(*c, kContrib, kContrib, kContrib, QStringLiteral("F"), fev,
                                      QStringLiteral("X"));

    RegistrarJanelasTax();
    // Criar looks the class up by name, so the registration above has to come first.
    auto* f = qobject_cast<TF_CadEscritaFiscal*>(
        RegistroJanelas::Criar(QStringLiteral("TF_CadEscritaFiscal"), nullptr));
    ASSERT_NE(f, nullptr);
    janelas_.push_back(f);
    f->show();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Escrita Fiscal"));
    // January of both books and February's three rows.
    EXPECT_EQ(f->CDS_Dados()->RecordCount(), 5);

    ASSERT_TRUE(f->CDS_Dados()->Locate(
        QStringLiteral("FLG_LIVRO_FISCAL;FLG_OCORRENCIA_ESCRITA;"
                       "FLG_STATUS_ESCRITA"),
        QVariantList{QStringLiteral("F"), QStringLiteral("V"), QStringLiteral("X")}));
    f->BB_Alterar()->click();
    TClientDataSet* historico = f->FM_Historico->DBG_Filho()->DataSet();
    ASSERT_NE(historico, nullptr);
    QStringList linhas;
    // The history is filtered by start date, and each entry joins occurrence and status: "H" and
    // "R" give "HR".
    for (historico->First(); !historico->Eof(); historico->Next())
        if (historico->FieldByName(QStringLiteral("DTA_INI_ESCRITA"))->AsDate() == fev)
            linhas << historico->FieldByName(QStringLiteral("FLG_OCORRENCIA_ESCRITA"))->AsString() +
                          historico->FieldByName(QStringLiteral("FLG_STATUS_ESCRITA"))->AsString();
    // Sorting frees the comparison from the order in which the history returns its rows.
    linhas.sort();
    EXPECT_EQ(linhas,
              (QStringList{QStringLiteral("HR"), QStringLiteral("HX"), QStringLiteral("VX")}));
    EXPECT_FALSE(f->E_COD_FCONTRIBUINTE->isEnabled());
    f->BB_Fechar()->click();

    f->BB_Incluir()->click();
    EXPECT_EQ(f->E_COD_FCONTRIBUINTE->text(), kContrib);
    EXPECT_FALSE(f->E_COD_FCONTRIBUINTE->isEnabled());
    // focusWidget() is the child that last took focus inside this window, so the check does not
    // need the window to be active.
    EXPECT_EQ(f->focusWidget(), f->E_NUM_FESCRITA_FISCAL);
    f->BB_Fechar()->click();
}
