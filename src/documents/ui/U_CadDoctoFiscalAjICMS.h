#pragma once

#include "U_CadAjusteICMSBase.h"

class TDBEditVorstal;

// The editor of one ICMS adjustment of a fiscal document: the shared lookups, then base, rate,
// value, other value and a complementary text. A new row takes the document's key.
class TF_CadDoctoFiscalAjICMS : public TF_CadAjusteICMSBase {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadDoctoFiscalAjICMS(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                        TClasseNegocio* ObjetoPai);
    ~TF_CadDoctoFiscalAjICMS() override;

    void ConfigurarFormulario() override;
    // On include, the document's key.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;

    TDBEditVorstal* E_VLR_BASE_CALC_ICMS = nullptr;
    TDBEditVorstal* E_ALQ_ICMS = nullptr;
    TDBEditVorstal* E_VLR_ICMS = nullptr;
    TDBEditVorstal* E_VLR_OUTROS = nullptr;
};
