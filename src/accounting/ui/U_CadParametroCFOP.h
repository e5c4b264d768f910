#pragma once

#include "U_CadParametroDetalhe.h"

// The accounts and entry texts of one CFOP under an accounting-parameter header, one tab per
// entry kind, with the SPED account on the goods-operation tab. A new row starts synthetic on
// every tab; showing a tab (but the ICMS rate difference's) takes its entry text's current
// default accounts again.
class TF_CadParametroCFOP : public TF_CadParametroDetalhe {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadParametroCFOP(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                    TClasseNegocio* ObjetoPai);

    void ConfigurarFormulario() override;
    // Closing the list: the row takes the CFOP's description.
    void LC_COD_FCFOPCloseUp();
    // Leaving the selector: the row takes the chosen CFOP.
    void LC_COD_FCFOPExit();

    TLookupComboVorstal* LC_COD_FCFOP = nullptr;
    TLookupComboVorstal* LC_COD_CTA_SPED = nullptr;

  protected:
    void AoMostrar() override;
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

  private:
    void AbaMostrada(int Indice);
};
