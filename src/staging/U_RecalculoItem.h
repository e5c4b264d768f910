#pragma once

#include <QString>

class TClientDataSet;
class TCalculoImposto;
class TCalculoIPI;
class TCalculoPISCOFINS;

// The recomputation of one staged item row's taxes through the item tax calculators: the row
// of the dataset, in edit or insert state, takes the calculator's result. Shared by the item
// editor and by the replication of a reviewed item's taxation.
namespace RecalculoItem {

// Whether a CST list value counts as set: not blank, not "0" and not "Nenhum".
bool CstInformado(const QString& Cst);

// ICMS: the bases completed from the row's values (CalculaBase), then the ICMS of the row's
// CST with the row's IVA; amounts rounded to 2 decimals and rates to 4.
void ICMS(TCalculoImposto& Calculo, TClientDataSet& Linha, const QString& Sistema);
// IPI of the row's CST at its rate over the item value; base, rate and value as computed.
void IPI(TCalculoIPI& Calculo, TClientDataSet& Linha, const QString& Sistema, double ValorIPI);
// PIS and COFINS of the row's PIS CST at the two given rates; each tax asked for takes its base,
// rate and value as computed.
void PISCOFINS(TCalculoPISCOFINS& Calculo, TClientDataSet& Linha, const QString& Sistema,
               double AlqPIS, double AlqCOFINS, bool PIS, bool COFINS);

// The item editor's PIS rule: a zero base takes the item value, a zero rate left in the rate
// edit (DaAliquota) zeroes the value, base, rate and value complete each other; with the PIS
// CST set the calculator gives the three.
void PIS(TCalculoPISCOFINS& Calculo, TClientDataSet& Linha, const QString& Sistema,
         bool DaAliquota);
// The same on the COFINS columns; the calculator takes the PIS CST (COFINS always follows it).
void COFINS(TCalculoPISCOFINS& Calculo, TClientDataSet& Linha, const QString& Sistema,
            bool DaAliquota);
// The item editor's IPI rule, for CST "00" and "50" only: a zero base takes the item value and
// a zero rate the NF-e's; base, rate and value complete each other, then the calculator.
void IPIEditor(TCalculoIPI& Calculo, TClientDataSet& Linha, const QString& Sistema);
// Whether the IPI CST is one the item value is taxed under ("00" or "50").
bool IpiTributado(const QString& Cst);

}  // namespace RecalculoItem
