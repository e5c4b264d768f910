#include "U_NotaFiscal.h"

#include <QFileInfo>

#include "U_ErroServidor.h"
#include "U_ExameXml.h"
#include "U_Formatacao.h"
#include "U_ImportaXmlNfe.h"
#include "U_LayOutNFEW.h"
#include "U_LayOutNFEX.h"
#include "U_LayOutNFEY.h"
#include "U_LayOutNFEZ.h"
#include "U_LayOutNFEZA.h"
#include "U_LeituraNFe.h"
#include "U_TextoXml.h"

using TextoXml::Aparar;

TNotaFiscal::TNotaFiscal()
    : Leitor(std::make_unique<TLeitor>()),
      NFE(std::make_unique<TNFe>()),
      NfeCanc(std::make_unique<TInfCanc>()) {}

TNotaFiscal::~TNotaFiscal() = default;

bool TNotaFiscal::LerXml(const QString& pXML) {
    if (!LerConteudo(pXML))
        ArquivarErroEstrutura(Xml);
    return true;
}

bool TNotaFiscal::LerConteudo(const QString& pXML) {
    Leitor->SetArquivo(pXML);
    try {
        if (NfeCancelada)
            LerCancelamento(pXML);
        else
            LerNFe(pXML);
    } catch (const std::exception& e) {
        ErroEstrutura = true;
        ChaveErroEstrutura = NFE->infNFe->ID;
        MotivoErroEstrutura = MensagemExcecao(e);
        return false;
    }
    return true;
}

void TNotaFiscal::LerCancelamento(const QString& Texto) {
    const auto lerCampos = [this]() {
        NfeCanc->tpAmb = Leitor->CampoInteiro(QStringLiteral("tpAmb"));
        NfeCanc->xJust = Leitor->CampoTexto(QStringLiteral("xJust"));
        // A CT-e cancellation names its document in chCTe.
        NfeCanc->chNFe = Leitor->CampoTexto(QStringLiteral("chNFe"));
        if (Aparar(NfeCanc->chNFe).isEmpty())
            NfeCanc->chNFe = Leitor->CampoTexto(QStringLiteral("chCTe"));
        NfeCanc->xServ = Leitor->CampoTexto(QStringLiteral("xServ"));
        NfeCanc->nProt = Leitor->CampoTexto(QStringLiteral("nProt"));
    };
    // The request comes before its reply: the first infCanc / infEvento is the request's.
    if (Leitor->Achar(1, QLatin1String("infCanc")))
        lerCampos();
    if (Aparar(NfeCanc->chNFe).isEmpty() && Leitor->Achar(1, QLatin1String("infEvento")))
        lerCampos();
    // Whether it changes a document is the file's root and its reply's status, never an
    // element met elsewhere.
    const TExameXml exame = ExameTexto != nullptr ? *ExameTexto : TExameXml::Percorrer(Texto);
    NfeCanc->Recusa =
        exame.Cancelamento
            ? exame.RecusaCancelamento()
            : QStringLiteral("O elemento raiz <%1> não é um cancelamento").arg(exame.Raiz);
    NfeCanc->ProcCancNfe = NfeCanc->Recusa.isEmpty();
}

void TNotaFiscal::LerNFe(const QString& Texto) {
    // The key and the layout version are attributes of infNFe, in either kind of quotes.
    if (!Leitor->Achar(1, QLatin1String("infNFe")))
        throw EConversaoXml(QStringLiteral("Elemento infNFe não encontrado"));
    const QString id = Leitor->Atributo(QStringLiteral("Id")).toString();
    // The document is its signed element and what it holds: nothing outside it is read into it.
    Leitor->LimitarAoGrupo();
    if (id.isEmpty())
        throw EConversaoXml(QStringLiteral("Elemento infNFe sem o atributo Id"));
    QString versao = Leitor->Atributo(QStringLiteral("versao")).toString();
    versao.replace(QLatin1Char('.'), QLatin1Char(','));
    double v = 0;
    if (!TryStrToFloat(versao, v))
        throw EConversaoXml(QStringLiteral("'%1' não é uma versão de leiaute válida.").arg(versao));
    NFE->infNFe->SetVersao(v);

    // The key: the attribute's value without its "NFe" prefix.
    QString chave = TextoXml::Maiusculas(id);
    chave.remove(QLatin1String("NFE"));
    NFE->infNFe->ID = chave;

    // The signature is an XML-DSig element of any prefix; the text is read as far as it goes.
    const TExameXml exame = ExameTexto != nullptr ? *ExameTexto : TExameXml::Percorrer(Texto);
    // The protocol is the processed document's protNFe element, of this key and authorising it;
    // a text merely mentioning one (in a comment, say) is no protocol.
    NfeProtocolada = exame.RecusaProtocolo().isEmpty();
    RecusaProtocolo = exame.Protocolo ? exame.RecusaProtocolo() : QString();
    NfeAssinada = exame.Assinado;

    TLeituraNFe(*Leitor, *NFE).LerGrupos();
}

void TNotaFiscal::ArquivarErroEstrutura(TImportaXmlNfe* Importador) {
    // A holder read without an importer still files the document and writes its lines.
    std::unique_ptr<TImportaXmlNfe> proprio;
    if (Importador == nullptr) {
        proprio = std::make_unique<TImportaXmlNfe>(nullptr);
        Importador = proprio.get();
    }
    const QFileInfo arquivo(NFRepositorio);
    const QString destino = Importador->MoverParaInvalidos(arquivo.path(), arquivo.fileName());
    Importador->GravarLinhaResultado(
        QStringLiteral("NFE COM ERRO NA ESTRUTURA | NFe") + ChaveErroEstrutura +
            QStringLiteral(" | ") + arquivo.fileName() +
            (MotivoErroEstrutura.isEmpty() ? QString()
                                           : QStringLiteral(" --> ") + MotivoErroEstrutura),
        destino, QStringLiteral("XML_Invalidos.txt"));
}
