#pragma once

#include "U_CadParametroDetalhe.h"

// The accounts and entry texts of one service type under an accounting-parameter header, one
// tab per entry kind. A new row has no kind of posting chosen.
class TF_CadParametroServico : public TF_CadParametroDetalhe {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadParametroServico(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                       TClasseNegocio* ObjetoPai);

    void ConfigurarFormulario() override;

    TLookupComboVorstal* LC_COD_FTP_SERVICO = nullptr;
};
