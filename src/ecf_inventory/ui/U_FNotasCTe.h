#pragma once

#include "U_CadastroFilhoPadrao.h"

class TDBEditVorstal;
class TLookupComboVorstal;

// The editor of one NF-e access key carried by a freight document (CT-e): a new row shows the
// document's establishment and participant and takes its taxpayer, code and number; the user
// types the key.
class TF_FNotasCTe : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_FNotasCTe(QWidget* owner, TConexaoServidor* ConexaoServidor,
                             TClasseNegocio* ObjetoPai);
    ~TF_FNotasCTe() override;

    void ConfigurarFormulario() override;
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;

    TLookupComboVorstal* E_Estabelecimento = nullptr;
    TLookupComboVorstal* cb_Participante = nullptr;
    TDBEditVorstal* E_CodDocto = nullptr;
    TDBEditVorstal* E_NumDocto = nullptr;
    TDBEditVorstal* E_ChvNF = nullptr;
};
