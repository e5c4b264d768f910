#pragma once

#include "U_LayoutBase.h"

// The ERP integration file record ZQ00: the file header: taxpayer, period and source system. Read,
// never stored; its two dates come as ddmmyyyy and are rewritten as dd/mm/yyyy without any test,
// so a bad one fails the line.
class TLayOutZQ00 : public TLayoutBase {
    Q_OBJECT
  public:
    explicit TLayOutZQ00(QObject* parent = nullptr);

  protected:
    void DefinirCampos() override;
    void FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                 TTipoCampoLayout Tipo) override;
};
