#pragma once

#include <QDate>
#include <QString>

class TDoctoFiscal;

// Why a document or an item dated in a computed (or closed) month cannot be changed, and where
// the month is reopened: the ledger whose month it is and its control window, as the refusals of
// the ledger computation name them.
namespace MotivoEscritaFechada {

// The date that places a document in its month: the issue date of an exit (kind "3"), the entry
// or exit date of the others.
QDate DataEscrita(const TDoctoFiscal& Documento);

// The text for a row of the month of Data, given which books still accept writes; empty when
// both do. Objeto names what is locked ("o item", "o documento").
QString Texto(const QDate& Data, bool EscreveFiscal, bool EscreveContrib, const QString& Objeto);

}  // namespace MotivoEscritaFechada
