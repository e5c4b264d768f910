#include "U_NotaFiscal.h"

#include <QFileInfo>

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
using TextoXml::Minusculas;

namespace {

// Puts the reader's whole text back when the reading leaves, also through an error: the item
// loop lends it one item at a time.
class TRestauraArquivo {
  public:
    TRestauraArquivo(TLeitor& Leitor, const QString& Texto) : leitor_(Leitor), texto_(Texto) {}
    ~TRestauraArquivo() { leitor_.SetArquivo(texto_); }
    TRestauraArquivo(const TRestauraArquivo&) = delete;
    TRestauraArquivo& operator=(const TRestauraArquivo&) = delete;

  private:
    TLeitor& leitor_;
    QString texto_;
};

}  // namespace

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
        TRestauraArquivo restaura(*Leitor, pXML);
        if (NfeCancelada)
            LerCancelamento(pXML);
        else
            LerNFe(pXML);
    } catch (const std::exception&) {
        // The reason is not written: the outcome line names the file and the key.
        ErroEstrutura = true;
        ChaveErroEstrutura = NFE->infNFe->ID;
        return false;
    }
    return true;
}

void TNotaFiscal::LerCancelamento(const QString& Texto) {
    const QString minusculo = Minusculas(Texto);
    const auto lerCampos = [this]() {
        NfeCanc->tpAmb = Leitor->CampoInteiro(QStringLiteral("tpAmb"));
        NfeCanc->xJust = Leitor->CampoTexto(QStringLiteral("xJust"));
        NfeCanc->chNFe = Leitor->CampoTexto(QStringLiteral("chNFe"));
        NfeCanc->xServ = Leitor->CampoTexto(QStringLiteral("xServ"));
        NfeCanc->nProt = Leitor->CampoTexto(QStringLiteral("nProt"));
    };
    if (!Leitor->Extrai(1, QStringLiteral("infCanc")).isEmpty())
        lerCampos();
    NfeCanc->ProcCancNfe = minusculo.contains(QLatin1String("<proccancnfe"));
    if (Aparar(NfeCanc->chNFe).isEmpty() &&
        !Leitor->Extrai(1, QStringLiteral("infEvento")).isEmpty()) {
        lerCampos();
        NfeCanc->ProcCancNfe = minusculo.contains(QLatin1String("<tpevento>110111</tpevento>"));
    }
}

void TNotaFiscal::LerNFe(const QString& Texto) {
    // Where the key stands: the Id attribute from the sixth character on, between quotes.
    const int id = TLeitor::RetornarPosEx(QStringLiteral("Id="), Texto, 6);
    if (id == 0)
        throw EConversaoXml(QStringLiteral("Não encontrei inicio do URI: Id="));
    const int aspas1 = TLeitor::RetornarPosEx(QStringLiteral("\""), Texto, unsigned(id + 2));
    if (aspas1 == 0)
        throw EConversaoXml(QStringLiteral("Não encontrei inicio do URI: aspas inicial"));
    const int aspas2 = TLeitor::RetornarPosEx(QStringLiteral("\""), Texto, unsigned(aspas1 + 1));
    if (aspas2 == 0)
        throw EConversaoXml(QStringLiteral("Não encontrei inicio do URI: aspas final"));

    // The layout version: four characters after versao=" of infNFe, "." as separator.
    const QString minusculo = Minusculas(Texto);
    const qsizetype inf = std::max<qsizetype>(minusculo.indexOf(QLatin1String("infnfe")), 0);
    const QLatin1String marcaVersao("versao=\"");
    const qsizetype pv = minusculo.indexOf(marcaVersao, inf);
    QString versao = pv >= 0 ? Aparar(minusculo.mid(pv + marcaVersao.size(), 4)) : QString();
    versao.remove(QLatin1Char('"'));
    versao.replace(QLatin1Char('.'), QLatin1Char(','));
    double v = 0;
    if (!TryStrToFloat(versao, v))
        throw EConversaoXml(QStringLiteral("'%1' não é uma versão de leiaute válida.").arg(versao));
    NFE->infNFe->SetVersao(v);

    // The key: the attribute's value without its "NFe" prefix.
    QString chave = TextoXml::Maiusculas(Texto.mid(aspas1, aspas2 - aspas1 - 1));
    chave.remove(QLatin1String("NFE"));
    NFE->infNFe->ID = chave;

    // The signature is an XML-DSig element of any prefix; the text is read as far as it goes.
    const TExameXml exame = ExameTexto != nullptr ? *ExameTexto : TExameXml::Percorrer(Texto);
    // The protocol is the processed document's protNFe element, of this key and authorising it;
    // a text merely mentioning one (in a comment, say) is no protocol.
    NfeProtocolada = exame.RecusaProtocolo().isEmpty();
    RecusaProtocolo = exame.Protocolo ? exame.RecusaProtocolo() : QString();
    NfeAssinada = exame.Assinado;

    TLeituraNFe(*Leitor, *NFE).LerGrupos(Texto);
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
    Importador->GravarLinhaResultado(QStringLiteral("NFE COM ERRO NA ESTRUTURA | NFe") +
                                         ChaveErroEstrutura + QStringLiteral(" | ") +
                                         arquivo.fileName(),
                                     destino, QStringLiteral("XML_Invalidos.txt"));
}
