#pragma once

#include <QString>
#include <QStringList>

// The accounting value of a fiscal-document item: its goods' gross value (vlr_item) less its
// discount and its abatement (the relieved ICMS an NF-e takes off its total, C100 VL_ABAT_NT),
// plus its freight, insurance and other expenses, its import duty (vII of an import NF-e), the
// ICMS-ST, FCP-ST and IPI the document charged. The items' values add up to the document's value
// (of an NF-e, its vNF), and every book, file and check that counts an item's accounting value
// reads it from here.
//
// An amount no item of the document carries (insurance always; freight, other expenses, FCP-ST,
// discount and abatement when no item holds any) is the document's, shared among its items by their
// value in item order, each share the difference of the rounded running totals: the last item
// takes the rounding and the shares add up to the document's amount. The ST and IPI are those
// the document charged: an entry taxed by the taxpayer's own rule may credit none of them (its
// own columns zero) while the supplier's stay in the "_dif" columns.
namespace ValorContabilItem {

// The tables the statements of the items read: the documents' and the items', each a table or
// a sub-query that gives the columns under the names of the fiscal documents' tables (the
// documents' key, the document amounts shared among the items, tenant; the items' key, their
// amounts, taxes and ICMS situation).
struct TFontes {
    QString Documentos = QStringLiteral("tab_fdocto_fiscal");
    QString Itens = QStringLiteral("tab_fdocto_fiscal_item");
};

// The key of an item: the seven columns of its document's key and cod_fdocto_fiscal_item.
const QStringList& ChaveItem();

// A statement of the items of the documents that Condicao selects (a condition over the
// documents under the alias Documento), one row per item: the item's key (the seven columns of
// its document's key and cod_fdocto_fiscal_item) and its accounting value, vlr_contabil.
// NoItem: key columns that Condicao fixes on the items (alias vci) instead of the document;
// the document is matched to its items on them by a filter, not by the join's equality, so the
// server never derives them for the document and searches the header by the rest of its key.
// Fontes: where the documents and items are read from (the fiscal documents' tables unless told).
QString Itens(const QString& Condicao, const QString& Documento,
              const QStringList& NoItem = QStringList(), const TFontes& Fontes = TFontes());

// A statement of the items of the documents that Condicao selects, one row per item: its key
// and its shares of its document's discount (vlr_desconto_capa), freight (vlr_frete_capa),
// insurance (vlr_seguro_capa) and other expenses (vlr_outras_despesas_capa) by the rule above,
// each zero when an item of the document carries its own. What an item's taxes are worked on
// beyond its own amounts when the document's are on its header alone.
QString PartesCapa(const QString& Condicao, const QString& Documento,
                   const TFontes& Fontes = TFontes());

// The join of that statement under the alias Alias to the items under the alias Item, by the
// item's key: " left join (...) Alias on ...".
QString Juncao(const QString& Condicao, const QString& Documento, const QString& Item,
               const QString& Alias);

// The condition that the items under the aliases A and B are the same item (their keys equal).
QString MesmoItem(const QString& A, const QString& B);

// The join, under the alias Alias, of the items' shares of their documents' amounts to the
// items under the alias Item: " left join (...) Alias on ...". It holds only the items of the
// documents that have a discount, abatement, freight, insurance or other expenses, their shares
// read by window functions over the document's items; given as Partes below, the item's value
// reads its shares from it instead of a sub-query per item.
QString JuncaoPartes(const QString& Item, const QString& Alias);

// The goods value of the item under the alias Item (of the document under the alias Documento)
// net of its unconditional discount by the rule of the accounting value: its own discount, or,
// when no item of its document carries one, its share of the document's. The item value of
// the contribution reports, of 1900 and of the DIFAL summary. Null when the item has no value.
// With Partes (the alias of JuncaoPartes), the share is read from that join.
QString MercadoriaLiquida(const QString& Item, const QString& Documento,
                          const QString& Partes = QString());

// The revenue of the item: its net goods (MercadoriaLiquida) less its abatement, plus its
// freight, insurance and other expenses, each its own or its share of the document's as in the
// accounting value; the ICMS-ST, FCP-ST and IPI the document charged are not revenue. Null when
// the item has no value.
QString Receita(const QString& Item, const QString& Documento, const QString& Partes = QString());

// The PIS (Pis) or COFINS base of the item as its record carries it (an item stored without a
// COFINS base has its PIS base); an item stored with a contribution but no base (a service
// whose import keeps only the value) has its revenue (Receita) as its base.
QString BaseContribuicao(const QString& Item, const QString& Documento, bool Pis,
                         const QString& Partes = QString());

}  // namespace ValorContabilItem
