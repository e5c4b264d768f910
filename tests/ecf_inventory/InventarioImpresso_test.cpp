// The inventory book's summaries, by kind of item and by ownership, print the sums of the values
// printed on its lines: each position's ICMS, PIS and COFINS are rounded to the cents printed
// before they are added up. Four positions whose taxes have a third decimal (33.35 at 18 %,
// 1.65 % and 7.6 %, and 0.02) would sum unrounded to 18.01 of ICMS and 7.61 of COFINS.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <optional>

#include "TesteBanco.h"
#include "TesteInventario.h"
#include "TesteTabelas.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_MensagemRoteirizada.h"
#include "U_RelatorioPreparado.h"
#include "U_RelatorioPreview.h"
#include "U_ViewParamRelInventario.h"

using namespace TesteInventario;

namespace {

class InventarioImpresso : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        TesteBanco::Executar(
            SQLLimpar() + QStringLiteral(";DELETE FROM tab_finc_trib_contrib;") + SQLCadastros() +
            QStringLiteral(
                ";INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, cod_ftipo_ativ_item, "
                "des_produto, und_produto, alq_icms, cnpj_licenca) SELECT '%1', 'INV-' || n, 0, "
                "'Item ' || n, 'UN', 18, '%2' FROM generate_series(1, 4) n ON CONFLICT DO "
                "NOTHING;"
                "INSERT INTO tab_finc_trib_contrib (cod_fcontribuinte, cod_finc_trib, "
                "dta_vigencia, alq_pis_entrada, alq_cofins_entrada, cnpj_licenca) VALUES ('%1', "
                "'1', date '2015-01-01', 1.65, 7.6, '%2');"
                "INSERT INTO tab_finventario (cod_fcontribuinte, cod_festabelecimento, "
                "cod_fproduto, cod_ftipo_ativ_item, dt_inv, und_inv, qtd_und_inv, qtd_inv, "
                "vl_und, vl_item, ind_prop, cod_fsistema, flg_status_reg, mot_inv, cnpj_licenca) "
                "SELECT '%1', '%3', 'INV-' || n, 0, date '2015-12-31', 'UN', 1, 1, v, v, '0', "
                "'LEDRAVON01', 1, '01', '%2' FROM (VALUES (1, 33.35), (2, 33.35), (3, 33.35), "
                "(4, 0.02)) x(n, v)")
                .arg(kContribuinte, kLicenca, kEstabelecimento));
        TesteJanelaTabela::SetUp();
        anterior_ = TF_RelatorioPreview::DefinirApresentador(
            [this](const TRelatorioPreparado& r, const TDadosPreview&) { preparado_ = r; });
    }
    void TearDown() override {
        TF_RelatorioPreview::DefinirApresentador(anterior_);
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(SQLLimpar() + QStringLiteral(";DELETE FROM tab_finc_trib_contrib"));
    }

    TApresentadorRelatorio anterior_;
    std::optional<TRelatorioPreparado> preparado_;
};

// The printed lines of a laid out report, each the texts of one band joined by "|".
QStringList Linhas(const TRelatorioPreparado& r) {
    QStringList linhas;
    for (const TPaginaRelatorio& p : r.Paginas)
        for (const TBandaRelatorio& b : p.Bandas) {
            QStringList textos;
            for (int i = b.Inicio; i < b.Fim; ++i)
                textos << p.Itens[std::size_t(i)].Texto;
            linhas << textos.join(QLatin1Char('|'));
        }
    return linhas;
}

// The last four texts of a line (value, ICMS, PIS, COFINS) read back in cents.
QList<qint64> Valores(const QString& Linha) {
    const QStringList t = Linha.split(QLatin1Char('|'));
    QList<qint64> v;
    for (int i = int(t.size()) - 4; i < t.size(); ++i) {
        QString n = t[i].trimmed();
        n.remove(QLatin1Char('.')).remove(QLatin1Char(','));
        v << n.toLongLong();
    }
    return v;
}

TEST_F(InventarioImpresso, ResumosSomamOsValoresImpressos) {
    auto* f = new TF_ViewParamRelInventario();
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    janelas_.push_back(f);
    f->show();
    f->EscolherEstabelecimento(kEstabelecimento);
    f->CB_MesApuracao->setCurrentIndex(11);
    f->SE_AnoApuracao->setValue(2015);
    f->CarregarInventarios();
    const int i = f->CB_Inventario->Values().indexOf(QStringLiteral("31/12/2015 >> 01"));
    ASSERT_GE(i, 0);
    f->CB_Inventario->setCurrentIndex(i);
    f->InventarioEscolhido();
    f->BB_Pesquisar->click();
    f->BB_Imprimir->click();
    ASSERT_TRUE(preparado_.has_value());

    const QStringList linhas = Linhas(*preparado_);
    const QStringList itens = linhas.filter(QStringLiteral("|INV-"));
    ASSERT_EQ(itens.size(), 4) << linhas.join(QLatin1Char('\n')).toStdString();
    // Each position's taxes as printed: 6.00, 0.55 and 2.53 (2.5346) three times, then 0.00.
    EXPECT_TRUE(itens[0].endsWith(QStringLiteral("|33,35|6,00|0,55|2,53")))
        << itens[0].toStdString();
    EXPECT_TRUE(itens[3].endsWith(QStringLiteral("|0,02|0,00|0,00|0,00")))
        << itens[3].toStdString();
    QList<qint64> soma = {0, 0, 0, 0};
    for (const QString& l : itens) {
        const QList<qint64> v = Valores(l);
        for (int c = 0; c < 4; ++c)
            soma[c] += v[c];
    }
    EXPECT_EQ(soma, (QList<qint64>{10007, 1800, 165, 759}));
    // The summary by kind of item and the one by ownership: one line each, equal to the sum.
    const int resumo =
        int(linhas.indexOf(QRegularExpression(QStringLiteral(".*Resumo por Tipo.*"))));
    const int propriedade =
        int(linhas.indexOf(QRegularExpression(QStringLiteral(".*Resumo por Propriedade.*"))));
    ASSERT_GT(resumo, 0);
    ASSERT_GT(propriedade, resumo + 1);
    EXPECT_EQ(Valores(linhas[resumo + 1]), soma) << linhas[resumo + 1].toStdString();
    ASSERT_GT(linhas.size(), propriedade + 1);
    EXPECT_EQ(Valores(linhas[propriedade + 1]), soma) << linhas[propriedade + 1].toStdString();
}

}  // namespace
