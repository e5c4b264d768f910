#pragma once

#include <QString>
#include <QXmlStreamReader>

// The XML parser over a text held in memory, handed to it a piece at a time as it reads: the
// parser's own copies of the text (its encoded input and its decoded buffer) stay the size of a
// piece, whatever the size of the text. Positions, lines and columns count from the start of the
// text, as when the parser is given it whole; the encoding the text declares is ignored, since it
// is already decoded.
class TFluxoXml {
  public:
    explicit TFluxoXml(const QString& Texto);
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
    QXmlStreamReader FLeitor;
};
