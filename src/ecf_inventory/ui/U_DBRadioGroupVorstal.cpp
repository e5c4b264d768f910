/*
 * Keeps a set of radio buttons and one text field in step: a click is written to the field, then
 * the buttons are redrawn from what the field holds, as they are when the data link reports a
 * change.
 */
#include "U_DBRadioGroupVorstal.h"

#include <QRadioButton>
#include <QVBoxLayout>

#include "U_Field.h"
#include "U_FuncoesVisuais.h"

TDBRadioGroupVorstal::TDBRadioGroupVorstal(const QString& Titulo, QWidget* parent)
    : QGroupBox(Titulo, parent) {
    new QVBoxLayout(this);
    link_.OnDataChange = [this] {
        if (!gravando_)
            MostrarCampo();
    };
}

TDBRadioGroupVorstal::~TDBRadioGroupVorstal() {
    link_.OnDataChange = nullptr;
}

void TDBRadioGroupVorstal::AdicionarItem(const QString& Valor, const QString& Rotulo) {
    auto* b = new QRadioButton(Rotulo, this);
    // Qt does not let the user or code leave an exclusive group with no button checked, which a
    // null or unlisted value needs; MostrarCampo does the exclusion instead.
    b->setAutoExclusive(false);
    layout()->addWidget(b);
    botoes_ << b;
    valores_ << Valor;
    connect(b, &QRadioButton::clicked, this, [this, Valor] { Escolher(Valor); });
    MostrarCampo();
}

QString TDBRadioGroupVorstal::Valor() const {
    for (int i = 0; i < botoes_.size(); ++i)
        if (botoes_[i]->isChecked())
            return valores_[i];
    return QString();
}

void TDBRadioGroupVorstal::Escolher(const QString& Valor) {
    TField* f = link_.Field();
    if (f != nullptr) {
        // Holds off the link's redraws while the field is written; one redraw follows, on success
        // or failure.
        gravando_ = true;
        try {
            if (link_.Edit())
                f->SetAsString(Valor);
        } catch (const std::exception&) {
            gravando_ = false;
            MostrarCampo();
            FuncoesVisuais::MostrarExcecao(std::current_exception());
            return;
        }
        gravando_ = false;
    }
    MostrarCampo();
    if (OnEscolha)
        OnEscolha();
}

void TDBRadioGroupVorstal::MostrarCampo() {
    const TField* f = link_.Field();
    const QString valor = f != nullptr && !f->IsNull() ? f->AsString().trimmed() : QString();
    for (int i = 0; i < botoes_.size(); ++i) {
        const bool bloqueado = botoes_[i]->blockSignals(true);
        // The field's text is trimmed but the registered value is not, so register values without
        // outer spaces.
        botoes_[i]->setChecked(!valor.isEmpty() && valores_[i] == valor);
        botoes_[i]->blockSignals(bloqueado);
    }
}
