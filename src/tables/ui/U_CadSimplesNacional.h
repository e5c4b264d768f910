#pragma once

#include <QList>

#include "U_CadTabelaCodigo.h"

class QLineEdit;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TF_FrameBase;
class TLookupComboVorstal;

// The register window of the Simples Nacional annexes (tab_simples_nacional) and, on its page
// "Detalhe", their revenue bands (edited with TF_CadSimplesNacionalFaixa). The code is numbered
// on include; the factor fields are shown only for annex type "5".
class TF_CadSimplesNacional : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadSimplesNacional(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    // The bands of the annex of the current row.
    void ParametrizarListaObjetosFilhos() override;
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;
    void BB_ExcluirClick() override;
    void BB_GravarClick() override;
    void BB_FecharClick() override;

    // Leaving the annex: the business object takes it (the band editor reads it) and the factor
    // fields follow it.
    void LBC_AnexoExit();

    TDBEditVorstal* E_Codigo = nullptr;
    TDBDateTimeEditVorstal* DTE_Vigencia = nullptr;
    TLookupComboVorstal* LBC_Anexo = nullptr;
    TDBEditVorstal* E_FatorInicial = nullptr;
    TDBEditVorstal* E_FatorFinal = nullptr;
    TDBEditVorstal* E_TaxaMajorada = nullptr;
    QWidget* TS_Detalhe = nullptr;
    QLineEdit* E_CodigoDetalhe = nullptr;
    QLineEdit* E_AnexoDetalhe = nullptr;
    QLineEdit* E_VigenciaDetalhe = nullptr;
    QLineEdit* E_FatorInicialDetalhe = nullptr;
    QLineEdit* E_FatorFinalDetalhe = nullptr;
    QLineEdit* E_TaxaMajoradaDetalhe = nullptr;
    TF_FrameBase* FM_Faixas = nullptr;

  private:
    // The annex key and type of the current row into the business object.
    void CopiarChaveParaObjeto();
    // Read-only copies disabled; factor fields and their copies shown for type "5" only.
    void AjustarCampos();
    // The read-only copies of the page "Detalhe".
    void AtualizarDetalhe();
    QString TipoAnexo() const;
};
