#pragma once

#include <QDate>

// What the editors of a fiscal document's complement rows share: the document's key copied into
// a new row, the logged taxpayer the lookups ask for, the copy of a column of the lookup row the
// user chose, and upper-case text editors.

#include <QString>

class QLineEdit;
class TClasseNegocio;
class TClientDataSet;
class TLookupComboVorstal;

namespace DoctoFiscalFilhoJanela {

// The row's COD_FCONTRIBUINTE, COD_FESTABELECIMENTO, COD_FPARTICIPANTE, COD_FSISTEMA and
// FLG_DOCTO_FISCAL (texts), COD_FDOCTO_FISCAL and CHV_ESCRITA (numbers) := the document's. The
// dataset is put in edit state when browsing; nothing happens without a fiscal document.
void CopiarChaveDocumento(const TClasseNegocio* Documento, TClientDataSet* DataSet);

// The taxpayer and the tenant of the session; empty without the data module.
QString ContribuinteLogado();
QString LicencaLogada();

// When the combo's lookup rows have the column `ColunaLookup` and the current lookup row is the
// option the combo shows: the row's column `Campo` := that value (the dataset put in edit state
// when browsing). True when copied.
bool CopiarDaLinhaEscolhida(const TLookupComboVorstal* Combo, const QString& ColunaLookup,
                            TClientDataSet* DataSet, const QString& Campo);

// The current row's date in `Campo`; a null date when the dataset is closed, lacks the column or
// holds no date there.
QDate DataDaLinha(const TClientDataSet* DataSet, const QString& Campo);

// The editor turns what is typed into upper case.
void Maiusculas(QLineEdit* Editor);

}  // namespace DoctoFiscalFilhoJanela
