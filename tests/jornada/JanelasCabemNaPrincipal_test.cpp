// The windows of a new user's month, opened from the menu inside the main window as the program
// opens it (filling its screen, never resized here), on the VNC platform, whose fonts and DPI are
// a desktop's. On a 1366x768 screen each fits the main window's area: no scroll bar either way,
// and every field, button and label whole on every page. On a 1024x768 screen what does not fit
// scrolls, and each window's action buttons and the document's totals stay whole.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <functional>

#include "CamposVistos.h"
#include "EditorFilhoTeste.h"
#include "ProgramaBanco.h"
#include "TelaVnc.h"
#include "TesteBanco.h"
#include "U_CadDoctoFiscal.h"
#include "U_CadDoctoFiscalItem.h"
#include "U_CadEstabelecimento.h"
#include "U_CadastroPadrao.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_ExportSINTEGRA.h"
#include "U_ExportSPEDPisCofins.h"
#include "U_Field.h"
#include "U_FrameBase.h"
#include "U_JanelasPrograma.h"
#include "U_LookupComboVorstal.h"
#include "U_MensagemRoteirizada.h"
#include "U_MenuPrincipalTabela.h"
#include "U_Principal.h"
#include "U_ProcEscritaContribuicoes.h"
#include "U_ProcEscritaFiscal.h"
#include "U_ViewLivroEntradaSaida.h"

namespace {

using CamposVistos::CortadosEmTodasAsAbas;
using CamposVistos::EscolherNomeLongo;
using CamposVistos::Inteiro;

QString Nome(const QWidget* w) {
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName() +
           (b != nullptr ? QLatin1Char(' ') + b->text() : QString());
}

// Inside a grid or a text box (whose own scroll bars belong to their contents).
bool DeUmaLista(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QTextEdit*>(p) ||
            qobject_cast<const QPlainTextEdit*>(p))
            return true;
    return false;
}

// The window's scroll bars on show, either way, but those of its grids and text boxes.
QStringList Rolagens(const QWidget* Janela) {
    QStringList l;
    for (const QScrollBar* b : Janela->findChildren<QScrollBar*>())
        if (b->isVisible() && !DeUmaLista(b))
            l << (b->orientation() == Qt::Horizontal ? QStringLiteral("para o lado: ")
                                                     : QStringLiteral("para baixo: ")) +
                     Nome(b->parentWidget()->parentWidget());
    return l;
}

// The window's action buttons: its own ("BB_", "btb"), outside its pages.
QList<QAbstractButton*> BotoesAcao(const QWidget* Janela) {
    QList<QAbstractButton*> l;
    for (QAbstractButton* b : Janela->findChildren<QAbstractButton*>()) {
        const QString n = b->objectName();
        if (!n.startsWith(QLatin1String("BB_")) && !n.startsWith(QLatin1String("btb")))
            continue;
        bool emPagina = false;
        for (const QWidget* p = b->parentWidget(); p != Janela && p != nullptr;
             p = p->parentWidget())
            emPagina = emPagina || qobject_cast<const QTabWidget*>(p) != nullptr;
        if (!emPagina && b->isVisibleTo(Janela))
            l << b;
    }
    return l;
}

// The screen of the parameter ("1366x768").
QSize Tela(const char* Nome) {
    const QStringList l = QString::fromLatin1(Nome).split(QLatin1Char('x'));
    return {l.value(0).toInt(), l.value(1).toInt()};
}

// The box shows its whole text: no part of it scrolled out of the box.
bool TextoInteiro(const QLineEdit* e) {
    const int moldura = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    const QMargins m = e->textMargins();
    // The line edit keeps two pixels each side of its text.
    const int livre = e->width() - 2 * moldura - m.left() - m.right() - 4;
    return e->fontMetrics().horizontalAdvance(e->text()) <= livre;
}

// A firm's name of the length real ones have.
const char* const kNomeEmpresa = "INDUSTRIA METALURGICA TESTE LTDA";

// The header's value groups: a document's totals (the first) and its taxes.
const char* const kGruposValores[] = {"G_Valores", "G_Frete", "G_ImpostosFederais",
                                      "G_ImpostosEstaduais"};

class JanelasCabemNaPrincipal : public ::testing::TestWithParam<const char*> {
  protected:
    // On another platform the test runs itself again on the VNC one (see the test's start).
    bool NaTela() const { return TelaVnc::Ativa(Tela(GetParam())); }

    void SetUp() override {
        if (!NaTela())
            return;
        RegistrarJanelasPrograma();
        ASSERT_TRUE(programa_.AbrirDataModule());
        programa_.Logar(QStringLiteral("11222333000181"), QStringLiteral("11222333000181"),
                        QStringLiteral("1"));
        QScreen* tela = QGuiApplication::primaryScreen();
        grande_ = tela->availableGeometry().width() >= 1366;
        // As the program opens it, on that screen.
        principal_ = new TF_Principal();
        principal_->move(tela->availableGeometry().topLeft());
        principal_->OcuparTela();
        principal_->show();
        QApplication::processEvents();
        ASSERT_EQ(principal_->screen(), tela);
        ASSERT_TRUE(tela->availableGeometry().contains(principal_->frameGeometry()));
        ASSERT_GE(principal_->frameGeometry().width(), tela->availableGeometry().width() - 8);
    }
    void TearDown() override {
        delete principal_.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    template <class T>
    T* Abrir(const char* Item) {
        const TItemMenu* item = ItemMenuPrincipal(QString::fromLatin1(Item));
        EXPECT_NE(item, nullptr) << Item;
        auto* janela = item != nullptr ? qobject_cast<T*>(principal_->AbrirItem(*item)) : nullptr;
        EXPECT_NE(janela, nullptr) << Item;
        QApplication::processEvents();
        return janela;
    }
    static void Fechar(QWidget* Janela) {
        delete Janela;
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // What the user misses of the window as it is now, each line named by the step: on the
    // large screen anything cut, scrolled sideways or beyond the main window; on the small one
    // an action button out of view.
    void Conferir(QWidget* Janela, const QString& Passo) {
        QStringList l;
        const QRect area(principal_->mapToGlobal(QPoint(0, 0)), principal_->size());
        for (QAbstractButton* b : BotoesAcao(Janela))
            if (!b->isVisible() || !Inteiro(b, area))
                l << QStringLiteral("botão de ação fora de vista: ") + Nome(b);
        if (grande_) {
            if (!Janela->isWindow() &&
                qobject_cast<QMdiSubWindow*>(Janela->parentWidget()) == nullptr)
                l << QStringLiteral("a janela rola dentro da moldura");
            if (principal_->MdiArea()->horizontalScrollBar()->isVisible() ||
                principal_->MdiArea()->verticalScrollBar()->isVisible())
                l << QStringLiteral("a área da principal rola");
            for (const QString& r : Rolagens(Janela))
                l << QStringLiteral("rola ") + r;
            for (const QString& c : CortadosEmTodasAsAbas(Janela, area))
                l << QStringLiteral("cortado: ") + c;
            // A value or a caption longer than its own box shows part of it.
            for (const QString& c : CamposVistos::TextosCortadosEmTodasAsAbas(Janela))
                l << QStringLiteral("valor cortado: ") + c;
            // A field lower than it needs shows its text cut in half.
            for (const QWidget* w : Janela->findChildren<QWidget*>())
                if (w->isVisible() && CamposVistos::Campo(w) &&
                    (qobject_cast<const QComboBox*>(w) != nullptr ||
                     qobject_cast<const QAbstractSpinBox*>(w) != nullptr) &&
                    w->height() < w->minimumSizeHint().height())
                    l << QStringLiteral("espremido: ") + Nome(w);
            for (const QLabel* r : Janela->findChildren<QLabel*>())
                if (r->isVisible() && !r->text().isEmpty() && !Inteiro(r, area))
                    l << QStringLiteral("texto cortado: ") + r->text();
        }
        for (const QString& s : l)
            problemas_ << Passo + QStringLiteral(": ") + s;
    }

    // Every value box of the document header holds a value of millions: on the large screen
    // each shows it whole beside its whole label; on the small one the document's totals do.
    void ConferirValores(TF_CadDoctoFiscal* f, const QString& Passo) {
        const QRect area(principal_->mapToGlobal(QPoint(0, 0)), principal_->size());
        for (const char* nome : kGruposValores) {
            auto* g = f->findChild<QGroupBox*>(QLatin1String(nome));
            if (g == nullptr) {
                problemas_ << Passo + QStringLiteral(": sem o grupo ") + QLatin1String(nome);
                continue;
            }
            for (TDBEditVorstal* e : g->findChildren<TDBEditVorstal*>()) {
                if (TField* c = f->CDS_Dados()->FindField(e->DataField()))
                    c->SetAsFloat(1234567.89);
            }
            QApplication::processEvents();
            if (!grande_ && QLatin1String(nome) != QLatin1String("G_Valores"))
                continue;
            for (TDBEditVorstal* e : g->findChildren<TDBEditVorstal*>()) {
                const QString n = QLatin1String(nome) + QLatin1Char(' ') + e->objectName();
                if (!e->text().contains(QStringLiteral("1.234.567,89")))
                    problemas_ << Passo + QStringLiteral(": sem o valor: ") + n + QLatin1Char(' ') +
                                      e->text();
                else if (!TextoInteiro(e))
                    problemas_ << Passo + QStringLiteral(": valor cortado: ") + n;
                if (!e->isVisible() || !Inteiro(e, area))
                    problemas_ << Passo + QStringLiteral(": caixa fora de vista: ") + n;
                const QLabel* rotulo = nullptr;
                for (const QLabel* r : g->findChildren<QLabel*>())
                    if (r->buddy() == e)
                        rotulo = r;
                if (rotulo == nullptr || !rotulo->isVisible() || !Inteiro(rotulo, area) ||
                    rotulo->width() < rotulo->minimumSizeHint().width())
                    problemas_ << Passo + QStringLiteral(": rótulo cortado: ") + n;
            }
        }
    }

    // A register: its list, then a new row's record page, holding the values given (as a
    // person keys them: a name of a real firm's length, a combo's longest option).
    void Cadastro(const char* Item, const QList<std::pair<const char*, QVariant>>& Valores = {}) {
        auto* f = Abrir<TF_CadastroPadrao>(Item);
        if (f == nullptr)
            return;
        const QString passo = QString::fromLatin1(Item);
        Conferir(f, passo + QStringLiteral(" (lista)"));
        f->BB_Incluir()->click();
        QApplication::processEvents();
        for (const auto& [campo, valor] : Valores)
            if (TField* c = f->CDS_Dados()->FindField(QString::fromLatin1(campo)))
                c->SetValue(valor);
        QApplication::processEvents();
        Conferir(f, passo + QStringLiteral(" (registro)"));
        Tirar(f, passo);
        Fechar(f);
    }

    // The taxpayer's head office, before the panel lists the establishments.
    static void Matriz() {
        TesteBanco::Executar(
            QStringLiteral(
                "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
                "values ('11222333000181', '%1', '11222333000181') on conflict do nothing;"
                "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
                "nom_estabelecimento, flg_perfil, cod_fmunicipio, cnpj_licenca) values "
                "('11222333000181', '11222333000181', '%1', 'A', 3550308, '11222333000181') "
                "on conflict do nothing")
                .arg(QString::fromLatin1(kNomeEmpresa)));
    }

    // January 2024 of the taxpayer's head office (Matriz) computed in the panel (a month without
    // documents), its ledger's amounts then made millions, and shown again.
    void ApurarComMilhoes(TF_ProcEscritaFiscal* f) {
        f->sedExercicio->setValue(2024);
        f->CB_Estabelecimento->SetValue(QStringLiteral("11222333000181"));
        emit f->CB_Estabelecimento->activated(f->CB_Estabelecimento->currentIndex());
        QApplication::processEvents();
        ASSERT_EQ(f->DataSetEscrita()->RecordCount(), 12);
        f->DataSetEscrita()->SetRecNo(1);
        f->DS_DadosDataChange();
        mensagens_.Limpar();
        f->MI_ApuracaoFechada->trigger();
        ASSERT_FALSE(mensagens_.Mensagens().isEmpty());
        ASSERT_EQ(mensagens_.Mensagens().last().Texto,
                  QStringLiteral("Apuração efetuada com Sucesso!"));
        TesteBanco::Executar(QStringLiteral(
            "update tab_ficms_apur set vlr_tot_debitos = 1234567.89, vlr_aj_debitos = "
            "1234567.89, vlr_tot_aj_debitos = 1234567.89, vlr_estornos_cred = 1234567.89, "
            "vlr_tot_creditos = 1234567.89, vlr_aj_creditos = 1234567.89, vlr_tot_aj_creditos = "
            "1234567.89, vlr_estornos_deb = 1234567.89, vlr_sld_credor_ant = 1234567.89, "
            "vlr_sld_apurado = 1234567.89, vlr_tot_ded = 1234567.89, vlr_icms_recolher = "
            "1234567.89, vlr_sld_credor_transportar = 1234567.89, vlr_deb_esp = 1234567.89"));
        f->DS_DadosDataChange();
        QApplication::processEvents();
        EXPECT_EQ(f->ValorResumo(QStringLiteral("ICMS"), QStringLiteral("Vlr. ICMS Recolher")),
                  QStringLiteral("1.234.567,89"));
    }

    void Tirar(QWidget* Janela, const QString& Nome) {
        const QString pasta = qEnvironmentVariable("LEDRAVON_FOTOS");
        if (!pasta.isEmpty())
            Janela->window()->grab().save(pasta + QLatin1Char('/') + Nome +
                                          QLatin1String(GetParam()) + QStringLiteral(".png"));
    }

    TProgramaBanco programa_{ProgramaBanco::SemLimiteLista};
    TMensagemRoteirizada mensagens_{trmOk};
    QPointer<TF_Principal> principal_;
    bool grande_ = true;
    QStringList problemas_;
};

TEST_P(JanelasCabemNaPrincipal, TheMonthsWindowsFitTheMainWindow) {
    if (!NaTela()) {
        const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
        QString saida;
        EXPECT_EQ(TelaVnc::Rodar(Tela(GetParam()),
                                 QString::fromLatin1(t->test_suite_name()) + QLatin1Char('.') +
                                     QString::fromLatin1(t->name()),
                                 saida),
                  0)
            << saida.toStdString();
        return;
    }
    // The registers; the establishment as an industrial head office keys it.
    for (const char* item :
         {"MI_Contribuintes", "MI_Contadores", "MI_Participantes", "MI_Produtos"})
        Cadastro(item);
    Cadastro("MI_Estabelecimentos", {{"COD_FESTABELECIMENTO", QStringLiteral("11444777000161")},
                                     {"NOM_ESTABELECIMENTO", QString::fromLatin1(kNomeEmpresa)},
                                     {"NOM_FANTASIA", QStringLiteral("METALURGICA TESTE")},
                                     {"NUM_IE_ESTABELECIMENTO", QStringLiteral("110042490114")},
                                     {"NUM_IM_ESTABELECIMENTO", QStringLiteral("12345678")},
                                     {"FLG_IND_ATIVIDADE", QStringLiteral("0")},
                                     {"COD_CLAS_ESTAB_IND", QStringLiteral("01")},
                                     {"FLG_PERFIL", QStringLiteral("A")},
                                     {"END_LOGR_ESTABELECIMENTO", QStringLiteral("Rua Augusta")}});

    // The document list, a new document and its item editor.
    if (auto* f = Abrir<TF_CadDoctoFiscal>("MI_NFOperacaoEntrada")) {
        Conferir(f, QStringLiteral("MI_NFOperacaoEntrada (lista)"));
        Tirar(f, QStringLiteral("docto_lista_"));
        f->BB_Incluir()->click();
        QApplication::processEvents();
        Conferir(f, QStringLiteral("MI_NFOperacaoEntrada (registro)"));
        ConferirValores(f, QStringLiteral("MI_NFOperacaoEntrada (valores)"));
        Tirar(f, QStringLiteral("docto_registro_"));
        const bool visto = EditorFilhoTeste::NoEditor<TF_CadDoctoFiscalItem>(
            [&](TF_CadDoctoFiscalItem* ed) {
                Tirar(ed, QStringLiteral("item_"));
                Conferir(ed, QStringLiteral("TF_CadDoctoFiscalItem"));
            },
            [&] { f->FM_DoctoFiscalitem->TB_Incluir()->click(); });
        EXPECT_TRUE(visto);
        mensagens_.Roteirizar({trmConfirmar});
        Fechar(f);
    }

    // Both ledger panels, with a long establishment name chosen; the ICMS one then on a month
    // computed, its amounts of millions.
    Matriz();
    if (auto* f = Abrir<TF_ProcEscritaFiscal>("MI_ControleEscritaFiscal")) {
        EscolherNomeLongo(f->CB_Estabelecimento);
        Conferir(f, QStringLiteral("MI_ControleEscritaFiscal"));
        ApurarComMilhoes(f);
        Tirar(f, QStringLiteral("icms_"));
        Conferir(f, QStringLiteral("MI_ControleEscritaFiscal (mês apurado)"));
        Fechar(f);
    }
    if (auto* f = Abrir<TF_ProcEscritaContribuicoes>("MI_ControleEscritaContribuicoes")) {
        EscolherNomeLongo(f->CB_Estabelecimento);
        Tirar(f, QStringLiteral("pis_"));
        Conferir(f, QStringLiteral("MI_ControleEscritaContribuicoes"));
        Fechar(f);
    }

    // The SPED request of both kinds, values chosen.
    for (int tipo : {0, 1}) {
        auto* f = Abrir<TF_ExportSPEDPisCofins>("MI_SPEDPisCofins");
        if (f == nullptr)
            break;
        f->CB_TipoProcessamentoSped->setCurrentIndex(tipo);
        emit f->CB_TipoProcessamentoSped->activated(tipo);
        EscolherNomeLongo(f->CB_Estabelecimento);
        EscolherNomeLongo(f->CB_Estabelecimento_filtro);
        Tirar(f, QStringLiteral("sped%1_").arg(tipo));
        Conferir(f, QStringLiteral("MI_SPEDPisCofins (tipo %1)").arg(tipo));
        Fechar(f);
    }

    // SINTEGRA and the book.
    if (auto* f = Abrir<TF_ExportSINTEGRA>("MI_Sintegra")) {
        EscolherNomeLongo(f->CB_ESTABELECIMENTO);
        Tirar(f, QStringLiteral("sintegra_"));
        Conferir(f, QStringLiteral("MI_Sintegra"));
        Fechar(f);
    }
    if (auto* f = Abrir<TF_ViewLivroEntradaSaida>("MI_LivroRegistroEntradasSaidas")) {
        EscolherNomeLongo(f->CB_Estabelecimento);
        Tirar(f, QStringLiteral("livro_"));
        Conferir(f, QStringLiteral("MI_LivroRegistroEntradasSaidas"));
        Fechar(f);
    }

    EXPECT_TRUE(problemas_.isEmpty()) << problemas_.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(principal_->MdiArea()->subWindowList().isEmpty());
}

// The industrial classification's and the CNAE's lists show each entry whole, as the list
// draws it, however narrow their boxes.
TEST_P(JanelasCabemNaPrincipal, ClassificationAndCnaeListsShowTheirEntriesWhole) {
    if (!NaTela()) {
        const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
        QString saida;
        EXPECT_EQ(TelaVnc::Rodar(Tela(GetParam()),
                                 QString::fromLatin1(t->test_suite_name()) + QLatin1Char('.') +
                                     QString::fromLatin1(t->name()),
                                 saida),
                  0)
            << saida.toStdString();
        return;
    }
    const auto inteira = [this](TComboValores* Combo, const QString& Nome) {
        if (!Combo->ListaAberta())
            Combo->showPopup();
        QApplication::processEvents();
        QAbstractItemView* lista = Combo->view();
        ASSERT_TRUE(lista->isVisible()) << Nome.toStdString();
        ASSERT_GT(Combo->count(), 1) << Nome.toStdString();
        Tirar(lista, Nome);
        for (int i = 0; i < Combo->count(); ++i) {
            const QModelIndex linha = lista->model()->index(i, Combo->modelColumn());
            // An entry wider than the screen: the list is as wide as the screen.
            EXPECT_TRUE(lista->sizeHintForIndex(linha).width() <= lista->viewport()->width() ||
                        lista->window()->width() >= lista->screen()->availableGeometry().width())
                << Nome.toStdString() << ": " << Combo->itemText(i).toStdString();
        }
        Combo->hidePopup();
        QApplication::processEvents();
    };
    auto* f = Abrir<TF_CadEstabelecimento>("MI_Estabelecimentos");
    ASSERT_NE(f, nullptr);
    f->BB_Incluir()->click();
    QApplication::processEvents();
    inteira(f->DBC_COD_CLAS_ESTAB_IND, QStringLiteral("classificacao_"));
    // Two digits and Enter open the list of the CNAE found.
    TComboValores* cnae = f->LC_COD_CNAE;
    cnae->setFocus();
    cnae->lineEdit()->clear();
    QTest::keyClicks(cnae, QStringLiteral("10"));
    QTest::keyClick(cnae, Qt::Key_Return);
    QApplication::processEvents();
    inteira(cnae, QStringLiteral("cnae_"));
    mensagens_.Roteirizar({trmConfirmar});
    Fechar(f);
}

INSTANTIATE_TEST_SUITE_P(Telas, JanelasCabemNaPrincipal, ::testing::Values("1366x768", "1024x768"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string("Tela") + i.param;
                         });

}  // namespace
