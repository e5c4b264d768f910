#pragma once

#include "U_CadastroFilhoPadrao.h"

class TLookupComboVorstal;

// The editor of one process a fiscal document refers to: a process of the logged taxpayer's
// register. A new row takes the document's key; the grid shows the chosen process's text.
class TF_CadDoctoFiscalProcRef : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadDoctoFiscalProcRef(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                         TClasseNegocio* ObjetoPai);
    ~TF_CadDoctoFiscalProcRef() override;

    void ConfigurarFormulario() override;
    // On include, the document's key.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;
    // The grid's description of the process (des_ProcRef) := the combo's text.
    void LC_ProcessoReferenciadoCloseUp();

    TLookupComboVorstal* LC_ProcessoReferenciado = nullptr;
};
