#pragma once

#include "U_CadastroFilhoPadrao.h"

class TDBCheckBoxVorstal;
class TDBEditVorstal;

// The editor of one partial NCM code that restricts a queued inventory load: the code and
// whether it is an exception ("E") or a rule ("R") of the load.
class TF_CadAgendamentoNCMINV : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadAgendamentoNCMINV(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                        TClasseNegocio* ObjetoPai);

    void ConfigurarFormulario() override;
    // A new row is a rule of the parent schedule's taxpayer.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;

    TDBEditVorstal* E_COD_FNCM_PARCIAL = nullptr;
    TDBCheckBoxVorstal* DBCB_FLG_TIPO = nullptr;
};
