#pragma once

class QString;
class TClientDataSet;
class TF_CadastroPadrao;

// Prints the list of a register window through the list report `nomeRelatorio` ("CFOP"): the
// rows the list page shows at this moment (filtered, sorted), in the list's order, under the
// header of the logged taxpayer's head office and the name of the logged user.
//
// A closed or empty list shows "Nenhum registro encontrado!" and prints nothing; a missing
// template shows nothing (the report's view leaves an alert line in the day log). The report's
// view lives for this call only and the template is read anew every time. Errors of the header
// query or of the report engine propagate to the caller. True when the report reached the
// preview.
bool ImprimirListaCadastro(TF_CadastroPadrao& janela, const QString& nomeRelatorio);

// The same, printing the rows of `dados` (a dataset the window filled for the report) instead of
// the list's; the list page must still hold rows.
bool ImprimirListaCadastro(TF_CadastroPadrao& janela, const QString& nomeRelatorio,
                           const TClientDataSet* dados);
