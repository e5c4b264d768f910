#pragma once

#include "U_CadTabelaCodigo.h"

class TDBComboBoxVorstal;
class TDBEditVorstal;
class TLookupComboVorstal;

// The register window of the interstate ICMS rates (tab_alqicms): origin and destination state
// chosen in state lookups, the kind of rate from a fixed list and the rate.
class TF_CadAliqICMS : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadAliqICMS(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    // The base behaviour, then the first kind of rate.
    void BB_IncluirClick() override;

    TLookupComboVorstal* CB_COD_ORIGEM = nullptr;
    TLookupComboVorstal* CB_COD_DESTINO = nullptr;
    TDBComboBoxVorstal* CB_COD_TIPO = nullptr;
    TDBEditVorstal* E_VLR_ALQ = nullptr;

  private:
    TLookupComboVorstal* NovoComboUF(const QString& Nome, const QString& Campo);
};
