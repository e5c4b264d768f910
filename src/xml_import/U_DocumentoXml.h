#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <functional>

#include "U_VorstalException.h"

// A file the XML parser refuses (not well-formed, truncated, unreadable). The folder run files
// it in Invalidos and goes on with the next file.
class EEstruturaXml : public EVorstalException {
  public:
    explicit EEstruturaXml(const QString& Msg, const QString& Msg2 = QString())
        : EVorstalException(Msg, Msg2) {}
};

// The parsed-tree side of the XML readings: whitespace between tags is dropped by the parser,
// so an indented file walks exactly like the same file on one line.
namespace DocumentoXml {

// The file parsed; raises EEstruturaXml when it cannot be read or is not well-formed.
QDomDocument Abrir(const QString& Caminho);
// The element's name without its namespace prefix.
QString Nome(const QDomNode& No);
// The element's text, trimmed.
QString Texto(const QDomElement& Elemento);
// The first descendant element of that name (prefix ignored), in document order; null when
// there is none.
QDomElement Primeiro(const QDomElement& Raiz, const QString& NomeElemento);
// The first child element of Pai of that name; null when there is none.
QDomElement Filho(const QDomElement& Pai, const QString& NomeElemento);
// Every element of Raiz's tree, Raiz included, in document order, without recursion: Entrar as
// the element's opening tag is met, Sair (when given) as its closing tag is.
void Percorrer(const QDomElement& Raiz, const std::function<void(const QDomElement&)>& Entrar,
               const std::function<void(const QDomElement&)>& Sair = {});

}  // namespace DocumentoXml
