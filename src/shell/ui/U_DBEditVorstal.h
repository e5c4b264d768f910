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
// no focus change. A text the field cannot take stays on screen and keeps the keyboard: leaving
// the editor for another control of its window says why and comes back, and the windows refuse
// to save or close while one of their editors holds such a text (RecusarTextoPendente);
// meanwhile the field holds the value it had before the typing began (never a value that only
// passed on the way). A number is read as a person types it: decimal comma, thousands grouped
// by points, or a point as the only decimal separator ("1234.56"); letters and exponents are
// refused. An editor of a number with decimals (an amount, a rate, a quantity) selects its
// whole text on entry, by the keyboard or by a click, so that what the user types replaces the
// number shown; a second click places the cursor to change part of it, but on a zero, which has
// no part to change, it selects the whole text again. It takes no more
// decimals than its column keeps, and says so when it refuses a digit.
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

    // The text on screen could not be written into the field.
    bool TextoPendente() const { return pendente_; }
    // Says why the text on screen cannot be read and gives the editor the keyboard.
    void AvisarTextoPendente();
    // The first editor under `janela` whose text did not reach its field, or nullptr.
    static TDBEditVorstal* ComTextoPendente(const QWidget* janela);
    // When an editor under `janela` holds a text its field cannot read, says so, gives it the
    // keyboard and returns true: the caller then neither saves nor closes.
    static bool RecusarTextoPendente(const QWidget* janela);
    // The caption beside the editor (its label's text), else the column's label.
    QString NomeDoCampo() const;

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
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // A number field with decimals: its text is selected on entry.
    bool SelecionaNaEntrada() const;

    TFieldDataLink link_;
    bool gravando_ = false;
    bool pendente_ = false;  // the text on screen did not reach the field
    bool avisando_ = false;  // the message about that text is showing
    QString erroPendente_;
    bool sessao_ = false;      // typing since the field was last shown
    QVariant valorOriginal_;   // the field's value when that typing began
    int limiteDecimais_ = -1;  // the decimals a typed number may have, -1 any
};
