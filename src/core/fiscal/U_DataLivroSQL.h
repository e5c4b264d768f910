#pragma once

#include <QString>

// The date by which the register books, their summaries and the reports that follow them place
// a fiscal document in a period: an exit of goods (flg_docto_fiscal '3') by its issue date, as
// the ledger, the EFD, SINTEGRA and the GIA place it, so that an exit issued on the 31st and
// leaving on the 1st is a document of the month of its issue; every other document by its entry,
// exit or service date, its issue date when it has none.
namespace DataLivroSQL {

// The date of the fiscal document (or of an item carrying its document's columns
// flg_docto_fiscal, dta_docto_fiscal and dta_ent_sai_exec_serv) under the alias Alias.
QString Documento(const QString& Alias);

// As Documento, but a document other than an exit of goods by its entry, exit or service date
// alone (none when it has none): the IPI lines' rule.
QString DocumentoSoEntradaSaida(const QString& Alias);

}  // namespace DataLivroSQL
