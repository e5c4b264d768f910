#pragma once

#include <QCheckBox>
#include <QString>

#include "U_FieldDataLink.h"

class TDataSource;
class TField;

// A check box bound to a field. A Boolean field is read and written as such; any other field is
// checked when its text equals (ignoring case) one of the texts of ValueChecked (several may be
// given, separated by ";"), and a click writes the first text of ValueChecked or ValueUnchecked.
class TDBCheckBoxVorstal : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(QString ValueChecked READ ValueChecked WRITE SetValueChecked)
    Q_PROPERTY(QString ValueUnchecked READ ValueUnchecked WRITE SetValueUnchecked)
  public:
    explicit TDBCheckBoxVorstal(QWidget* parent = nullptr);
    ~TDBCheckBoxVorstal() override;

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* fonte) { link_.SetDataSource(fonte); }
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& nome) { link_.SetFieldName(nome); }
    TField* Field() const { return link_.Field(); }

    // "True" and "False" after construction.
    const QString& ValueChecked() const { return valueChecked_; }
    void SetValueChecked(const QString& v);
    const QString& ValueUnchecked() const { return valueUnchecked_; }
    void SetValueUnchecked(const QString& v);

  private:
    void MostrarCampo();
    void Clicado(bool marcado);

    TFieldDataLink link_;
    QString valueChecked_ = QStringLiteral("True");
    QString valueUnchecked_ = QStringLiteral("False");
    bool gravando_ = false;
};
