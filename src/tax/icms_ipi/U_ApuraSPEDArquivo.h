#pragma once

#include <QString>

#include "U_ApuraSPED.h"

// The sums of the ICMS and IPI ledgers taken from the very records the EFD ICMS/IPI file writes
// for the period, so that E110 and E520 add up to the file's records:
// - ICMS: the VL_ICMS of the analytical records C190, C590 (bills of others and own bills),
//   D190 and D590 of both issuers, a debit when the CFOP is an exit (5, 6, 7; 1605, the
//   balance received from another establishment, too; 5605 not) and a credit when it is an
//   entry (1, 2, 3 but 1605; 5605 too); the consumer sales of C390, C490 and the CF-e
//   (C850/C890, the same sum) always a debit;
// - IPI: the VL_IPI of E510 by CFOP (exits 5, 6, 7 debit, entries 1, 2, 3 credit) and the
//   adjustments of E530 by their kind (0 debit, 1 credit).
namespace ApuraSPED {

// Columns VL_DEBITOS and VL_CREDITOS, without the records of late documents (C190, C590, D190
// and D590 of COD_SIT 01, 07), and VL_DEB_ESP, the debits of those.
QString SQLApuraICMSArquivo(const TPeriodoApuracao& P, const QString& Versao);
// Columns VL_DEB_IPI, VL_CRED_IPI, VL_OD_IPI and VL_OC_IPI.
QString SQLApuraIPIArquivo(const TPeriodoApuracao& P, const QString& Versao);

}  // namespace ApuraSPED
