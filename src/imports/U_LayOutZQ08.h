#pragma once

#include <QHash>
#include <QList>

#include "U_LayOutIntegracaoFiscal.h"

// The ERP integration file record ZQ08: ECF coupon item movements, stored through TMovtoECF. Dates
// are rewritten from ddmmyyyy without any test, so a bad one fails the line.
//
// The record carries no item number: each line gets its place among the lines of its coupon
// (establishment, ECF, day and coupon number) in the file, 1 for the first. Importing the same
// file again gives every item the same place, so that it updates the item it stored.
class TLayOutZQ08 : public TLayOutIntegracaoFiscal {
    Q_OBJECT
  public:
    explicit TLayOutZQ08(QObject* parent = nullptr);

    void NovaExecucao() override;

  protected:
    void DefinirCampos() override;
    void FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                 TTipoCampoLayout Tipo) override;
    void AcertarObjetoNegocio(TClasseNegocio* Objeto, int NumLinha) override;

  private:
    // The file lines of each coupon of the run, in file order.
    QHash<QString, QList<int>> FLinhasCupom;
};
