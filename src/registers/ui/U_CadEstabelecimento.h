#pragma once

#include "U_CadTabelaCodigo.h"

class QLineEdit;
class TDBComboBoxVorstal;
class TDBEditMascaraVorstal;
class TDBEditVorstal;
class TF_FrameBase;
class TLookupComboVorstal;

// The register window of the logged taxpayer's establishments, with their block-1 indicators,
// substitute-taxpayer registrations, ECF units, certificates and history rows. Once an
// establishment has its first history row its descriptive data changes through history rows
// only.
class TF_CadEstabelecimento : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadEstabelecimento(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    void ParametrizarListaObjetosFilhos() override;
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;
    void BB_GravarClick() override;
    void BB_FecharClick() override;

    // Leaving the state registration: unless it is exactly "ISENTO", its digits only.
    void E_NUM_IE_ESTABELECIMENTOExit();

    TDBEditVorstal* E_COD_FCONTRIBUINTE = nullptr;
    TDBEditMascaraVorstal* E_COD_FESTABELECIMENTO = nullptr;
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
    TF_FrameBase* FM_Escrita = nullptr;
    TF_FrameBase* FM_SubstitutosIE = nullptr;
    TF_FrameBase* FM_ECF = nullptr;
    TF_FrameBase* FM_Certificado = nullptr;
    QLineEdit* E_ContribuinteHistorico = nullptr;
    QLineEdit* E_CodigoHistorico = nullptr;
    QLineEdit* E_NomeHistorico = nullptr;
    TF_FrameBase* FM_Historico = nullptr;
};
