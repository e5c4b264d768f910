#pragma once

#include <QString>

// The one rule by which the contribution ledger and records select the coupon rows (ECF
// coupons, CF-e and NFC-e from coupons, tab_fmovto_ecf) that count, whichever form the import
// or the reduction stores a cancellation in: a row flagged cancelled (a cancelled coupon, or the
// copy a CF-e cancellation stores beside the original), a row whose item is wholly cancelled
// (an NFC-e or item cancelled in its own row) and every row of an operation that a cancellation
// marker strikes (a row of the same ECF, day and operation with a cancelled value and no item
// value; the CF-e's original rows are struck so by their flagged copy) count nowhere.
namespace SituacaoCupomSQL {

// " and" the coupon row under the alias Alias counts.
QString Conta(const QString& Alias);

}  // namespace SituacaoCupomSQL
