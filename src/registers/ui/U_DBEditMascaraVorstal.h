#pragma once

#include <QString>

#include "U_DBEditVorstal.h"

// A text editor bound to a field of digits laid out by an edit mask (CPF, CNPJ, CEP, telephone).
// The mask comes in the system's masked-edit syntax ("999.999.999-99;0;_") and becomes the
// editor's input mask; the field keeps the digits only, without the mask's literals.
class TDBEditMascaraVorstal : public TDBEditVorstal {
    Q_OBJECT
  public:
    explicit TDBEditMascaraVorstal(const QString& MascaraEdicao, QWidget* parent = nullptr);

    // The input mask of a masked-edit mask: its digit positions ("0" required, "9" optional)
    // swap to the input mask's spelling ("9" required, "0" optional), and the placeholder
    // character follows the last ";".
    static QString MascaraEntrada(const QString& MascaraEdicao);

  protected:
    QString TextoDoCampo(const TField& campo, bool editando) const override;
    void GravarTexto(TField& campo, const QString& texto) override;
    // An empty mask is typed from its first position.
    void focusInEvent(QFocusEvent* event) override;
};
