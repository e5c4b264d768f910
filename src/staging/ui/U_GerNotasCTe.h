#pragma once

#include "U_CadastroFilhoPadrao.h"

class TDBEditVorstal;
class TLookupComboVorstal;

// Shows one NF-e key carried by a staged CT-e; it never saves ("&Confirmar" stays disabled).
class TF_GerNotasCTe : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_GerNotasCTe(QWidget* owner, TConexaoServidor* ConexaoServidor,
                               TClasseNegocio* ObjetoPai);
    ~TF_GerNotasCTe() override;

    void ConfigurarFormulario() override;
    // A new row: taxpayer, establishment and participant, the CT-e's number and staged code.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;
    // Nothing is saved.
    void BB_ConfirmarClick() override {}

    TDBEditVorstal* E_CodEDoctoCTe = nullptr;
    TDBEditVorstal* E_NumDoctoEx = nullptr;
    TDBEditVorstal* E_ChaveNFe = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
};
