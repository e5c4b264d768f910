#pragma once

#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

enum TTipoMsgPadrao { tmpAlerta, tmpInformacao, tmpErro, tmpConfirmacao };
enum TTipoRespostaMsg { trmOk, trmCancelar, trmConfirmar };

// Answers one message: the real dialog by default; tests put a scripted answerer in its place.
using TRespondenteMensagem =
    std::function<TTipoRespostaMsg(const QString& msg1, const QString& msg2, TTipoMsgPadrao tpmsg)>;

// The standard modal message window: a blue title band with the kind's icon, the "Ações:" group
// with "Confirmar"/"Ok" and "&Cancelar", and the pages "Mensagem" and "Detalhes" (the latter only
// with a detail text). It has no close button; Esc and closing the frame do nothing, so only its
// buttons answer.
class TMensagemPadrao : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString msg1 READ msg1 WRITE setMsg1)
    Q_PROPERTY(QString msg2 READ msg2 WRITE setMsg2)
  public:
    explicit TMensagemPadrao(QWidget* parent = nullptr);
    ~TMensagemPadrao() override;

    // Hands one message to the answerer in force and returns its answer.
    static TTipoRespostaMsg mensagem(const QString& msg1, const QString& msg2,
                                     TTipoMsgPadrao tpmsg);
    // Shows the real window modally (centred on the active window) and returns the answer.
    static TTipoRespostaMsg MostrarJanela(const QString& msg1, const QString& msg2,
                                          TTipoMsgPadrao tpmsg);
    // Replaces the answerer (an empty one restores the real window); returns the previous one.
    static TRespondenteMensagem DefinirRespondente(TRespondenteMensagem respondente);

    TTipoMsgPadrao TipoMsg() const { return tipoMsg_; }
    // Sets the kind and lays the window out for it (title, icon, captions, buttons).
    void SetTipoMsg(TTipoMsgPadrao tipo);
    TTipoRespostaMsg TipoClick() const { return tipoClick_; }

    // The whole main text; writing appends the value as a new line (an empty one too).
    QString msg1() const;
    void setMsg1(const QString& v);
    // The whole detail text; writing appends the value as a new line unless it is blank.
    QString msg2() const;
    void setMsg2(const QString& v);

    // Index in Iml_Mensagem of the icon shown: 0 error, 1 alert, 2 confirmation, 3 information.
    int IndiceIcone() const { return indiceIcone_; }
    // Pictures: Iml_Mensagem (36 x 36) and Iml_Botao (30 x 30: 0 confirm, 1 cancel).
    static const QList<QPixmap>& Iml_Mensagem();
    static const QList<QPixmap>& Iml_Botao();

    QLabel* L_TituloForm() const { return lTitulo_; }
    QLabel* I_Mensagem() const { return iMensagem_; }
    QPushButton* BB_Confirmar() const { return bbConfirmar_; }
    QPushButton* BB_Cancelar() const { return bbCancelar_; }
    QTabWidget* pc_mensagem() const { return pcMensagem_; }
    QPlainTextEdit* M_Mensagem1() const { return mMensagem1_; }
    QPlainTextEdit* M_Mensagem2() const { return mMensagem2_; }

  public slots:
    // Esc: the box stays open.
    void reject() override {}

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BB_ConfirmarClick();
    void BB_CancelarClick();
    void AtualizarPaginaDetalhes();

    TTipoMsgPadrao tipoMsg_ = tmpAlerta;
    TTipoRespostaMsg tipoClick_ = trmOk;
    int indiceIcone_ = -1;
    QLabel* lTitulo_ = nullptr;
    QLabel* iMensagem_ = nullptr;
    QPushButton* bbConfirmar_ = nullptr;
    QPushButton* bbCancelar_ = nullptr;
    QTabWidget* pcMensagem_ = nullptr;
    QPlainTextEdit* mMensagem1_ = nullptr;
    QPlainTextEdit* mMensagem2_ = nullptr;
    QStringList linhas1_;  // the memos' lines as written
    QStringList linhas2_;
};
