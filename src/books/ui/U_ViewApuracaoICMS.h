#pragma once

#include "U_ClasseNegocio.h"
#include "U_EscritasFiscais.h"

class TICMSApuracao;

// The period list of the EFD Fiscal with one print: the ICMS ledger book of the current month.
// No period actions; a double click on a closed month records its receipt.
class TF_ViewApuracaoICMS : public TF_EscritasFiscais {
    Q_OBJECT
  public:
    explicit TF_ViewApuracaoICMS(QWidget* parent = nullptr);
    ~TF_ViewApuracaoICMS() override;

    void ConfigurarFormulario() override;
    void FormCreate();

    // The current month's ICMS ledger, the ledger section of the book.
    TClientDataSet* CDS_ICMS = nullptr;

    void btbimprimirClick();

  protected:
    void CarregarApuracoes() override;
    void FecharApuracoes() override;

  private:
    TNegocioPtr<TICMSApuracao> FApuracao;
};
