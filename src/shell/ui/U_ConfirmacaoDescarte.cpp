#include "U_ConfirmacaoDescarte.h"

#include <QPushButton>
#include <utility>

#include "U_CadastroPadrao.h"
#include "U_ClientDataSet.h"
#include "U_DBEditVorstal.h"
#include "U_Field.h"
#include "U_MensagemPadrao.h"

namespace {

bool Editando(const TF_CadastroPadrao& Janela) {
    return Janela.TipoOperacao() == toInclusao || Janela.TipoOperacao() == toAlteracao;
}

}  // namespace

TConfirmacaoDescarte::TConfirmacaoDescarte(TF_CadastroPadrao* Janela, QString Pergunta)
    : QObject(Janela), janela_(Janela), pergunta_(std::move(Pergunta)) {
    for (QPushButton* b : {Janela->BB_Incluir(), Janela->BB_Alterar()})
        connect(b, &QPushButton::clicked, this, &TConfirmacaoDescarte::GuardarLinhaPreparada);
}

void TConfirmacaoDescarte::GuardarLinhaPreparada() {
    linhaPreparada_.clear();
    if (!Editando(*janela_))
        return;
    const TClientDataSet* ds = janela_->CDS_Dados();
    for (int i = 0; i < ds->FieldCount(); ++i)
        linhaPreparada_.append(ds->Fields(i)->Value());
}

bool TConfirmacaoDescarte::Confirmar() const {
    const TClientDataSet* ds = janela_->CDS_Dados();
    if (!Editando(*janela_))
        return true;
    // A text an editor could not read was typed too.
    bool digitado = TDBEditVorstal::ComTextoPendente(janela_) != nullptr;
    if (!digitado && !ds->Modified())
        return true;
    // Without the prepared row (an operation started by code) any change counts as typed.
    digitado = digitado || linhaPreparada_.size() != ds->FieldCount();
    for (int i = 0; i < ds->FieldCount() && !digitado; ++i)
        digitado = ds->Fields(i)->Value() != linhaPreparada_.at(i);
    return !digitado || TMensagemPadrao::mensagem(
                            pergunta_, QStringLiteral("Os dados ainda não foram gravados."),
                            tmpConfirmacao) == trmConfirmar;
}
