// The GARE printed from the obligations window offscreen: revenue code 063-2 (blanks aside)
// prepares the form with the obligation's values and the establishment's header, any other code
// prints nothing, and a missing template shows nothing.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <vector>

#include "TesteAjustes.h"
#include "TesteTabelas.h"
#include "U_Aplicacao.h"
#include "U_CadIcmsRecolhimento.h"
#include "U_ExportacaoRelatorio.h"
#include "U_RelViewAjustesFiscaisDiferencial.h"
#include "U_RelatorioPreview.h"

using namespace TesteAjustes;

namespace {

// Prints from the obligations window with no screen, catches the prepared report instead of
// showing it, exports it to PDF and reads the PDF back as text through the pdftotext program. The
// fixture installs the catching function and counts prints by the size of its list, so "prints
// nothing" means the list did not grow.
QString TextoPdfGare(const QString& arquivo) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                          QStringLiteral("UTF-8"), arquivo, QStringLiteral("-")});
    // On a timeout the text is empty, so the caller's searches fail one by one and the test does
    // not hang.
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Seeds two obligations that differ mainly in the revenue code: number 1 has '063 - 2' and number
// 2 has '0632'. The window base starts after the rows are in.
class GareImpressao : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        TesteBanco::Executar(
            SQLLimparRecolhimentos() + QLatin1Char(';') + SQLCadastros() +
            QStringLiteral(
                ";UPDATE tab_festabelecimento SET num_ie_estabelecimento = '110042490114' WHERE "
                "cod_festabelecimento = '%1';"
                "INSERT INTO tab_ficms_obrig_rec VALUES ('003', 'Antecipado') ON CONFLICT DO "
                "NOTHING;"
                "INSERT INTO tab_ficms_recolhimento (cod_fcontribuinte, cod_festabelecimento, "
                "num_icms_recolhimento, flg_ind_oper, cod_fuf, dta_competencia, "
                "cod_ficms_obrig_rec, vlr_icms_recolhimento, dta_vencto, cod_receita, "
                "vlr_multa_recolhimento, vlr_juros_recolhimento, cnpj_licenca) VALUES "
                "('%1', '%1', 1, '0', 'SP', '2024-03-01', '003', 1234.56, '2024-04-10', "
                "'063 - 2', 10, 5, '%2'), ('%1', '%1', 2, '0', 'SP', '2024-03-01', '003', 99, "
                "'2024-04-10', '0632', 0, 0, '%2')")
                .arg(kContribuinte, kLicenca));
        TesteJanelaTabela::SetUp();
        // The function keeps a pointer to this fixture, so TearDown has to remove it before the
        // fixture is destroyed; a later print would otherwise write into a dead object.
        TF_RelatorioPreview::DefinirApresentador(
            [this](const TRelatorioPreparado& r, const TDadosPreview&) {
                impressos_.push_back(r);
            });
    }
    void TearDown() override {
        TF_RelatorioPreview::DefinirApresentador(nullptr);
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(SQLLimparRecolhimentos());
    }
    QString UltimaMensagemGare() const {
        return msg_->Mensagens().isEmpty() ? QString()
                                           : msg_->Mensagens().last().Texto + QLatin1Char('|') +
                                                 msg_->Mensagens().last().Detalhe;
    }
    // One entry for each report handed over for preview, in the order of printing.
    std::vector<TRelatorioPreparado> impressos_;
};

}  // namespace

TEST_F(GareImpressao, RevenueCodeDecidesAndTheFormHoldsTheObligation) {
    // Blanks are dropped wherever they stand, so " 063 - 2" counts as "063-2". The hyphen is not:
    // "0632" is another code.
    EXPECT_TRUE(ImpressaoGare::ImprimeGare(QStringLiteral(" 063 - 2")));
    EXPECT_FALSE(ImpressaoGare::ImprimeGare(QStringLiteral("0632")));

    auto* f = Abrir<TF_CadIcmsRecolhimento>();
    f->CB_PeriodoAuto()->setChecked(false);
    // The list opened on the current month; the obligations are of March 2024.
    f->CarregarListaRegistros();
    // The row that must not print goes first, while the list is still empty.
    ASSERT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("NUM_ICMS_RECOLHIMENTO"), 2));
    f->BB_ImprimirClick();
    EXPECT_TRUE(impressos_.empty());

    ASSERT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("NUM_ICMS_RECOLHIMENTO"), 1));
    f->BB_ImprimirClick();
    // Asserted, because the first entry is read further down.
    ASSERT_EQ(impressos_.size(), 1u) << UltimaMensagemGare().toStdString();
    ASSERT_NE(f->cds_InfGare(), nullptr);
    EXPECT_EQ(f->cds_InfGare()->FieldByName(QStringLiteral("CPF_CNPJ"))->AsString(), kContribuinte);
    EXPECT_EQ(f->cds_InfGare()->FieldByName(QStringLiteral("IE"))->AsString(),
              QStringLiteral("110042490114"));
    const QString pdf = pasta_.Caminho() + QStringLiteral("/gare.pdf");
    ExportacaoRelatorio::Exportar(impressos_[0], fexPDF, pdf);
    const QString texto = TextoPdfGare(pdf);
    // 1.249,56 is stored nowhere in the seeded row: it is 1234.56 plus the fine of 10 and the
    // interest of 5. The code stored as '063 - 2' is printed without its blanks, and the
    // competence 2024-03-01 as month and year only.
    for (const char* esperado : {"11222333000181", "110042490114", "1.234,56", "10,00", "5,00",
                                 "1.249,56", "03/2024", "10/04/2024", "063-2"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(esperado))) << esperado;

    // Without its template the GARE shows nothing.
    const QString modelo = TF_RelViewAjustesFiscaisDiferencial::CaminhoModelo(
        QStringLiteral("Rel_AjustesDiferencialGARE.fr3"));
    ASSERT_TRUE(QFile::remove(modelo));
    f->BB_ImprimirClick();
    // Still the one report from before: the print without a template added nothing.
    EXPECT_EQ(impressos_.size(), 1u);
}
