#include "U_ExameXml.h"

#include <QXmlStreamReader>

#include "U_ArvoreXml.h"
#include "U_DocumentoXml.h"
#include "U_FluxoXml.h"

namespace {

const QLatin1String kNamespaceAssinatura("http://www.w3.org/2000/09/xmldsig#");

// The parser's place in the file: its line, counted from the file's first line.
// Chave: the key of the document refused, when it was read before the error.
[[noreturn]] void Recusar(const QXmlStreamReader& Leitor, qint64 LinhasAntes, const QString& Motivo,
                          const QString& Chave = QString()) {
    throw EEstruturaXml(QStringLiteral("XML com erro na estrutura"),
                        QStringLiteral("%1 (linha %2, coluna %3)")
                                .arg(Motivo)
                                .arg(Leitor.lineNumber() + LinhasAntes)
                                .arg(Leitor.columnNumber()) +
                            (Chave.isEmpty() ? QString() : QStringLiteral(" - chave ") + Chave));
}

// One document from the start of Texto, whose first line is line LinhasAntes + 1 of the file;
// the offset just after its root element. Tolerante: what is read up to an error is kept and
// nothing is raised.
qsizetype ExaminarDocumento(const QString& Texto, qint64 LinhasAntes, TExameXml& Exame,
                            bool Tolerante = false) {
    TFluxoXml fluxo(Texto);
    QXmlStreamReader& leitor = fluxo.Leitor();
    int profundidade = 0;
    // The field the text of the element being read goes to, if any.
    QString* lendo = nullptr;
    // The depth of the root's protNFe / protCTe while it is read; 0 outside it.
    int protocolo = 0;
    while (!fluxo.atEnd()) {
        switch (fluxo.readNext()) {
            case QXmlStreamReader::DTD:
                if (Tolerante)
                    break;
                Recusar(leitor, LinhasAntes, QStringLiteral("Declaração DOCTYPE não é aceita"));
            case QXmlStreamReader::EntityReference:
                if (Tolerante)
                    break;
                Recusar(leitor, LinhasAntes,
                        QStringLiteral("Referência a entidade não é aceita: &%1;")
                            .arg(leitor.name().toString()),
                        Exame.Chaves.value(0));
            case QXmlStreamReader::StartElement: {
                const QStringView nome = leitor.name();
                // A text nested past any fiscal layout is refused before it is walked.
                if (profundidade >= TArvoreXml::ProfundidadeMaxima) {
                    if (Tolerante)
                        return Texto.size();
                    Recusar(leitor, LinhasAntes, TArvoreXml::MotivoProfundidade(nome),
                            Exame.Chaves.value(0));
                }
                const int nivel = profundidade++;
                if (nivel == 0) {
                    Exame.Raiz = nome.toString();
                    Exame.NamespaceRaiz = leitor.namespaceUri().toString();
                }
                const auto e = [&nome](const char* Nome) { return nome == QLatin1String(Nome); };
                const QStringView id = leitor.attributes().value(QLatin1String("Id"));
                lendo = nullptr;
                if (e("Signature") && leitor.namespaceUri() == kNamespaceAssinatura) {
                    Exame.Assinado = true;
                } else if (nivel == 1 && !Exame.Protocolo && (e("protNFe") || e("protCTe"))) {
                    // Only the protocol the processed document carries beside it counts.
                    Exame.Protocolo = true;
                    protocolo = profundidade;
                } else if (protocolo > 0) {
                    if ((e("chNFe") || e("chCTe")) && Exame.ChaveProtocolo.isEmpty())
                        lendo = &Exame.ChaveProtocolo;
                    else if (e("cStat") && Exame.StatusProtocolo.isEmpty())
                        lendo = &Exame.StatusProtocolo;
                    else if (e("xMotivo") && Exame.MotivoProtocolo.isEmpty())
                        lendo = &Exame.MotivoProtocolo;
                } else if (e("infNFe") || e("infCte") || e("infCFe") || e("infEvento")) {
                    if (Exame.Id.isEmpty())
                        Exame.Id = id.toString();
                    // A CT-e names the NF-e it carries in infNFe elements without an Id.
                    if (!id.isEmpty() && !e("infEvento"))
                        Exame.Chaves << TExameXml::ChaveDoId(id.toString());
                } else if (e("tpEvento") && Exame.TpEvento.isEmpty()) {
                    lendo = &Exame.TpEvento;
                }
                if (e("infCanc"))
                    Exame.Cancelamento = true;
                break;
            }
            case QXmlStreamReader::Characters:
                if (lendo != nullptr)
                    *lendo += leitor.text().trimmed();
                break;
            case QXmlStreamReader::EndElement:
                lendo = nullptr;
                if (profundidade == protocolo)
                    protocolo = 0;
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
        leitor.hasError() ? leitor.errorString() : QStringLiteral("Documento sem elemento raiz"),
        Exame.Chaves.value(0));
}

}  // namespace

TExameXml TExameXml::Examinar(const QString& Texto) {
    TExameXml exame;
    qsizetype inicio = 0;
    int documentos = 0;
    bool doInicio = false;
    QStringList chaves;
    // A file may hold several documents one after another: each is checked, and such a file is
    // refused whole, naming what it holds.
    do {
        // Blanks and a byte order mark before a document are no content.
        while (inicio < Texto.size() &&
               (Texto.at(inicio).isSpace() || Texto.at(inicio) == QChar(0xFEFF)))
            ++inicio;
        doInicio = inicio == 0;
        TExameXml documento;
        inicio += ExaminarDocumento(Texto.mid(inicio), Texto.left(inicio).count(QLatin1Char('\n')),
                                    documento);
        chaves << (documento.Chaves.isEmpty() ? QStringLiteral("<%1> sem chave").arg(documento.Raiz)
                                              : documento.Chaves.join(QStringLiteral(", ")));
        exame = documento;
        ++documentos;
    } while (!Texto.mid(inicio).trimmed().isEmpty());
    if (documentos > 1 || exame.Chaves.size() > 1)
        throw EEstruturaXml(
            QStringLiteral("XML com mais de um documento"),
            QStringLiteral("O arquivo contém %1 documentos (%2); um arquivo deve conter um só "
                           "documento")
                .arg(documentos > 1 ? documentos : int(exame.Chaves.size()))
                .arg(chaves.join(QStringLiteral("; "))));
    exame.FimDocumentoUnico = doInicio ? inicio : -1;
    return exame;
}

QString TExameXml::ChaveDoId(const QString& Id) {
    for (const char* prefixo : {"NFe", "CTe", "CFe"})
        if (Id.startsWith(QLatin1String(prefixo)))
            return Id.mid(3);
    return Id;
}

QString TExameXml::RecusaProtocolo() const {
    if (!Protocolo)
        return QStringLiteral("Documento sem protocolo de autorização");
    const QString chave = ChaveDoId(Id);
    if (ChaveProtocolo != chave)
        return QStringLiteral("O protocolo é da chave %1, não da chave do documento %2")
            .arg(ChaveProtocolo.isEmpty() ? QStringLiteral("(nenhuma)") : ChaveProtocolo, chave);
    if (StatusProtocolo != QLatin1String("100") && StatusProtocolo != QLatin1String("150"))
        return QStringLiteral(
                   "Protocolo com status %1 (%2): o uso do documento não foi "
                   "autorizado")
            .arg(StatusProtocolo.isEmpty() ? QStringLiteral("(nenhum)") : StatusProtocolo,
                 MotivoProtocolo.isEmpty() ? QStringLiteral("sem motivo") : MotivoProtocolo);
    return QString();
}

bool TExameXml::ValeParaInicio(const QString& Texto, const QString& Trecho) const {
    return FimDocumentoUnico >= 0 && Trecho.size() >= FimDocumentoUnico &&
           Trecho.size() <= Texto.size() && QStringView(Texto).left(Trecho.size()) == Trecho;
}

TExameXml TExameXml::Percorrer(const QString& Texto) {
    TExameXml exame;
    // Blanks and a byte order mark before the document are no content, as for Examinar.
    qsizetype inicio = 0;
    while (inicio < Texto.size() &&
           (Texto.at(inicio).isSpace() || Texto.at(inicio) == QChar(0xFEFF)))
        ++inicio;
    ExaminarDocumento(Texto.mid(inicio), 0, exame, true);
    return exame;
}
