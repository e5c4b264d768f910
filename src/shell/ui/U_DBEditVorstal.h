#pragma once

#include <QLineEdit>
#include <QString>
#include <QVariant>

#include "U_FieldDataLink.h"

class TDataSource;
class TField;

// A text editor bound to a field: shows the field of the current row (its display text, or its
// edit text while focused), follows the cursor and the dataset's state, puts the dataset in edit
// state when the user types and hands every typed change to the field at once, so a post needs
// no focus change. A text the field cannot take stays on screen until editing ends, when the
// error is shown and the field's value comes back; meanwhile the field holds the value it had
// before the typing began (never a value that only passed on the way). An editor of a number
// with decimals (an amount, a rate, a quantity) selects its whole text on entry, by the keyboard
// or by a click, so that what the user types replaces the number shown; a second click places
// the cursor to change part of it. It takes no more decimals than its column keeps.
class TDBEditVorstal : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
  public:
    explicit TDBEditVorstal(QWidget* parent = nullptr);
    ~TDBEditVorstal() override;

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* fonte) { link_.SetDataSource(fonte); }
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& nome) { link_.SetFieldName(nome); }
    // The bound field of the open dataset, or nullptr.
    TField* Field() const { return link_.Field(); }

  protected:
    // The text shown for the field (`editando`: the editor has the focus).
    virtual QString TextoDoCampo(const TField& campo, bool editando) const;
    // Writes a typed text into the field; raises when the field cannot take it.
    virtual void GravarTexto(TField& campo, const QString& texto);
    // Shows the field's value again.
    void MostrarCampo();
    // Handles a text as if the user had typed it.
    void TextoDigitado(const QString& texto);

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void EdicaoConcluida();
    // A number field with decimals: its text is selected on entry.
    bool SelecionaNaEntrada() const;

    TFieldDataLink link_;
    bool gravando_ = false;
    bool pendente_ = false;  // the text on screen did not reach the field
    QString erroPendente_;
    bool sessao_ = false;      // typing since the field was last shown
    QVariant valorOriginal_;   // the field's value when that typing began
    int limiteDecimais_ = -1;  // the decimals a typed number may have, -1 any
};
