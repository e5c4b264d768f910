#pragma once

#include <QStringList>
#include <QVariantList>

#include "U_InclusaoPorCopia.h"
#include "U_MovtoECF.h"

// A coupon item of the ECF day file as the import stores it: a TMovtoECF whose integration rows
// (the columns of the import's item row, every other column null) a record layout writes in one
// bulk copy per group instead of one insert each; a refused copy goes again row by row through
// the item's own insert.
class TMovtoECFNFP : public TMovtoECF, public TInclusaoPorCopia {
    Q_OBJECT
  public:
    Q_INVOKABLE TMovtoECFNFP(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                             QObject* parent = nullptr);
    ~TMovtoECFNFP() override;

    // The columns of the import's item row, in its order.
    QStringList ColunasInclusaoIntegracao() const override;
    // The current row's values as the item's insert writes them: texts (empty is null), whole
    // numbers, numbers rounded to four places, dates.
    QVariantList ValoresInclusaoIntegracao(TClientDataSet* DataSet) override;
    // The item's insert over the same columns.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
};
