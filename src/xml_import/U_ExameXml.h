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
    // When the text holds one document that starts at its first character: the offset just
    // after its root element; otherwise -1.
    qsizetype FimDocumentoUnico = -1;

    // The text parsed. Raises EEstruturaXml, with the parser's message and line, for a text that
    // is not well-formed or holds a document type declaration (entities are never expanded).
    static TExameXml Examinar(const QString& Texto);
    // The same, read up to the end or the first error, raising nothing.
    static TExameXml Percorrer(const QString& Texto);
    // Whether Percorrer(Trecho) gives this examination of Texto without reading Trecho again:
    // Trecho is the start of Texto and holds the whole of its only document, so the reading
    // meets the same elements in the same order and stops at the same root end.
    bool ValeParaInicio(const QString& Texto, const QString& Trecho) const;
};
