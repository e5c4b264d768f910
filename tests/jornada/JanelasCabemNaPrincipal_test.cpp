// The windows of a new user's month, opened from the menu inside the main window as the program
// opens it (filling its screen, never resized here). On a 1366x768 screen each fits the main
// window's area: no sideways scroll, and every field and button whole on every page. On a
// 1024x768 screen what does not fit scrolls, and each window's action buttons stay whole.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <functional>

#include "CamposVistos.h"
#include "EditorFilhoTeste.h"
#include "ProgramaBanco.h"
#include "U_CadDoctoFiscal.h"
#include "U_CadDoctoFiscalItem.h"
#include "U_CadastroPadrao.h"
#include "U_ComboVorstal.h"
#include "U_ExportSINTEGRA.h"
#include "U_ExportSPEDPisCofins.h"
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

// The window's horizontal scroll bars on show, but those of its grids and text boxes.
QStringList RolagensLaterais(const QWidget* Janela) {
    QStringList l;
    for (const QScrollBar* b : Janela->findChildren<QScrollBar*>())
        if (b->orientation() == Qt::Horizontal && b->isVisible() && !DeUmaLista(b))
            l << Nome(b->parentWidget()->parentWidget());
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

class JanelasCabemNaPrincipal : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        RegistrarJanelasPrograma();
        ASSERT_TRUE(programa_.AbrirDataModule());
        programa_.Logar(QStringLiteral("11222333000181"), QStringLiteral("11222333000181"),
                        QStringLiteral("1"));
        QScreen* tela = nullptr;
        for (QScreen* s : QGuiApplication::screens())
            if (s->name() == QLatin1String(GetParam()))
                tela = s;
        ASSERT_NE(tela, nullptr) << GetParam();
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
            if (principal_->MdiArea()->horizontalScrollBar()->isVisible())
                l << QStringLiteral("a área da principal rola para o lado");
            for (const QString& r : RolagensLaterais(Janela))
                l << QStringLiteral("rola para o lado: ") + r;
            for (const QString& c : CortadosEmTodasAsAbas(Janela, area))
                l << QStringLiteral("cortado: ") + c;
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

    // A register: its list, then a new row's record page.
    void Cadastro(const char* Item) {
        auto* f = Abrir<TF_CadastroPadrao>(Item);
        if (f == nullptr)
            return;
        const QString passo = QString::fromLatin1(Item);
        Conferir(f, passo + QStringLiteral(" (lista)"));
        f->BB_Incluir()->click();
        QApplication::processEvents();
        Conferir(f, passo + QStringLiteral(" (registro)"));
        Tirar(f, passo);
        Fechar(f);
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
    // The registers.
    for (const char* item : {"MI_Contribuintes", "MI_Estabelecimentos", "MI_Contadores",
                             "MI_Participantes", "MI_Produtos"})
        Cadastro(item);

    // The document list, a new document and its item editor.
    if (auto* f = Abrir<TF_CadDoctoFiscal>("MI_NFOperacaoEntrada")) {
        Conferir(f, QStringLiteral("MI_NFOperacaoEntrada (lista)"));
        Tirar(f, QStringLiteral("docto_lista_"));
        f->BB_Incluir()->click();
        QApplication::processEvents();
        Conferir(f, QStringLiteral("MI_NFOperacaoEntrada (registro)"));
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

    // Both ledger panels, with a long establishment name chosen.
    if (auto* f = Abrir<TF_ProcEscritaFiscal>("MI_ControleEscritaFiscal")) {
        EscolherNomeLongo(f->CB_Estabelecimento);
        Tirar(f, QStringLiteral("icms_"));
        Conferir(f, QStringLiteral("MI_ControleEscritaFiscal"));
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

INSTANTIATE_TEST_SUITE_P(Telas, JanelasCabemNaPrincipal, ::testing::Values("grande", "pequena"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string(i.param) == "grande" ? std::string("Tela1366x768")
                                                                     : std::string("Tela1024x768");
                         });

}  // namespace
