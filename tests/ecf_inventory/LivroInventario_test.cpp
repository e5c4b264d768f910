// The inventory book offscreen: the period check, the positions read once each with the rates
// in force at the book date, the first page number, the printed reason and the PDF.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <optional>

#include "BancoEsquemaTeste.h"
#include "PastaTemporaria.h"
#include "TesteBanco.h"
#include "TesteInventario.h"
#include "TesteTabelas.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ExportacaoRelatorio.h"
#include "U_Field.h"
#include "U_LookupComboVorstal.h"
#include "U_MensagemRoteirizada.h"
#include "U_RelViewLivroInventario.h"
#include "U_RelatorioPreparado.h"
#include "U_RelatorioPreview.h"
#include "U_ViewParamRelInventario.h"
#include "VariavelDeAmbiente.h"

using namespace TesteInventario;

namespace {

// Drives the inventory report window against a test database and checks what reaches its data
// sets, the viewer's variables and the exported PDF. The fixture seeds two positions dated
// 31/12/2015, worth 100 and 200, from which the expected tax and total figures derive. It also
// replaces the preview's presenter with a callback, so that a printed report lands in preparado_.
// The tests that print first choose establishment, month and year, load the inventories and pick
// one, then search, since printing works on what the search opened.
class LivroInventario : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        // The arg call binds to the last literal alone, so it fills %1, %2 and %3 there and leaves
        // the SQLCadastros text as it is. Two rows are there to be ignored: a second LIVRO-A with
        // item type 1, which would double the position if products were matched by code alone, and
        // rates that start in 2016, after the book date.
        TesteBanco::Executar(
            SQLLimpar() + QStringLiteral(";DELETE FROM tab_finc_trib_contrib;") + SQLCadastros() +
            QStringLiteral(
                ";INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, cod_ftipo_ativ_item, "
                "des_produto, und_produto, alq_icms, cnpj_licenca) VALUES "
                "('%1', 'LIVRO-A', 0, 'Caneta', 'UN', 18, '%2'), "
                "('%1', 'LIVRO-B', 0, 'Lapis', 'UN', 12, '%2'), "
                "('%1', 'LIVRO-A', 1, 'Caneta (outro tipo)', 'UN', 0, '%2') ON CONFLICT DO NOTHING;"
                "INSERT INTO tab_finc_trib_contrib (cod_fcontribuinte, cod_finc_trib, "
                "dta_vigencia, alq_pis_entrada, alq_cofins_entrada, cnpj_licenca) VALUES "
                "('%1', '1', date '2015-01-01', 1.65, 7.6, '%2'), "
                "('%1', '1', date '2016-01-01', 2.00, 9.0, '%2');"
                "INSERT INTO tab_finventario (cod_fcontribuinte, cod_festabelecimento, "
                "cod_fproduto, cod_ftipo_ativ_item, dt_inv, und_inv, qtd_und_inv, qtd_inv, "
                "vl_und, vl_item, ind_prop, cod_fsistema, flg_status_reg, mot_inv, cnpj_licenca) "
                "VALUES ('%1', '%3', 'LIVRO-A', 0, date '2015-12-31', 'UN', 1, 10, 10, 100, '0', "
                "'LEDRAVON01', 1, '01', '%2'), ('%1', '%3', 'LIVRO-B', 0, date '2015-12-31', 'UN', "
                "1, 20, 10, 200, '0', 'LEDRAVON01', 1, '01', '%2')")
                .arg(kContribuinte, kLicenca, kEstabelecimento));
        TesteJanelaTabela::SetUp();
        // The callback captures this, so it must not outlive the fixture; the presenter it
        // displaces is kept for TearDown. The report is copied into preparado_, which has no value
        // until something is printed.
        anterior_ = TF_RelatorioPreview::DefinirApresentador(
            [this](const TRelatorioPreparado& r, const TDadosPreview&) { preparado_ = r; });
    }
    void TearDown() override {
        // Restored before anything else is torn down, so that no later report reaches a callback
        // bound to a destroyed fixture.
        TF_RelatorioPreview::DefinirApresentador(anterior_);
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(SQLLimpar() + QStringLiteral(";DELETE FROM tab_finc_trib_contrib"));
    }
    TF_ViewParamRelInventario* Janela() {
        auto* f = new TF_ViewParamRelInventario();
        // Without this a closed window could delete itself while the test still holds its pointer.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        janelas_.push_back(f);
        f->show();
        return f;
    }
    // December 2015 at the branch, its inventory chosen.
    static void EscolherInventario(TF_ViewParamRelInventario* f) {
        f->EscolherEstabelecimento(kEstabelecimento);
        f->CB_MesApuracao->setCurrentIndex(11);
        f->SE_AnoApuracao->setValue(2015);
        f->CarregarInventarios();
        const int i = f->CB_Inventario->Values().indexOf(QStringLiteral("31/12/2015 >> 01"));
        // The assertion returns from this helper and not from the calling test, which goes on. Its
        // message lists the establishments and inventories that were offered, to show which choice
        // went wrong.
        ASSERT_GE(i, 0) << f->CB_Estabelecimento->Value().toStdString() << " "
                        << f->CB_Estabelecimento->Values().join(QLatin1Char(',')).toStdString()
                        << " " << f->CB_Inventario->Values().join(QLatin1Char(',')).toStdString();
        f->CB_Inventario->setCurrentIndex(i);
        f->InventarioEscolhido();
    }
    // Walks the data set from its first record and leaves it at the end, so a caller that needs a
    // current record must position it again. Values are compared as text, decimal comma included.
    static QStringList Coluna(TClientDataSet* ds, const char* campo) {
        QStringList r;
        for (ds->First(); !ds->Eof(); ds->Next())
            r << ds->FieldByName(QString::fromLatin1(campo))->AsString();
        return r;
    }

    TApresentadorRelatorio anterior_;
    std::optional<TRelatorioPreparado> preparado_;
};

TEST_F(LivroInventario, SearchingWithoutAMonthIsRefused) {
    auto* f = Janela();
    f->BB_Pesquisar->click();
    ASSERT_FALSE(msg_->Mensagens().isEmpty());
    EXPECT_EQ(msg_->Mensagens().last().Texto,
              QStringLiteral("Período de Data Incorreto. Favor corrigir!"));
    // The refusal must come before the query: the data set stays closed and there is nothing to
    // print.
    EXPECT_FALSE(f->BB_Imprimir->isEnabled());
    EXPECT_FALSE(f->CDS_RelInventario->Active());
}

TEST_F(LivroInventario, EachPositionOnceWithTheRatesInForceAndTheBookPrints) {
    auto* f = Janela();
    EscolherInventario(f);
    EXPECT_EQ(f->FdtPeriodo, QDate(2015, 12, 31));
    f->BB_Pesquisar->click();
    ASSERT_TRUE(f->CDS_RelInventario->Active());
    EXPECT_EQ(Coluna(f->CDS_RelInventario, "COD"), (QStringList{"LIVRO-A", "LIVRO-B"}));
    // The rates of 2015 apply: 1.65% of 100 is 1,65 and of 200 is 3,3. Taking the 2016 row would
    // give 2 and 4.
    EXPECT_EQ(Coluna(f->CDS_RelInventario, "PIS"), (QStringList{"1,65", "3,3"}));
    // Each product has its own rate here: 18% of 100 is 18 and 12% of 200 is 24.
    EXPECT_EQ(Coluna(f->CDS_RelInventario, "ICMS_REC"), (QStringList{"18", "24"}));
    EXPECT_TRUE(f->BB_Imprimir->isEnabled());
    EXPECT_TRUE(f->CK_ICMS->isChecked() && f->CK_PIS->isChecked() && f->CK_COFINS->isChecked());

    // First page number.
    for (const auto& [digitado, esperado] : {std::pair{"7", "0007"}, std::pair{"", "0002"},
                                             std::pair{"0", "0002"}, std::pair{"123", "0123"}}) {
        // The number is padded to four digits, so 7 becomes 0007 and 123 becomes 0123. An empty
        // field and 0 both fall back to page 2.
        f->E_pagina->setText(QString::fromLatin1(digitado));
        f->FormatarPagina();
        EXPECT_EQ(f->E_pagina->text(), QString::fromLatin1(esperado)) << digitado;
    }
    f->E_pagina->setText(QStringLiteral("7"));
    f->FormatarPagina();
    // Unticked after the search and before printing, so the choice has to take effect at print
    // time, without a new search.
    f->CK_COFINS->setChecked(false);
    f->BB_Imprimir->click();
    // A value here proves that printing reached the presenter. If it did not, the window's last
    // message is shown as the likely cause.
    ASSERT_TRUE(preparado_.has_value())
        << (msg_->Mensagens().isEmpty() ? std::string()
                                        : msg_->Mensagens().last().Texto.toStdString());
    ASSERT_NE(f->UltimoViewer(), nullptr);
    EXPECT_EQ(f->UltimoViewer()->Variavel(QStringLiteral("MOTIVO")).toString().trimmed(),
              QStringLiteral("01 - Final do período"));
    // The viewer gets the page as a number, 7, although the field shows 0007; the padded form is
    // checked in the PDF text.
    EXPECT_EQ(f->UltimoViewer()->Variavel(QStringLiteral("FOLHAINI")).toLongLong(), 7);
    EXPECT_EQ(f->UltimoViewer()->Variavel(QStringLiteral("EXIBECOFINS")).toLongLong(), 0);
    EXPECT_EQ(f->UltimoViewer()->Variavel(QStringLiteral("EXIBEPIS")).toLongLong(), 1);
    // The summary has a single row, the total of both positions: 100 + 200 = 300.
    EXPECT_EQ(Coluna(f->CDS_RelInventarioResumo, "PARCIAL"), QStringList{QStringLiteral("300")});

    PastaTemporaria pasta;
    const QString pdf = pasta.Caminho() + QStringLiteral("livro.pdf");
    ExportacaoRelatorio::Exportar(*preparado_, fexPDF, pdf);
    QProcess texto;
    // The final dash sends the extracted text to standard output, and -layout keeps the words of a
    // printed line together. If the program cannot be started, the wait below returns false and
    // the test stops there.
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString conteudo = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(conteudo.contains(QStringLiteral("LIVRO-A"))) << conteudo.toStdString();
    EXPECT_TRUE(conteudo.contains(QStringLiteral("LIVRO-B")));
    EXPECT_TRUE(conteudo.contains(QStringLiteral("Folha: 0007")));
    EXPECT_TRUE(conteudo.contains(QStringLiteral("01 - Final do período")));
    EXPECT_TRUE(conteudo.contains(QStringLiteral("PIS")));
    // With its box unticked the tax must be missing from the whole text, headings included, while
    // PIS remains.
    EXPECT_FALSE(conteudo.contains(QStringLiteral("COFINS")));
}

TEST_F(LivroInventario, AChosenReasonIsPrintedAsItsCaptionAndFiltersTheLists) {
    auto* f = Janela();
    // Reason index 1 does not match the seeded inventory, whose reason is 01, so loading the list
    // must leave that entry out.
    f->CB_Motivo->setCurrentIndex(1);
    f->EscolherEstabelecimento(kEstabelecimento);
    f->CB_MesApuracao->setCurrentIndex(11);
    f->SE_AnoApuracao->setValue(2015);
    f->CarregarInventarios();
    EXPECT_LT(f->CB_Inventario->Values().indexOf(QStringLiteral("31/12/2015 >> 01")), 0);

    // Going back to index 0 brings the entry into the list again, which EscolherInventario
    // asserts.
    f->CB_Motivo->setCurrentIndex(0);
    EscolherInventario(f);
    f->BB_Pesquisar->click();
    // The window keeps the reason as 1, without the leading zero, while the viewer receives the
    // full caption checked below.
    EXPECT_EQ(f->MotivoInventario, QStringLiteral("1"));
    EXPECT_EQ(f->CDS_RelInventario->RecordCount(), 2);
    f->BB_Imprimir->click();
    ASSERT_NE(f->UltimoViewer(), nullptr);
    EXPECT_EQ(f->UltimoViewer()->Variavel(QStringLiteral("MOTIVO")).toString(),
              QStringLiteral("01 - Final do período"));
    // The page field was not touched in this test, so the default first page, 2, is what gets
    // printed.
    EXPECT_EQ(f->UltimoViewer()->Variavel(QStringLiteral("FOLHAINI")).toLongLong(), 2);
}

// In development the book leaves its detail and summary statements in the SQL folder, each the
// statement the window ran; otherwise the book writes no file.
TEST_F(LivroInventario, DevelopmentModeLeavesTheBooksStatementsInFiles) {
    // The same search and print run in both modes, each with its own folder, so the files are the
    // difference looked for.
    for (const bool desenvolvimento : {true, false}) {
        SCOPED_TRACE(desenvolvimento);
        VariavelDeAmbiente ide("LEDRAVON_DEBUG_SQL",
                               desenvolvimento ? QByteArray("1") : QByteArray());
        PastaTemporaria pasta;
        // The SQL folder is looked for under this folder below, so it has to be the current one
        // before the window runs its statements.
        pasta.TornarAtual();
        auto* f = Janela();
        EscolherInventario(f);
        f->BB_Pesquisar->click();
        f->BB_Imprimir->click();
        ASSERT_NE(f->UltimoViewer(), nullptr);
        EXPECT_EQ(f->CDS_RelInventario->RecordCount(), 2);

        const QDir sql(pasta.Caminho() + QStringLiteral("SQL"));
        if (!desenvolvimento) {
            // Every entry counts, directories too: not even an empty SQL folder may be left
            // behind.
            EXPECT_TRUE(
                QDir(pasta.Caminho()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
            continue;
        }
        EXPECT_EQ(sql.entryList(QDir::Files, QDir::Name),
                  (QStringList{"LivroRegInventario.sql", "LivroRegInventarioResumo.sql"}));
        // A file that cannot be opened yields an empty string, so the contains checks that follow
        // fail instead of passing unnoticed.
        auto conteudo = [&sql](const char* nome) {
            QFile arquivo(sql.filePath(QString::fromLatin1(nome)));
            return arquivo.open(QIODevice::ReadOnly) ? QString::fromLatin1(arquivo.readAll())
                                                     : QString();
        };
        // The detail as searched; the summary file holds the last summary the book read.
        const QString detalhe = conteudo("LivroRegInventario.sql");
        EXPECT_TRUE(detalhe.contains(QStringLiteral("as ie_participante")))
            << detalhe.toStdString();
        EXPECT_TRUE(detalhe.contains(kEstabelecimento)) << detalhe.toStdString();
        const QString resumo = conteudo("LivroRegInventarioResumo.sql");
        EXPECT_TRUE(resumo.contains(QStringLiteral("group by"))) << resumo.toStdString();
        // This column belongs to the detail statement; finding it here would mean that the two
        // statements had been swapped or written twice.
        EXPECT_FALSE(resumo.contains(QStringLiteral("as ie_participante")));
    }
}

}  // namespace
