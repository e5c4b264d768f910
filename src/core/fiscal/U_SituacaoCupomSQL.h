#pragma once

#include <QString>

// The one rule by which the ledgers, books, reports and records select the coupon rows (ECF
// coupons, CF-e and NFC-e from coupons, tab_fmovto_ecf) that count, whichever form the import
// or the reduction stores a cancellation in:
// - a row flagged cancelled (a cancelled coupon, or the copy a CF-e cancellation stores beside
//   the original) counts nowhere;
// - a row whose item is wholly cancelled (an NFC-e or item cancelled in its own row), by its
//   cancelled value or by its cancelled quantity, counts nowhere;
// - every row of an operation that a cancellation marker strikes (a row of the same ECF, day
//   and operation with a cancelled value and no item value; the CF-e's original rows are struck
//   so by their flagged copy) counts nowhere;
// - every row of an ECF coupon cancelled by the next operation counts nowhere: the ECF prints
//   the cancellation of the last coupon as the next operation (number N + 1, bare or padded to
//   the width of N, same ECF and day), stored as a row whose value is wholly cancelled. A next
//   operation that a marker strikes is itself a coupon cancelled while open, not the
//   cancellation of the one before. CF-e and NFC-e (models 59 and 65) number their own
//   cancellations and never take this form.
namespace SituacaoCupomSQL {

// " and" the coupon row under the alias Alias counts.
QString Conta(const QString& Alias);

// The row-level part of Conta (flag and wholly cancelled value), for the records that apply the
// marker and next-operation parts in set form over one ECF's rows.
QString ContaLinha(const QString& Alias);

// The next operation's number of the row Alias as text, bare (Preenchido false) or padded with
// zeros to the width of the row's own number; null when the number is not made of digits.
QString ProximaOperacao(const QString& Alias, bool Preenchido);

// The models whose rows take the next-operation rule, as a condition on the row Alias.
QString ModeloEcf(const QString& Alias);

// " and" the coupon row Alias was issued by an equipment registered for its establishment
// under its ECF number and in use on the row's day, of a model whose rows the files write: a
// coupon printer (models 2D and 02) from its registration to the day before its inactivation,
// a SAT unit (59) or an NFC-e issuer (65) from its registration on while active and, once
// inactive, on any day before its inactivation. ComReducao: a printer's coupons only on a day
// its Z reduction closed, for the records that write them under the day's reduction (the EFD
// ICMS/IPI, and EFD Contribuições in the non-cumulative regime; the consolidations of block F
// take them without it). The coupon rows have no key to the register: a row no such equipment
// covers is in no file, so it counts in no ledger either (the month's checks name it instead,
// TCuponsSemEquipamento). ComCfeEcf: the printers include the CF-e-ECF ones (model 60), as the
// ICMS analytical record of the coupons (C490) and the ICMS ledger and GIA that follow it take
// them; the contributions' coupon records (C400 and under) take models 2D and 02 only.
QString EquipamentoEmUso(const QString& Alias, bool ComReducao, bool ComCfeEcf = false);

// The PIS/COFINS side of the coupon rows, one rule for the contributions ledger, the records of
// EFD Contribuições that carry coupons (C181/C185, C481/C485, C491/C495, F550, 1900, M400/M800)
// and the reports. Every writer of the coupon table stores an item's PIS and COFINS bases as
// sold, before any cancellation (the ECF file gives the item's value and its cancelled value
// apart; the CF-e and NFC-e rows are never partly cancelled: a cancellation copies the whole
// coupon), so a partly cancelled item counts its base less its cancelled value.

// The value a coupon row Alias sells: its item value less its cancelled part.
QString ValorLiquido(const QString& Alias);

// The base of the contribution Tributo ("pis" or "cofins") of the coupon row Alias: its stored
// base less its cancelled value, never below zero; none for a row that counts in no
// contribution (ContaContribuicoes), so that a report listing every coupon row sums the
// ledger's bases.
QString BaseContribuicao(const QString& Alias, const QString& Tributo);

// " and" the coupon row Alias, counting by Conta (or ContaLinha and the set forms), also counts
// in the contributions: a row that stores a negative PIS or COFINS value is no sale the files
// can carry, so it counts in no contribution record and no ledger. An item of no quantity with a
// value counts, as it does in the ICMS records.
QString ContaContribuicoes(const QString& Alias);

// " and" no equipment covers the row Alias (the reverse of EquipamentoEmUso).
QString SemEquipamentoEmUso(const QString& Alias, bool ComReducao, bool ComCfeEcf = false);

// The condition (no leading "and") that such an equipment is registered and in use on the row's
// day, whether or not a reduction closed it.
QString EquipamentoCadastrado(const QString& Alias, bool ComCfeEcf = false);

}  // namespace SituacaoCupomSQL
