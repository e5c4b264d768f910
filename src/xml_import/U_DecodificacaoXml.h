#pragma once

#include <QByteArray>
#include <QString>

// The bytes of an XML file read as text by the encoding its declaration names (UTF-8 when it
// names none, or by its byte order mark for UTF-16).
namespace DecodificacaoXml {

// The encoding the declaration at the start of the bytes names; empty when there is none.
QString CodificacaoDeclarada(const QByteArray& Bytes);
// The text. Raises EEstruturaXml for an encoding it cannot decode and for a byte sequence that
// is not valid in the encoding (naming its line and column): nothing is ever read as a
// replacement character.
QString Decodificar(const QByteArray& Bytes);

}  // namespace DecodificacaoXml
