#pragma once

#include <QList>
#include <QString>
#include <initializer_list>

#include "U_MensagemPadrao.h"

// Takes the place of the message box while it lives (tests of windows): records every message
// and answers from a script, then with the default answer. Restores the previous answerer when
// it goes.
class TMensagemRoteirizada {
  public:
    struct TMensagem {
        TTipoMsgPadrao Tipo;
        QString Texto;
        QString Detalhe;
    };

    explicit TMensagemRoteirizada(TTipoRespostaMsg respostaPadrao = trmOk);
    ~TMensagemRoteirizada();
    TMensagemRoteirizada(const TMensagemRoteirizada&) = delete;
    TMensagemRoteirizada& operator=(const TMensagemRoteirizada&) = delete;

    // Answers for the next messages, in order.
    void Roteirizar(std::initializer_list<TTipoRespostaMsg> respostas);
    const QList<TMensagem>& Mensagens() const { return mensagens_; }
    void Limpar() { mensagens_.clear(); }

  private:
    TTipoRespostaMsg Responder(const QString& msg1, const QString& msg2, TTipoMsgPadrao tpmsg);

    TTipoRespostaMsg respostaPadrao_;
    QList<TTipoRespostaMsg> roteiro_;
    QList<TMensagem> mensagens_;
    TRespondenteMensagem anterior_;
};
