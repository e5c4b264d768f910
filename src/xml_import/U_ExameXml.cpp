#include "U_ExameXml.h"

#include <QXmlStreamReader>
#include <algorithm>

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

bool Um(QStringView Nome, std::initializer_list<const char*> Nomes) {
    for (const char* n : Nomes)
        if (Nome == QLatin1String(n))
            return true;
    return false;
}

// Whether the element ending the path is a document's signed element in its place: infNFe,
// infCte or infCFe, child of NFe, CTe or CFe (CFeCanc for a coupon's cancellation), which is the
// root or the child of the root nfeProc / cteProc.
bool LugarDoDocumento(const QList<QString>& Caminho) {
    const qsizetype n = Caminho.size();
    if (n < 2 || n > 3)
        return false;
    const QString& elemento = Caminho[n - 1];
    const QString& pai = Caminho[n - 2];
    const bool nfe = elemento == QLatin1String("infNFe") && pai == QLatin1String("NFe");
    const bool cte = elemento == QLatin1String("infCte") && pai == QLatin1String("CTe");
    const bool cfe = elemento == QLatin1String("infCFe") && Um(pai, {"CFe", "CFeCanc"});
    if (n == 2)
        return nfe || cte || cfe;
    return (nfe && Caminho[0] == QLatin1String("nfeProc")) ||
           (cte && Caminho[0] == QLatin1String("cteProc"));
}

// The field a cancellation's element goes to: its request's key (cancNFe / cancCTe / evento /
// eventoCTe, at the root or under its processed root), its event code, and its reply's key,
// status and reason (retCancNFe / retCancCTe / retEvento / retEventoCTe under the processed
// root); null for any other element.
QString* CampoCancelamento(const QList<QString>& Caminho, TExameXml& Exame) {
    const qsizetype n = Caminho.size();
    if (n < 3 || n > 4)
        return nullptr;
    const QString& campo = Caminho[n - 1];
    const QString& grupo = Caminho[n - 2];
    const QString& pedido = Caminho[n - 3];
    const bool raizProcessada =
        n == 4 && Um(Caminho[0], {"procCancNFe", "procCancCTe", "procEventoNFe", "procEventoCTe"});
    if (n == 3 || raizProcessada) {
        const bool doPedido =
            (grupo == QLatin1String("infCanc") && Um(pedido, {"cancNFe", "cancCTe"})) ||
            (grupo == QLatin1String("infEvento") && Um(pedido, {"evento", "eventoCTe"}));
        if (doPedido) {
            if (Um(campo, {"chNFe", "chCTe"}) && Exame.ChaveCancelamento.isEmpty())
                return &Exame.ChaveCancelamento;
            if (campo == QLatin1String("tpEvento") && Exame.TpEvento.isEmpty())
                return &Exame.TpEvento;
            return nullptr;
        }
    }
    if (!raizProcessada)
        return nullptr;
    const bool daResposta =
        (grupo == QLatin1String("infCanc") && Um(pedido, {"retCancNFe", "retCancCTe"})) ||
        (grupo == QLatin1String("infEvento") && Um(pedido, {"retEvento", "retEventoCTe"}));
    if (!daResposta)
        return nullptr;
    Exame.RespostaCancelamento = true;
    if (Um(campo, {"chNFe", "chCTe"}) && Exame.ChaveResposta.isEmpty())
        return &Exame.ChaveResposta;
    if (campo == QLatin1String("cStat") && Exame.StatusCancelamento.isEmpty())
        return &Exame.StatusCancelamento;
    if (campo == QLatin1String("xMotivo") && Exame.MotivoCancelamento.isEmpty())
        return &Exame.MotivoCancelamento;
    return nullptr;
}

// How a refusal names an element: its name, its Id and the element it stands in.
QString Descrever(QStringView Nome, QStringView Id, const QString& Pai) {
    return QStringLiteral("<%1>%2 dentro de <%3>")
        .arg(Nome.toString(),
             Id.isEmpty() ? QStringLiteral(" sem Id") : QStringLiteral(" de Id \"%1\"").arg(Id),
             Pai);
}

// One document from offset Inicio of Texto, whose line there is line LinhasAntes + 1 of the
// file; the offset in Texto just after its root element. Tolerante: what is read up to an error
// is kept and nothing is raised.
qsizetype ExaminarDocumento(const QString& Texto, qsizetype Inicio, qint64 LinhasAntes,
                            TExameXml& Exame, bool Tolerante = false) {
    TFluxoXml fluxo(Texto, Inicio);
    QXmlStreamReader& leitor = fluxo.Leitor();
    int profundidade = 0;
    // The names of the elements from the root to the one being read.
    QList<QString> caminho;
    // The field the text of the element being read goes to, if any.
    QString* lendo = nullptr;
    // The depth of the root's protNFe / protCTe while it is read; 0 outside it.
    int protocolo = 0;
    // The depth of the document's signed element while it is read; 0 outside it.
    int documento = 0;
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
                const QString pai = caminho.isEmpty() ? QString() : caminho.constLast();
                caminho.append(nome.toString());
                if (nivel == 0) {
                    Exame.Raiz = nome.toString();
                    Exame.NamespaceRaiz = leitor.namespaceUri().toString();
                }
                const auto e = [&nome](const char* Nome) { return nome == QLatin1String(Nome); };
                const QStringView id = leitor.attributes().value(QLatin1String("Id"));
                lendo = nullptr;
                const bool elementoDocumento = e("infNFe") || e("infCte") || e("infCFe");
                if (elementoDocumento) {
                    if (Exame.ElementoDocumento.isEmpty() && LugarDoDocumento(caminho)) {
                        Exame.ElementoDocumento = nome.toString();
                        documento = profundidade;
                    } else if (!(e("infNFe") && documento > 0 &&
                                 Exame.ElementoDocumento == QLatin1String("infCte"))) {
                        // A CT-e lists the NF-e it carries in infNFe elements of its own; any
                        // other is a document the signature does not cover.
                        if (!Tolerante)
                            Recusar(leitor, LinhasAntes,
                                    Exame.ElementoDocumento.isEmpty()
                                        ? QStringLiteral("Elemento ") + Descrever(nome, id, pai) +
                                              QStringLiteral(" fora do lugar do documento")
                                        : QStringLiteral("Segundo elemento ") +
                                              Descrever(nome, id, pai) +
                                              QStringLiteral(": o arquivo deve conter um só "
                                                             "documento <%1>")
                                                  .arg(Exame.ElementoDocumento),
                                    Exame.Chaves.value(0));
                    }
                } else if (e("det") && !Tolerante &&
                           (documento == 0 || nivel != documento ||
                            Exame.ElementoDocumento == QLatin1String("infCte"))) {
                    // An item is a child of the document's signed element, nowhere else.
                    Recusar(leitor, LinhasAntes,
                            QStringLiteral("Item <det> dentro de <%1>, fora do documento %2")
                                .arg(pai, Exame.ElementoDocumento.isEmpty()
                                              ? QStringLiteral("(nenhum)")
                                              : QLatin1Char('<') + Exame.ElementoDocumento +
                                                    QLatin1Char('>')),
                            Exame.Chaves.value(0));
                }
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
                } else if (elementoDocumento || e("infEvento")) {
                    if (Exame.Id.isEmpty())
                        Exame.Id = id.toString();
                    // A CT-e names the NF-e it carries in infNFe elements without an Id.
                    if (!id.isEmpty() && !e("infEvento"))
                        Exame.Chaves << TExameXml::ChaveDoId(id.toString());
                } else {
                    lendo = CampoCancelamento(caminho, Exame);
                }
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
                if (profundidade == documento)
                    documento = 0;
                caminho.removeLast();
                if (--profundidade == 0)
                    return Inicio + qsizetype(leitor.characterOffset());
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

// Past the blanks, comments and processing instructions from De: where the next content of
// Texto starts, its size when there is none. An unclosed comment or instruction is content,
// which the parser then refuses.
qsizetype DepoisDoIrrelevante(const QString& Texto, qsizetype De) {
    const QStringView t(Texto);
    for (;;) {
        while (De < t.size() && (t[De].isSpace() || t[De] == QChar(0xFEFF)))
            ++De;
        const QStringView resto = t.mid(De);
        qsizetype fim = -1;
        if (resto.startsWith(QLatin1String("<!--")))
            fim = t.indexOf(QLatin1String("-->"), De + 4) + 3;
        else if (resto.startsWith(QLatin1String("<?")))
            fim = t.indexOf(QLatin1String("?>"), De + 2) + 2;
        else
            return De;
        if (fim < 3)
            return De;
        De = fim;
    }
}

// Attributes one element may have: the layouts give an element a handful (namespace, version,
// Id ...).
constexpr int kAtributosMaximos = 64;

// The text's tags read once, comments, CDATA sections and instructions passed over, for an
// element of more attributes than any layout gives one: the XML parser compares each attribute
// of an element with every other, a time growing with the square of their number, so such an
// element is refused before the text is parsed. A text that is no XML passes, for the parser.
void ConferirAtributos(const QString& Texto) {
    const QStringView t(Texto);
    const qsizetype n = t.size();
    const auto depois = [&t, n](QLatin1String Fim, qsizetype De) {
        const qsizetype f = t.indexOf(Fim, De);
        return f < 0 ? n : f + Fim.size();
    };
    qsizetype i = 0;
    while ((i = t.indexOf(u'<', i)) >= 0) {
        const QStringView resto = t.mid(i);
        if (resto.startsWith(QLatin1String("<!--"))) {
            i = depois(QLatin1String("-->"), i + 4);
        } else if (resto.startsWith(QLatin1String("<![CDATA["))) {
            i = depois(QLatin1String("]]>"), i + 9);
        } else if (resto.startsWith(QLatin1String("<?"))) {
            i = depois(QLatin1String("?>"), i + 2);
        } else if (resto.startsWith(QLatin1String("<!")) || resto.startsWith(QLatin1String("</"))) {
            i = depois(QLatin1String(">"), i + 2);
        } else {
            // A start tag: its attributes are the "=" outside quoted values before its end.
            int atributos = 0;
            QChar aspas;
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                const QChar c = t[j];
                if (!aspas.isNull()) {
                    if (c == aspas)
                        aspas = QChar();
                } else if (c == u'"' || c == u'\'') {
                    aspas = c;
                } else if (c == u'=') {
                    ++atributos;
                } else if (c == u'>') {
                    break;
                }
            }
            if (atributos > kAtributosMaximos) {
                qsizetype fimNome = i + 1;
                while (fimNome < n && !t[fimNome].isSpace() && t[fimNome] != u'>' &&
                       t[fimNome] != u'/')
                    ++fimNome;
                throw EEstruturaXml(
                    QStringLiteral("XML com erro na estrutura"),
                    QStringLiteral("Elemento <%1> com %2 atributos; um elemento aceita até %3 "
                                   "(linha %4)")
                        .arg(t.mid(i + 1, std::min<qsizetype>(fimNome - i - 1, 100)).toString())
                        .arg(atributos)
                        .arg(kAtributosMaximos)
                        .arg(t.left(i).count(u'\n') + 1));
            }
            i = j;
        }
    }
}

// The file is a cancellation by its root element.
bool CancelamentoPelaRaiz(const TExameXml& Exame) {
    const QString& raiz = Exame.Raiz;
    if (Um(raiz, {"procCancNFe", "procCancCTe", "cancNFe", "cancCTe"}))
        return true;
    return Um(raiz, {"procEventoNFe", "evento", "procEventoCTe", "eventoCTe"}) &&
           Exame.TpEvento == QLatin1String("110111");
}

}  // namespace

TExameXml TExameXml::Examinar(const QString& Texto) {
    // Documents examined in a file of several: their keys name it in its refusal, and the rest
    // is not examined (a file of thousands of roots is refused as soon as it is known).
    constexpr int kChavesNomeadas = 10;
    ConferirAtributos(Texto);
    TExameXml exame;
    qsizetype inicio = DepoisDoIrrelevante(Texto, 0);
    int documentos = 0;
    const bool doInicio = inicio == 0;
    qsizetype fimPrimeiro = -1;
    qint64 linhas = 0;
    qsizetype contadasAte = 0;
    QStringList chaves;
    // A file may hold several documents one after another: each is checked, and such a file is
    // refused whole, naming what it holds. Each document is read where it stands, and the
    // lines before it are counted once.
    do {
        linhas += QStringView(Texto).mid(contadasAte, inicio - contadasAte).count(u'\n');
        contadasAte = inicio;
        TExameXml documento;
        inicio = ExaminarDocumento(Texto, inicio, linhas, documento);
        if (fimPrimeiro < 0)
            fimPrimeiro = inicio;
        if (chaves.size() < kChavesNomeadas)
            chaves << (documento.Chaves.isEmpty()
                           ? QStringLiteral("<%1> sem chave").arg(documento.Raiz)
                           : documento.Chaves.join(QStringLiteral(", ")));
        if (documentos == 0)
            exame = documento;
        ++documentos;
        // Comments, processing instructions and blanks after a root are no document.
        inicio = DepoisDoIrrelevante(Texto, inicio);
    } while (inicio < Texto.size() && documentos <= kChavesNomeadas);
    const bool mais = inicio < Texto.size();
    if (documentos > 1 || exame.Chaves.size() > 1)
        throw EEstruturaXml(
            QStringLiteral("XML com mais de um documento"),
            QStringLiteral("O arquivo contém %1%2 documentos (%3); um arquivo deve conter um só "
                           "documento")
                .arg(mais ? QStringLiteral("mais de ") : QString())
                .arg(documentos > 1 ? documentos : int(exame.Chaves.size()))
                .arg(chaves.join(QStringLiteral("; ")) +
                     (mais ? QStringLiteral("; ...") : QString())));
    exame.Cancelamento = CancelamentoPelaRaiz(exame);
    exame.FimDocumentoUnico = doInicio ? fimPrimeiro : -1;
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

QString TExameXml::RecusaCancelamento() const {
    if (!RespostaCancelamento)
        return QStringLiteral(
            "Cancelamento sem a resposta da autoridade (status: nenhum): não foi registrado");
    const bool evento = !Raiz.startsWith(QLatin1String("procCanc"));
    const QStringList registrados =
        evento ? QStringList{QStringLiteral("135"), QStringLiteral("136"), QStringLiteral("155")}
               : QStringList{QStringLiteral("101"), QStringLiteral("151")};
    if (!registrados.contains(StatusCancelamento))
        return QStringLiteral("Cancelamento não registrado pela autoridade: status %1 (%2)")
            .arg(StatusCancelamento.isEmpty() ? QStringLiteral("(nenhum)") : StatusCancelamento,
                 MotivoCancelamento.isEmpty() ? QStringLiteral("sem motivo") : MotivoCancelamento);
    if (!ChaveResposta.isEmpty() && ChaveResposta != ChaveCancelamento)
        return QStringLiteral("A resposta da autoridade é da chave %1, não da chave cancelada %2")
            .arg(ChaveResposta,
                 ChaveCancelamento.isEmpty() ? QStringLiteral("(nenhuma)") : ChaveCancelamento);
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
    ExaminarDocumento(Texto, inicio, 0, exame, true);
    exame.Cancelamento = CancelamentoPelaRaiz(exame);
    return exame;
}
