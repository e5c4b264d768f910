#pragma once

#include <QPlainTextEdit>
#include <QString>

#include "U_FieldDataLink.h"

class TDataSource;
class TField;

// A plain multi-line text editor of the system's own. Enter makes a new line; Tab moves to the
// next control.
class TMemoVorstal : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit TMemoVorstal(QWidget* parent = nullptr);
};

// A memo bound to a text field: shows the field of the current row, puts the dataset in edit
// state on typing and hands every change to the field at once. Lines are stored separated by
// CR LF, as the system's texts are; Enter makes a new line.
class TDBMemoVorstal : public TMemoVorstal {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
  public:
    explicit TDBMemoVorstal(QWidget* parent = nullptr);
    ~TDBMemoVorstal() override;

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* fonte) { link_.SetDataSource(fonte); }
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& nome) { link_.SetFieldName(nome); }
    TField* Field() const { return link_.Field(); }

  private:
    void MostrarCampo();
    void TextoAlterado();

    TFieldDataLink link_;
    bool gravando_ = false;
    bool mostrando_ = false;
};
