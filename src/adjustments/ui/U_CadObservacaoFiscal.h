#pragma once

#include "U_CadTabelaCodigo.h"

class TDBCheckBoxVorstal;
class TDBComboBoxVorstal;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TDBMemoVorstal;
class TF_FrameBase;
class TObservacaoFiscal;

// The register of the logged taxpayer's fiscal observations with their adjustment rules. The
// rules tab shows once taxpayer, code, kind and validity are set; once the observation has a
// rule (or is not new) its key (code, kind, validity) can no longer be edited.
class TF_CadObservacaoFiscal : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadObservacaoFiscal(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    void ParametrizarListaObjetosFilhos() override;
    void BB_IncluirClick() override;

    // Shows or hides the rules tab by the key's fields.
    void AtualizarAbaRegras();
    bool AbaRegrasVisivel() const;
    // After a rule is added or deleted: locks or frees the key.
    void AtualizarBloqueioChave();

    TDBEditVorstal* E_Codigo = nullptr;
    TDBMemoVorstal* M_Descricao = nullptr;
    TDBMemoVorstal* M_Legal = nullptr;
    TDBDateTimeEditVorstal* DTE_Vigencia = nullptr;
    TDBCheckBoxVorstal* CB_OrgaoPublico = nullptr;
    TDBCheckBoxVorstal* CB_Ativo = nullptr;
    TDBDateTimeEditVorstal* DTE_Inativacao = nullptr;
    TDBComboBoxVorstal* CB_Tipo = nullptr;
    QWidget* TS_Regras = nullptr;
    TF_FrameBase* FM_Regras = nullptr;

  private:
    TObservacaoFiscal* Observacao() const;
    QString Texto(const char* Campo) const;
};
