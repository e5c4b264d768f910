/*
 * Keeps a label's text in step with a dataset field through the data link's change callback.
 */
#include "U_LabelVorstal.h"

#include "U_Field.h"

TLabelVorstal::TLabelVorstal(QWidget* parent) : TLabelVorstal(QString(), parent) {}

TLabelVorstal::TLabelVorstal(const QString& texto, QWidget* parent) : QLabel(texto, parent) {
    link_.OnDataChange = [this] { MostrarCampo(); };
}

TLabelVorstal::~TLabelVorstal() {
    // The link is destroyed after this body, so the callback goes first and cannot reach a label
    // already being torn down.
    link_.OnDataChange = nullptr;
}

void TLabelVorstal::MostrarCampo() {
    // Not fully bound: the label's own text stays.
    if (!link_.DataSource() || DataField().isEmpty())
        return;
    const TField* f = Field();
    setText(f ? f->DisplayText() : QString());
}
