#pragma once

#include "U_LayOutIntegracaoFiscal.h"

// The ERP integration file record ZQ05: fiscal documents, stored through TDoctoFiscal. Dates that
// are not real dates reach the row empty; the situation is filled to two digits; a document of
// another bookkeeping period is refused. Every document stored is marked as the ERP load's; its
// export registration is the line's, empty when the line gives none.
class TLayOutZQ05 : public TLayOutIntegracaoFiscal {
    Q_OBJECT
  public:
    explicit TLayOutZQ05(QObject* parent = nullptr);

  protected:
    void DefinirCampos() override;
    void FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                 TTipoCampoLayout Tipo) override;
    bool ValidarRegistro(TClientDataSet* DataSet) override;
    void AcertarObjetoNegocio(TClasseNegocio* Objeto, int NumLinha) override;
};
