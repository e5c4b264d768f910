#pragma once

#include "U_CadastroFilhoPadrao.h"

class QGroupBox;
class TDBCheckBoxVorstal;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TLookupComboVorstal;

// The editor of one ECF unit of an establishment. A new unit starts active, registered on the
// server's date; unticking "Ativo" fills an empty inactivation date with today's date, ticking
// it clears the date.
class TF_CadECF : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadECF(QWidget* owner, TConexaoServidor* ConexaoServidor,
                          TClasseNegocio* ObjetoPai);

    void ConfigurarFormulario() override;
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;
    // The inactivation date follows "Ativo".
    void RegraAtivo();

    TDBEditVorstal* E_COD_FECF = nullptr;
    TDBEditVorstal* E_NUM_FAB_ECF = nullptr;
    TLookupComboVorstal* LC_COD_FMODELO = nullptr;
    TDBDateTimeEditVorstal* E_DTA_REGISTRO = nullptr;
    TLookupComboVorstal* LC_COD_FCFOP = nullptr;
    TDBEditVorstal* E_MODELO_ECF = nullptr;
    QGroupBox* G_Inativacao = nullptr;
    TDBCheckBoxVorstal* DBCB_FLG_ATIVO = nullptr;
    TDBDateTimeEditVorstal* E_DTA_INATIVACAO = nullptr;
};
