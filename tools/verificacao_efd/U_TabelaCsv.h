#pragma once

// A comma-separated table with a header line, fields optionally between double quotes (a quote
// inside doubled), as the official layout tables are kept.

#include <QHash>
#include <QList>
#include <QString>

namespace VerificacaoEfd {

using TLinhaCsv = QHash<QString, QString>;

// The rows of the table, each by the header's column names; throws std::runtime_error when the
// file cannot be read.
QList<TLinhaCsv> LerTabelaCsv(const QString& caminho);

}  // namespace VerificacaoEfd
