#pragma once

#include "U_CadastroFilhoPadrao.h"

class TDBComboBoxVorstal;
class TDBDateTimeEditVorstal;
class TDBEditMascaraVorstal;
class TDBEditVorstal;
class TLookupComboVorstal;

// The editor of one history row of a taxpayer. A new row starts from the taxpayer's current data
// and the server's date; its number is given when the taxpayer is saved. The source system is
// always the program's own.
class TF_CadContribuinteHistorico : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadContribuinteHistorico(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                            TClasseNegocio* ObjetoPai);

    void ConfigurarFormulario() override;
    // On include, the taxpayer's data; in every mode the program's system code; the row always
    // belongs to the parent taxpayer.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;
    void ValidarFilho() override;
    // An empty incidence becomes "1"; the credit method and the cumulative criterion follow it.
    void RegraIncidencia();

    TDBEditMascaraVorstal* E_COD_FCONTRIBUINTE = nullptr;
    TDBEditVorstal* E_NUM_SUFRAMA_CONTRIBUINTE = nullptr;
    TDBEditVorstal* E_NOM_CONTRIBUINTE = nullptr;
    TDBComboBoxVorstal* DBC_FLG_NAT_PJ = nullptr;
    TDBComboBoxVorstal* DBC_FLG_IND_ATIV = nullptr;
    TDBComboBoxVorstal* DBC_FLG_INC_TRIB = nullptr;
    TDBComboBoxVorstal* DBC_FLG_APRO_CRED = nullptr;
    TDBComboBoxVorstal* DBC_FLG_TIPO_CONT = nullptr;
    TDBComboBoxVorstal* DBC_FLG_REG_CUM = nullptr;
    TLookupComboVorstal* LC_COD_FMUNICIPIO = nullptr;
    TLookupComboVorstal* LC_COD_FSISTEMA = nullptr;
    TLookupComboVorstal* LC_COD_CNAE = nullptr;
    TDBDateTimeEditVorstal* E_DTA_VIGENCIA = nullptr;
    TDBDateTimeEditVorstal* E_DTA_INATIVACAO = nullptr;
};
