#pragma once

#include "U_CadTabelaCodigo.h"

class QLabel;
class TDBCheckBoxVorstal;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TDBMemoVorstal;

// The register of the logged taxpayer's complementary texts of documents. A new text takes the
// taxpayer's next number and is active; unticking "Informação Complementar Ativa" dates its
// inactivation with the server's date; a counter shows the characters left of the full text.
class TF_CadInformacaoFiscal : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadInformacaoFiscal(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;

    // Click on the active box.
    void AtivoClicado();
    // Change of the inactivation date.
    void InativacaoAlterada();

    TDBEditVorstal* E_Codigo = nullptr;
    TDBDateTimeEditVorstal* DTE_Vigencia = nullptr;
    TDBEditVorstal* E_Resumida = nullptr;
    TDBMemoVorstal* M_Completa = nullptr;
    QLabel* L_Contador = nullptr;
    TDBCheckBoxVorstal* CB_Ativo = nullptr;
    TDBDateTimeEditVorstal* DTE_Inativacao = nullptr;

  private:
    bool EmEdicao() const;
    // Enables the inactivation date by Habilitar and clears it when Limpar, in edit or insert.
    void RegraInativacao(bool Habilitar, bool Limpar);
};
