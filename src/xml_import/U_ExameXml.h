#pragma once

#include <QString>

// What the importer learns of a file before reading it as a document: the text is parsed whole
// (each document of a file holding several, one after another), and the last document's root
// element, namespace, signature, protocol and identifier are kept.
struct TExameXml {
    // The local name of the root element ("nfeProc", "NFe", "cteProc", "CFe" ...).
    QString Raiz;
    QString NamespaceRaiz;
    // An XML-DSig Signature element anywhere in the document, whatever its prefix.
    bool Assinado = false;
    // A protNFe or protCTe element.
    bool Protocolo = false;
    // The Id attribute of the first infNFe, infCte, infCFe or infEvento element.
    QString Id;
    // The event code of an event (tpEvento).
    QString TpEvento;

    // The text parsed. Raises EEstruturaXml, with the parser's message and line, for a text that
    // is not well-formed or holds a document type declaration (entities are never expanded).
    static TExameXml Examinar(const QString& Texto);
    // The same, read up to the end or the first error, raising nothing.
    static TExameXml Percorrer(const QString& Texto);
};
