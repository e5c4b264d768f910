#pragma once

#include "U_CadastroFilhoPadrao.h"

class TDBCheckBoxVorstal;
class TDBEditVorstal;
class TLookupComboVorstal;

// The editor of one substitute-taxpayer registration of an establishment in another state.
class TF_CadEstabelecimentoIEST : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadEstabelecimentoIEST(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                          TClasseNegocio* ObjetoPai);

    void ConfigurarFormulario() override;
    // On include, the establishment's keys and an active registration.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;

    TLookupComboVorstal* LC_COD_FUF = nullptr;
    TDBEditVorstal* E_NUM_IE_ST = nullptr;
    TDBCheckBoxVorstal* DBCB_FLG_ATIVO = nullptr;
};
