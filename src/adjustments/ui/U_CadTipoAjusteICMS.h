#pragma once

#include <QString>

#include "U_CadTabelaCodigo.h"

class QGroupBox;
class TDBCheckBoxVorstal;
class TDBComboBoxVorstal;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TDBMemoVorstal;
class TLookupComboVorstal;

// The register of the logged taxpayer's ICMS adjustment codes. A new code is composed from its
// parts (state, assessment, use, sequence), which also give its debit or credit kind and its
// ICMS-ST flag; the parts of a stored code cannot change. Choosing a legal basis of the code's
// ledger copies its occurrence and legal text into the description and provision.
class TF_CadTipoAjusteICMS : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadTipoAjusteICMS(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;

    // The code from its parts, only while including: state ("XX" without one), assessment and
    // use ("X" without), the sequence padded with "0" or cut to four ("XXXX" without); then the
    // kind ("D" for uses 0, 1, 4 and 5, else "C") and the ICMS-ST flag (assessment "1").
    void MontarCodigoAjusteICMS();
    // The chosen legal basis's occurrence and legal text into description and provision.
    void FundamentoLegalEscolhido();

    TDBEditVorstal* E_Codigo = nullptr;
    TDBDateTimeEditVorstal* DTE_Vigencia = nullptr;
    TDBMemoVorstal* M_Descricao = nullptr;
    TDBMemoVorstal* M_DispositivoLegal = nullptr;
    QGroupBox* GB_TipoOperacao = nullptr;
    TDBCheckBoxVorstal* CB_Debito = nullptr;
    TDBCheckBoxVorstal* CB_Credito = nullptr;
    TDBCheckBoxVorstal* CB_RequerComplemento = nullptr;
    TDBCheckBoxVorstal* CB_LancamentoAvulso = nullptr;
    TDBCheckBoxVorstal* CB_IcmsST = nullptr;
    TLookupComboVorstal* LC_UF = nullptr;
    TDBComboBoxVorstal* CB_Apuracao = nullptr;
    TDBComboBoxVorstal* CB_Utilizacao = nullptr;
    TDBEditVorstal* E_Sequencial = nullptr;
    TLookupComboVorstal* LC_FundamentoLegal = nullptr;

  private:
    QString Texto(const char* Campo) const;
    void Definir(const char* Campo, const QVariant& Valor);
    // The parts and derived flags open (including) or closed.
    void HabilitarPartes(bool Habilitar);
};
