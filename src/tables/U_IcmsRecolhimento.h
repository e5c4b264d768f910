#pragma once

#include <QString>

// Lookups of the ICMS obligation-to-collect codes (domain table tab_ficms_obrig_rec): chave_combo
// the code trimmed of blanks, desc_Combo the code, " - " and the description.

// Typed search over the trimmed code, " - " and the description, ordered by description.
QString SQLComboIcmsObrigRec(const QString& Valor);
// The row whose code, trimmed and upper-cased, equals the value trimmed and upper-cased.
QString SQLComboIcmsObrigRecChave(const QString& Valor);
