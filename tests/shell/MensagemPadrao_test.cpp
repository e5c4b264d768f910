// The standard message box (the real window, headless) and the standard translation of
// exceptions into messages.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "U_FuncoesVisuais.h"
#include "U_MensagemPadrao.h"
#include "U_MensagemRoteirizada.h"
#include "U_VorstalException.h"

namespace {

// Builds a box that is shown but not run modally, so a test can read its widgets and click its
// buttons in plain sequence. The caller owns the window; in the loops below each row's box is
// destroyed before the next one is made.
std::unique_ptr<TMensagemPadrao> Janela(const QString& msg1, const QString& msg2,
                                        TTipoMsgPadrao tipo) {
    auto j = std::make_unique<TMensagemPadrao>();
    j->setMsg1(msg1);
    j->setMsg2(msg2);
    j->SetTipoMsg(tipo);
    j->show();
    return j;
}

}  // namespace

TEST(MensagemPadrao, EachKindShowsItsTitleIconAndButtons) {
    struct Caso {
        TTipoMsgPadrao tipo;
        const char* titulo;
        int icone;
        const char* confirmar;
        bool cancelar;
    };
    // Only the confirmation row expects a working Cancel and the caption "Confirmar"; the other
    // kinds expect "Ok" and a disabled Cancel.
    const Caso casos[] = {
        {tmpConfirmacao, "Mensagem de Confirmação", 2, "Confirmar", true},
        {tmpAlerta, "Mensagem de Alerta!", 1, "Ok", false},
        {tmpErro, "Mensagem de Erro!", 0, "Ok", false},
        {tmpInformacao, "Mensagem de Informação!", 3, "Ok", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        auto j = Janela(QStringLiteral("texto"), QStringLiteral("detalhe"), c.tipo);
        EXPECT_EQ(j->L_TituloForm()->text(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(j->IndiceIcone(), c.icone);
        EXPECT_FALSE(j->I_Mensagem()->pixmap().isNull());
        EXPECT_EQ(j->BB_Confirmar()->text(), QString::fromUtf8(c.confirmar));
        EXPECT_TRUE(j->BB_Confirmar()->isEnabled());
        // Visibility is the same for each kind, and only the enabled state varies. Hiding the
        // button instead of disabling it would fail here.
        EXPECT_TRUE(j->BB_Cancelar()->isVisible());
        EXPECT_EQ(j->BB_Cancelar()->isEnabled(), c.cancelar);
        EXPECT_EQ(j->BB_Cancelar()->text(), QStringLiteral("&Cancelar"));
        EXPECT_TRUE(j->windowTitle().isEmpty());
        EXPECT_FALSE(j->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_EQ(j->size(), QSize(519, 189));
        EXPECT_EQ(j->pc_mensagem()->currentIndex(), 0);
    }
    EXPECT_EQ(TMensagemPadrao::Iml_Mensagem().size(), 4);
    EXPECT_EQ(TMensagemPadrao::Iml_Mensagem().at(0).size(), QSize(36, 36));
    EXPECT_EQ(TMensagemPadrao::Iml_Botao().at(1).size(), QSize(30, 30));
}

TEST(MensagemPadrao, TextsAndTheDetailsPage) {
    struct Caso {
        const char* msg2;
        bool detalhes;
    };
    // Three spaces count as no detail: the Detalhes page stays hidden and msg2() gives back an
    // empty string, not the blanks. With "servidor caiu" the page appears and the text comes back
    // unchanged.
    for (const Caso& c : {Caso{"", false}, Caso{"   ", false}, Caso{"servidor caiu", true}}) {
        SCOPED_TRACE(c.msg2);
        auto j = Janela(QStringLiteral("Principal"), QString::fromUtf8(c.msg2), tmpErro);
        EXPECT_EQ(j->pc_mensagem()->isTabVisible(1), c.detalhes);
        EXPECT_EQ(j->pc_mensagem()->tabText(1), QStringLiteral("Detalhes"));
        EXPECT_EQ(j->msg2(), c.detalhes ? QString::fromUtf8(c.msg2) : QString());
    }
    // Writing appends a line; an empty main text is one empty line.
    auto j = Janela(QString(), QString(), tmpAlerta);
    // Janela has already written one empty text, so the document holds a single empty block. The
    // next setMsg1 adds to it rather than replacing it, which is where the leading line break in
    // "\nsegunda" comes from.
    EXPECT_EQ(j->M_Mensagem1()->document()->blockCount(), 1);
    EXPECT_EQ(j->msg1(), QString());
    j->setMsg1(QStringLiteral("segunda"));
    EXPECT_EQ(j->msg1(), QStringLiteral("\nsegunda"));
}

TEST(MensagemPadrao, OnlyTheButtonsAnswer) {
    struct Caso {
        TTipoMsgPadrao tipo;
        bool cancelar;
        TTipoRespostaMsg resposta;
    };
    // Confirmation has two rows because both of its buttons answer. The other kinds have a
    // disabled Cancel, so a click on it could give no answer to check.
    const Caso casos[] = {
        {tmpConfirmacao, false, trmConfirmar},
        {tmpConfirmacao, true, trmCancelar},
        {tmpAlerta, false, trmOk},
        {tmpErro, false, trmOk},
        {tmpInformacao, false, trmOk},
    };
    for (const Caso& c : casos) {
        // The trace number is the kind times ten plus the button, so each row has its own number:
        // the two confirmation rows differ by one.
        SCOPED_TRACE(int(c.tipo) * 10 + int(c.cancelar));
        auto j = Janela(QStringLiteral("Confirma?"), QString(), c.tipo);
        // Neither Escape nor close() may dismiss the box or set an answer. TipoClick() reads trmOk
        // before a click, so on the confirmation rows the later value must come from the button,
        // while on the Ok rows it is the window going away that proves the click.
        QTest::keyClick(j.get(), Qt::Key_Escape);
        EXPECT_FALSE(j->close());
        EXPECT_TRUE(j->isVisible());
        EXPECT_EQ(j->TipoClick(), trmOk);
        QTest::mouseClick(c.cancelar ? j->BB_Cancelar() : j->BB_Confirmar(), Qt::LeftButton);
        EXPECT_FALSE(j->isVisible());
        EXPECT_EQ(j->TipoClick(), c.resposta);
    }
}

TEST(MensagemPadrao, TheStaticCallShowsTheRealWindowModally) {
    // Answers the box as soon as it is up; the test never waits on it.
    QString titulo;
    QTimer clicar;
    clicar.setInterval(10);
    // mensagem() blocks in its own event loop, and this timer fires inside that loop. It keeps
    // firing every 10 ms, so a tick that comes before the box is up finds no match in the cast and
    // the next one tries again. The title is read before the click because the click ends the box.
    QObject::connect(&clicar, &QTimer::timeout, [&] {
        if (auto* j = qobject_cast<TMensagemPadrao*>(QApplication::activeModalWidget())) {
            titulo = j->L_TituloForm()->text();
            j->BB_Cancelar()->click();
        }
    });
    clicar.start();
    // Cancel is the button used because trmCancelar differs from trmOk, the value a box holds
    // before a click.
    EXPECT_EQ(TMensagemPadrao::mensagem(QStringLiteral("Excluir?"), QString(), tmpConfirmacao),
              trmCancelar);
    EXPECT_EQ(titulo, QStringLiteral("Mensagem de Confirmação"));
}

TEST(MensagemPadrao, ExceptionsMapByTheStandardTable) {
    struct Caso {
        const char* nome;
        // The row stores a function that throws rather than an exception object, so that each type
        // is thrown as itself and reaches the catch block without being cut down to a base class.
        std::function<void()> lancar;
        TTipoMsgPadrao tipo;
        bool comDetalhe;
    };
    const QString m = QStringLiteral("mensagem");
    const QString d = QStringLiteral("detalhe");
    // Not every type named for this family keeps its kind and detail: EVorstalDBInformation and
    // the two Integration types are expected as plain errors with the detail dropped, just like
    // std::runtime_error.
    const Caso casos[] = {
        {"EVorstalDBError", [&] { throw EVorstalDBError(m, d); }, tmpErro, true},
        {"EVorstalError", [&] { throw EVorstalError(m, d); }, tmpErro, true},
        {"EVorstalDBAlert", [&] { throw EVorstalDBAlert(m, d); }, tmpAlerta, true},
        {"EVorstalAlert", [&] { throw EVorstalAlert(m, d); }, tmpAlerta, true},
        {"EVorstalInformation", [&] { throw EVorstalInformation(m, d); }, tmpInformacao, true},
        {"EVorstalDBInformation", [&] { throw EVorstalDBInformation(m, d); }, tmpErro, false},
        {"EVorstalErrorIntegration", [&] { throw EVorstalErrorIntegration(m, d); }, tmpErro, false},
        {"EVorstalKeyViolationIntegration", [&] { throw EVorstalKeyViolationIntegration(m, d); },
         tmpErro, false},
        {"std::runtime_error", [&] { throw std::runtime_error("mensagem"); }, tmpErro, false},
    };
    // While this object lives it takes the messages, so MostrarExcecao returns instead of opening
    // a modal window that nobody would answer.
    TMensagemRoteirizada caixa;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        caixa.Limpar();
        try {
            c.lancar();
        } catch (...) {
            // It takes no argument and works on the exception being handled, so it has to be
            // called from inside a catch block.
            FuncoesVisuais::MostrarExcecao();
        }
        ASSERT_EQ(caixa.Mensagens().size(), 1);
        EXPECT_EQ(caixa.Mensagens()[0].Tipo, c.tipo);
        EXPECT_EQ(caixa.Mensagens()[0].Texto, m);
        EXPECT_EQ(caixa.Mensagens()[0].Detalhe, c.comDetalhe ? d : QString());
    }
    // What is not an exception object goes on.
    try {
        throw 42;
    } catch (...) {
        // The int has to leave MostrarExcecao with its own type, neither swallowed nor turned into
        // a message.
        EXPECT_THROW(FuncoesVisuais::MostrarExcecao(), int);
    }
}

TEST(MensagemPadrao, TheScriptedAnswererRecordsAndAnswers) {
    {
        // The constructor argument is the answer used when the script has run out. One trmCancelar
        // is queued, so the first call gets that and the second falls back to trmConfirmar. The
        // enclosing block ends the object's life before the last check of the test.
        TMensagemRoteirizada caixa(trmConfirmar);
        caixa.Roteirizar({trmCancelar});
        EXPECT_EQ(
            FuncoesVisuais::mensagem(QStringLiteral("a"), QStringLiteral("b"), tmpConfirmacao),
            trmCancelar);
        EXPECT_EQ(FuncoesVisuais::mensagem(QStringLiteral("c"), QString(), tmpConfirmacao),
                  trmConfirmar);
        ASSERT_EQ(caixa.Mensagens().size(), 2);
        EXPECT_EQ(caixa.Mensagens()[0].Detalhe, QStringLiteral("b"));
        {
            // The innermost answerer takes the messages: "d" is recorded here and not in caixa.
            // Once this one is destroyed, "e" goes to caixa again and brings its count from 2 to
            // 3.
            TMensagemRoteirizada interna;
            FuncoesVisuais::mensagem(QStringLiteral("d"), QString(), tmpAlerta);
            EXPECT_EQ(interna.Mensagens().size(), 1);
        }
        FuncoesVisuais::mensagem(QStringLiteral("e"), QString(), tmpAlerta);
        EXPECT_EQ(caixa.Mensagens().size(), 3);  // restored when the inner one went
    }
    // And with none in force the real window is back.
    EXPECT_FALSE(TMensagemPadrao::DefinirRespondente(nullptr));
}
