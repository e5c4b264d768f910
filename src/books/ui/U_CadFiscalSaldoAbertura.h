#pragma once

#include <QString>

#include "U_CadastroPadrao.h"

class TComboValores;
class TDBComboBoxVorstal;
class TDBEditVorstal;
class TF_FrameBase;
class TFiscalSaldoAbertura;
class TLookupComboVorstal;

// "Implantação dos Saldos de Abertura": the opening balances of the logged taxpayer's
// establishments. A new balance takes the establishment (the settings' default one first), one of
// the 36 months up to the proposed opening month, and its ICMS, ICMS/ST and IPI credits in three
// child grids; establishment and month are locked once a credit row exists. Number, book,
// status, status date and user are set by the window.
class TF_CadFiscalSaldoAbertura : public TF_CadastroPadrao {
    Q_OBJECT
  public:
    explicit TF_CadFiscalSaldoAbertura(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    void ConfigurarObjetoNegocio(TClasseNegocio* Objeto) override;
    void ParametrizarListaObjetosFilhos() override;
    void FormatarCamposLista(TField* Campo) override;
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;

    // The month list of the chosen establishment, the proposed month first.
    void C_EstabelecimentoCloseUp();
    // The record's month bounds follow the chosen month.
    void C_PeriodoAbertoCloseUp();
    // While inserting: establishment and month stay editable until a credit row exists.
    void HabilitaPK();

    TLookupComboVorstal* C_Estabelecimento = nullptr;
    TComboValores* C_PeriodoAberto = nullptr;
    TDBEditVorstal* E_DataInicial = nullptr;
    TDBEditVorstal* E_Data_Final = nullptr;
    TDBEditVorstal* E_Codigo = nullptr;
    TDBComboBoxVorstal* C_Livro = nullptr;
    TDBComboBoxVorstal* C_StatusEscrita = nullptr;
    TDBEditVorstal* E_DHStatusEscrita = nullptr;
    TLookupComboVorstal* C_Usuario = nullptr;
    TF_FrameBase* FM_ICMSST = nullptr;
    TF_FrameBase* FM_IPI = nullptr;
    TF_FrameBase* FM_ICMS = nullptr;

  private:
    void Montar();
    TFiscalSaldoAbertura* Saldo() const;
    // Periods offered by the month combo (CHAVE_COMBO, DESC_COMBO, DTA_FIM).
    TClientDataSet* CDS_Periodos = nullptr;
};
