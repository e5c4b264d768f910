#pragma once

#include <QString>

#include "U_ApuraSPED.h"
#include "U_TiposBasicos.h"

// The document adjustments of the ICMS ledgers: the C197 and D197 the EFD ICMS/IPI file writes
// for the period (the system writes no C597, C857, C897 or D737), placed as the guide places
// them by their code (table 5.3): the third character is the effect on the ledger ("0", "1",
// "2" a credit; "3", "4", "5" a debit; "6" a deduction; "7" a special debit; others none), the
// fourth the ledger ("0", "3" to "8" own operations, E110; "1" ICMS-ST, E210 of the state the
// code's first two characters name; "2" DIFAL/FCP, not these ledgers). Only codes of that
// table's ten characters count: the eight-character codes the document window builds for an
// item's DIFAL are the item's own DIFAL, counted from the item by the DIFAL ledger.
// - E110 VL_AJ_DEBITOS / E210 VL_AJ_DEBITOS_ST: the debits, but those of late documents
//   (COD_SIT 01, 07), which are special debits;
// - E110 VL_AJ_CREDITOS / E210 VL_AJ_CREDITOS_ST: the credits;
// - E110 VL_TOT_DED / E210 VL_DEDUCOES_ST: the deductions, with the manual ones;
// - E110 DEB_ESP / E210 DEB_ESP_ST: the special debits and the debits of late documents, with
//   the manual ones.
// Deductions, special debits and late debits are those of the ledger's own codes (fourth
// character "0" or "1"); the codes of a sub-ledger ("3" to "8") count as debits or credits only.
namespace ApuraSPED {

struct TAjustesDocumento {
    Currency Debitos;
    Currency Creditos;
    Currency Deducoes;
    Currency DebitosEspeciais;
};

// Columns VL_AJ_DEBITOS, VL_AJ_CREDITOS, VL_DEDUCOES and VL_DEB_ESP (0 without adjustments):
// own operations, or ICMS-ST of the state UF.
QString SQLAjustesDocumentoICMS(const TPeriodoApuracao& P);
QString SQLAjustesDocumentoICMSST(const TPeriodoApuracao& P, const QString& UF);
// The states (cod_fuf) of the period's ICMS-ST adjustments, manual or of documents, so that a
// state with adjustments and no document still gets its ledger.
QString SQLUFsAjustesST(const TPeriodoApuracao& P);

// The sums of one of the queries above, read on P's connection.
TAjustesDocumento LerAjustesDocumento(const TPeriodoApuracao& P, const QString& sSQL);

}  // namespace ApuraSPED
