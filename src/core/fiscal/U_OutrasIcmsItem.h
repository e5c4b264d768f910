#pragma once

#include <QString>
#include <functional>

#include "U_InstrucaoParametrizada.h"
#include "U_ValorContabilItem.h"

class TInstrucaoMontada;

// The exempt ("Isentas ou não tributadas") and "Outras" (other) ICMS amounts of a
// fiscal-document goods item. Its accounting value (ValorContabilItem) splits into the ICMS
// base, the exempt or not taxed part, the ICMS-ST, FCP-ST and IPI the item credits or charges
// in its own columns, and the rest, stored in vlr_icms_outros: accessory amounts outside the
// base, and the ST, FCP-ST and IPI the document charged that the item does not credit.
// Nothing inside the base is also "other".
//
// The part outside the base of an item whose situation is a base reduction (CST x20, x70), an
// exemption or non-taxation (x30, x40, x41) is exempt; of any other (suspension x50, deferral
// x51, ST charged before x60, others x90, every Simples Nacional CSOSN) it is other. The rule
// lives in the database functions icms_isentas_item and icms_outras_item (created by a
// documents migration, so that a later one can recompute stored items with them), which the
// statements built here call; Isenta is the same rule for the amounts a path splits before
// storing.
//
// The books, the GIA and the SINTEGRA show under "Outras" everything of the value outside
// the base and the exempt column (DoLivro), so that base + exempt + other is the accounting
// value on every line.
namespace OutrasIcmsItem {

// Whether the part outside the base of an item of the ICMS situation Cst (two or three digits,
// or a CSOSN) is exempt or not taxed; otherwise it is other.
bool Isenta(const QString& Cst);
// The same, as a condition over the SQL expression Cst.
QString IsentaSQL(const QString& Cst);

// The exempt part of the item under the alias Item whose accounting value is the expression
// Contabil: its value outside the base and the ST, FCP-ST and IPI of the value, when its
// situation is exempt; else zero.
QString Isentas(const QString& Item, const QString& Contabil);

// The rest of the item under the alias Item whose accounting value is the expression Contabil
// and whose exempt part is the expression Isentos, never below zero.
QString Resto(const QString& Item, const QString& Contabil, const QString& Isentos);

// What the books' "Outras" column shows of the item under the alias Item whose accounting value
// is the expression Contabil: the stored rest and its own ST, FCP-ST and IPI, never beyond what
// the value keeps outside the base and the exempt part (a base that takes in the IPI, as on a
// sale to a final consumer, leaves that IPI out of the column).
QString DoLivro(const QString& Item, const QString& Contabil);

// The exempt (Isentas true) or other part of the item of an other document (a freight, utility
// or communication bill) under the alias Item: the amount its issuer stated for the column
// (vlr_icms_isentos_dif, vlr_icms_outros_dif) when there is one; else its value outside the base
// in the column its situation gives, the other column less the exempt part.
QString OutroDocumento(const QString& Item, bool Isentas);

// The accounting value of that item: its base, both parts outside it, its ICMS-ST and the IPI
// its issuer charged. What the GIA shows under "Outras" of the item is that value less the base
// and the exempt part.
QString ContabilOutroDocumento(const QString& Item);

// The statement that stores the exempt part and the rest in vlr_icms_isentos and
// vlr_icms_outros for the goods items of the documents that Condicao selects (a condition over
// tab_fdocto_fiscal under the alias Documento).
// NoItem: key columns Condicao fixes on the items (alias vci) instead (ValorContabilItem::Itens).
QString Acertar(const QString& Condicao, const QString& Documento,
                const QStringList& NoItem = QStringList());
// A query of the exempt part and the rest (vlr_icms_isentos, vlr_icms_outros) that Acertar
// stores, with each item's key (the columns of ValorContabilItem::ChaveItem), for the goods
// items of the documents that Condicao selects (a condition over Fontes.Documentos under the
// alias Documento): worked out for rows not stored in the fiscal documents' tables yet, so
// that they reach them already holding what Acertar would store.
QString Partes(const QString& Condicao, const QString& Documento,
               const ValorContabilItem::TFontes& Fontes);
// The same statement with the condition written by Condicao with its values apart: the
// statements of a run that differ only in the document they select share one text, which the
// server plans once per session instead of once per document.
TInstrucaoParametrizada Acertar(const std::function<void(TInstrucaoMontada&)>& Condicao,
                                const QString& Documento,
                                const QStringList& NoItem = QStringList());

}  // namespace OutrasIcmsItem
