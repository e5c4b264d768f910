/*
 * Shows a standard message and returns which button answered it. The entry is mensagem: it masks
 * both texts, then calls the answerer held in RespondenteAtual if one is set, or else opens the
 * window through MostrarJanela. The window is filled through setMsg1, setMsg2 and SetTipoMsg, runs
 * modally, and leaves the answer in tipoClick_, which is read once exec returns. The answerer and
 * the pictures are shared by the whole program.
 */
#include "U_MensagemPadrao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

#include "U_SigiloSQL.h"

namespace {

// The one slot for the answerer, created on first use. While it is empty, mensagem shows the real
// window.
TRespondenteMensagem& RespondenteAtual() {
    static TRespondenteMensagem respondente;
    return respondente;
}

// A picture that cannot be loaded stays in the list as a null pixmap, so the indices of the others
// do not shift.
QList<QPixmap> CarregarImagens(std::initializer_list<const char*> nomes) {
    QList<QPixmap> lista;
    for (const char* nome : nomes)
        lista.append(QPixmap(QStringLiteral(":/mensagem/") + QLatin1String(nome)));
    return lista;
}

// What a kind changes in the window: the title, the index into Iml_Mensagem, the caption of the
// first button and whether cancelling is possible. The texts are read back as UTF-8.
struct TAparencia {
    const char* titulo;
    int icone;
    const char* confirmar;
    bool cancelar;
};

// Alert shares the default branch, so a value outside the enum is shown as an alert.
TAparencia AparenciaDe(TTipoMsgPadrao tipo) {
    switch (tipo) {
        case tmpConfirmacao:
            return {"Mensagem de Confirmação", 2, "Confirmar", true};
        case tmpErro:
            return {"Mensagem de Erro!", 0, "Ok", false};
        case tmpInformacao:
            return {"Mensagem de Informação!", 3, "Ok", false};
        case tmpAlerta:
        default:
            return {"Mensagem de Alerta!", 1, "Ok", false};
    }
}

// Texts break lines with CR LF; the memo with LF.
QString LinhasTela(QString texto) {
    // The pair must go first: replacing lone CRs before it would turn one CR LF into two line
    // breaks. "a\r\nb\rc" becomes "a\nb\nc".
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}

QPlainTextEdit* NovoMemo(const QString& nome, QWidget* pai) {
    auto* memo = new QPlainTextEdit(pai);
    memo->setObjectName(nome);
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return memo;
}

}  // namespace

TMensagemPadrao::TMensagemPadrao(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TMensagemPadrao"));
    setWindowTitle(QString());
    // With no margins or spacing, the 35-pixel band and the 137-pixel bar leave 382 x 154 for the
    // pages.
    setFixedSize(519, 189);
    setAutoFillBackground(true);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, Qt::white);
    setPalette(fundo);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    // Title band.
    auto* faixa = new QFrame(this);
    faixa->setObjectName(QStringLiteral("RzPanel1"));
    faixa->setFixedHeight(35);
    faixa->setAutoFillBackground(true);
    QPalette azul = faixa->palette();
    azul.setColor(QPalette::Window, QColor(0, 120, 179));
    azul.setColor(QPalette::WindowText, Qt::white);
    faixa->setPalette(azul);
    auto* linhaFaixa = new QHBoxLayout(faixa);
    linhaFaixa->setContentsMargins(0, 0, 8, 0);
    iMensagem_ = new QLabel(faixa);
    iMensagem_->setObjectName(QStringLiteral("I_Mensagem"));
    iMensagem_->setFixedWidth(49);
    iMensagem_->setAlignment(Qt::AlignCenter);
    lTitulo_ = new QLabel(QStringLiteral("Módulo de Mensagens Padrão"), faixa);
    lTitulo_->setObjectName(QStringLiteral("L_TituloForm"));
    lTitulo_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont fonteTitulo(QStringLiteral("Tahoma"));
    fonteTitulo.setBold(true);
    fonteTitulo.setPixelSize(16);
    lTitulo_->setFont(fonteTitulo);
    linhaFaixa->addWidget(iMensagem_);
    linhaFaixa->addWidget(lTitulo_, 1);
    raiz->addWidget(faixa);

    auto* corpo = new QHBoxLayout();
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->setSpacing(0);
    raiz->addLayout(corpo, 1);

    // Group bar with the actions.
    auto* barra = new QFrame(this);
    barra->setObjectName(QStringLiteral("GB_Configuracao"));
    barra->setFixedWidth(137);
    auto* linhaBarra = new QVBoxLayout(barra);
    linhaBarra->setContentsMargins(6, 6, 6, 6);
    auto* grupo = new QGroupBox(QStringLiteral("Ações:"), barra);
    grupo->setObjectName(QStringLiteral("G_Acoes"));
    auto* linhaGrupo = new QVBoxLayout(grupo);
    linhaGrupo->setContentsMargins(6, 6, 6, 6);
    bbConfirmar_ = new QPushButton(QStringLiteral("Con&firmar"), grupo);
    bbConfirmar_->setObjectName(QStringLiteral("BB_Confirmar"));
    bbCancelar_ = new QPushButton(QStringLiteral("&Cancelar"), grupo);
    bbCancelar_->setObjectName(QStringLiteral("BB_Cancelar"));
    for (int i = 0; i < 2; ++i) {
        QPushButton* botao = i == 0 ? bbConfirmar_ : bbCancelar_;
        botao->setFixedSize(112, 37);
        // The loop order matches Iml_Botao: 0 is confirm, 1 is cancel. A missing index gives an
        // empty icon.
        botao->setIcon(QIcon(Iml_Botao().value(i)));
        botao->setIconSize(QSize(30, 30));
        // Push buttons inside a QDialog are auto-default, which lets Enter click one; this turns
        // that off.
        botao->setAutoDefault(false);
        linhaGrupo->addWidget(botao, 0, Qt::AlignHCenter);
    }
    linhaGrupo->addStretch(1);
    linhaBarra->addWidget(grupo);
    corpo->addWidget(barra);

    // Pages with the texts.
    pcMensagem_ = new QTabWidget(this);
    pcMensagem_->setObjectName(QStringLiteral("pc_mensagem"));
    mMensagem1_ = NovoMemo(QStringLiteral("M_Mensagem1"), pcMensagem_);
    mMensagem2_ = NovoMemo(QStringLiteral("M_Mensagem2"), pcMensagem_);
    pcMensagem_->addTab(mMensagem1_, QStringLiteral("Mensagem"));
    pcMensagem_->addTab(mMensagem2_, QStringLiteral("Detalhes"));
    corpo->addWidget(pcMensagem_, 1);

    connect(bbConfirmar_, &QPushButton::clicked, this, &TMensagemPadrao::BB_ConfirmarClick);
    connect(bbCancelar_, &QPushButton::clicked, this, &TMensagemPadrao::BB_CancelarClick);
    // Comes last because SetTipoMsg writes to the title, icon and buttons created above.
    SetTipoMsg(tmpAlerta);
}

TMensagemPadrao::~TMensagemPadrao() = default;

const QList<QPixmap>& TMensagemPadrao::Iml_Mensagem() {
    // Loaded on the first call and not at program start, since a QPixmap needs the running
    // application object. The order is the one AparenciaDe indexes.
    static const QList<QPixmap> imagens =
        CarregarImagens({"erro.png", "alerta.png", "confirmacao.png", "informacao.png"});
    return imagens;
}

const QList<QPixmap>& TMensagemPadrao::Iml_Botao() {
    static const QList<QPixmap> imagens =
        CarregarImagens({"botao_confirmar.png", "botao_cancelar.png"});
    return imagens;
}

void TMensagemPadrao::SetTipoMsg(TTipoMsgPadrao tipo) {
    tipoMsg_ = tipo;
    const TAparencia a = AparenciaDe(tipo);
    lTitulo_->setText(QString::fromUtf8(a.titulo));
    indiceIcone_ = a.icone;
    const QPixmap icone = Iml_Mensagem().value(a.icone);
    // A 36 x 36 picture fitted into 49 x 33 comes out as 33 x 33. A null one is set as it is,
    // which leaves the label empty.
    iMensagem_->setPixmap(icone.isNull() ? icone
                                         : icone.scaled(QSize(49, 33), Qt::KeepAspectRatio,
                                                        Qt::SmoothTransformation));
    bbConfirmar_->setText(QString::fromUtf8(a.confirmar));
    bbConfirmar_->setEnabled(true);
    // For kinds that cannot be cancelled the button stays visible, only disabled.
    bbCancelar_->setEnabled(a.cancelar);
}

QString TMensagemPadrao::msg1() const {
    return mMensagem1_->toPlainText();
}

void TMensagemPadrao::setMsg1(const QString& v) {
    // The lines are kept apart from the memo and the text is rebuilt from them, so an empty first
    // value still counts: "" and then "B" shows a blank line above "B".
    linhas1_.append(LinhasTela(v));
    mMensagem1_->setPlainText(linhas1_.join(QLatin1Char('\n')));
}

QString TMensagemPadrao::msg2() const {
    return mMensagem2_->toPlainText();
}

void TMensagemPadrao::setMsg2(const QString& v) {
    // A blank detail is not recorded, yet the page is refreshed either way, so that a window
    // without details hides it.
    if (!v.trimmed().isEmpty()) {
        linhas2_.append(LinhasTela(v));
        mMensagem2_->setPlainText(linhas2_.join(QLatin1Char('\n')));
    }
    AtualizarPaginaDetalhes();
}

void TMensagemPadrao::AtualizarPaginaDetalhes() {
    // Page 1 is "Detalhes" because it is the second addTab in the constructor.
    pcMensagem_->setTabVisible(1, !linhas2_.isEmpty());
}

// Each showing starts on the first page with the layout of the current kind, whatever was changed
// since the last one.
void TMensagemPadrao::showEvent(QShowEvent* event) {
    AtualizarPaginaDetalhes();
    SetTipoMsg(tipoMsg_);
    pcMensagem_->setCurrentIndex(0);
    QDialog::showEvent(event);
}

void TMensagemPadrao::closeEvent(QCloseEvent* event) {
    // Only the buttons answer; they close through done(), which sends no close event.
    event->ignore();
}

void TMensagemPadrao::BB_ConfirmarClick() {
    // One button gives two answers, by kind. The answer is stored before done(), so that code told
    // of the closing already reads it.
    tipoClick_ = tipoMsg_ == tmpConfirmacao ? trmConfirmar : trmOk;
    done(QDialog::Accepted);
}

void TMensagemPadrao::BB_CancelarClick() {
    tipoClick_ = trmCancelar;
    done(QDialog::Rejected);
}

TTipoRespostaMsg TMensagemPadrao::MostrarJanela(const QString& msg1, const QString& msg2,
                                                TTipoMsgPadrao tpmsg) {
    // Placed over the active window, and freed here however showing ends (unless that window
    // took it along when it went).
    QPointer<TMensagemPadrao> janela = new TMensagemPadrao(QApplication::activeWindow());
    // The guard holds the address of the QPointer, not of the window: if the parent destroyed the
    // window during exec, the pointer reads null and the delete does nothing. Declared after
    // janela, it is released first, while that address is still valid.
    const std::unique_ptr<QPointer<TMensagemPadrao>, void (*)(QPointer<TMensagemPadrao>*)> liberar(
        &janela, [](QPointer<TMensagemPadrao>* j) { delete j->data(); });
    janela->setMsg1(msg1);
    janela->setMsg2(msg2);
    janela->SetTipoMsg(tpmsg);
    janela->exec();
    // A window that vanished was never answered; trmOk is then returned, which is not
    // trmConfirmar.
    return janela ? janela->TipoClick() : trmOk;
}

TTipoRespostaMsg TMensagemPadrao::mensagem(const QString& msg1, const QString& msg2,
                                           TTipoMsgPadrao tpmsg) {
    // A failed statement shown in a message may carry a password digest.
    const QString texto1 = SigiloSQL::Mascarar(msg1);
    const QString texto2 = SigiloSQL::Mascarar(msg2);
    const TRespondenteMensagem& respondente = RespondenteAtual();
    if (respondente)
        return respondente(texto1, texto2, tpmsg);
    return MostrarJanela(texto1, texto2, tpmsg);
}

TRespondenteMensagem TMensagemPadrao::DefinirRespondente(TRespondenteMensagem respondente) {
    // Moving out leaves the slot unspecified until the next line fills it. The caller keeps the
    // returned answerer to put it back later.
    TRespondenteMensagem anterior = std::move(RespondenteAtual());
    RespondenteAtual() = std::move(respondente);
    return anterior;
}
