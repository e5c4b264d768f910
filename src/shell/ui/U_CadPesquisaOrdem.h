#pragma once

#include "U_CadastroFilhoPadrao.h"

class TDBComboBoxVorstal;

// The editor of one ordering column of a saved filter: the column and the direction, from the
// filter's lists.
class TF_CadPesquisaOrdem : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadPesquisaOrdem(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                    TClasseNegocio* ObjetoPai);
    ~TF_CadPesquisaOrdem() override;

    TDBComboBoxVorstal* cbcCampo() const { return cbcCampo_; }
    TDBComboBoxVorstal* cbcOrdem() const { return cbcOrdem_; }

    void ConfigurarFormulario() override;
    // Fills the combos; an inclusion gives the row the filter's key and the next ordering
    // number.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;
    // The combos' texts into the row, then the base's confirmation.
    void BB_ConfirmarClick() override;

  private:
    TDataSource* dsCampo_ = nullptr;
    TDataSource* dsOrdem_ = nullptr;
    TDBComboBoxVorstal* cbcCampo_ = nullptr;
    TDBComboBoxVorstal* cbcOrdem_ = nullptr;
};
