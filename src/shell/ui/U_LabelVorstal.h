#pragma once

#include <QLabel>
#include <QString>

#include "U_FieldDataLink.h"

class TDataSource;
class TField;

// The system's label. Bound to a field (DataSource and DataField), it shows the field's display
// text of the current row; otherwise it shows its own text.
class TLabelVorstal : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
  public:
    explicit TLabelVorstal(QWidget* parent = nullptr);
    explicit TLabelVorstal(const QString& texto, QWidget* parent = nullptr);
    ~TLabelVorstal() override;

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* fonte) { link_.SetDataSource(fonte); }
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& nome) { link_.SetFieldName(nome); }
    TField* Field() const { return link_.Field(); }

  private:
    void MostrarCampo();

    TFieldDataLink link_;
};
