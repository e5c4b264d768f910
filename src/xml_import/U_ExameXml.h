#pragma once

#include <QString>
#include <QStringList>

// What the importer learns of a file before reading it as a document: the text is parsed whole,
// and its document's root element, namespace, signature, protocol and identifier are kept. A
// file holds one document: one holding several, one after another or under one root, is refused.
struct TExameXml {
    // The local name of the root element ("nfeProc", "NFe", "cteProc", "CFe" ...).
    QString Raiz;
    QString NamespaceRaiz;
    // An XML-DSig Signature element anywhere in the document, whatever its prefix.
    bool Assinado = false;
    // A protNFe or protCTe element child of the root (beside the document it authorises), and
    // what its infProt says: the key (chNFe / chCTe), the status (cStat) and its reason.
    bool Protocolo = false;
    QString ChaveProtocolo;
    QString StatusProtocolo;
    QString MotivoProtocolo;
    // The Id attribute of the first infNFe, infCte, infCFe or infEvento element.
    QString Id;
    // The key of every infNFe, infCte and infCFe element with an Id.
    QStringList Chaves;
    // The event code of the file's own event (tpEvento of the root's evento / eventoCTe).
    QString TpEvento;
    // The file is a cancellation by its root: procCancNFe, procCancCTe, cancNFe, cancCTe, or an
    // event (procEventoNFe, evento, procEventoCTe, eventoCTe) of code 110111. An infCanc element
    // elsewhere (in a value, say) makes no cancellation.
    bool Cancelamento = false;
    // The key the cancellation asks for (chNFe / chCTe of its infCanc or infEvento).
    QString ChaveCancelamento;
    // The authority's reply the processed cancellation carries beside its request
    // (retCancNFe, retCancCTe, retEvento, retEventoCTe): its key, status and reason.
    bool RespostaCancelamento = false;
    QString ChaveResposta;
    QString StatusCancelamento;
    QString MotivoCancelamento;
    // The document's signed element (infNFe, infCte, infCFe, child of NFe, CTe or CFe at the
    // root or under nfeProc / cteProc); empty when the file has none.
    QString ElementoDocumento;
    // When the text holds one document that starts at its first character: the offset just
    // after its root element; otherwise -1.
    qsizetype FimDocumentoUnico = -1;

    // Why the protocol does not authorise the document: none, another key's, or a status other
    // than 100 (authorised) or 150 (authorised late); empty when it authorises it.
    QString RecusaProtocolo() const;
    // Why the cancellation changes no document: no reply, a reply of another key, or a status
    // other than registered (101 or 151 for a processed cancellation; 135, 136 or 155 for an
    // event); empty when the authority registered it.
    QString RecusaCancelamento() const;
    // The key an Id attribute names: without its "NFe", "CTe" or "CFe" prefix.
    static QString ChaveDoId(const QString& Id);

    // The text parsed. Raises EEstruturaXml, with the parser's message and line, for a text that
    // is not well-formed, holds a document type declaration (entities are never expanded) or
    // nests elements deeper than TArvoreXml::ProfundidadeMaxima, and for a text holding more
    // than one document, naming their keys. A second infNFe, infCte or infCFe (with or without
    // Id), one out of the document's place, or an item (det) anywhere but among the document's
    // children is refused, naming it and where it stands. Comments, processing instructions
    // and blanks after the root are read as the XML allows them. An element of more attributes
    // than any layout gives one is refused before the text is parsed.
    static TExameXml Examinar(const QString& Texto);
    // The same, read up to the end or the first error, raising nothing.
    static TExameXml Percorrer(const QString& Texto);
    // Whether Percorrer(Trecho) gives this examination of Texto without reading Trecho again:
    // Trecho is the start of Texto and holds the whole of its only document, so the reading
    // meets the same elements in the same order and stops at the same root end.
    bool ValeParaInicio(const QString& Texto, const QString& Trecho) const;
};
