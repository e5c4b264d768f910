#pragma once

#include "U_CadTabelaCodigo.h"

class TDBComboBoxVorstal;
class TDBEditVorstal;
class TDBMemoVorstal;

// The register of the GIA legal bases (sub-item codes), shared by every tenant: the code is typed
// on inclusion (upper case, at most 60 characters) and kept on change, since it is the key with
// the ledger.
class TF_CadFundamentoLegal : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadFundamentoLegal(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    void BB_IncluirClick() override;

    TDBEditVorstal* E_Codigo = nullptr;
    TDBMemoVorstal* M_ocorrencia = nullptr;
    TDBMemoVorstal* M_FLegal = nullptr;
    TDBComboBoxVorstal* CB_Apuracao = nullptr;
};
