#pragma once

#include <QString>

#include "U_TiposPersistencia.h"

class QFormLayout;
class TClasseNegocio;
class TClientDataSet;
class TDBEditVorstal;
class TDataSource;

// What the three child windows of an opening balance share.
namespace CadFiscalSaldoAberturaFilho {

// A new row takes the balance's taxpayer, establishment, month bounds and tenant.
void AcertarChave(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet, TTipoOperacao Operacao);

// The amount editor of a column, right-aligned, with its label.
TDBEditVorstal* Valor(QFormLayout* Layout, TDataSource* Fonte, const QString& Nome,
                      const QString& Campo, const QString& Rotulo);

}  // namespace CadFiscalSaldoAberturaFilho
