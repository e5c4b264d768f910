#pragma once

#include <QString>
#include <memory>

#include "U_LeitorXml.h"
#include "U_NFE.h"

class TImportaXmlNfe;
struct TExameXml;
class TCabNfe;
class TItensNfe;
class TLayOutNFEW;
class TLayOutNFEX;
class TLayOutNFEY;
class TLayOutNFEZ;
class TLayOutNFEZA;

// The cancellation of an NF-e or a CT-e: read from a cancellation (infCanc) or a cancellation
// event (infEvento). chNFe holds the cancelled document's key, chCTe for a CT-e.
struct TInfCanc {
    int tpAmb = 0;  // 1 production, 2 homologation, as the document gives it
    QString xServ;
    QString chNFe;
    QString nProt;
    QString xJust;
    // The authority registered the cancellation: the file's root is the processed cancellation
    // (procCancNFe, procCancCTe) or cancellation event (110111) and its reply's status says so.
    // Only then does it change a stored document.
    bool ProcCancNfe = false;
    // Why it was not registered (TExameXml::RecusaCancelamento); empty when it was.
    QString Recusa;
};

// The holder of one XML document while the import handles one file: the tag reader, the NF-e
// document model and the cancellation record. The import sets NfeCancelada, TipoDE,
// NFRepositorio and Xml, calls LerXml with the text of one document and then reads NFE, NfeCanc,
// the protocol and signature flags and the structural-error flag.
class TNotaFiscal {
  public:
    TNotaFiscal();
    ~TNotaFiscal();
    TNotaFiscal(const TNotaFiscal&) = delete;
    TNotaFiscal& operator=(const TNotaFiscal&) = delete;

    // Reads the text into NfeCanc (when NfeCancelada) or into NFE, and sets NfeProtocolada and
    // NfeAssinada. Always gives True. A structural error (a text the parser refuses, a value
    // that cannot be read, an element the layout requires missing) moves the file NFRepositorio
    // into its Invalidos subfolder, writes "NFE COM ERRO NA ESTRUTURA | NFe<key read so far> |
    // <file> --> <reason>" to Invalidos/XML_Invalidos.txt and to the daily log, and sets
    // ErroEstrutura; what was read before the error stays in the model.
    bool LerXml(const QString& pXML);
    // The reading of LerXml alone, which touches nothing outside the holder: a structural error
    // sets ErroEstrutura and ChaveErroEstrutura and gives false, and the file stays where it is.
    bool LerConteudo(const QString& pXML);
    // What LerXml does after a structural error: the file NFRepositorio into Invalidos and the
    // outcome line, through Importador (a scratch importer when null).
    void ArquivarErroEstrutura(TImportaXmlNfe* Importador);

    const std::unique_ptr<TLeitor> Leitor;
    const std::unique_ptr<TNFe> NFE;
    const std::unique_ptr<TInfCanc> NfeCanc;

    // Set by the import: the text is a cancellation or a cancellation event.
    bool NfeCancelada = false;
    // Set by LerXml: the NF-e text holds an authorisation protocol / a signature.
    bool NfeProtocolada = false;
    bool NfeAssinada = false;
    // Set by LerXml: why the protocol the NF-e carries does not authorise it (another key's, a
    // status of no authorisation); empty when it does or when there is none.
    QString RecusaProtocolo;
    // Set by LerXml: the reading stopped at a structural error; the file went to Invalidos and
    // the document must not be stored. ChaveErroEstrutura is the key read until then.
    bool ErroEstrutura = false;
    QString ChaveErroEstrutura;
    // Why the reading stopped: the parser's or the conversion's message.
    QString MotivoErroEstrutura;
    // Set by the import: 0 NF-e or NF-e cancellation, 1 CT-e, 2 NF-e cancellation event, 3 CF-e.
    int TipoDE = 0;
    // Set by the import: the full path of the XML file.
    QString NFRepositorio;
    QString NFNomeXML;
    // Set by the import while it calls LerXml, when the examination of the file holds for the
    // text LerXml is given (TExameXml::ValeParaInicio): the text is then not read a second time
    // for its signature and protocol (not owned).
    const TExameXml* ExameTexto = nullptr;
    // Set by the import: the importer that moves the file and writes the outcome lines (not
    // owned).
    TImportaXmlNfe* Xml = nullptr;

    // The group datasets of the document (TImportaXmlNfe::MontarDataSetXml creates them): the
    // header and item groups, totals (W), transport (X), billing (Y), additional information
    // (Z) and export (ZA).
    std::unique_ptr<TCabNfe> CabNFe;
    std::unique_ptr<TItensNfe> ItensNfe;
    std::unique_ptr<TLayOutNFEW> Total;
    std::unique_ptr<TLayOutNFEX> Transp;
    std::unique_ptr<TLayOutNFEY> Cobr;
    std::unique_ptr<TLayOutNFEZ> InfAdic;
    std::unique_ptr<TLayOutNFEZA> exporta;

  private:
    void LerCancelamento(const QString& Texto);
    void LerNFe(const QString& Texto);
};
