#pragma once

#include "U_CadTabelaCodigo.h"

class QGroupBox;
class TDBCheckBoxVorstal;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TDBMemoVorstal;

// The register of the logged taxpayer's IPI adjustment codes, each valid from a date, debit or
// credit.
class TF_CadTipoAjusteIPI : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadTipoAjusteIPI(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    void BB_IncluirClick() override;

    TDBEditVorstal* E_Codigo = nullptr;
    TDBDateTimeEditVorstal* DTE_Vigencia = nullptr;
    TDBMemoVorstal* M_Descricao = nullptr;
    TDBMemoVorstal* M_DispositivoLegal = nullptr;
    QGroupBox* GB_TipoOperacao = nullptr;
    TDBCheckBoxVorstal* CB_Debito = nullptr;
    TDBCheckBoxVorstal* CB_Credito = nullptr;
};
