#pragma once

#include "U_LayoutBase.h"

// The line of the accounting-entry file: one entry in 287 fixed columns (accounts, reduced
// codes, entry-text code, value in cents, date, the description in four parts, cost centres,
// document and batch), without separators. Used for writing only.
class TLayOutIntegracaoContabil01 : public TLayoutBase {
    Q_OBJECT
  public:
    explicit TLayOutIntegracaoContabil01(QObject* parent = nullptr);

    // Characters of a line, without its line end.
    static constexpr int kTamanhoLinha = 287;

  protected:
    void DefinirCampos() override;
};
