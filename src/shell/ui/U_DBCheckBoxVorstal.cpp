#include "U_DBCheckBoxVorstal.h"

#include <QStringList>

#include "U_ClientDataSet.h"
#include "U_FuncoesVisuais.h"

namespace {

QStringList Itens(const QString& lista) {
    QStringList itens = lista.split(QLatin1Char(';'));
    for (QString& i : itens)
        i = i.trimmed();
    return itens;
}

}  // namespace

TDBCheckBoxVorstal::TDBCheckBoxVorstal(QWidget* parent) : QCheckBox(parent) {
    link_.OnDataChange = [this] {
        if (!gravando_)
            MostrarCampo();
    };
    connect(this, &QCheckBox::clicked, this, &TDBCheckBoxVorstal::Clicado);
}

TDBCheckBoxVorstal::~TDBCheckBoxVorstal() {
    link_.OnDataChange = nullptr;
}

void TDBCheckBoxVorstal::SetValueChecked(const QString& v) {
    valueChecked_ = v;
    MostrarCampo();
}

void TDBCheckBoxVorstal::SetValueUnchecked(const QString& v) {
    valueUnchecked_ = v;
    MostrarCampo();
}

void TDBCheckBoxVorstal::MostrarCampo() {
    const TField* f = Field();
    bool marcado = false;
    if (f && !f->IsNull()) {
        if (f->DataType() == ftBoolean)
            marcado = f->AsBoolean();
        else
            marcado = Itens(valueChecked_).contains(f->AsString(), Qt::CaseInsensitive);
    }
    const bool bloqueado = blockSignals(true);
    setChecked(marcado);
    blockSignals(bloqueado);
}

void TDBCheckBoxVorstal::Clicado(bool marcado) {
    TField* f = Field();
    if (!f)
        return;
    gravando_ = true;
    try {
        if (link_.Edit()) {
            if (f->DataType() == ftBoolean)
                f->SetAsBoolean(marcado);
            else
                f->SetAsString(Itens(marcado ? valueChecked_ : valueUnchecked_).value(0));
        }
    } catch (const std::exception&) {
        gravando_ = false;
        MostrarCampo();
        FuncoesVisuais::MostrarExcecao(std::current_exception());
        return;
    }
    gravando_ = false;
    MostrarCampo();  // a read-only field shows its own value again
}
