#include "U_XmlPreparado.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QThread>

#include "U_DecodificacaoXml.h"
#include "U_DocumentoXml.h"
#include "U_LeitorXml.h"
#include "U_NotaFiscal.h"
#include "U_VorstalException.h"

namespace {

bool RaizEventoCTe(const TExameXml& Exame) {
    return Exame.Raiz == QLatin1String("procEventoCTe") || Exame.Raiz == QLatin1String("eventoCTe");
}

// A CT-e cancellation by its root: its own, or that of the cancellation event 110111.
bool RaizCancelamentoCTe(const TExameXml& Exame) {
    return Exame.Raiz == QLatin1String("procCancCTe") || Exame.Raiz == QLatin1String("cancCTe") ||
           (RaizEventoCTe(Exame) && Exame.TpEvento == QLatin1String("110111"));
}

// The kind of document by its root element: 0 NF-e (or its cancellation), 1 CT-e (or its
// cancellation, event included), 2 NF-e cancellation event, 3 CF-e. Other events and other roots
// are refused.
int TipoDocumento(const TExameXml& Exame) {
    const QString& raiz = Exame.Raiz;
    const auto e = [&raiz](const char* Nome) { return raiz == QLatin1String(Nome); };
    if (e("nfeProc") || e("NFe") || e("procCancNFe") || e("cancNFe"))
        return 0;
    if (e("cteProc") || e("CTe") || RaizCancelamentoCTe(Exame))
        return 1;
    if (e("CFe") || e("CFeCanc"))
        return 3;
    const bool eventoCTe = RaizEventoCTe(Exame);
    if (!eventoCTe && (e("procEventoNFe") || e("evento")) &&
        Exame.TpEvento == QLatin1String("110111"))
        return 2;
    if (eventoCTe || e("procEventoNFe") || e("evento"))
        throw EVorstalException(
            QStringLiteral("O arquivo é um evento %1 (tipo %2), não um documento fiscal: "
                           "eventos não são importados.")
                .arg(eventoCTe ? QStringLiteral("de CT-e") : QStringLiteral("de NF-e"),
                     Exame.TpEvento));
    throw EVorstalException(
        QStringLiteral("O arquivo não é uma NF-e, um CT-e nem um CF-e: elemento raiz <%1>.")
            .arg(raiz));
}

// The namespace the official schema gives the root of each kind of document. The CF-e's schema
// gives none, so its root is not checked.
void ConferirNamespace(const TExameXml& Exame, int Tipo) {
    const QString esperado = Tipo == 0 || Tipo == 2
                                 ? QStringLiteral("http://www.portalfiscal.inf.br/nfe")
                             : Tipo == 1 ? QStringLiteral("http://www.portalfiscal.inf.br/cte")
                                         : QString();
    if (esperado.isEmpty() || Exame.NamespaceRaiz == esperado)
        return;
    throw EEstruturaXml(
        QStringLiteral("XML com namespace inválido"),
        QStringLiteral("O elemento raiz <%1> está no namespace %2; o deste documento é %3")
            .arg(Exame.Raiz,
                 Exame.NamespaceRaiz.isEmpty()
                     ? QStringLiteral("(nenhum)")
                     : QLatin1Char('\'') + Exame.NamespaceRaiz + QLatin1Char('\''),
                 QLatin1Char('\'') + esperado + QLatin1Char('\'')));
}

// Lines joined, each followed by CR LF, whatever the file's own line ends: one pass, each line
// copied once.
QString JuntarLinhas(const QString& Texto) {
    QString texto;
    texto.reserve(Texto.size() + Texto.count(QLatin1Char('\n')) + 2);
    const QStringView fonte(Texto);
    qsizetype inicio = 0;
    while (inicio < fonte.size()) {
        qsizetype fim = fonte.indexOf(QLatin1Char('\n'), inicio);
        const qsizetype seguinte = fim < 0 ? fonte.size() : fim + 1;
        if (fim < 0)
            fim = fonte.size();
        if (fim > inicio && fonte[fim - 1] == QLatin1Char('\r'))
            --fim;
        texto.append(fonte.mid(inicio, fim - inicio));
        texto.append(QStringLiteral("\r\n"));
        inicio = seguinte;
    }
    return texto;
}

// The holder of an NF-e, an NF-e or CT-e cancellation or a cancellation event, read from the
// text.
std::unique_ptr<TNotaFiscal> LerNota(const TXmlPreparado& P) {
    auto nota = std::make_unique<TNotaFiscal>();
    TNotaFiscal& n = *nota;
    n.TipoDE = P.Tipo;
    n.NFRepositorio = P.Caminho;
    n.NFNomeXML = QFileInfo(P.Caminho).fileName();
    // The examination holds one document, so the reading is given the whole text, whatever
    // the prefixes of its elements.
    const TExameXml& exame = P.Exame;
    if (exame.Cancelamento) {
        n.NfeCancelada = true;
        n.ExameTexto = &P.Exame;
        const auto esquecer = qScopeGuard([&n] { n.ExameTexto = nullptr; });
        n.LerConteudo(P.Texto);
    } else {
        n.ExameTexto = P.Exame.ValeParaInicio(P.Texto, P.Texto) ? &P.Exame : nullptr;
        const auto esquecer = qScopeGuard([&n] { n.ExameTexto = nullptr; });
        n.LerConteudo(P.Texto);
    }
    return nota;
}

}  // namespace

TXmlPreparado::TXmlPreparado() = default;

TXmlPreparado::~TXmlPreparado() = default;

std::unique_ptr<TXmlPreparado> TXmlPreparado::Preparar(const QString& Caminho, QThread* Destino) {
    auto p = std::make_unique<TXmlPreparado>();
    p->Caminho = Caminho;
    try {
        QFile arquivo(Caminho);
        if (!arquivo.open(QIODevice::ReadOnly))
            throw EVorstalError(QStringLiteral("Não foi possível ler o arquivo ") + Caminho,
                                arquivo.errorString());
        // The file as it stands once open: a change from here on shows in its times.
        const QFileInfo info(Caminho);
        p->FLido = true;
        p->FTamanho = info.size();
        p->FModificado = info.lastModified();
        p->FAlterado = info.metadataChangeTime();
        if (info.size() > TamanhoMaximo)
            throw EEstruturaXml(
                QStringLiteral("XML maior que o tamanho aceito"),
                QStringLiteral("O arquivo tem %L1 bytes; um documento fiscal é lido até %L2 bytes "
                               "(32 MB)")
                    .arg(info.size())
                    .arg(TamanhoMaximo));
        // The bytes go as soon as they are decoded, the decoded text as soon as it is joined.
        QString decodificado = DecodificacaoXml::Decodificar(arquivo.readAll());
        arquivo.close();
        p->Texto = JuntarLinhas(decodificado);
        decodificado.clear();
        // Nothing is read from a file the parser refuses.
        p->Exame = TExameXml::Examinar(p->Texto);
        p->Tipo = TipoDocumento(p->Exame);
        ConferirNamespace(p->Exame, p->Tipo);
        if (p->Tipo == 0 || p->Tipo == 2 || p->CancelamentoCTe()) {
            p->Nota = LerNota(*p);
            // The tag reader is a QObject: it goes to the thread that will use and free it.
            if (Destino != nullptr && Destino != QThread::currentThread())
                p->Nota->Leitor->moveToThread(Destino);
        }
    } catch (...) {
        p->Erro = std::current_exception();
        p->Nota.reset();
    }
    // What the importer reads no more is not kept while the file waits for its turn.
    p->Texto.clear();
    return p;
}

bool TXmlPreparado::Atual(const QFileInfo& Info) const {
    return FLido && Info.exists() && Info.size() == FTamanho &&
           Info.lastModified() == FModificado && Info.metadataChangeTime() == FAlterado;
}

bool TXmlPreparado::CancelamentoCTe() const {
    return Tipo == 1 && RaizCancelamentoCTe(Exame);
}
