#include "U_FluxoXml.h"

namespace {

// Characters handed at a time: the parser's copies stay under a hundred kilobytes.
constexpr qsizetype kTrecho = 16 * 1024;

}  // namespace

TFluxoXml::TFluxoXml(const QString& Texto) : FTexto(Texto) {
    Alimentar();
}

bool TFluxoXml::Alimentar() {
    if (FEntregue >= FTexto.size())
        return false;
    qsizetype fim = std::min(FEntregue + kTrecho, FTexto.size());
    // A character written as two code units is handed whole.
    if (fim < FTexto.size() && FTexto.at(fim - 1).isHighSurrogate())
        --fim;
    // A text given as a string is read as decoded, whatever encoding it declares.
    FLeitor.addData(FTexto.mid(FEntregue, fim - FEntregue));
    FEntregue = fim;
    return true;
}

QXmlStreamReader::TokenType TFluxoXml::readNext() {
    QXmlStreamReader::TokenType token = FLeitor.readNext();
    while (token == QXmlStreamReader::Invalid &&
           FLeitor.error() == QXmlStreamReader::PrematureEndOfDocumentError && Alimentar())
        token = FLeitor.readNext();
    return token;
}
