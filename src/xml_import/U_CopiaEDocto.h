#pragma once

#include <QString>

class TEDoctoFiscal;
class TDoctoFiscal;
class TDoctoEx;

// The copy of a staged document, read with its lists, into the document it becomes: an NF-e
// into a fiscal document, a CT-e into an other document. Columns are copied by name from the
// staged header row as last read, the target gets a new code from its sequence and the child
// rows are appended as new rows. Nothing is written: each caller inserts the target and removes
// the staged copy under its own transaction handling.
namespace CopiaEDocto {

// Header, new cod_fdocto_fiscal, and the goods items, import documents, referenced processes,
// complementary information and ICMS adjustments. Service items and CT-e keys are not carried.
void ParaDoctoFiscal(TEDoctoFiscal& Origem, TDoctoFiscal& Destino, const QString& Licenca);

// Header with the other document's own names (code, dates, kind, operation "0", value, number),
// the service items as items, the ICMS adjustments and the CT-e's NF-e keys.
void ParaDoctoEx(TEDoctoFiscal& Origem, TDoctoEx& Destino, const QString& Licenca);

}  // namespace CopiaEDocto
