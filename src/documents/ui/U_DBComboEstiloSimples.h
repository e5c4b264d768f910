#pragma once

#include "U_ComboVorstal.h"

// A combo over a fixed option list that can be switched to the simple style: the chosen option
// stays shown and may still be changed from the keyboard, but no list drops down.
class TDBComboEstiloSimples : public TDBComboBoxVorstal {
    Q_OBJECT
  public:
    explicit TDBComboEstiloSimples(QWidget* parent = nullptr);

    bool EstiloSimples() const { return estiloSimples_; }
    void SetEstiloSimples(bool Simples) { estiloSimples_ = Simples; }

    void showPopup() override;

  private:
    bool estiloSimples_ = false;
};
