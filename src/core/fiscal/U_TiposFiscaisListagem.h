#pragma once

#include <QStringList>

// The fiscal enumerations of documents, bookkeeping and PIS/COFINS as text, one
// line per value: type, identifier, code and description, separated by tabs, in
// declaration order. An absent code or description is an empty field.
QStringList ListarTiposFiscais();
