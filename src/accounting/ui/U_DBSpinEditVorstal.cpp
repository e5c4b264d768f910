/*
 * Keeps a spin box and a dataset field in step both ways. Dataset changes reach the control
 * through MostrarCampo, user changes reach the field through ValorAlterado, and gravando_ stops a
 * write from redisplaying the control halfway.
 */
#include "U_DBSpinEditVorstal.h"

#include <QLineEdit>

#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_FuncoesVisuais.h"

TDBSpinEditVorstal::TDBSpinEditVorstal(QWidget* parent) : QSpinBox(parent) {
    link_.OnDataChange = [this] {
        if (!gravando_)
            MostrarCampo();
    };
    link_.OnEditingChange = [this] { MostrarCampo(); };
    connect(this, &QSpinBox::valueChanged, this, &TDBSpinEditVorstal::ValorAlterado);
}

TDBSpinEditVorstal::~TDBSpinEditVorstal() {
    link_.OnDataChange = nullptr;
    link_.OnEditingChange = nullptr;
}

void TDBSpinEditVorstal::SetMaxLength(int Tamanho) {
    lineEdit()->setMaxLength(Tamanho);
}

void TDBSpinEditVorstal::MostrarCampo() {
    const TField* f = Field();
    // Without the block, setValue would emit valueChanged and merely showing a row would start an
    // edit.
    const bool bloqueado = blockSignals(true);
    setValue(f != nullptr && !f->IsNull() ? int(f->AsInteger()) : minimum());
    blockSignals(bloqueado);
    setReadOnly(!link_.CanModify());
}

void TDBSpinEditVorstal::ValorAlterado(int Valor) {
    TField* f = Field();
    if (f == nullptr)
        return;
    gravando_ = true;
    try {
        if (link_.Edit())
            f->SetAsInteger(Valor);
    } catch (const std::exception&) {
        // A failed write puts the field's value back on screen before the error is shown.
        gravando_ = false;
        MostrarCampo();
        FuncoesVisuais::MostrarExcecao(std::current_exception());
        return;
    }
    gravando_ = false;
}
