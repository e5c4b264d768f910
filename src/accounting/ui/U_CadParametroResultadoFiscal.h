#pragma once

#include "U_CadParametroDetalhe.h"

// The accounts and entry texts of the fiscal results (IRPJ, PIS, COFINS, CSLL, Simples) of an
// accounting-parameter header, one tab per tax.
class TF_CadParametroResultadoFiscal : public TF_CadParametroDetalhe {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadParametroResultadoFiscal(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                               TClasseNegocio* ObjetoPai);

    void ConfigurarFormulario() override;
};
