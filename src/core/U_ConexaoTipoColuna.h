#pragma once

#include <QString>
#include <QVariant>

#include "U_Field.h"

// The dataset field of a server column and the conversion of the column's
// text (as the server sends it, with DateStyle ISO) into the field's value:
// exact and locale-free, decided once per column.
namespace TipoColuna {

// Type identifiers of the server's catalogue.
enum : quint32 {
    oidBool = 16,
    oidBytea = 17,
    oidChar = 18,
    oidName = 19,
    oidInt8 = 20,
    oidInt2 = 21,
    oidInt4 = 23,
    oidText = 25,
    oidOid = 26,
    oidFloat4 = 700,
    oidFloat8 = 701,
    oidBpchar = 1042,
    oidVarchar = 1043,
    oidDate = 1082,
    oidTimestamp = 1114,
    oidTimestampTz = 1184,
    oidNumeric = 1700
};

// varchar/bpchar: string of the column's size; int2/int4: integer; int8: large
// integer; numeric scale 0: integer (large integer past precision 9); numeric
// scale 1-4: currency; other numeric, float4/float8: float; date; timestamp:
// date-time; text: memo; bytea: blob; bool: boolean; anything else: string.
TFieldDef Definicao(const QString& nome, quint32 oid, int modificador);

// Converts the text of one non-null cell; raises EVorstalDBError for a value
// the field cannot hold.
using TConversor = QVariant (*)(const char* texto, int tamanho);
TConversor Conversor(quint32 oid, int modificador);

}  // namespace TipoColuna
