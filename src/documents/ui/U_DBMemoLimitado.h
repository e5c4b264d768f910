#pragma once

#include "U_DBMemoVorstal.h"

// A bound memo that holds at most TamanhoMaximo characters: a longer text (typed or pasted) is
// cut to its first characters before it reaches the field.
class TDBMemoLimitado : public TDBMemoVorstal {
    Q_OBJECT
  public:
    TDBMemoLimitado(int TamanhoMaximo, QWidget* parent = nullptr);

    int TamanhoMaximo() const { return tamanhoMaximo_; }

  private:
    void Limitar();

    int tamanhoMaximo_;
    bool limitando_ = false;
};
