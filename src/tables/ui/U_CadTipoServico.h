#pragma once

#include "U_CadTabelaCodigo.h"

class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TDBMemoVorstal;

// The register window of the service types (tab_ftp_servico). A new row takes the server's date
// as its validity date and the status "A"; the validity date is never edited.
class TF_CadTipoServico : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadTipoServico(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    void BB_IncluirClick() override;

    TDBEditVorstal* E_Codigo = nullptr;
    TDBMemoVorstal* E_Descricao = nullptr;
    TDBDateTimeEditVorstal* DTE_Data = nullptr;
    TDBEditVorstal* E_Tipo = nullptr;
};
