#pragma once

// The numbers of an XML document as every import reads them: "." as the decimal separator, an
// empty element as zero, blanks around the value ignored. A text that is no number, or a number
// beyond the range of the currency type (no value of a fiscal document comes near it), raises
// EConversaoXml naming the element and its text: "Elemento <vICMS>: '18,0,0' não é um número
// válido."

#include <QString>
#include <QStringView>

namespace ValorXml {

// The number of a text, without the element (the reader of the NF-e names it); EConversaoXml
// "'<text>' não é um número válido." or "'<text>' está fora da faixa aceita.".
double NumeroTexto(QStringView Texto);
// The number an element holds.
double Numero(const QString& Elemento, QStringView Texto);
// The integer an element holds: digits only, an optional sign; an empty element raises too.
qint64 Inteiro(const QString& Elemento, QStringView Texto);
// The failure of an element's value: "Elemento <Elemento>: " + Falha.
QString Motivo(const QString& Elemento, const QString& Falha);
// The failure of an item number (the nItem of det) given to two items of one document.
QString ItemRepetido(const QString& Numero);

}  // namespace ValorXml
