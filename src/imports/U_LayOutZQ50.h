#pragma once

#include "U_LayOutIntegracaoFiscal.h"

// The ERP integration file record ZQ50: inventory positions, stored through TInventario. Dates
// that are not real dates reach the row empty.
class TLayOutZQ50 : public TLayOutIntegracaoFiscal {
    Q_OBJECT
  public:
    explicit TLayOutZQ50(QObject* parent = nullptr);

  protected:
    void DefinirCampos() override;
    void FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                 TTipoCampoLayout Tipo) override;
};
