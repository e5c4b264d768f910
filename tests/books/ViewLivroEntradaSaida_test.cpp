// The entry and exit register books printed from their view over the month of the tax
// summaries' fixture (March 2024): the first sheet, the lines of a document, the template by
// activity indicator, the filters, the date filter taken from the grid, and the exit book read
// back from its PDF.

#include <QAction>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QTest>
#include <optional>

#include "PastaTemporaria.h"
#include "TesteLivros.h"
#include "TesteResumoImpostos.h"
#include "U_DBGridVorstal.h"
#include "U_ExportacaoRelatorio.h"
#include "U_RelatorioPreview.h"
#include "U_ViewLivroEntradaSaida.h"

using namespace TesteResumoImpostos;

namespace {

const QString kEsquemaView = QStringLiteral("teste_view_livro_ent_sai");

}  // namespace

class ViewLivroEntradaSaida : public ::testing::Test {
  protected:
    void SetUp() override {
        ConexaoRes(kEsquemaView);
        TesteApuracaoIcms::ExecutarSQL(
            QStringLiteral("delete from tab_fescrita_fiscal; update tab_fcontribuinte set "
                           "flg_ind_ativ = '0' where cod_fcontribuinte = '") +
            kContribuinteRes + QLatin1Char('\''));
        ASSERT_TRUE(
            TesteTabelas::CopiarPasta(CaminhosTeste::PastaFonte() + QStringLiteral("/Relatorios"),
                                      Aplicacao::Pasta() + QStringLiteral("Relatorios")));
        ASSERT_TRUE(programa_.AbrirDataModule(kEsquemaView));
        programa_.Logar(TesteRegistros::kLicenca, kContribuinteRes, QStringLiteral("1"));
        msg_ = std::make_unique<TMensagemRoteirizada>(trmOk);
        anterior_ = TF_RelatorioPreview::DefinirApresentador([this](const TRelatorioPreparado& r,
                                                                    const TDadosPreview&) {
            preparado_ = r;
            imprimirDuranteCarga_ = janela_->btbimprimir->isEnabled();
            // The holder and its datasets live while the preview shows.
            if (auto* v = janela_->findChild<TF_RelViewLivroRegistrosEntSai*>())
                for (const TDataSetRelatorio& d : v->RPT_RegistrosEntSai.DataSets())
                    if (d.Nome == QLatin1String("RDS_RESUMOUFNCONT"))
                        naoContribuinte_ =
                            LinhasRes(const_cast<TClientDataSet&>(*d.DataSet),
                                      {QStringLiteral("UF$"), QStringLiteral("VLR_CONTABIL"),
                                       QStringLiteral("VLR_OPER"), QStringLiteral("IMPOSTO"),
                                       QStringLiteral("BASE_IPI"), QStringLiteral("IMPOSTO_IPI")});
        });
        janela_.reset(TF_ProcessamentoPadrao::Criar<TF_ViewLivroEntradaSaida>());
        janela_->setAttribute(Qt::WA_DeleteOnClose, false);
        janela_->show();
        janela_->sedExercicio->setValue(2024);
        janela_->CB_Estabelecimento->SetValue(kEstabRes);
    }
    void TearDown() override {
        janela_.reset();
        TF_RelatorioPreview::DefinirApresentador(anterior_);
        msg_.reset();
        programa_.FecharDataModule();
    }
    void Linha(int mes) {
        janela_->DataSetEscrita()->SetRecNo(mes);
        janela_->DS_DadosDataChange();
    }
    // Prints the book of March; the book's lines (the rows of the data band before the first
    // summary), each the texts of one printed line joined by "|".
    QStringList Imprimir(QAction* Acao) {
        preparado_.reset();
        Linha(3);
        Acao->trigger();
        QStringList linhas;
        if (!preparado_) {
            for (const auto& m : msg_->Mensagens())
                ADD_FAILURE() << m.Texto.toStdString() << " " << m.Detalhe.toStdString();
            return linhas;
        }
        for (const TPaginaRelatorio& p : preparado_->Paginas)
            for (const TBandaRelatorio& b : p.Bandas) {
                if (b.Tipo == TTipoBanda::Sumario)
                    return linhas;
                if (b.Tipo != TTipoBanda::Dados)
                    continue;
                QStringList textos;
                for (int i = b.Inicio; i < b.Fim; ++i)
                    textos << p.Itens[std::size_t(i)].Texto;
                linhas << textos.join(QLatin1Char('|'));
            }
        return linhas;
    }
    QString TextoImpresso() const {
        QStringList textos;
        for (const TPaginaRelatorio& p : preparado_->Paginas)
            for (const TItemRelatorio& i : p.Itens)
                textos << i.Texto;
        return textos.join(QLatin1Char('\n'));
    }

    TProgramaBanco programa_{ProgramaBanco::SemLimiteLista};
    std::unique_ptr<TMensagemRoteirizada> msg_;
    std::unique_ptr<TF_ViewLivroEntradaSaida> janela_;
    std::optional<TRelatorioPreparado> preparado_;
    QStringList naoContribuinte_;
    bool imprimirDuranteCarga_ = true;
    TApresentadorRelatorio anterior_;
};

TEST_F(ViewLivroEntradaSaida, EntradaDaPrimeiraFolhaELinhasDoDocumento) {
    janela_->ED_FOLHAINI->clear();
    const QStringList linhas = Imprimir(janela_->MI_LivroRegistroEntradas);
    ASSERT_TRUE(preparado_.has_value());
    EXPECT_EQ(janela_->ED_FOLHAINI->text(), QStringLiteral("002"));
    EXPECT_TRUE(TextoImpresso().contains(QStringLiteral("Folha: 002")))
        << TextoImpresso().toStdString();
    EXPECT_TRUE(TextoImpresso().contains(QStringLiteral("Modelo 1 - ")))
        << TextoImpresso().toStdString();
    // EN1 makes four lines; its date, number and accounting value print on the first only.
    ASSERT_EQ(linhas.size(), 4) << linhas.join(QLatin1Char('\n')).toStdString();
    for (const char* trecho : {"05/03/2024", "|101|", "1.050,00"})
        EXPECT_EQ(linhas.filter(QLatin1String(trecho)).size(), 1)
            << trecho << "\n"
            << linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(linhas.first().contains(QLatin1String("1.050,00")));
    EXPECT_EQ(janela_->ParametrosUltimoLivro().MOVIMENTACAO, 4);
    EXPECT_EQ(janela_->ParametrosUltimoLivro().D1, QStringLiteral("01/03/2024"));
    EXPECT_EQ(janela_->ParametrosUltimoLivro().D2, QStringLiteral("31/03/2024"));
    // "Imprimir" waits for the book; the holder and its datasets went with the preview.
    EXPECT_FALSE(imprimirDuranteCarga_);
    EXPECT_EQ(janela_->findChild<TF_RelViewLivroRegistrosEntSai*>(), nullptr);
    EXPECT_TRUE(janela_->btbimprimir->isEnabled());

    // A taxpayer with another activity gets the form without IPI.
    TesteApuracaoIcms::ExecutarSQL(
        QStringLiteral(
            "update tab_fcontribuinte set flg_ind_ativ = '1' where cod_fcontribuinte = '") +
        kContribuinteRes + QLatin1Char('\''));
    Imprimir(janela_->MI_LivroRegistroEntradas);
    ASSERT_TRUE(preparado_.has_value());
    EXPECT_TRUE(TextoImpresso().contains(QStringLiteral("Modelo 1-A")))
        << TextoImpresso().toStdString();
}

TEST_F(ViewLivroEntradaSaida, FiltrosDeEstadoEDatas) {
    // The state filter "RJ" leaves the entry lines empty.
    janela_->CB_UF->setCurrentText(QStringLiteral("RJ"));
    EXPECT_TRUE(Imprimir(janela_->MI_LivroRegistroEntradas).isEmpty());
    ASSERT_TRUE(preparado_.has_value());
    EXPECT_EQ(janela_->ParametrosUltimoLivro().MOVIMENTACAO, 0);
    janela_->CB_UF->setCurrentIndex(0);

    // "Filtrar por Data" with one date empty: the whole month.
    janela_->CHK_Datas->click();
    ASSERT_TRUE(janela_->G_Datas->isEnabled());
    janela_->DT_DataInicial->setText(QStringLiteral("06/03/2024"));
    janela_->DT_DataFinal->clear();
    EXPECT_EQ(Imprimir(janela_->MI_LivroRegistroEntradas).size(), 4);
    EXPECT_EQ(janela_->ParametrosUltimoLivro().D1, QStringLiteral("01/03/2024"));
    // Both dates: the lines follow them (EN1 entered on 05/03 is left out).
    janela_->DT_DataFinal->setText(QStringLiteral("31/03/2024"));
    EXPECT_TRUE(Imprimir(janela_->MI_LivroRegistroEntradas).isEmpty());
    EXPECT_EQ(janela_->ParametrosUltimoLivro().COMPETENCIA, QStringLiteral("03/2024"));

    // A mouse release on April's row (any button) ticks the filter and takes its bounds.
    janela_->CHK_Datas->click();
    ASSERT_FALSE(janela_->CHK_Datas->isChecked());
    Linha(4);
    QTest::mouseRelease(janela_->dbgEscritas->viewport(), Qt::RightButton);
    EXPECT_TRUE(janela_->CHK_Datas->isChecked());
    EXPECT_TRUE(janela_->G_Datas->isEnabled());
    EXPECT_EQ(janela_->DT_DataInicial->text(), QStringLiteral("01/04/2024"));
    EXPECT_EQ(janela_->DT_DataFinal->text(), QStringLiteral("30/04/2024"));

    // Leaving the start date proposes the end of its month.
    janela_->DT_DataInicial->setText(QStringLiteral("15/02/2024"));
    janela_->DT_DataInicialExit();
    EXPECT_EQ(janela_->DT_DataFinal->text(), QStringLiteral("29/02/2024"));

    // The CFOP takes digits only, and clearing its filter empties it.
    janela_->CHK_FILTROCFOP->click();
    ASSERT_TRUE(janela_->ED_CFOP->isEnabled());
    QTest::keyClicks(janela_->ED_CFOP, QStringLiteral("61x025"));
    EXPECT_EQ(janela_->ED_CFOP->text(), QStringLiteral("6102"));
    janela_->CHK_FILTROCFOP->click();
    EXPECT_TRUE(janela_->ED_CFOP->text().isEmpty());
    EXPECT_FALSE(janela_->G_CFOP->isEnabled());

    // No establishment: an empty list, nothing to print.
    janela_->CB_Estabelecimento->SetValue(QStringLiteral("0"));
    EXPECT_FALSE(janela_->DataSetEscrita()->Active());
    EXPECT_FALSE(janela_->btbimprimir->isEnabled());
}

TEST_F(ViewLivroEntradaSaida, SaidaComCancelamentoCupomEResumoPorEstado) {
    const QStringList linhas = Imprimir(janela_->MI_LivroRegistroSaidas);
    ASSERT_TRUE(preparado_.has_value());
    const QString todas = linhas.join(QLatin1Char('\n'));
    // The cancelled NF-e 203 carries no value: it is not among the lines.
    EXPECT_TRUE(linhas.filter(QStringLiteral("|203|")).isEmpty()) << todas.toStdString();
    EXPECT_EQ(linhas.filter(QStringLiteral("ICMS ECF")).size(), 1) << todas.toStdString();
    EXPECT_TRUE(linhas.filter(QStringLiteral("5929")).isEmpty()) << todas.toStdString();
    EXPECT_EQ(janela_->ParametrosUltimoLivro().MOVIMENTACAO, linhas.size());
    // The totals by state of the month, the IPI base beside the ICMS base, never added to it.
    EXPECT_EQ(naoContribuinte_, QStringList({QStringLiteral("MG|220.00|200.00|24.00|200.00|20.00"),
                                             QStringLiteral("SP|10.00|10.00|0.00|0.00|0.00")}));

    PastaTemporaria pasta;
    const QString pdf = pasta.Caminho() + QStringLiteral("saidas.pdf");
    ExportacaoRelatorio::Exportar(*preparado_, fexPDF, pdf);
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString lido = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(lido.contains(QStringLiteral("REGISTRO DE SAÍDAS"))) << lido.toStdString();
    EXPECT_TRUE(lido.contains(
        QRegularExpression(QStringLiteral("6102\\s+ICMS\\s+200,00\\s+12,00\\s+24,00"))))
        << lido.toStdString();
}
