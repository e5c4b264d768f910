#include "U_FluxoXml.h"

#include <algorithm>

namespace {

// Characters handed at a time: the parser's copies stay under a hundred kilobytes.
constexpr qsizetype kTrecho = 16 * 1024;

}  // namespace

TFluxoXml::TFluxoXml(const QString& Texto, qsizetype Inicio)
    : FTexto(Texto), FEntregue(std::clamp<qsizetype>(Inicio, 0, Texto.size())), FTrecho(kTrecho) {
    Alimentar();
}

bool TFluxoXml::Alimentar() {
    if (FEntregue >= FTexto.size())
        return false;
    qsizetype fim = std::min(FEntregue + FTrecho, FTexto.size());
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
           FLeitor.error() == QXmlStreamReader::PrematureEndOfDocumentError && Alimentar()) {
        token = FLeitor.readNext();
        // The same token still unfinished: the next piece is as long as all handed for it.
        if (token == QXmlStreamReader::Invalid)
            FTrecho *= 2;
    }
    FTrecho = kTrecho;
    return token;
}
