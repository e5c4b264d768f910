// The SPED import window, headless: the layout versions it offers and the status it shows while
// an import runs inside its button's handler.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <memory>

#include "ArquivoSpedTeste.h"
#include "PastaTemporaria.h"
#include "TesteEscritaEfd.h"
#include "U_ImportacaoViaSPEDIcms.h"
#include "U_ImportarDadosSPEDIcms.h"
#include "U_JanelasEfdEscrita.h"
#include "U_RegistroJanelas.h"

namespace {

const QString kJanContrib = QStringLiteral("71000009000100");

class JanelasSpedImportacao : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() {
        EscritaEfdTeste::Executar(ArquivoSpedTeste::Contribuinte(kJanContrib));
    }
    void SetUp() override { Entrar(kJanContrib); }
    void TearDown() override { janela_.reset(); }

    TF_ImportacaoViaSPEDIcms* Abrir() {
        janela_.reset(TF_ProcessamentoPadrao::Criar<TF_ImportacaoViaSPEDIcms>());
        return janela_.get();
    }
    // The markers shown, as "1" or "0" for each of the five.
    static QString Marcas(const TF_ImportacaoViaSPEDIcms& j) {
        QString s;
        for (const QLabel* m : j.I_Processo)
            s += m->isVisibleTo(&j) ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }

    std::unique_ptr<TF_ImportacaoViaSPEDIcms> janela_;
};

TEST_F(JanelasSpedImportacao, ListaAsVersoesDoArquivoFiscalComAUltimaSelecionada) {
    // A fresh database offers the official versions, 002 to 020.
    TF_ImportacaoViaSPEDIcms* nova = Abrir();
    ASSERT_EQ(nova->CB_VersaoArquivoFiscal->count(), 19);
    EXPECT_EQ(nova->CB_VersaoArquivoFiscal->itemData(0).toString().toStdString(), "002");
    EXPECT_EQ(nova->CB_VersaoArquivoFiscal->currentData().toString().toStdString(), "020");
    EscritaEfdTeste::Executar(QStringLiteral(
        "INSERT INTO tab_fversao (cod_farquivo, cod_fversao, num_versao, des_layout, dta_ini, "
        "dta_fim) VALUES ('II', 'J91', 991, 'Leiaute B', DATE '2031-01-01', null),"
        "('II', 'J90', 990, 'Leiaute A', DATE '2030-01-01', DATE '2030-12-31'),"
        "('PC', 'J99', 999, 'Contribuições', DATE '2030-01-01', null);"));
    TF_ImportacaoViaSPEDIcms* j = Abrir();
    const int n = j->CB_VersaoArquivoFiscal->count();
    ASSERT_GE(n, 2);
    EXPECT_EQ(j->CB_VersaoArquivoFiscal->itemText(n - 2).toStdString(),
              "Versão: 990 - Leiaute A - vigente de 01/01/2030 à 31/12/2030");
    EXPECT_EQ(j->CB_VersaoArquivoFiscal->currentIndex(), n - 1);
    EXPECT_EQ(j->CB_VersaoArquivoFiscal->currentData().toString().toStdString(), "J91");
    EXPECT_EQ(j->CB_VersaoArquivoFiscal->findData(QStringLiteral("J99")), -1);
    // The menu item's class opens this window.
    RegistrarJanelasEfdEscrita();
    std::unique_ptr<QWidget> pelaMenu(
        RegistroJanelas::Criar(QStringLiteral("TF_ImportacaoViaSPEDIcms"), nullptr));
    EXPECT_NE(qobject_cast<TF_ImportacaoViaSPEDIcms*>(pelaMenu.get()), nullptr);
}

TEST_F(JanelasSpedImportacao, MarcadoresSeguemOPassoEBotaoFicaDesabilitadoDuranteAImportacao) {
    PastaTemporaria pasta;
    const QString caminho = pasta.Caminho() + QStringLiteral("sped.txt");
    ArquivoSpedTeste::Gravar(caminho, ArquivoSpedTeste::Completo(kJanContrib));
    TF_ImportacaoViaSPEDIcms* j = Abrir();
    j->E_Caminho->setText(caminho);

    // Sampled whenever the import lets the event loop run: the step, the markers, the button.
    QStringList amostras;
    bool botaoHabilitado = false;
    QTimer amostra;
    amostra.setInterval(0);
    QObject::connect(&amostra, &QTimer::timeout, [&] {
        j->T_PrincipalRun();
        amostras << j->PontoProc.left(4) + QLatin1Char('=') + Marcas(*j);
        botaoHabilitado = botaoHabilitado || j->btbImportar->isEnabled();
    });
    amostra.start();
    j->btbImportar->click();
    amostra.stop();

    EXPECT_FALSE(botaoHabilitado);
    EXPECT_TRUE(j->btbImportar->isEnabled());
    ASSERT_TRUE(amostras.contains(QStringLiteral("0190=10000")))
        << amostras.join(' ').toStdString();
    const auto todas = [&](const char* passo, const char* marcas) {
        for (const QString& a : amostras)
            if (a.startsWith(QLatin1String(passo))) {
                EXPECT_EQ(a.mid(5).toStdString(), marcas) << passo;
            }
    };
    todas("0190", "10000");
    todas("0200", "11000");
    todas("C400", "11100");
    todas("C100", "11111");
    todas("0150", "11111");
    EXPECT_TRUE(amostras.contains(QStringLiteral("0200=11000")));
    EXPECT_TRUE(amostras.contains(QStringLiteral("C400=11100")));

    // After the run: the end time on the third status line, all markers for the last step.
    j->T_PrincipalRun();
    EXPECT_TRUE(j->L_FimProc->text().startsWith(QStringLiteral("Inicio do Processamento: ")))
        << j->L_FimProc->text().toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Inicio do Processamento: \\d\\d/(Jan|Fev|Mar|"
                                                  "Abr|Mai|Jun|Jul|Ago|Set|Out|Nov|Dez)/\\d{4} "
                                                  "\\d\\d:\\d\\d:\\d\\d $"))
                    .match(j->L_Inicio_proc->text())
                    .hasMatch())
        << j->L_Inicio_proc->text().toStdString();
    EXPECT_EQ(Marcas(*j).toStdString(), "11111");
}

}  // namespace
