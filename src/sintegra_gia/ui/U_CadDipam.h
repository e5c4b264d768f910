#pragma once

#include "U_CadTabelaCodigo.h"

class TDBEditVorstal;
class TDBMemoVorstal;

// The register of the DIPAM-B codes (official codes shared by every tenant).
class TF_CadDipam : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadDipam(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;

    TDBEditVorstal* E_Codigo = nullptr;
    TDBMemoVorstal* M_cabecalho = nullptr;
    TDBMemoVorstal* M_descricao = nullptr;
};
