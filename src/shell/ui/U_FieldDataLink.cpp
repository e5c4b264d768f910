#include "U_FieldDataLink.h"

#include "U_ClientDataSet.h"

void TFieldDataLink::SetFieldName(const QString& nome) {
    if (nome == fieldName_)
        return;
    fieldName_ = nome;
    AvisarDados();
}

TField* TFieldDataLink::Field() const {
    if (!Active() || fieldName_.isEmpty())
        return nullptr;
    return DataSet()->FindField(fieldName_);
}

bool TFieldDataLink::Editing() const {
    const TClientDataSet* ds = Active() ? DataSet() : nullptr;
    return ds && (ds->State() == dsEdit || ds->State() == dsInsert);
}

bool TFieldDataLink::CanModify() const {
    const TField* f = Field();
    return f && !f->ReadOnly() && !f->DataSet()->ReadOnly();
}

bool TFieldDataLink::Edit() {
    if (!CanModify())
        return false;
    TClientDataSet* ds = DataSet();
    if (ds->State() == dsBrowse)
        ds->Edit();
    return Editing();
}

void TFieldDataLink::AvisarDados() {
    if (OnDataChange)
        OnDataChange();
}

void TFieldDataLink::ActiveChanged() {
    AvisarDados();
    if (OnEditingChange)
        OnEditingChange();
}

void TFieldDataLink::DataSetChanged() {
    AvisarDados();
}

void TFieldDataLink::RowInserted() {
    AvisarDados();
}

void TFieldDataLink::RowRemoved() {
    AvisarDados();
}

void TFieldDataLink::RowMoved() {
    AvisarDados();
}

void TFieldDataLink::RecordChanged(TField* campo) {
    if (campo != nullptr && OnFieldChange &&
        campo->FieldName().compare(fieldName_, Qt::CaseInsensitive) == 0) {
        OnFieldChange();
        return;
    }
    if (!campo || campo->FieldName().compare(fieldName_, Qt::CaseInsensitive) == 0)
        AvisarDados();
}

void TFieldDataLink::DataSetScrolled() {
    AvisarDados();
}

void TFieldDataLink::EditingChanged() {
    AvisarDados();
    if (OnEditingChange)
        OnEditingChange();
}
