// The CFOP register window driven offscreen: the new row takes the server's date (not the
// workstation's), saving stores the row, editing locks the stored dates, the list shows only its
// columns and prints through the CFOP list report.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "TesteTabelas.h"
#include "U_CadCFOP.h"
#include "U_CadNatBcCredito.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_LookupComboVorstal.h"
#include "U_RelatorioPreparado.h"
#include "U_RelatorioPreview.h"

namespace {

// Drives the CFOP window, and in the last test the credit-nature window, by clicking their buttons
// and typing into their fields, then checks the widgets' state and the stored row. The tests share
// one CFOP code, 9999, and one nature code, 99, so these two rows are deleted before and after
// each test. The CFOP goes first because it can hold the nature's code. Stored values are read
// back with SQL and not from the window, so a save that only changed the screen would be noticed.
const QString kApagar = QStringLiteral(
    "delete from tab_fcfop where cod_fcfop = 9999; "
    "delete from tab_fnat_bc_cred where cod_fnat_bc_cred = 99");

class CadCfopJanela : public TesteJanelaTabela {
  protected:
    // Rows left by a run that was cut short would break the inserts and the count of one below, so
    // they go before the window fixture is set up.
    void SetUp() override {
        TesteBanco::Executar(kApagar);
        TesteJanelaTabela::SetUp();
    }
    void TearDown() override {
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(kApagar);
    }
    // The column V of a query's rows, joined by commas.
    QString Valor(const QString& sql) {
        // A query without rows gives a marker and not an empty text, so a missing row can't pass
        // for an empty value. Two rows come out as "a,b", so an unexpected second row also fails
        // the comparison.
        const QStringList v = TesteTabelas::Coluna(Conexao(), sql, QStringLiteral("V"));
        return v.isEmpty() ? QStringLiteral("<nenhuma>") : v.join(QLatin1Char(','));
    }
    // Sends key events, so the text passes through the field's own input handling and adds to what
    // is already there instead of replacing it.
    static void Digitar(QWidget* e, const QString& texto) {
        e->setFocus();
        QTest::keyClicks(e, texto);
    }
};

TEST_F(CadCfopJanela, NewCfopTakesTheServerDateAndIsStoredOnce) {
    // The workstation in a zone whose date is not São Paulo's, before the window exists.
    TesteTabelas::FusoHorario fuso(TesteTabelas::FusoComOutraData());
    const QDate servidor = TesteTabelas::DataSaoPaulo();
    // If both dates were equal, the check of the start date below would pass even for a window
    // that read the workstation's clock.
    ASSERT_NE(QDate::currentDate(), servidor) << "the workstation's date must differ";

    TF_CadCFOP* f = Abrir<TF_CadCFOP>();
    ASSERT_EQ(f->TipoOperacao(), toBrowser);
    EXPECT_EQ(
        f->windowTitle(),
        QStringLiteral("Módulo de Cadastro de Código Fiscal de Operações e Prestações (CFOP)"));
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_EQ(f->ED_DTA_INI->text(), servidor.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_TRUE(f->ED_DTA_INI->isEnabled()) << "a new CFOP's dates stay editable";
    EXPECT_TRUE(f->ED_DTA_FIN->isEnabled());
    EXPECT_TRUE(f->E_Codigo->isEnabled());

    // Only code, description and end date are given; the start date must reach the table from the
    // value the window filled in.
    Digitar(f->E_Codigo, QStringLiteral("9999"));
    Digitar(f->E_Descricao, QStringLiteral("Operacao de teste"));
    f->ED_DTA_FIN->SetData(QDate(2099, 12, 31));
    f->BB_Gravar()->click();
    EXPECT_EQ(f->TipoOperacao(), toBrowser);
    // The count comes first, so a row stored twice would give "2|...". No nature was chosen and 0
    // is expected for it: concat_ws skips nulls, so a null would drop the final "|0" from the
    // text.
    EXPECT_EQ(Valor(QStringLiteral(
                  "select concat_ws('|', count(*), max(des_cfop), max(dta_ini), max(dta_fin), "
                  "max(cod_fnat_bc_cred)) as v from tab_fcfop where cod_fcfop = 9999")),
              QStringLiteral("1|Operacao de teste|") +
                  servidor.toString(QStringLiteral("yyyy-MM-dd")) +
                  QStringLiteral("|2099-12-31|0"));
    EXPECT_FALSE(f->ED_DTA_INI->isEnabled()) << "saved: the dates are locked again";
    EXPECT_FALSE(f->ED_DTA_FIN->isEnabled());
}

TEST_F(CadCfopJanela, AlterarLocksTheDatesAndTheCodeAndShowsTheNature) {
    // The values are given without column names, so they follow the tables' column order: code,
    // description, start, end and, for the CFOP, the nature. The nature is inserted before the
    // CFOP that refers to it.
    TesteBanco::Executar(QStringLiteral(
        "insert into tab_fnat_bc_cred values (99, 'Natureza de teste', date '2020-01-01', "
        "date '2099-12-31');"
        "insert into tab_fcfop values (9999, 'Teste', date '2020-01-01', date '2099-12-31', 99)"));
    TF_CadCFOP* f = Abrir<TF_CadCFOP>();
    // Alterar works on the current record, so the test row has to be found first.
    ASSERT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("COD_FCFOP"), qint64(9999)));
    f->BB_Alterar()->click();
    ASSERT_EQ(f->TipoOperacao(), toAlteracao);
    EXPECT_FALSE(f->ED_DTA_INI->isEnabled());
    EXPECT_FALSE(f->ED_DTA_FIN->isEnabled());
    EXPECT_FALSE(f->E_Codigo->isEnabled()) << "the key is never edited";
    EXPECT_TRUE(f->E_Descricao->isEnabled());
    EXPECT_EQ(f->LC_COD_FNAT_BC_CRED->currentText(), QStringLiteral("99 - Natureza de teste"));

    // Typed after the stored "Teste", which gives "Teste alterado". The start date is read back
    // with it to show that the save left it alone.
    Digitar(f->E_Descricao, QStringLiteral(" alterado"));
    f->BB_Gravar()->click();
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', des_cfop, dta_ini) as v from tab_fcfop "
                                   "where cod_fcfop = 9999")),
              QStringLiteral("Teste alterado|2020-01-01"));
}

TEST_F(CadCfopJanela, ListShowsItsColumnsAndPrintsThroughTheCfopReport) {
    std::vector<TRelatorioPreparado> impressos;
    // The presenter receives the prepared report in place of the preview. It holds a reference to
    // the local vector, so it has to be withdrawn before the test returns; an ASSERT between here
    // and the withdrawal could leave it behind.
    TF_RelatorioPreview::DefinirApresentador(
        [&impressos](const TRelatorioPreparado& r, const TDadosPreview&) {
            impressos.push_back(r);
        });
    TF_CadCFOP* f = Abrir<TF_CadCFOP>();
    QStringList visiveis;
    for (int i = 0; i < f->CDS_Dados()->FieldCount(); ++i)
        if (f->CDS_Dados()->Fields(i)->Visible())
            visiveis << f->CDS_Dados()->Fields(i)->FieldName().toUpper();
    // The comparison includes the order of the fields, not just which ones are visible.
    EXPECT_EQ(visiveis, (QStringList{"COD_FCFOP", "DES_CFOP", "DTA_INI", "DTA_FIN"}));
    EXPECT_EQ(f->CDS_Dados()->FieldByName(QStringLiteral("DTA_INI"))->DisplayLabel(),
              QStringLiteral("Início Vigência"));

    f->BB_Imprimir()->click();
    TF_RelatorioPreview::DefinirApresentador(nullptr);
    ASSERT_EQ(impressos.size(), 1u);
    int linhas = 0;
    bool achou1101 = false;
    for (const TPaginaRelatorio& p : impressos[0].Paginas)
        for (const TBandaRelatorio& b : p.Bandas)
            if (b.Tipo == TTipoBanda::Dados) {
                // Each data band is one printed record, so the total must match the dataset.
                // Inicio is the index of the band's first item in the page's list, where the CFOP
                // code is expected.
                ++linhas;
                achou1101 =
                    achou1101 || p.Itens[std::size_t(b.Inicio)].Texto == QStringLiteral("1101");
            }
    EXPECT_EQ(linhas, f->CDS_Dados()->RecordCount());
    EXPECT_TRUE(achou1101);
}

TEST_F(CadCfopJanela, NatureWindowDisablesTheStartOnInclusionAndBothDatesOnAlteration) {
    TF_CadNatBcCredito* f = Abrir<TF_CadNatBcCredito>();
    f->BB_Incluir()->click();
    EXPECT_EQ(f->DTE_DtaIni->Data(), TesteTabelas::DataSaoPaulo());
    EXPECT_FALSE(f->DTE_DtaIni->isEnabled());
    EXPECT_TRUE(f->DTE_DtaFin->isEnabled());
    Digitar(f->E_Codigo, QStringLiteral("99"));
    Digitar(f->E_Descricao, QStringLiteral("Natureza de teste"));
    f->BB_Gravar()->click();
    // The refused save must leave the window in inclusion with its typed values, because the test
    // goes on to add just the end date and saves again.
    ASSERT_EQ(f->TipoOperacao(), toInclusao) << "refused without an end of validity";
    ASSERT_FALSE(msg_->Mensagens().isEmpty());
    EXPECT_EQ(msg_->Mensagens().last().Detalhe,
              QStringLiteral("A data final da natureza da base de cálculo de crédito é "
                             "obrigatória!"));
    f->DTE_DtaFin->SetData(QDate(2099, 12, 31));
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser);
    // Selects the record just saved, so that Alterar opens this one and not another nature.
    ASSERT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("COD_FNAT_BC_CRED"), qint64(99)));
    f->BB_Alterar()->click();
    EXPECT_FALSE(f->DTE_DtaIni->isEnabled());
    EXPECT_FALSE(f->DTE_DtaFin->isEnabled());
}

}  // namespace
