#pragma once

#include <QString>
#include <functional>

#include "U_DataSource.h"

class TField;

// The link of a control bound to one field: tells the control when the value it shows may have
// changed (cursor moved, row or field changed, dataset opened or closed) and when the dataset's
// state changed, and puts the dataset in edit state when the user starts typing.
class TFieldDataLink : public TDataLink {
  public:
    TFieldDataLink() = default;

    const QString& FieldName() const { return fieldName_; }
    void SetFieldName(const QString& nome);
    // The bound field of the open dataset (looked up by name, case-insensitive), or nullptr.
    TField* Field() const;
    // The dataset is in edit or insert state.
    bool Editing() const;
    // The field exists and both it and its dataset accept changes.
    bool CanModify() const;
    // Puts a browsing dataset in edit state; true when it is (already) editing. Dataset errors
    // propagate.
    bool Edit();

    // The value shown may have changed.
    std::function<void()> OnDataChange;
    // Browse/edit/insert state changed.
    std::function<void()> OnEditingChange;
    // The bound field's value changed in the same row (set, it is called instead of
    // OnDataChange for that case).
    std::function<void()> OnFieldChange;

    void ActiveChanged() override;
    void DataSetChanged() override;
    void RowInserted() override;
    void RowRemoved() override;
    void RowMoved() override;
    void RecordChanged(TField* campo) override;
    void DataSetScrolled() override;
    void EditingChanged() override;

  private:
    void AvisarDados();

    QString fieldName_;
};
