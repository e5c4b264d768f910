#pragma once

#include <QString>

// The one rule by which the ledgers, books, summaries, reports and files select the documents
// that count: a document cancelled (in time or late), denied or voided (situations 02 to 05)
// counts nowhere; every other situation (regular, extemporaneous, complementary, special
// regime) counts. A document without a situation counts as regular.
namespace SituacaoDocumentoSQL {

// The situations that leave a document out, as an SQL list: "('02', '03', '04', '05')".
QString ListaFora();

// " and" the document under the alias Alias counts (its cod_fsituacao is not one of ListaFora).
QString Conta(const QString& Alias);

// " and" the document under the alias Alias counts nowhere (the reverse of Conta).
QString NaoConta(const QString& Alias);

}  // namespace SituacaoDocumentoSQL
