/*
 * Swaps in an answerer that logs each message and replies from a queue.
 */
#include "U_MensagemRoteirizada.h"

TMensagemRoteirizada::TMensagemRoteirizada(TTipoRespostaMsg respostaPadrao)
    : respostaPadrao_(respostaPadrao) {
    // The lambda keeps `this`, so the object must outlive its time as answerer.
    anterior_ = TMensagemPadrao::DefinirRespondente(
        [this](const QString& msg1, const QString& msg2, TTipoMsgPadrao tpmsg) {
            return Responder(msg1, msg2, tpmsg);
        });
}

TMensagemRoteirizada::~TMensagemRoteirizada() {
    // Nested instances must end in reverse order, or an older answerer is reinstated too late.
    TMensagemPadrao::DefinirRespondente(std::move(anterior_));
}

void TMensagemRoteirizada::Roteirizar(std::initializer_list<TTipoRespostaMsg> respostas) {
    roteiro_.append(QList<TTipoRespostaMsg>(respostas));
}

TTipoRespostaMsg TMensagemRoteirizada::Responder(const QString& msg1, const QString& msg2,
                                                 TTipoMsgPadrao tpmsg) {
    mensagens_.append({tpmsg, msg1, msg2});
    // After Roteirizar({trmConfirmar}), the first message gets trmConfirmar and the second the
    // default.
    return roteiro_.isEmpty() ? respostaPadrao_ : roteiro_.takeFirst();
}
