#pragma once

#include <QString>

// Statement fragments of the ICMS and IPI adjustment codes, shared by the ledgers, the EFD
// files and the GIA so that each reads an entry's code as the others do.
namespace AjusteApuracaoSQL {

// The one code row an adjustment entry (alias Entrada) counts under, joined as Alias: for ICMS
// the row of the entry's code and dta_vigencia_icms; for IPI, and for an ICMS entry whose
// validity has no row, the latest validity not after dta_ajuste, else the earliest. A code kept
// with several validities so counts once per entry. Opcional: a left join, so that an entry
// whose code has no row at all still counts (its row's columns null).
QString LinhaAjusteICMS(const QString& Entrada, const QString& Alias, bool Opcional = false);
QString LinhaAjusteIPI(const QString& Entrada, const QString& Alias);

// The character of an ICMS adjustment code (column Coluna) that says its tax: the third of an
// apuration code (eight characters), the fourth of a document code (ten): "0" own operations,
// "1" ICMS-ST, "2" DIFAL/FCP.
QString TributoDoCodigo(const QString& Coluna);

// " and" the apuration code of column Coluna is of own operations, or (ST) of ICMS-ST of the
// state CodUF, its first two characters. DIFAL/FCP codes are neither.
QString TributoAjusteICMS(const QString& Coluna, bool ST, const QString& CodUF = QString());

}  // namespace AjusteApuracaoSQL
