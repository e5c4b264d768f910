#pragma once

#include "U_LayoutBase.h"

// The record of the municipality import file: "|"-separated IBGE code, name, validity date
// (DDMMAAAA) and GIA code. Rows are stored through TMunicipio in batches of 50 statements, each
// run as one script and committed; the statements still pending are written when the layout is
// released. The GIA code is read and never stored.
class TLayOutZQMunicipio : public TLayoutBase {
    Q_OBJECT
  public:
    explicit TLayOutZQMunicipio(QObject* parent = nullptr);

    // The rows a batch holds before it is sent.
    static constexpr int kLinhasPorLote = 50;

  protected:
    void DefinirCampos() override;
    // DDMMAAAA becomes dd/mm/aaaa; a code that is not all digits stops the line.
    void FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                 TTipoCampoLayout Tipo) override;
};
