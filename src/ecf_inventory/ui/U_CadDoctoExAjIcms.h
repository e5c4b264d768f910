#pragma once

#include "U_CadAjusteICMSBase.h"

class TDBEditVorstal;

// The editor of one ICMS adjustment of an other document: the shared lookups, then a
// complementary text and base, rate and value (typed independently). A new row takes the
// document's key.
class TF_CadDoctoExAjIcms : public TF_CadAjusteICMSBase {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadDoctoExAjIcms(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                    TClasseNegocio* ObjetoPai);
    ~TF_CadDoctoExAjIcms() override;

    void ConfigurarFormulario() override;
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;

    TDBEditVorstal* DBE_BaseICMS = nullptr;
    TDBEditVorstal* DBE_AliqICMS = nullptr;
    TDBEditVorstal* E_ValorICMS = nullptr;
};
