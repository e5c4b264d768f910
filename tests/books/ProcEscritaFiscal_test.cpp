// The ICMS/IPI control panel: the year's months, a whole-month computation with its ledger, the
// order refusal that writes nothing, a closed month that keeps its ledgers, reopening, the
// buttons held off while a computation runs and the receipt of a closed month; the two book
// views keep "&Imprimir" off while no establishment is chosen and print the chosen month's book.

#include <QAction>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QToolButton>

#include <QComboBox>
#include "QuedaNaEscrita.h"
#include "TesteLivrosImpressos.h"

#include "U_DM_Dados.h"
#include "U_JanelasLivros.h"
#include "U_PainelStatus.h"
#include "U_PeriodoApuracao.h"
#include "U_ProcEscritaFiscal.h"
#include "U_ProtocoloEnvio.h"
#include "U_RegistroJanelas.h"
#include "U_ViewApuracaoICMS.h"
#include "U_ViewApuracaoIPI.h"

using namespace TesteLivros;

class ProcEscritaFiscal : public TesteJanelaLivros<TF_ProcEscritaFiscal> {
  protected:
    QStringList Fevereiro() {
        return TesteApuracaoIcms::Ledgers(Conexao(), TesteApuracaoIcms::kApFevIni,
                                          TesteApuracaoIcms::kApFevFim);
    }
};

TEST_F(ProcEscritaFiscal, ApuraFevereiroERecusaAbrilSemGravar) {
    ASSERT_EQ(Grade()->RecordCount(), 12);
    EXPECT_EQ(Coluna(1, "mes_extenso"), QStringLiteral("Janeiro"));
    EXPECT_EQ(Coluna(12, "mes_extenso"), QStringLiteral("Dezembro"));

    // The buttons are held off while the computation runs, seen from a progress step.
    bool desabilitados = false;
    QObject sonda;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, &sonda, [&] {
        if (!janela_->PontoProc.isEmpty())
            desabilitados = !janela_->btbAbrir->isEnabled() && !janela_->btbApurar->isEnabled() &&
                            !janela_->btbFechar->isEnabled() && !janela_->btbimprimir->isEnabled();
    });
    relogio.start(0);
    Linha(2);
    janela_->MI_ApuracaoFechada->trigger();
    relogio.stop();
    EXPECT_EQ(Ultima(), QStringLiteral("Apuração efetuada com Sucesso!"));
    EXPECT_EQ(Grade()->RecNo(), 2);
    EXPECT_EQ(Coluna(2, "des_status_escrita"), QStringLiteral("Apurada"));
    EXPECT_EQ(Coluna(2, "periodo_apurado"), QStringLiteral("01/02/2024 à 29/02/2024"));
    EXPECT_EQ(janela_->ValorResumo(QStringLiteral("ICMS"), QStringLiteral("Vlr. ICMS Recolher")),
              QStringLiteral("136,05"));
    EXPECT_EQ(Fevereiro(), TesteApuracaoIcms::LedgersFevereiro())
        << TesteApuracaoIcms::Texto(Fevereiro());
    EXPECT_TRUE(janela_->btbAbrir->isEnabled());

    // April while March has no row: refused, and no ledger row of April.
    Linha(4);
    janela_->MI_ApuracaoFechada->trigger();
    EXPECT_EQ(Ultima(),
              QStringLiteral("Apuração negada. A Escrituração Anterior se encontra Aberta!\r\nO "
                             "mês 03/2024 está aberto. Apure antes o mês 03/2024 em \"EFD Fiscal "
                             "> Controle de Escrituração ICMS/IPI\"."));
    EXPECT_EQ(Sql(QStringLiteral("select count(*) from tab_ficms_apur where dta_ini_escrita = date "
                                 "'2024-04-01'")),
              QStringLiteral("0"));
    EXPECT_EQ(janela_->G_Status->title(), QStringLiteral("Status ()"));
    EXPECT_TRUE(janela_->btbApurar->isEnabled());
    EXPECT_TRUE(desabilitados);
}

TEST_F(ProcEscritaFiscal, MesFechadoGuardaLedgersEReabre) {
    Linha(2);
    janela_->MI_ApuracaoFechada->trigger();
    janela_->btbFechar->click();
    ASSERT_EQ(Coluna(2, "flg_status_escrita"), QStringLiteral("F"));
    const QStringList antes = Fevereiro();
    // A new computation would give other amounts; the items get theirs back at the end, as the
    // suite's other tests read them.
    TesteApuracaoIcms::ExecutarSQL(
        QStringLiteral("update tab_fdocto_fiscal_item set vlr_icms = vlr_icms + 50"));
    const auto devolver = qScopeGuard([] {
        TesteApuracaoIcms::ExecutarSQL(
            QStringLiteral("update tab_fdocto_fiscal_item set vlr_icms = vlr_icms - 50"));
    });
    msg_->Limpar();
    janela_->MI_ApuracaoFechada->trigger();
    EXPECT_EQ(Ultima(), QStringLiteral("Apuração Negada. Escrituração se encontra Fechada!"));
    EXPECT_EQ(Fevereiro(), antes) << TesteApuracaoIcms::Texto(Fevereiro());
    EXPECT_EQ(Coluna(2, "flg_status_escrita"), QStringLiteral("F"));

    janela_->btbAbrir->click();
    EXPECT_EQ(Coluna(2, "des_status_escrita"), QStringLiteral("Reaberta"));
    EXPECT_EQ(Sql(QStringLiteral(
                  "select string_agg(flg_ocorrencia_escrita || flg_status_escrita, ',' order by "
                  "num_fescrita_fiscal) from tab_fescrita_fiscal where dta_ini_escrita = date "
                  "'2024-02-01'")),
              QStringLiteral("HX,HF,VR"));
}

TEST_F(ProcEscritaFiscal, ProtocoloSoDoMesFechado) {
    Linha(2);
    janela_->MI_ApuracaoFechada->trigger();
    janela_->btbFechar->click();
    ASSERT_EQ(Coluna(2, "flg_status_escrita"), QStringLiteral("F"));
    const QString recibo = QStringLiteral("ABCDE").repeated(8) + QLatin1Char('F');
    ASSERT_EQ(recibo.size(), 41);
    msg_->Limpar();

    // 40 characters: the dialog does not save, nothing is stored.
    bool desabilitado = false;
    NoProximoDialogo<TF_ProtocoloEnvio>([&](TF_ProtocoloEnvio* d) {
        d->cbxTipoEscrituracao->SetValue(QStringLiteral("1"));
        d->edtProtocolo->setText(recibo.left(40));
        desabilitado = !d->BB_Gravar->isEnabled();
        d->BB_Fechar->click();
    });
    janela_->dbgEscritasDblClick();
    EXPECT_TRUE(desabilitado);
    EXPECT_TRUE(msg_->Mensagens().isEmpty());

    NoProximoDialogo<TF_ProtocoloEnvio>([&](TF_ProtocoloEnvio* d) {
        d->cbxTipoEscrituracao->SetValue(QStringLiteral("1"));
        d->edtProtocolo->setText(recibo);
        d->BB_Gravar->click();
    });
    janela_->dbgEscritasDblClick();
    EXPECT_EQ(Ultima(), QStringLiteral("Protocolo gravado com Sucesso!"));
    EXPECT_EQ(Sql(QStringLiteral("select concat(flg_status_envio, '|', num_recibo_envio) from "
                                 "tab_fescrita_fiscal where flg_ocorrencia_escrita = 'V' and "
                                 "dta_ini_escrita = date '2024-02-01'")),
              QStringLiteral("1|") + recibo);

    // "Fechada-Fora" takes no receipt.
    Periodo(QDate(2024, 3, 1), QStringLiteral("G"));
    janela_->CarregarEscritas();
    Linha(3);
    EXPECT_FALSE(janela_->btbAlterar->isEnabled());
    bool abriu = false;
    NoProximoDialogo<TF_ProtocoloEnvio>([&](TF_ProtocoloEnvio* d) {
        abriu = true;
        d->BB_Fechar->click();
    });
    janela_->dbgEscritasDblClick();
    QCoreApplication::processEvents();
    EXPECT_FALSE(abriu);
}

// The ledger views print the book of the grid's month: February computed and closed ("X").
template <class J>
class ViewApuracao : public TesteLivrosImpressos<J> {
  protected:
    QString ImprimirFevereiro() {
        TesteApuracaoIcms::Apurar(this->Conexao(), TesteApuracaoIcms::kApFevIni,
                                  TesteApuracaoIcms::kApFevFim);
        this->Periodo(TesteApuracaoIcms::kApFevIni, QStringLiteral("X"));
        // The list read again with the new period.
        this->janela_->sedExercicio->setValue(2023);
        this->janela_->sedExercicio->setValue(2024);
        return this->Impresso(2, [this] { this->janela_->btbimprimir->click(); });
    }
};
class ViewApuracaoICMS : public ViewApuracao<TF_ViewApuracaoICMS> {};
class ViewApuracaoIPI : public ViewApuracao<TF_ViewApuracaoIPI> {};

TEST_F(ViewApuracaoICMS, ImprimirLivroDoMes) {
    const QString texto = ImprimirFevereiro();
    for (const char* trecho :
         {"REGISTRO DE APURAÇÃO DO ICMS", "01/02/2024", "29/02/2024", "11.222.333/0001-81"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho << "\n"
                                                               << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Imposto a recolher\\s+136,05"))))
        << texto.toStdString();
}

TEST_F(ViewApuracaoIPI, ImprimirLivroDoMes) {
    DM_Dados->DadosLogin.nom_contribuinte = QStringLiteral("Contribuinte A");
    const QString texto = ImprimirFevereiro();
    for (const char* trecho :
         {"REGISTRO DE APURAÇÃO DO IPI", "02/2024", "Contribuinte A", "ENTRADAS", "72,77"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho << "\n"
                                                               << texto.toStdString();
}

TEST_F(ViewApuracaoICMS, ImprimirDesligadoComNenhum) {
    EXPECT_EQ(janela_->windowTitle(), QStringLiteral(".:View de Apuração de ICMS:."));
    EXPECT_TRUE(janela_->btbimprimir->isEnabled());
    janela_->CB_Estabelecimento->SetValue(QStringLiteral("0"));
    EXPECT_FALSE(janela_->btbimprimir->isEnabled());
}

TEST_F(ViewApuracaoIPI, ImprimirDesligadoComNenhum) {
    EXPECT_EQ(janela_->windowTitle(), QStringLiteral(".:View de Apuração de IPI:."));
    EXPECT_TRUE(janela_->btbimprimir->isEnabled());
    janela_->CB_Estabelecimento->SetValue(QStringLiteral("0"));
    EXPECT_FALSE(janela_->btbimprimir->isEnabled());
}

TEST_F(ProcEscritaFiscal, FalhaNoMeioNaoMexeNoQueHavia) {
    Linha(2);
    janela_->MI_ApuracaoFechada->trigger();
    ASSERT_EQ(Coluna(2, "flg_status_escrita"), QStringLiteral("X"));
    const QStringList antes = Fevereiro();
    const QString periodos = QStringLiteral(
        "select string_agg(flg_ocorrencia_escrita || flg_status_escrita, ',' order by "
        "num_fescrita_fiscal) from tab_fescrita_fiscal where dta_ini_escrita = date '2024-02-01'");
    const QString linhas = Sql(periodos);
    // The database refuses MG's DIFAL row: the ICMS and ST rows were already written again.
    TesteApuracaoIcms::ExecutarSQL(
        QStringLiteral("ALTER TABLE tab_ficms_difal_apur ADD CONSTRAINT ck_teste_difal_mg CHECK "
                       "(cod_fuf <> 'MG') NOT VALID"));
    msg_->Limpar();
    janela_->MI_ApuracaoFechada->trigger();
    TesteApuracaoIcms::ExecutarSQL(
        QStringLiteral("ALTER TABLE tab_ficms_difal_apur DROP CONSTRAINT ck_teste_difal_mg"));
    ASSERT_EQ(msg_->Mensagens().size(), 1);
    EXPECT_NE(Ultima(), QStringLiteral("Apuração efetuada com Sucesso!"));
    EXPECT_EQ(Fevereiro(), antes) << TesteApuracaoIcms::Texto(Fevereiro());
    EXPECT_EQ(Sql(periodos), linhas);
    EXPECT_EQ(Coluna(2, "des_status_escrita"), QStringLiteral("Apurada"));
    EXPECT_EQ(janela_->G_Status->title(), QStringLiteral("Status ()"));
    EXPECT_TRUE(janela_->btbApurar->isEnabled());
}

// The window computes in one transaction of its own: a connection lost in the middle leaves
// nothing of it, and the message says so.
TEST_F(ProcEscritaFiscal, ConexaoPerdidaNoMeioDizQueNadaMudou) {
    Linha(2);
    janela_->MI_ApuracaoFechada->trigger();
    ASSERT_EQ(Coluna(2, "flg_status_escrita"), QStringLiteral("X"));
    const QStringList antes = Fevereiro();
    const QString periodos = QStringLiteral(
        "select string_agg(flg_ocorrencia_escrita || flg_status_escrita, ',' order by "
        "num_fescrita_fiscal) from tab_fescrita_fiscal where dta_ini_escrita = date '2024-02-01'");
    const QString linhas = Sql(periodos);
    msg_->Limpar();
    bool derrubou = false;
    {
        // The IPI ledger is written after the ICMS and ST ones were cleared and written again.
        TQuedaNaEscrita queda(QStringLiteral("tab_fipi_apur"));
        janela_->MI_ApuracaoFechada->trigger();
        derrubou = queda.Encerrar();
    }
    ASSERT_TRUE(derrubou);
    ASSERT_EQ(msg_->Mensagens().size(), 1);
    EXPECT_EQ(Ultima(),
              QStringLiteral("A apuração de ICMS/IPI de 02/2024 foi interrompida: a conexão com o "
                             "servidor caiu durante o processamento. Nada do mês foi alterado: o "
                             "servidor desfez a apuração inteira, e os livros de apuração e o "
                             "status do mês ficaram como estavam. Apure o mês novamente."));
    auto outra = BancoEsquemaTeste::NovaConexao();
    EXPECT_EQ(TesteApuracaoIcms::Ledgers(*outra, TesteApuracaoIcms::kApFevIni,
                                         TesteApuracaoIcms::kApFevFim),
              antes);
    EXPECT_EQ(BancoEsquemaTeste::Valor(*outra, periodos), linhas);
}

TEST_F(ProcEscritaFiscal, ApuracaoParcialEDialogoCancelado) {
    Linha(2);
    NoProximoDialogo<TF_PeriodoApuracao>([](TF_PeriodoApuracao* d) { d->btnCancelar->click(); });
    janela_->MI_ApuracaoParcial->trigger();
    EXPECT_TRUE(msg_->Mensagens().isEmpty());
    EXPECT_EQ(Coluna(2, "flg_status_escrita"), QStringLiteral("A"));

    NoProximoDialogo<TF_PeriodoApuracao>([](TF_PeriodoApuracao* d) {
        d->cmbPeriodoFinal->setCurrentText(QStringLiteral("15"));
        d->btnConfirmar->click();
    });
    janela_->MI_ApuracaoParcial->trigger();
    EXPECT_EQ(Ultima(), QStringLiteral("Apuração efetuada com Sucesso!"));
    EXPECT_EQ(Coluna(2, "periodo_apurado"), QStringLiteral("01/02/2024 à 15/02/2024"));
    EXPECT_EQ(Coluna(2, "des_status_escrita"), QStringLiteral("Apurada"));
}

TEST_F(ViewApuracaoIPI, JanelasAbertasPeloNomeDaClasse) {
    RegistrarJanelasLivros();
    const struct {
        const char* classe;
        const char* titulo;
    } casos[] = {{"TF_ProcEscritaFiscal", ".:Módulo de Controle de Escrituração: EFD Fiscal:."},
                 {"TF_ViewApuracaoICMS", ".:View de Apuração de ICMS:."},
                 {"TF_ViewApuracaoIPI", ".:View de Apuração de IPI:."}};
    for (const auto& c : casos) {
        std::unique_ptr<QWidget> janela(
            RegistroJanelas::Criar(QString::fromLatin1(c.classe), nullptr));
        ASSERT_NE(janela, nullptr) << c.classe;
        EXPECT_EQ(janela->windowTitle(), QString::fromUtf8(c.titulo)) << c.classe;
    }
}
