// The month's PIS/COFINS worksheet printed from the control panel: the header, the sales block
// and the adjustments in the exported PDF, each adjustment in its own block, a month without
// movement, and no report without an establishment.

#include <QProcess>
#include <optional>

#include "TesteJanelaEscrita.h"
#include "U_ExportacaoRelatorio.h"
#include "U_PainelStatus.h"
#include "U_RelFiscais.h"
#include "U_RelatorioPreview.h"

using namespace TesteJanelaEscrita;

class RelCalcContribPISCOFINS : public TesteProcEscrita {
  protected:
    void SetUp() override {
        TesteProcEscrita::SetUp();
        anterior_ = TF_RelatorioPreview::DefinirApresentador(
            [this](const TRelatorioPreparado& r, const TDadosPreview&) { preparado_ = r; });
    }
    void TearDown() override {
        TF_RelatorioPreview::DefinirApresentador(anterior_);
        TesteProcEscrita::TearDown();
    }
    // The report of the grid's month as pdftotext reads it; empty when none was made.
    QString Imprimir(int mes) {
        preparado_.reset();
        Linha(mes);
        janela_->MI_CalcContribPISCOFINS_NCClick();
        if (!preparado_)
            return QString();
        PastaTemporaria pasta;
        const QString pdf = pasta.Caminho() + QStringLiteral("calculo.pdf");
        ExportacaoRelatorio::Exportar(*preparado_, fexPDF, pdf);
        QProcess texto;
        texto.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(texto.waitForFinished(30000));
        return QString::fromUtf8(texto.readAllStandardOutput());
    }
    // The PIS and COFINS sums of an adjustment block of February.
    QString Ajustes(const QString& flg) {
        TRelFiscais rel(&Conexao());
        TClientDataSet ds;
        Conexao().AbrirSQL(rel.SQLAjustes(QDate(2024, 2, 1), QDate(2024, 2, 29), flg, kContrib),
                           ds);
        ds.First();
        return ds.FieldByName(QStringLiteral("PIS"))->AsString() + QLatin1Char('|') +
               ds.FieldByName(QStringLiteral("COFINS"))->AsString();
    }

    std::optional<TRelatorioPreparado> preparado_;
    TApresentadorRelatorio anterior_;
};

TEST_F(RelCalcContribPISCOFINS, FevereiroEmPDFComAjustesNosBlocosCertos) {
    // A PIS contribution increase raises what is due; a PIS credit increase lowers it.
    TesteApuracaoContribuicoes::Ajuste(QStringLiteral("0"), QStringLiteral("1"), 4.00, 0);
    TesteApuracaoContribuicoes::Ajuste(QStringLiteral("1"), QStringLiteral("1"), 3.00, 0);
    EXPECT_EQ(Ajustes(QStringLiteral("1")), QStringLiteral("4|0"));
    EXPECT_EQ(Ajustes(QStringLiteral("0")), QStringLiteral("3|0"));

    const QString texto = Imprimir(2);
    ASSERT_FALSE(texto.isEmpty()) << (msg_->Mensagens().isEmpty()
                                          ? std::string()
                                          : msg_->Mensagens().last().Texto.toStdString());
    for (const char* trecho : {"02/2024", "Contribuinte A", "11.222.333/0001-81", "12.345,67"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho << "\n"
                                                               << texto.toStdString();
    const QRegularExpression vendas(
        QStringLiteral("Vendas de Mercadorias\\s+1,65\\s+[\\d.,]+\\s+"
                       "7,60\\s+[\\d.,]+\\s+12\\.345,67"));
    EXPECT_TRUE(texto.contains(vendas)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Ajustes de Débitos\\s+4,00"))))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Ajustes de Créditos\\s+3,00"))))
        << texto.toStdString();
    EXPECT_EQ(janela_->G_Status->title(), QStringLiteral("Status ()"));
}

TEST_F(RelCalcContribPISCOFINS, MesSemMovimentoESemEstabelecimento) {
    const QString abril = Imprimir(4);
    EXPECT_TRUE(abril.contains(QStringLiteral("04/2024"))) << abril.toStdString();

    janela_->CB_Estabelecimento->SetValue(QStringLiteral("0"));
    preparado_.reset();
    janela_->MI_CalcContribPISCOFINS_NCClick();
    EXPECT_FALSE(preparado_.has_value());
}

// A sale of February counts in the worksheet by its situation as in the ledgers (regular and
// complementary in; cancelled, cancelled late and denied out), and its "Base / Valor" is the
// PIS/COFINS base the tax was computed on: 1,000.00 for goods of 900.00 net (the base holds
// freight), PIS 16.50 and COFINS 76.00.
TEST_F(RelCalcContribPISCOFINS, VendaPorSituacaoComSuaBase) {
    TesteApuracaoContribuicoes::TItem venda;
    venda.Valor = 1000;
    TesteApuracaoContribuicoes::Inserir({venda});
    TesteBanco::Executar(
        QStringLiteral("UPDATE tab_fdocto_fiscal_item SET vlr_item = 900 WHERE vlr_item = 1000 AND "
                       "flg_docto_fiscal = '3' AND cod_fcontribuinte = '11222333000181'"));
    const QRegularExpression vendas(
        QStringLiteral("Vendas de Mercadorias\\s+1,65\\s+([\\d.,]+)\\s+7,60\\s+([\\d.,]+)\\s+"
                       "([\\d.,]+)"));
    const struct {
        const char* Situacao;
        const char* Linha;  // PIS, COFINS, base
    } casos[] = {{"00", "220,20|1.014,27|13.345,67"},
                 {"02", "203,70|938,27|12.345,67"},
                 {"03", "203,70|938,27|12.345,67"},
                 {"04", "203,70|938,27|12.345,67"},
                 {"06", "220,20|1.014,27|13.345,67"}};
    for (const auto& c : casos) {
        TesteBanco::Executar(
            QStringLiteral("UPDATE tab_fdocto_fiscal d SET cod_fsituacao = '%1' FROM "
                           "tab_fdocto_fiscal_item i WHERE i.cod_fcontribuinte = "
                           "d.cod_fcontribuinte AND i.cod_fdocto_fiscal = d.cod_fdocto_fiscal AND "
                           "i.flg_docto_fiscal = d.flg_docto_fiscal AND i.vlr_item = 900")
                .arg(QLatin1String(c.Situacao)));
        const QString texto = Imprimir(2);
        const QRegularExpressionMatch m = vendas.match(texto);
        ASSERT_TRUE(m.hasMatch()) << texto.toStdString();
        EXPECT_EQ(
            m.captured(1) + QLatin1Char('|') + m.captured(2) + QLatin1Char('|') + m.captured(3),
            QLatin1String(c.Linha))
            << c.Situacao;
    }
}
