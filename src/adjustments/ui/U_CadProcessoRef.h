#pragma once

#include <QString>

#include "U_CadTabelaCodigo.h"

class QGroupBox;
class QLabel;
class TDBCheckBoxVorstal;
class TDBComboBoxVorstal;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TDBRadioGroupVorstal;

// The register of the logged taxpayer's judicial ("1") and administrative ("2") processes,
// numbered from SEQ_FPROCESSO_REF. The nature combo offers the natures of the chosen kind; an
// inactive process carries the server's date of its inactivation.
class TF_CadProcessoRef : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadProcessoRef(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;
    void RecarregarRegistro() override;

    // "Ativo" ticked: the date edit closed and, while editing, the process active without a
    // date; unticked: the date edit open and, while editing, inactive from the server's date.
    void AplicarRegraInativacao();
    // The nature combo and its label follow the kind of process.
    void TipoProcessoEscolhido();

    TDBEditVorstal* E_Codigo = nullptr;
    TDBRadioGroupVorstal* RG_TipoProcesso = nullptr;
    TDBEditVorstal* E_NumeroProcesso = nullptr;
    TDBEditVorstal* E_DescricaoProcesso = nullptr;
    QLabel* L_NaturezaAcao = nullptr;
    TDBComboBoxVorstal* CB_NaturezaAcao = nullptr;
    TDBEditVorstal* E_SecaoJudiciaria = nullptr;
    TDBEditVorstal* E_Vara = nullptr;
    TDBEditVorstal* E_DescricaoResumida = nullptr;
    TDBDateTimeEditVorstal* DTE_DataSentenca = nullptr;
    QGroupBox* GB_Inativacao = nullptr;
    TDBCheckBoxVorstal* CB_Ativo = nullptr;
    TDBDateTimeEditVorstal* DTE_Inativacao = nullptr;
    TDBComboBoxVorstal* CB_Origem = nullptr;
    TDBComboBoxVorstal* CB_Aplicacao = nullptr;

  private:
    bool Editando() const;
    void Definir(const char* Campo, const QVariant& Valor);
};
