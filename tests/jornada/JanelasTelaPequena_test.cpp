// Every registered window opened on a 1366x768 screen, as the main menu opens it: a child
// window maximised inside the main window fits its area, and a window of its own fits the
// screen. The windows of a month's work (the document item, the ledger panels, the file
// requests) show every field and button whole, in a maximised main window and in one of
// 1024x768, even after a long establishment name was chosen.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

#include "CamposVistos.h"
#include "EditorFilhoTeste.h"
#include "ProgramaBanco.h"
#include "U_CadDoctoFiscal.h"
#include "U_CadDoctoFiscalItem.h"
#include "U_ComboVorstal.h"
#include "U_DBGridVorstal.h"
#include "U_ExportSINTEGRA.h"
#include "U_ExportSPEDPisCofins.h"
#include "U_FrameBase.h"
#include "U_JanelaMdi.h"
#include "U_JanelasPrograma.h"
#include "U_LookupComboVorstal.h"
#include "U_MensagemRoteirizada.h"
#include "U_MenuPrincipalTabela.h"
#include "U_Principal.h"
#include "U_ProcEscritaContribuicoes.h"
#include "U_ProcEscritaFiscal.h"
#include "U_RegistroJanelas.h"

// The main window's size in the messages of a parameterised test (invalid: maximised).
void PrintTo(const QSize& s, std::ostream* o);
void PrintTo(const QSize& s, std::ostream* o) {
    if (s.isValid())
        *o << s.width() << 'x' << s.height();
    else
        *o << "maximizada";
}

namespace {

// The menu item that opens the class (its document kind), or nullptr.
const TItemMenu* ItemDaClasse(const QString& Classe) {
    for (const TItemMenu& i : TabelaMenuPrincipal())
        if (i.ClasseJanela() == Classe)
            return &i;
    return nullptr;
}

QString Texto(const QSize& s) {
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

TEST(JanelasTelaPequena, EveryRegisteredWindowFitsTheScreen) {
    const QSize tela = QGuiApplication::primaryScreen()->geometry().size();
    ASSERT_EQ(tela, QSize(1366, 768));
    RegistrarJanelasPrograma();
    TProgramaBanco programa(ProgramaBanco::SemLimiteLista);
    ASSERT_TRUE(programa.AbrirDataModule());
    programa.Logar(QStringLiteral("11222333000181"), QStringLiteral("11222333000181"),
                   QStringLiteral("1"));
    TMensagemRoteirizada mensagens(trmOk);
    auto* principal = new TF_Principal();
    principal->showMaximized();
    QApplication::processEvents();
    const QSize area = principal->MdiArea()->viewport()->size();
    ASSERT_LE(area.width(), tela.width());

    // A window that asks something modally while it opens is answered "no".
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->reject();
    });
    vigia.start(50);

    QStringList grandes;
    int abertas = 0;
    for (const QString& classe : RegistroJanelas::Classes()) {
        const TItemMenu* item = ItemDaClasse(classe);
        const bool documento = item != nullptr && item->Modo == maTipoDocumento;
        QPointer<QWidget> janela;
        try {
            janela = RegistroJanelas::Criar(
                classe, documento ? nullptr : principal,
                item != nullptr ? QString::fromLatin1(item->Argumento) : QString());
        } catch (const std::exception& e) {
            ADD_FAILURE() << classe.toStdString() << " did not open: " << e.what();
            continue;
        }
        if (janela.isNull())
            continue;
        ++abertas;
        const bool propria = qobject_cast<QDialog*>(janela.data()) != nullptr ||
                             (item != nullptr && item->Modo == maModal);
        if (propria) {
            janela->show();
            QApplication::processEvents();
            if (!janela.isNull() && (janela->frameGeometry().width() > tela.width() ||
                                     janela->frameGeometry().height() > tela.height()))
                grandes << classe + QLatin1Char(' ') + Texto(janela->frameGeometry().size());
        } else {
            QMdiSubWindow* sub = JanelaMdi::Adicionar(principal->MdiArea(), janela);
            janela->show();
            sub->showMaximized();
            QApplication::processEvents();
            if (sub->width() > area.width() || sub->height() > area.height())
                grandes << classe + QLatin1Char(' ') + Texto(sub->size()) +
                               QStringLiteral(" (mínimo ") +
                               Texto(janela.isNull() ? QSize() : janela->minimumSizeHint()) +
                               QLatin1Char(')');
        }
        delete janela.data();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_GT(abertas, 100);
    EXPECT_TRUE(grandes.isEmpty()) << "area " << Texto(area).toStdString() << ":\n"
                                   << grandes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(principal->MdiArea()->subWindowList().isEmpty());
    delete principal;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---- the windows of a month's work, field by field

using CamposVistos::CortadosEmTodasAsAbas;
using CamposVistos::EscolherNomeLongo;
using CamposVistos::Inteiro;

// Rows the grid shows without scrolling.
int LinhasVisiveis(const TDBGridVorstal* Grade) {
    return Grade->viewport()->height() / Grade->verticalHeader()->defaultSectionSize();
}

class JanelasDoMes : public ::testing::TestWithParam<QSize> {
  protected:
    void SetUp() override {
        RegistrarJanelasPrograma();
        ASSERT_TRUE(programa_.AbrirDataModule());
        programa_.Logar(QStringLiteral("11222333000181"), QStringLiteral("11222333000181"),
                        QStringLiteral("1"));
        principal_ = new TF_Principal();
        if (GetParam().isValid()) {
            principal_->resize(GetParam());
            principal_->show();
        } else {
            principal_->showMaximized();
        }
        QApplication::processEvents();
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
    static std::string Lista(const QStringList& l) {
        return l.join(QLatin1Char('\n')).toStdString();
    }

    TProgramaBanco programa_{ProgramaBanco::SemLimiteLista};
    TMensagemRoteirizada mensagens_{trmOk};
    QPointer<TF_Principal> principal_;
};

TEST_P(JanelasDoMes, LedgerPanelsShowTheYearsTwelveMonthsAndEveryButton) {
    const auto conferir = [this](QWidget* f, TComboValores* estab, TDBGridVorstal* meses) {
        EscolherNomeLongo(estab);
        EXPECT_GE(LinhasVisiveis(meses), 12) << f->objectName().toStdString();
        const QStringList cortados = CortadosEmTodasAsAbas(f);
        EXPECT_TRUE(cortados.isEmpty()) << f->objectName().toStdString() << ":\n"
                                        << Lista(cortados);
        Fechar(f);
    };
    if (auto* f = Abrir<TF_ProcEscritaFiscal>("MI_ControleEscritaFiscal"))
        conferir(f, f->CB_Estabelecimento, f->dbgEscritas);
    if (auto* f = Abrir<TF_ProcEscritaContribuicoes>("MI_ControleEscritaContribuicoes"))
        conferir(f, f->CB_Estabelecimento, f->dbgEscritas);
}

TEST_P(JanelasDoMes, FileRequestsKeepTheExportButtonInViewAfterALongEstablishment) {
    if (auto* f = Abrir<TF_ExportSPEDPisCofins>("MI_SPEDPisCofins")) {
        // The ICMS/IPI file: the establishment chooser is shown.
        f->CB_TipoProcessamentoSped->setCurrentIndex(1);
        emit f->CB_TipoProcessamentoSped->activated(1);
        EscolherNomeLongo(f->CB_Estabelecimento);
        EscolherNomeLongo(f->CB_Estabelecimento_filtro);
        QStringList cortados = CortadosEmTodasAsAbas(f);
        EXPECT_TRUE(cortados.isEmpty()) << Lista(cortados);
        f->PC_Paginas->setCurrentIndex(1);
        QApplication::processEvents();
        EXPECT_GE(LinhasVisiveis(f->dbg_agendamento), 5);
        EXPECT_TRUE(Inteiro(f->btbCargaTexto));
        Fechar(f);
    }
    if (auto* f = Abrir<TF_ExportSINTEGRA>("MI_Sintegra")) {
        EscolherNomeLongo(f->CB_ESTABELECIMENTO);
        const QStringList cortados = CortadosEmTodasAsAbas(f);
        EXPECT_TRUE(cortados.isEmpty()) << Lista(cortados);
        EXPECT_TRUE(Inteiro(f->btbCargaTexto));
        Fechar(f);
    }
}

TEST_P(JanelasDoMes, DocumentItemEditorShowsPisAndCofinsWhole) {
    auto* f = Abrir<TF_CadDoctoFiscal>("MI_NFOperacaoEntrada");
    ASSERT_NE(f, nullptr);
    f->BB_Incluir()->click();
    QApplication::processEvents();
    QStringList cortados;
    const bool visto = EditorFilhoTeste::NoEditor<TF_CadDoctoFiscalItem>(
        [&](TF_CadDoctoFiscalItem* ed) { cortados = CortadosEmTodasAsAbas(ed); },
        [&] { f->FM_DoctoFiscalitem->TB_Incluir()->click(); });
    EXPECT_TRUE(visto);
    EXPECT_TRUE(cortados.isEmpty()) << Lista(cortados);
    mensagens_.Roteirizar({trmConfirmar});
    Fechar(f);
}

// An invalid size: the main window maximised on the screen.
INSTANTIATE_TEST_SUITE_P(JanelasTelaPequena, JanelasDoMes,
                         ::testing::Values(QSize(), QSize(1024, 768)),
                         [](const ::testing::TestParamInfo<QSize>& i) {
                             return i.param.isValid() ? std::string("Janela1024x768")
                                                      : std::string("Maximizada");
                         });

}  // namespace
