// The main menu: its items, the enabling passes over the window registry, the
// way module windows open, the administrator menu and the rebuild flag.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "ProgramaTeste.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_MenuPrincipal.h"
#include "U_Principal.h"
#include "U_RegistroJanelas.h"

using namespace ProgramaTeste;

namespace {

// Every item name of the menu: top menus, submenus and leaves.
const char* const kNomes =
    "AtendimentoOnline1 CdigosFiscais1 ContaContbil1 DocumentosECF1 GerenciadordeNFe1 "
    "Loginlogout1 MI_AJ_MANUAL_IPI MI_AJ_Manual_ICMS MI_AjusteICMS MI_AjusteIPI "
    "MI_AjustesDiferencial MI_AjustesManuaisdePISCOFINS MI_AlqInterestadual "
    "MI_AmortizacaoAtivo MI_ApuracaoImpostoICMS MI_Bens MI_CCreditoControle MI_CEST MI_CFOP "
    "MI_CNAE MI_CadTipoAjusteFiscal MI_CadastroParamAliquotas MI_Cadastros MI_Cofins "
    "MI_ConfiguracaoPercentualDiferencialAliquota MI_ConfiguracaodoEstabelecimentoPadrao "
    "MI_Configuracoes MI_Contabil MI_Contadores MI_Contribuintes "
    "MI_ContribuioSocialExtempornea MI_ControleEscritaContribuicoes MI_ControleEscritaFiscal "
    "MI_ControledeValoresRetidos MI_CorrigeCabecalhos MI_Cst MI_DIPAM MI_DeducoesDiversas "
    "MI_DispositivosLegais MI_DoctoExtra MI_DocumentosFiscais1 MI_DominioSistemaVorstal "
    "MI_EFDPISCOFINS MI_EnquadramentodeIPI MI_Estabelecimentos MI_EstoqueAbertura "
    "MI_EventoSucessao MI_ExercicioContabil MI_ExportaodePlanodeContas MI_FatosGeradores "
    "MI_Faturamento MI_FiscalSaldoAbertura MI_FundamentoLegal MI_GIA MI_Genero "
    "MI_HistoricoContabil MI_ICMS MI_IPI MI_ImportacaodePlanodeContas MI_ImportarDados "
    "MI_ImportarNFP MI_ImportarNFPref MI_ImportarXml1 MI_InconsistenciaFiscal "
    "MI_InfComplementar MI_IntegraSPEDICMS MI_Integracao MI_IntegracaoContabil "
    "MI_Integracao_AlertaFiscal MI_InventarioAjustado MI_LANR MI_LimparMovimentacao "
    "MI_LivroApuracaoIPI MI_LivroRegistroEntradasSaidas MI_LogOff MI_MergeBlocoK "
    "MI_ModelosdeNotasFiscais MI_Municipio MI_NCM MI_NFOperacaoEntrada MI_NFOperacaoSaida "
    "MI_NFServicoContratado MI_NFServicoPrestado MI_NatBcCredito MI_NatCred MI_NatRec_CST "
    "MI_OCT MI_ObrRecIcms MI_ObrigacoesRecolherPisCofins MI_ObsFiscal MI_Pais MI_ParamCSLL "
    "MI_ParamCofins MI_ParamISS MI_ParamIrpj MI_ParamPis MI_ParamRecolhimento "
    "MI_ParamSimplesNacional MI_ParametrosContabeis MI_Participantes MI_Pis MI_PlanoConta "
    "MI_PlanodeContas MI_PlanodeContasReferenciado MI_PosicaoInventario MI_ProcTipoCredito "
    "MI_ProcessoReferenciado MI_Produtos MI_ResumosFiscais MI_RetencaoFonte MI_SPEDPisCofins "
    "MI_Sair MI_SimplesNacional MI_Sintegra MI_Sistemas MI_TIPOANEXOSN MI_TipoAtvItem "
    "MI_TipoReceita MI_TipoReceitaCSLL MI_TipoReceitaINSS MI_TipoReceitaIPI MI_TipoReceitaIRPJ "
    "MI_TipoReceitaSimples MI_TiposdeServicos MI_Uf MI_Unidades MI_Usuarios MI_VorstalTools "
    "MI_VorstalTools1 MI_paramInss MapaResumoNovo1 ParmetrosContbeis1 Processamento1 "
    "Relatrios1 SuporteOnline1 ViaAmmyyAdmin1 ViaShowMyPC1 mi_EFDFiscal mi_tcacc mnuDIFAL ";

// The registry is static and outlives a fixture, so TearDown removes these classes by name. A test
// that registers another class must add it here, or the next test will find its menu item enabled.
const char* const kTesteClasses[] = {"TF_CadCFOP", "TF_CadContribuinte", "TF_CadMapaResumo",
                                     "TF_MergeBlocoK"};

// Each test gets its own program folder, data module and main window, and puts them into a state
// through Logado instead of going through a login dialog.
class MenuPrincipal : public ::testing::Test {
  protected:
    // The order matters: the settings are written before the data module is built, and its
    // connection is confirmed before the main window is made. If the assertion fails, the test
    // body is skipped but TearDown still runs, with principal_ empty.
    void SetUp() override {
        programa_ = std::make_unique<TPrograma>();
        programa_->GravarIni(BancoTeste());
        dm_ = std::make_unique<TDM_Dados>();
        ASSERT_TRUE(dm_->ConexaoOk);
        principal_ = std::make_unique<TF_Principal>();
    }
    // Objects go in the reverse order of their creation. The registrations go first because some
    // factories hold references to locals of the test body, which are already gone by now.
    void TearDown() override {
        for (const char* c : kTesteClasses)
            RegistroJanelas::Remover(QString::fromLatin1(c));
        principal_.reset();
        dm_.reset();
        programa_.reset();
    }
    // Sets the login data directly and then runs the enabling pass. Anything registered after this
    // call does not show in the menu until a further pass, which the rebuild flag test depends on.
    void Logado(const QString& usuario, const QString& contribuinte) {
        dm_->DadosLogin.cod_usuario = usuario;
        dm_->DadosLogin.cod_contribuinte = contribuinte;
        principal_->AjustarMenusPrincipais();
    }
    // Most callers use the result without a null check, so a name must be one the menu really
    // holds.
    QAction* Acao(const char* nome) const {
        return principal_->MM_Principal()->Acao(QString::fromLatin1(nome));
    }
    // The factory makes a bare QWidget owned by the given parent. That is enough for tests about
    // enabling and opening, which need a registered class but not its real window.
    static void Registrar(const char* classe) {
        RegistroJanelas::Registrar(QString::fromLatin1(classe),
                                   [](QWidget* dono, const QString&) { return new QWidget(dono); });
    }

    std::unique_ptr<TPrograma> programa_;
    std::unique_ptr<TDM_Dados> dm_;
    std::unique_ptr<TF_Principal> principal_;
};

TEST_F(MenuPrincipal, HoldsEveryItemAndNeverShowsTheHiddenOnes) {
    // The joined literals end in a space, and SkipEmptyParts keeps that from adding an empty name
    // to the list.
    const QStringList nomes =
        QString::fromLatin1(kNomes).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Guards the list itself: a name dropped or two names run together would change the count
    // before any lookup is made.
    ASSERT_EQ(nomes.size(), 140);
    for (const QString& n : nomes)
        EXPECT_NE(principal_->MM_Principal()->Acao(n), nullptr) << n.toStdString();
    EXPECT_EQ(principal_->menuBar()->actions().size(), 10);
    // The hidden items must stay hidden both without and with a taxpayer, since each login runs
    // the pass again and could bring them back.
    for (const char* contribuinte : {"", "44555666000178"}) {
        Logado(QStringLiteral("1"), QString::fromLatin1(contribuinte));
        for (const char* oculto : {"MI_EstoqueAbertura", "MI_AmortizacaoAtivo", "MI_Bens"})
            EXPECT_FALSE(Acao(oculto)->isVisible()) << oculto;
    }
}

TEST_F(MenuPrincipal, WithATaxpayerALeafOpensExactlyWhenItsClassIsRegistered) {
    Registrar("TF_CadCFOP");
    Registrar("TF_CadContribuinte");
    Logado(QStringLiteral("1"), QStringLiteral("44555666000178"));
    int janelas = 0;
    for (QAction* a : principal_->MM_Principal()->Folhas()) {
        const TItemMenu* item = principal_->MM_Principal()->Item(a);
        if (item->ClasseJanela().isEmpty())
            continue;
        ++janelas;
        // The comparison works both ways: a registered class must enable its item and an
        // unregistered one must leave it disabled.
        EXPECT_EQ(a->isEnabled(), RegistroJanelas::Registrada(item->ClasseJanela())) << item->Nome;
    }
    // Keeps the loop from passing on nothing: if the leaves lost their class names, each would be
    // skipped and no comparison would fail.
    EXPECT_GT(janelas, 100);
    EXPECT_TRUE(Acao("MI_CFOP")->isEnabled());
    EXPECT_TRUE(Acao("MI_Configuracoes")->isEnabled()) << "the settings window is the shell's";
    EXPECT_TRUE(Acao("MI_Usuarios")->isEnabled());
    EXPECT_FALSE(Acao("MI_Sintegra")->isEnabled()) << "no area registers it yet";
}

TEST_F(MenuPrincipal, ThePassesByState) {
    Registrar("TF_CadCFOP");
    Registrar("TF_CadContribuinte");
    // The order here is the index into esperado. Adding or moving an item means changing each row
    // of the table and the loop bound of 8.
    const char* const itens[] = {"MI_Sair",      "MI_LogOff",         "MI_Configuracoes",
                                 "MI_OCT",       "MI_Contribuintes",  "MI_CFOP",
                                 "ViaShowMyPC1", "AtendimentoOnline1"};
    struct Caso {
        const char* nome;
        bool suporte;  // the support settings are given
        bool conexaoOk;
        bool conectado;
        const char* contribuinte;
        QList<bool> esperado;  // per item above
    };
    // The first three items stay enabled in all rows. Without a taxpayer but with the connection
    // up, MI_Contribuintes is still open while MI_OCT and MI_CFOP are not. With the connection
    // down the taxpayer makes no difference, so the last two rows expect the same values.
    const QList<Caso> casos = {
        {"up, taxpayer",
         true,
         true,
         true,
         "44555666000178",
         {true, true, true, true, true, true, true, true}},
        {"up, taxpayer, no support settings",
         false,
         true,
         true,
         "44555666000178",
         {true, true, true, true, true, true, false, false}},
        {"up, no taxpayer",
         true,
         true,
         true,
         "",
         {true, true, true, false, true, false, false, false}},
        {"down at start, taxpayer",
         true,
         false,
         false,
         "44555666000178",
         {true, true, true, false, false, false, false, false}},
        {"down at start, no taxpayer",
         true,
         false,
         false,
         "",
         {true, true, true, false, false, false, false, false}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        programa_->GravarIni(
            BancoTeste(), k.suporte
                              ? QStringList{QStringLiteral("[SUPORTE]"),
                                            QStringLiteral("SHOWMYPC=suporte/showmypc"),
                                            QStringLiteral("ATENDIMENTO=https://suporte.invalid/")}
                              : QStringList{});
        if (!k.suporte) {
            // The first row left a [SUPORTE] section in this file. Removing it makes the row
            // without support settings start from a file that never had them.
            QFile::remove(programa_->ArquivoIni());
            programa_->GravarIni(BancoTeste());
        }
        // The flag and the live connection are separate states, so a row that is down at start has
        // to clear the flag and also close the connection.
        dm_->ConexaoOk = k.conexaoOk;
        if (!k.conectado)
            dm_->ConexaoServidor()->FecharConexao();
        Logado(QStringLiteral("1"), QString::fromLatin1(k.contribuinte));
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(Acao(itens[i])->isEnabled(), k.esperado.at(i)) << itens[i];
        // The rows share one data module, so the connection is opened again for the next one. The
        // EXPECT checks above do not return on failure, so this is reached even when a row fails.
        if (!k.conectado)
            dm_->ConexaoServidor()->AbrirConexao();
    }
    // A support program that is not there gets a clear message.
    programa_->GravarIni(BancoTeste(),
                         {QStringLiteral("[SUPORTE]"), QStringLiteral("AMMYYADMIN=suporte/ammyy")});
    // The last row left the flag false, which would keep the support items disabled and make the
    // click below do nothing.
    dm_->ConexaoOk = true;
    Logado(QStringLiteral("1"), QStringLiteral("44555666000178"));
    // Has to exist before the click, because the message is read from what it records.
    TRespostas respostas;
    Acao("ViaAmmyyAdmin1")->trigger();
    ASSERT_EQ(respostas.Mensagens().size(), 1);
    EXPECT_TRUE(respostas.Mensagens().at(0).Texto.contains(QStringLiteral("não foi encontrado")));
    EXPECT_TRUE(respostas.Mensagens().at(0).Texto.contains(QStringLiteral("suporte/ammyy")));
}

TEST_F(MenuPrincipal, AModuleWindowOpensAsAMaximisedChildEveryClick) {
    Registrar("TF_CadCFOP");
    Registrar("TF_CadMapaResumo");
    // A QPointer turns null when its object is deleted, which lets the test see that the dialog
    // was freed after it closed.
    QPointer<QDialog> modal;
    RegistroJanelas::Registrar(QStringLiteral("TF_MergeBlocoK"),
                               [&](QWidget* dono, const QString&) {
                                   modal = new QDialog(dono);
                                   // Queued with zero delay, so it runs once the dialog's own
                                   // modal loop is turning. Without it AbrirItem would never
                                   // return.
                                   QTimer::singleShot(0, modal.data(), &QDialog::accept);
                                   return modal.data();
                               });
    Logado(QStringLiteral("1"), QStringLiteral("44555666000178"));
    principal_->show();
    Acao("MI_CFOP")->trigger();
    Acao("MI_CFOP")->trigger();
    const QList<QMdiSubWindow*> janelas = principal_->MdiArea()->subWindowList();
    ASSERT_EQ(janelas.size(), 2);
    // Two clicks must give two separate windows, not two frames around one widget or a second
    // activation of the first.
    EXPECT_NE(janelas.at(0)->widget(), janelas.at(1)->widget());
    for (QMdiSubWindow* j : janelas) {
        // The frame keeps one child maximised at a time: the active one.
        principal_->MdiArea()->setActiveSubWindow(j);
        EXPECT_TRUE(j->isMaximized());
        EXPECT_EQ(TF_Principal::IndiceIconeJanela(j->widget()), 9);
        // Equal cache keys show that the frame carries the very icon of the list at index 9, not
        // merely one that looks like it.
        EXPECT_EQ(j->windowIcon().cacheKey(), principal_->IL_Principal().at(9).cacheKey());
    }
    // The picture of the window may differ from the item's.
    QWidget* mapa = principal_->AbrirItem(QStringLiteral("MapaResumoNovo1"));
    EXPECT_EQ(TF_Principal::IndiceIconeJanela(mapa), 17);
    // A modal window is freed when it closes.
    EXPECT_EQ(principal_->AbrirItem(QStringLiteral("MI_MergeBlocoK")), nullptr);
    EXPECT_TRUE(modal.isNull());
    principal_->close();
}

TEST_F(MenuPrincipal, ClosingAWindowClosesItsFrameAndALargeOneScrolls) {
    // A window that refuses to close while `recusar` is set, and one larger than the area.
    bool recusar = true;
    // Reads the flag through a pointer, so the test can change the answer of a window that is
    // already open. A close event starts out accepted, so doing nothing lets the close go ahead.
    struct TJanela : QWidget {
        bool* recusar = nullptr;
        void closeEvent(QCloseEvent* e) override {
            if (*recusar)
                e->ignore();
        }
    };
    RegistroJanelas::Registrar(QStringLiteral("TF_CadCFOP"), [&](QWidget* dono, const QString&) {
        // TJanela declares no constructor that takes a parent, so the parent is set in a separate
        // step.
        auto* w = new TJanela();
        w->setParent(dono);
        w->recusar = &recusar;
        return w;
    });
    RegistroJanelas::Registrar(QStringLiteral("TF_CadMapaResumo"),
                               [](QWidget* dono, const QString&) {
                                   auto* w = new QWidget(dono);
                                   w->setWindowTitle(QStringLiteral("Grande"));
                                   // The main window is resized to 1000 by 700 below, so a minimum
                                   // of 5000 by 5000 cannot fit in its area.
                                   w->setMinimumSize(5000, 5000);
                                   return w;
                               });
    Logado(QStringLiteral("1"), QStringLiteral("44555666000178"));
    principal_->resize(1000, 700);
    principal_->show();
    QMdiArea* area = principal_->MdiArea();
    // Outside a running event loop processEvents leaves deferred deletions pending, so they are
    // sent by hand. The first pass runs queued calls that may ask for a deletion, and the last one
    // handles what the deletion set off.
    const auto processar = [] {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };

    QPointer<QWidget> janela = principal_->AbrirItem(QStringLiteral("MI_CFOP"));
    ASSERT_FALSE(janela.isNull());
    ASSERT_EQ(area->subWindowList().size(), 1);
    // Refused: the window and its frame stay, also when the frame's own box is used.
    janela->close();
    area->subWindowList().at(0)->close();
    processar();
    ASSERT_FALSE(janela.isNull());
    EXPECT_EQ(area->subWindowList().size(), 1);
    // Its own close (as its "Fechar" does) takes the frame with it.
    recusar = false;
    janela->close();
    processar();
    EXPECT_TRUE(janela.isNull());
    EXPECT_TRUE(area->subWindowList().isEmpty());

    // Larger than the area: it scrolls inside a frame that fits, and closes the same way.
    janela = principal_->AbrirItem(QStringLiteral("MapaResumoNovo1"));
    ASSERT_FALSE(janela.isNull());
    processar();
    ASSERT_EQ(area->subWindowList().size(), 1);
    QMdiSubWindow* moldura = area->subWindowList().at(0);
    // The frame must stay within the viewport although its content asks for 5000 pixels.
    EXPECT_LE(moldura->width(), area->viewport()->width());
    EXPECT_EQ(moldura->windowTitle(), QStringLiteral("Grande"));
    // The picture index is asked of whatever widget the frame holds, not of janela, so it has to
    // be found there as well when the window is shown scrolled.
    EXPECT_EQ(TF_Principal::IndiceIconeJanela(moldura->widget()), 17);
    janela->close();
    processar();
    EXPECT_TRUE(area->subWindowList().isEmpty());
    principal_->close();
}

TEST_F(MenuPrincipal, OnlyTheBuiltInAdministratorSeesTheAdministratorMenu) {
    // Set for all three logins, so the variable alone is not enough: the menu shows for user "1"
    // and stays hidden for "2" and "0".
    VariavelDeAmbiente ide("LEDRAVON_DEBUG_SQL", QStringLiteral("1"));
    Logado(QStringLiteral("2"), QStringLiteral("44555666000178"));
    EXPECT_FALSE(Acao("MI_VorstalTools")->isVisible());
    Logado(QStringLiteral("1"), QStringLiteral("44555666000178"));
    EXPECT_TRUE(Acao("MI_VorstalTools")->isVisible());
    Logado(QStringLiteral("0"), QString());
    EXPECT_FALSE(Acao("MI_VorstalTools")->isVisible());
}

TEST_F(MenuPrincipal, TheRebuildFlagIsServedAtTheOneSecondTick) {
    Logado(QStringLiteral("1"), QStringLiteral("44555666000178"));
    principal_->show();
    // Registered after Logado has run its pass, so the item is still disabled until the menu is
    // rebuilt.
    Registrar("TF_CadCFOP");
    EXPECT_FALSE(Acao("MI_CFOP")->isEnabled());
    QTimer* relogio = principal_->T_Principal();
    EXPECT_TRUE(relogio->isActive());
    EXPECT_EQ(relogio->interval(), 1000);
    dm_->RemontarMenu = true;
    // Emits the timer's signal at once, so the test runs the connected handler without waiting a
    // second. The handler must both clear the flag and run the pass again, which is what enables
    // MI_CFOP.
    QMetaObject::invokeMethod(relogio, "timeout");
    EXPECT_FALSE(dm_->RemontarMenu);
    EXPECT_TRUE(Acao("MI_CFOP")->isEnabled());
    principal_->close();
}

TEST_F(MenuPrincipal, TheConnectionCheckRunsNoEventLoopOfItsOwnAndTheMenuStillOpens) {
    Logado(QStringLiteral("1"), QStringLiteral("44555666000178"));
    principal_->show();
    // The click at the end needs a window that is really on screen with its menu bar laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(principal_.get()));
    // A queued call waits for the loop that runs the tick, never runs inside the tick.
    bool rodou = false;
    // This call is a probe: it can run only when an event loop turns. If the check spun a loop of
    // its own, rodou would already be true when it returned. The processEvents below then shows
    // that the probe was really pending.
    QTimer::singleShot(0, principal_.get(), [&] { rodou = true; });
    principal_->T_CheckConectionTimer();
    EXPECT_FALSE(rodou);
    QCoreApplication::processEvents();
    EXPECT_TRUE(rodou);
    // A tick while a modal dialog is open; once it closes, a click opens the main menu.
    QDialog dialogo(principal_.get());
    // Runs inside the loop of exec(), so the same probe is repeated with a modal dialog open. The
    // flag is reset first because the earlier part left it true, and accept() then ends exec().
    QTimer::singleShot(0, &dialogo, [&] {
        rodou = false;
        QTimer::singleShot(0, principal_.get(), [&] { rodou = true; });
        principal_->T_CheckConectionTimer();
        EXPECT_FALSE(rodou);
        dialogo.accept();
    });
    dialogo.exec();
    QMenuBar* barra = principal_->menuBar();
    QAction* primeiro = barra->actions().first();
    // Goes through the menu bar's own mouse handling at the centre of the first item, so leftover
    // modal state that blocked input would show up here.
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(primeiro).center());
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));
    // The null check matters when the wait above has failed, as EXPECT lets the test go on. An
    // open popup is closed before the main window is.
    if (QWidget* menu = QApplication::activePopupWidget())
        menu->close();
    principal_->close();
}

}  // namespace
