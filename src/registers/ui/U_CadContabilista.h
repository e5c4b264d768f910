/*
 * Declares a register window built on TF_CadTabelaCodigo, with its editors held as public pointers
 * so that code outside the class can reach them. The pointers start as null and are usable once
 * the window has created the widgets behind them. Two private builders make the masked editors and
 * the dates with their button pairs.
 */
#pragma once

#include "U_CadTabelaCodigo.h"

// Forward declarations are enough because the class holds just pointers to these widgets; a source
// file that calls their methods has to include their headers.
class QPushButton;
class TDBComboBoxVorstal;
class TDBDateTimeEditVorstal;
class TDBEditMascaraVorstal;
class TDBEditVorstal;
class TLookupComboVorstal;

// The register window of the logged taxpayer's accountants. A new accountant belongs to the
// logged taxpayer (shown, never editable) with status 1; the list's period filter is the start of
// the activity.
class TF_CadContabilista : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadContabilista(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    void BB_IncluirClick() override;

    TDBEditMascaraVorstal* E_COD_FCONTABILISTA = nullptr;
    TDBEditVorstal* E_NOM_CONTABILISTA = nullptr;
    TDBEditVorstal* E_NUM_CRC_CONTABILISTA = nullptr;
    TLookupComboVorstal* LC_COD_UF_CRC = nullptr;
    TDBEditMascaraVorstal* E_NUM_CNPJ_CONTABILIDADE = nullptr;
    TDBEditVorstal* E_NOM_CONTABILIDADE = nullptr;
    TDBEditMascaraVorstal* E_COD_FCEP = nullptr;
    TDBEditVorstal* E_END_LOG_CONTABILISTA = nullptr;
    TDBEditVorstal* E_END_NUM_CONTABILISTA = nullptr;
    TDBEditVorstal* E_END_COMPL_CONTABILISTA = nullptr;
    TDBEditVorstal* E_END_BAIRRO_CONTABILISTA = nullptr;
    TDBEditMascaraVorstal* E_NUM_FONE_CONTABILISTA = nullptr;
    TDBEditMascaraVorstal* E_NUM_FAX_CONTABILISTA = nullptr;
    TDBEditVorstal* E_DES_EMAIL_CONTABILISTA = nullptr;
    TLookupComboVorstal* LC_COD_FMUNICIPIO = nullptr;
    TDBDateTimeEditVorstal* E_DAT_INI_CONTABILISTA = nullptr;
    QPushButton* BB_HojeInicial = nullptr;
    QPushButton* BB_LimpaInicial = nullptr;
    TDBDateTimeEditVorstal* E_DAT_FIM_CONTABILISTA = nullptr;
    QPushButton* BB_HojeFinal = nullptr;
    QPushButton* BB_LimpaFinal = nullptr;
    TDBEditVorstal* E_COD_FCONTRIBUINTE = nullptr;
    TDBEditVorstal* E_NUM_REGISTRO = nullptr;
    TLookupComboVorstal* LC_COD_UF_RG = nullptr;
    TDBEditVorstal* E_DES_ORGAO_EXPEDICAO = nullptr;
    TDBComboBoxVorstal* DBC_Qualificacao = nullptr;

  private:
    // The arguments are object name, column, label and mask, in that order; they share the type
    // QString, so a swapped pair would still compile.
    TDBEditMascaraVorstal* NovoEditMascara(const QString& Nome, const QString& Campo,
                                           const QString& Rotulo, const QString& Mascara);
    // A date editor with its "Hoje" and "Limpa" buttons on one row.
    TDBDateTimeEditVorstal* NovaDataComBotoes(const QString& Nome, const QString& Campo,
                                              const QString& Rotulo, QPushButton*& Hoje,
                                              QPushButton*& Limpa);
};
