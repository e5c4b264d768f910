#pragma once

#include <QList>

#include "U_CadastroFilhoPadrao.h"

class TDBComboBoxVorstal;
class TDBDateTimeEditVorstal;

// The editor of one period's block-1 indicators of an establishment. The period is typed only
// for a new row and always moves to the first day of its month.
class TF_CadParametrosEscrita : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadParametrosEscrita(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                        TClasseNegocio* ObjetoPai);

    void ConfigurarFormulario() override;
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;
    // The period moved to the first day of its month.
    void E_PeriodoChange();

    TDBDateTimeEditVorstal* E_DTA_LINHADOTEMPO = nullptr;
    QList<TDBComboBoxVorstal*> Indicadores;
};
