#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class TDoctoFiscal;

// What the goods and the service items of a fiscal document share in tab_fdocto_fiscal_item: the
// columns both integration inserts write, how those are typed, and the list of one kind's rows.
namespace DoctoFiscalItemColunas {

// The columns both kinds write, in the order of the insert.
const QStringList& Comuns();
// Of those, the ones written as text and the ones written as whole numbers.
const QSet<QString>& TextosComuns();
const QSet<QString>& InteirosComuns();

// The rows of the document's goods items (activity type other than 9) or service items (9), with
// the product's description.
QString SQLListarItens(const QString& Tabela, const TDoctoFiscal* Documento, bool Servicos);

}  // namespace DoctoFiscalItemColunas
