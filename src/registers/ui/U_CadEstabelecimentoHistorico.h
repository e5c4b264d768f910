#pragma once

#include "U_CadastroFilhoPadrao.h"

class TDBComboBoxVorstal;
class TDBDateTimeEditVorstal;
class TDBEditMascaraVorstal;
class TDBEditVorstal;
class TLookupComboVorstal;

// The editor of one history row of an establishment. A new row starts from the establishment's
// current data and the server's date; its number is given when the establishment is saved. The
// source system is always the program's own.
class TF_CadEstabelecimentoHistorico : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadEstabelecimentoHistorico(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                               TClasseNegocio* ObjetoPai);

    void ConfigurarFormulario() override;
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;
    // The state of the municipality chosen in the lookup goes into the row.
    void ValidarFilho() override;
    // Leaving the state registration: unless it is exactly "ISENTO", its digits only.
    void E_NUM_IE_ESTABELECIMENTOExit();

    TDBEditVorstal* E_NOM_ESTABELECIMENTO = nullptr;
    TDBEditVorstal* E_NOM_FANTASIA = nullptr;
    TDBEditVorstal* E_NUM_IE_ESTABELECIMENTO = nullptr;
    TDBEditVorstal* E_NUM_IM_ESTABELECIMENTO = nullptr;
    TDBEditVorstal* E_NUM_SUFRAMA_ESTABELECIMENTO = nullptr;
    TDBComboBoxVorstal* DBC_FLG_IND_ESCRI = nullptr;
    TDBComboBoxVorstal* DBC_FLG_IND_ATIVIDADE = nullptr;
    TDBComboBoxVorstal* DBC_FLG_PERFIL = nullptr;
    TDBEditVorstal* E_END_LOGR_ESTABELECIMENTO = nullptr;
    TDBEditVorstal* E_END_NUM_ESTABELECIMENTO = nullptr;
    TDBEditVorstal* E_END_COMPL_ESTABELECIMENTO = nullptr;
    TDBEditVorstal* E_END_BAIRRO_ESTABELECIMENTO = nullptr;
    TDBEditMascaraVorstal* E_END_CEP = nullptr;
    TDBEditMascaraVorstal* E_END_FONE = nullptr;
    TDBEditMascaraVorstal* E_END_FAX = nullptr;
    TDBEditVorstal* E_END_CONTATO = nullptr;
    TDBEditVorstal* E_NOM_EMAIL = nullptr;
    TLookupComboVorstal* LC_COD_FMUNICIPIO = nullptr;
    TLookupComboVorstal* LC_COD_FSISTEMA = nullptr;
    TLookupComboVorstal* LC_COD_CNAE = nullptr;
    TDBDateTimeEditVorstal* E_DTA_VIGENCIA = nullptr;
    TDBDateTimeEditVorstal* E_DTA_INATIVACAO = nullptr;
};
