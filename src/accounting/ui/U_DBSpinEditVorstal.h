#pragma once

#include <QSpinBox>
#include <QString>

#include "U_FieldDataLink.h"

class TDataSource;
class TField;

// A whole-number spin editor bound to a field: shows the field of the current row (its minimum
// for a null), puts the dataset in edit state and writes the value when the user changes it.
class TDBSpinEditVorstal : public QSpinBox {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
  public:
    explicit TDBSpinEditVorstal(QWidget* parent = nullptr);
    ~TDBSpinEditVorstal() override;

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* fonte) { link_.SetDataSource(fonte); }
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& nome) { link_.SetFieldName(nome); }
    TField* Field() const { return link_.Field(); }
    // The most characters that may be typed.
    void SetMaxLength(int Tamanho);

  private:
    void MostrarCampo();
    void ValorAlterado(int Valor);

    TFieldDataLink link_;
    bool gravando_ = false;
};
