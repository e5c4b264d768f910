#pragma once

#include "U_CadRegistroContribuicoes.h"

class TDBComboBoxVorstal;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TDBMemoVorstal;
class TLookupComboVorstal;

// The register of the asset credits by acquisition value (F130).
class TF_CadBem : public TF_CadRegistroContribuicoes {
    Q_OBJECT
  public:
    explicit TF_CadBem(QWidget* parent = nullptr);
    void ConfigurarFormulario() override;
};

// The register of the asset credits by depreciation or amortisation (F120).
class TF_CadBemAmortDeprec : public TF_CadRegistroContribuicoes {
    Q_OBJECT
  public:
    explicit TF_CadBemAmortDeprec(QWidget* parent = nullptr);
    void ConfigurarFormulario() override;
};

// The register of the opening stock credit (F150).
class TF_CadEstoqueAbertura : public TF_CadRegistroContribuicoes {
    Q_OBJECT
  public:
    explicit TF_CadEstoqueAbertura(QWidget* parent = nullptr);
    void ConfigurarFormulario() override;
};

// The register of the credits received through succession events (F800).
class TF_CadEventoSucessao : public TF_CadRegistroContribuicoes {
    Q_OBJECT
  public:
    explicit TF_CadEventoSucessao(QWidget* parent = nullptr);
    void ConfigurarFormulario() override;
    void BB_AlterarClick() override;

    TLookupComboVorstal* LC_TipoCredito = nullptr;
};

// The register of the extemporaneous social contributions (1200/1600); a new row starts as
// extemporaneous.
class TF_CadContribSocialExtemp : public TF_CadRegistroContribuicoes {
    Q_OBJECT
  public:
    explicit TF_CadContribSocialExtemp(QWidget* parent = nullptr);
    void ConfigurarFormulario() override;
    void BB_IncluirClick() override;
};
