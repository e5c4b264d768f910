#pragma once

// The numbers of an XML document as every import reads them, in the layouts' form only: digits,
// optionally one "." followed by one up to the element's decimals (DecimaisMaximos); blanks
// around the value are ignored. No comma, exponent, sign, blank inside, leading or trailing
// point is read, and an element that is present must hold a number. A text that is no number,
// or a number beyond the range of the currency type (no value of a fiscal document comes near
// it), raises EConversaoXml naming the element and its text: "Elemento <vICMS>: '18,0,0' não é
// um número válido."

#include <QSet>
#include <QString>
#include <QStringView>

namespace ValorXml {

// The most decimals the layouts give the element: 10 for unit values (vUn...) and the sugar
// cane quantities, 4 for other quantities (q...), rates (p...) and the amounts per unit
// (vAliq, vAliqProd, vUnid), 2 for every other value.
int DecimaisMaximos(QStringView Elemento);
// The number of a text in the layouts' form with up to Decimais decimals, without the element
// (the reader of the NF-e names it); EConversaoXml "'<text>' não é um número válido." (an empty
// text too) or "'<text>' está fora da faixa aceita.".
double NumeroTexto(QStringView Texto, int Decimais = 10);
// The number an element holds.
double Numero(const QString& Elemento, QStringView Texto);
// The integer an element holds: digits only, an optional sign; an empty element raises too.
qint64 Inteiro(const QString& Elemento, QStringView Texto);
// The same within the range of int: a wider one is no valid integer either.
int InteiroCurto(const QString& Elemento, QStringView Texto);
// The failure of an element's value: "Elemento <Elemento>: " + Falha.
QString Motivo(const QString& Elemento, const QString& Falha);
// The number of a document's item, the text Numero of its nItem attribute, added to the numbers
// Vistos of the items before it. The number keys the document's items: one that is no integer
// (EConversaoXml "Elemento <det>: nItem '<text>' não é um valor inteiro válido.") or that an
// item before it has ("... nItem '<text>' aparece em mais de um item do documento.") raises.
int NumeroItem(const QString& Numero, QSet<int>& Vistos);

}  // namespace ValorXml
