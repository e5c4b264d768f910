#include "U_ExameXml.h"

#include <QXmlStreamReader>

#include "U_DocumentoXml.h"

namespace {

const QLatin1String kNamespaceAssinatura("http://www.w3.org/2000/09/xmldsig#");

// The parser's place in the file: its line, counted from the file's first line.
[[noreturn]] void Recusar(const QXmlStreamReader& Leitor, qint64 LinhasAntes,
                          const QString& Motivo) {
    throw EEstruturaXml(QStringLiteral("XML com erro na estrutura"),
                        QStringLiteral("%1 (linha %2, coluna %3)")
                            .arg(Motivo)
                            .arg(Leitor.lineNumber() + LinhasAntes)
                            .arg(Leitor.columnNumber()));
}

// One document from the start of Texto, whose first line is line LinhasAntes + 1 of the file;
// the offset just after its root element. Tolerante: what is read up to an error is kept and
// nothing is raised.
qsizetype ExaminarDocumento(const QString& Texto, qint64 LinhasAntes, TExameXml& Exame,
                            bool Tolerante = false) {
    QXmlStreamReader leitor(Texto);
    int profundidade = 0;
    bool lendoTpEvento = false;
    while (!leitor.atEnd()) {
        switch (leitor.readNext()) {
            case QXmlStreamReader::DTD:
                if (Tolerante)
                    break;
                Recusar(leitor, LinhasAntes, QStringLiteral("Declaração DOCTYPE não é aceita"));
            case QXmlStreamReader::EntityReference:
                if (Tolerante)
                    break;
                Recusar(leitor, LinhasAntes,
                        QStringLiteral("Referência a entidade não é aceita: &%1;")
                            .arg(leitor.name().toString()));
            case QXmlStreamReader::StartElement: {
                const QStringView nome = leitor.name();
                if (profundidade++ == 0) {
                    Exame.Raiz = nome.toString();
                    Exame.NamespaceRaiz = leitor.namespaceUri().toString();
                }
                if (nome == QLatin1String("Signature") &&
                    leitor.namespaceUri() == kNamespaceAssinatura)
                    Exame.Assinado = true;
                else if (nome == QLatin1String("protNFe") || nome == QLatin1String("protCTe"))
                    Exame.Protocolo = true;
                else if (Exame.Id.isEmpty() &&
                         (nome == QLatin1String("infNFe") || nome == QLatin1String("infCte") ||
                          nome == QLatin1String("infCFe") || nome == QLatin1String("infEvento")))
                    Exame.Id = leitor.attributes().value(QLatin1String("Id")).toString();
                lendoTpEvento = nome == QLatin1String("tpEvento") && Exame.TpEvento.isEmpty();
                break;
            }
            case QXmlStreamReader::Characters:
                if (lendoTpEvento)
                    Exame.TpEvento += leitor.text().trimmed();
                break;
            case QXmlStreamReader::EndElement:
                lendoTpEvento = false;
                if (--profundidade == 0)
                    return qsizetype(leitor.characterOffset());
                break;
            default:
                break;
        }
    }
    if (Tolerante)
        return Texto.size();
    Recusar(
        leitor, LinhasAntes,
        leitor.hasError() ? leitor.errorString() : QStringLiteral("Documento sem elemento raiz"));
}

}  // namespace

TExameXml TExameXml::Examinar(const QString& Texto) {
    TExameXml exame;
    qsizetype inicio = 0;
    int documentos = 0;
    bool doInicio = false;
    // A file may hold several documents one after another: each is checked, the last one told.
    do {
        // Blanks and a byte order mark before a document are no content.
        while (inicio < Texto.size() &&
               (Texto.at(inicio).isSpace() || Texto.at(inicio) == QChar(0xFEFF)))
            ++inicio;
        doInicio = inicio == 0;
        TExameXml documento;
        inicio += ExaminarDocumento(Texto.mid(inicio), Texto.left(inicio).count(QLatin1Char('\n')),
                                    documento);
        exame = documento;
        ++documentos;
    } while (!Texto.mid(inicio).trimmed().isEmpty());
    if (documentos == 1 && doInicio)
        exame.FimDocumentoUnico = inicio;
    return exame;
}

bool TExameXml::ValeParaInicio(const QString& Texto, const QString& Trecho) const {
    return FimDocumentoUnico >= 0 && Trecho.size() >= FimDocumentoUnico &&
           Trecho.size() <= Texto.size() && QStringView(Texto).left(Trecho.size()) == Trecho;
}

TExameXml TExameXml::Percorrer(const QString& Texto) {
    TExameXml exame;
    ExaminarDocumento(Texto, 0, exame, true);
    return exame;
}
