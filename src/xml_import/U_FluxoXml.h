#pragma once

#include <QString>
#include <QXmlStreamReader>

// The XML parser over a text held in memory, handed to it a piece at a time as it reads: the
// parser's own copies of the text (its encoded input and its decoded buffer) stay the size of a
// piece, or of the longest token (a comment, a CDATA section, a tag with its attributes),
// whatever the size of the text. A token the parser cannot finish with what it holds is read
// again from its start once more text comes, so the pieces handed for one token double in size:
// each token is read again only as many times as its length doubles the first piece, and the
// reading stays linear in the text's size. Positions, lines and columns count from the start
// (Inicio) of the text, as when the parser is given it whole; the encoding the text declares is
// ignored, since it is already decoded.
class TFluxoXml {
  public:
    explicit TFluxoXml(const QString& Texto, qsizetype Inicio = 0);
    TFluxoXml(const TFluxoXml&) = delete;
    TFluxoXml& operator=(const TFluxoXml&) = delete;

    QXmlStreamReader& Leitor() { return FLeitor; }
    bool atEnd() const { return FLeitor.atEnd(); }
    // The next token, the text handed on as the parser reaches the end of what it holds.
    QXmlStreamReader::TokenType readNext();

  private:
    // Hands the next piece to the parser; false when the whole text was handed.
    bool Alimentar();

    const QString FTexto;
    qsizetype FEntregue = 0;
    // The size of the next piece: it doubles while one token waits for more text.
    qsizetype FTrecho;
    QXmlStreamReader FLeitor;
};
