#pragma once

#include <QString>
#include <QVariant>

#include "U_DoctoFiscalItem.h"

// The single item of an imported NFS-e as the import stores it: a TDoctoFiscalItem whose
// integration row also carries the service code, the credit type and the three ISS columns
// (rate, base and amount), which the item class holds no property for. The row goes to the
// table with the other items of its group in one bulk copy; a refused copy stores its rows one
// by one through the insert built from the same values.
class TDoctoFiscalItemNFS : public TDoctoFiscalItem {
    Q_OBJECT
  public:
    Q_INVOKABLE TDoctoFiscalItemNFS(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                    QObject* parent = nullptr);
    ~TDoctoFiscalItemNFS() override;

    // The ISS columns are row values only: the object takes the rest.
    void SetarValorAtributo(const QString& NomeAtributo, const QVariant& Valor) override;

    // The integration row's ISS columns.
    static const QStringList& ColunasIss();

  protected:
    const TColunasIntegracao& ColunasIntegracao() const override;
};
