#pragma once

#include "U_CadastroFilhoPadrao.h"
#include "U_CamposCadastro.h"

class TDBDateTimeEditVorstal;

// The editor of one history row of an establishment. A new row starts from the establishment's
// current data and the server's date; its number is given when the establishment is saved. The
// source system is always the program's own.
class TF_CadEstabelecimentoHistorico : public TF_CadastroFilhoPadrao,
                                       public CamposCadastro::TCamposEstabelecimento {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadEstabelecimentoHistorico(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                               TClasseNegocio* ObjetoPai);

    void ConfigurarFormulario() override;
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;
    // The state of the municipality chosen in the lookup goes into the row.
    void ValidarFilho() override;

    TDBDateTimeEditVorstal* E_DTA_VIGENCIA = nullptr;
    TDBDateTimeEditVorstal* E_DTA_INATIVACAO = nullptr;
};
