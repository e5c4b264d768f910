#pragma once

#include <QString>
#include <QStringList>

#include "U_TiposBasicos.h"

// The fields of one line of an EFD file read back: "|REG|F2|F3|...|", the record's code at index
// 1 and its fields after it, each trimmed.
namespace CamposLinhaSPED {

QStringList Campos(const QString& Linha);

// The field at Indice, empty when the line has fewer.
QString Campo(const QStringList& Campos, int Indice);

// The amount at Indice (zero when empty); a text that is no number is refused naming the line,
// the value, the field (Nome) and the record.
Currency Valor(const QStringList& Campos, int Indice, const char* Nome, qint64 NumLinha);

}  // namespace CamposLinhaSPED
