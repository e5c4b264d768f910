#pragma once

#include "U_ClasseNegocio.h"
#include "U_EscritasFiscais.h"

class TIPIApuracao;

// The period list of the EFD Fiscal with one print: the IPI ledger book of the current month.
// No period actions; a double click on a closed month records its receipt.
class TF_ViewApuracaoIPI : public TF_EscritasFiscais {
    Q_OBJECT
  public:
    explicit TF_ViewApuracaoIPI(QWidget* parent = nullptr);
    ~TF_ViewApuracaoIPI() override;

    void ConfigurarFormulario() override;
    void FormCreate();

    // The current month's IPI ledger, the ledger section of the book.
    TClientDataSet* CDS_IPI = nullptr;

    void btbimprimirClick();

  protected:
    void CarregarApuracoes() override;
    void FecharApuracoes() override;

  private:
    TNegocioPtr<TIPIApuracao> FApuracao;
};
