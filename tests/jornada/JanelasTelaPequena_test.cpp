// Every registered window opened on a 1366x768 screen, as the main menu opens it: a child
// window maximised inside the main window fits its area, and a window of its own fits the
// screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include "ProgramaBanco.h"
#include "U_JanelaMdi.h"
#include "U_JanelasPrograma.h"
#include "U_MensagemRoteirizada.h"
#include "U_MenuPrincipalTabela.h"
#include "U_Principal.h"
#include "U_RegistroJanelas.h"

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

}  // namespace
