#pragma once

#include <QString>

// The "Outras" (other) ICMS amount of a fiscal-document goods item. Its accounting value
// (ValorContabilItem) splits into the ICMS base, the exempt or not taxed part, the ICMS-ST,
// FCP-ST and IPI the item credits or charges in its own columns, and the rest, stored in
// vlr_icms_outros: accessory amounts outside the base, and the ST, FCP-ST and IPI the
// document charged that the item does not credit. Nothing inside the base is also "other".
//
// The books, the GIA and the SINTEGRA show under "Outras" everything of the value outside
// the base and the exempt column: the stored rest plus the item's own ST, FCP-ST and IPI, so
// that base + exempt + other is the accounting value on every line.
namespace OutrasIcmsItem {

// The rest of the item under the alias Item whose accounting value is the expression
// Contabil, never below zero.
QString Resto(const QString& Item, const QString& Contabil);

// What the books' "Outras" column shows of the item under the alias Item.
QString DoLivro(const QString& Item);

// The statement that stores the rest in vlr_icms_outros for the goods items of the documents
// that Condicao selects (a condition over tab_fdocto_fiscal under the alias Documento).
QString Acertar(const QString& Condicao, const QString& Documento);

}  // namespace OutrasIcmsItem
