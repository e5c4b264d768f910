#pragma once

#include "U_CadTabelaCodigo.h"

class QLineEdit;
class QPushButton;
class TClientDataSet;
class TDBComboBoxVorstal;
class TDBEditVorstal;
class TDBGridVorstal;
class TDBMemoVorstal;
class TDataSource;
class TLookupComboVorstal;

// The register window of the logged taxpayer's participants. A new participant is a Brazilian
// "P" participant of the logged taxpayer keyed in this program; an altered one shows its
// accounting accounts. "Conta Contábil" opens the accounting parameters of the row's participant
// when the accounting area has registered its window.
class TF_CadParticipante : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadParticipante(QWidget* parent = nullptr);
    ~TF_CadParticipante() override;

    void ConfigurarFormulario() override;
    // The list and a row read again hold the coverage text plain.
    void CarregarListaRegistros() override;
    void RecarregarRegistro() override;
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;
    void BB_ExcluirClick() override;
    void BB_GravarClick() override;
    void BB_FecharClick() override;
    void DBG_DadosDblClick() override;
    // The accounting parameters of the row's taxpayer and participant, non-modal and maximised.
    void BB_ContaContabilClick();
    // Leaving the state registration: anything but "ISENTO" becomes its digits.
    void E_NUM_IE_PARTICIPANTEExit();

    TDBEditVorstal* E_COD_FPARTICIPANTE = nullptr;
    TDBEditVorstal* E_COD_FCONTRIBUINTE = nullptr;
    TDBEditVorstal* E_NOM_PARTICIPANTE = nullptr;
    TDBEditVorstal* E_END_LOGR_PARTICIPANTE = nullptr;
    TDBEditVorstal* E_END_NUM_PARTICIPANTE = nullptr;
    TDBEditVorstal* E_END_COMPL_PARTICIPANTE = nullptr;
    TDBEditVorstal* E_END_BAIRRO_PARTICIPANTE = nullptr;
    TLookupComboVorstal* LC_COD_FMUNICIPIO = nullptr;
    TLookupComboVorstal* LC_COD_FPAIS = nullptr;
    TDBEditVorstal* E_NUM_IE_PARTICIPANTE = nullptr;
    TDBEditVorstal* E_NUM_SUFRAMA_PARTICIPANTE = nullptr;
    TLookupComboVorstal* LC_COD_FSISTEMA = nullptr;
    TDBComboBoxVorstal* DBC_FLG_TIPO_PARTICIPANTE = nullptr;
    TDBEditVorstal* E_DES_TELEFONE = nullptr;
    TDBEditVorstal* E_DES_CEP = nullptr;
    TDBEditVorstal* E_DES_EMAIL = nullptr;
    TDBEditVorstal* E_DES_CELULAR = nullptr;
    TLookupComboVorstal* LC_COD_CNAE = nullptr;
    QWidget* TS_Corretor = nullptr;
    TDBEditVorstal* E_COD_SUSEP_Corretor = nullptr;
    QWidget* TS_Seguradora = nullptr;
    TDBEditVorstal* E_COD_SUSEP_Seguradora = nullptr;
    TDBMemoVorstal* M_DES_COBERTURA = nullptr;
    QWidget* TS_ContaContabil = nullptr;
    QLineEdit* E_ParticipanteConta = nullptr;
    TClientDataSet* CDS_ContaContabil = nullptr;
    TDBGridVorstal* DBG_ContaContabil = nullptr;
    QPushButton* BB_ContaContabil = nullptr;

  protected:
    // The broker and insurer pages hidden.
    void showEvent(QShowEvent* event) override;

  private:
    void MostrarPagina(QWidget* Pagina, bool Mostrar);
    // Enabled as the window's own button, and only while the accounting window is registered.
    void HabilitarContaContabil(bool Habilitar);
    void EsconderCorretorSeguradora();
    QString Campo(const char* Nome) const;

    TDataSource* DS_ContaContabil = nullptr;
};
