#pragma once

#include "U_LayoutBase.h"

// The "CC01" record of the chart-of-accounts file: one account a line, its values separated by
// ";" (number, reduced number, degree, description, then "CC01" in the written form). The file
// lines carry no taxpayer or year: every row read takes the layout's own.
class TLayOutContaContabil01 : public TLayoutBase {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(qint64 cod_exercicio_contabil MEMBER cod_exercicio_contabil)
  public:
    explicit TLayOutContaContabil01(QObject* parent = nullptr);

    QString cod_fcontribuinte;
    qint64 cod_exercicio_contabil = 0;

  protected:
    void DefinirCampos() override;
    // Whatever field is read, the row's taxpayer and year become the layout's.
    void FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                 TTipoCampoLayout Tipo) override;
};
