#pragma once

#include <QDate>
#include <QDomElement>
#include <QHash>
#include <QMetaProperty>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "U_ClasseBasicaConexao.h"
#include "U_ClasseNegocio.h"
#include "U_EstatisticasDocumentos.h"
#include "U_InstrucaoMontada.h"
#include "U_RetornaUltimaTransacao.h"
#include "U_TiposBasicos.h"

class TClientDataSet;
class TNFe;
class TDetCollectionItem;
class TNotaFiscal;
class TDoctoFiscal;
class TDoctoEx;
class TEDoctoFiscal;
class TMovtoECF;
class TMemoriaEscrita;
class TXmlPreparado;
class EVorstalException;
class TLayOutNFEA;
class TLayOutNFEB;
class TLayOutNFEC;
class TLayOutNFED;
class TLayOutNFEE;
class TLayOutNFEF;
class TLayOutNFEG;
class TLayOutNFEI;
class TLayOutNFEJ;
class TLayOutNFEK;
class TLayOutNFEL;
class TLayOutNFEL1;
class TLayOutNFENICMS00;
class TLayOutNFENICMS10;
class TLayOutNFENICMS20;
class TLayOutNFENICMS30;
class TLayOutNFENICMS40;
class TLayOutNFENICMS41;
class TLayOutNFENICMS50;
class TLayOutNFENICMS51;
class TLayOutNFENICMS60;
class TLayOutNFENICMS70;
class TLayOutNFENICMS90;
class TLayOutNFENICMSST;
class TLayOutNFENICMSPart;
class TLayOutNFENICMS101;
class TLayOutNFENICMS102;
class TLayOutNFENICMS103;
class TLayOutNFENICMS201;
class TLayOutNFENICMS202;
class TLayOutNFENICMS203;
class TLayOutNFENICMS300;
class TLayOutNFENICMS400;
class TLayOutNFENICMS500;
class TLayOutNFENICMS900;
class TLayOutNFENICMSInterConsFinal;
class TLayOutNFEO;
class TLayOutNFEP;
class TLayOutNFEQ;
class TLayOutNFER;
class TLayOutNFES;
class TLayOutNFET;
class TLayOutNFEU;

// The group datasets of an NF-e: the data datasets of the group layouts, one row per occurrence
// of the group (TImportaXmlNfe::MontarDataSetXml appends them). Rows of different groups are
// related only by the order they were appended in; the key columns stay empty. Groups B to I are
// created for the document version "v2.0" and the ICMS groups (with U, X and Z) for "2.00", so
// that the columns the datasets receive exist. Each holder owns what it creates.

// The header groups A to G.
class TCabNfe {
  public:
    TCabNfe();
    ~TCabNfe();
    TCabNfe(const TCabNfe&) = delete;
    TCabNfe& operator=(const TCabNfe&) = delete;

    const std::unique_ptr<TLayOutNFEA> InfNfe;
    const std::unique_ptr<TLayOutNFEB> Ide;
    const std::unique_ptr<TLayOutNFEC> Emit;
    const std::unique_ptr<TLayOutNFED> Avulsa;
    const std::unique_ptr<TLayOutNFEE> Dest;
    const std::unique_ptr<TLayOutNFEF> Retirada;
    const std::unique_ptr<TLayOutNFEG> Entrega;
};

// The ICMS groups of the items: by CST, ICMSST and ICMSPart, and by CSOSN.
class TIcmsNfe {
  public:
    TIcmsNfe();
    ~TIcmsNfe();
    TIcmsNfe(const TIcmsNfe&) = delete;
    TIcmsNfe& operator=(const TIcmsNfe&) = delete;

    const std::unique_ptr<TLayOutNFENICMS00> Icms00;
    const std::unique_ptr<TLayOutNFENICMS10> Icms10;
    const std::unique_ptr<TLayOutNFENICMS20> Icms20;
    const std::unique_ptr<TLayOutNFENICMS30> Icms30;
    const std::unique_ptr<TLayOutNFENICMS40> Icms40;
    const std::unique_ptr<TLayOutNFENICMS41> Icms41;
    const std::unique_ptr<TLayOutNFENICMS50> Icms50;
    const std::unique_ptr<TLayOutNFENICMS51> Icms51;
    const std::unique_ptr<TLayOutNFENICMS60> Icms60;
    const std::unique_ptr<TLayOutNFENICMS70> Icms70;
    const std::unique_ptr<TLayOutNFENICMS90> Icms90;
    const std::unique_ptr<TLayOutNFENICMSST> IcmsST;
    const std::unique_ptr<TLayOutNFENICMSPart> IcmsSNPart;
    const std::unique_ptr<TLayOutNFENICMS101> IcmsSN101;
    const std::unique_ptr<TLayOutNFENICMS102> IcmsSN102;
    const std::unique_ptr<TLayOutNFENICMS103> IcmsSN103;
    const std::unique_ptr<TLayOutNFENICMS201> IcmsSN201;
    const std::unique_ptr<TLayOutNFENICMS202> IcmsSN202;
    const std::unique_ptr<TLayOutNFENICMS203> IcmsSN203;
    const std::unique_ptr<TLayOutNFENICMS300> IcmsSN300;
    const std::unique_ptr<TLayOutNFENICMS400> IcmsSN400;
    const std::unique_ptr<TLayOutNFENICMS500> IcmsSN500;
    const std::unique_ptr<TLayOutNFENICMS900> IcmsSN900;
};

// The tax groups of the items: ICMS, then O to U and the destination-state ICMS.
class TImpostoNfe {
  public:
    TImpostoNfe();
    ~TImpostoNfe();
    TImpostoNfe(const TImpostoNfe&) = delete;
    TImpostoNfe& operator=(const TImpostoNfe&) = delete;

    const std::unique_ptr<TIcmsNfe> Icms;
    const std::unique_ptr<TLayOutNFEO> Ipi;
    const std::unique_ptr<TLayOutNFEP> II;
    const std::unique_ptr<TLayOutNFEQ> Pis;
    const std::unique_ptr<TLayOutNFER> PisST;
    const std::unique_ptr<TLayOutNFES> Cofins;
    const std::unique_ptr<TLayOutNFET> CofinsST;
    const std::unique_ptr<TLayOutNFEU> Issqn;
    const std::unique_ptr<TLayOutNFENICMSInterConsFinal> ICMSUFDest;
};

// The item groups I to L1 and the items' taxes.
class TItensNfe {
  public:
    TItensNfe();
    ~TItensNfe();
    TItensNfe(const TItensNfe&) = delete;
    TItensNfe& operator=(const TItensNfe&) = delete;

    const std::unique_ptr<TLayOutNFEI> Det;
    const std::unique_ptr<TLayOutNFEJ> VeicProd;
    const std::unique_ptr<TLayOutNFEK> Med;
    const std::unique_ptr<TLayOutNFEL> Arma;
    const std::unique_ptr<TLayOutNFEL1> Comb;
    const std::unique_ptr<TImpostoNfe> imp;
};

// The importer of electronic fiscal documents stored as XML files. Every processed file is
// sorted into one subfolder of the folder it was read from (Processado, Canceladas, Invalidos,
// NaoImportados), created on demand, and every outcome writes one line into a text file of that
// subfolder and the same alert into the daily log.
//
// The window creates one importer per run, sets Contribuinte, calls CarregarEstabelecimentos,
// sets DT_Padrao, creates the date window, then runs ImportaPastaXml or ImportarXml per file
// (and optionally ImportarCanceladas). An NF-e whose emitter is the taxpayer or one of its
// establishments is stored as a fiscal document of that establishment (Gravar); an NF-e of
// another emitter, and an NF-e cancellation file, go through the staging entry (GravarEntrada),
// which books at once a staged document that comes out clean. A CT-e is staged as an other
// document of kind "6" and booked the same way (LerXMLCte); a CF-e SAT sale becomes one ECF
// movement row per item and its cancellation a cancelled copy of those rows (LerXMLCfe).
//
// Every lookup and every row written is limited to the logged tenant (CnpjLicenca, taken from
// the login) and to the taxpayer.
class TImportaXmlNfe : public TClasseBasicaConexao {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TImportaXmlNfe(TConexaoServidor* ConexaoServidor,
                                        QObject* parent = nullptr);
    ~TImportaXmlNfe() override;

    // --- State ---
    QString PathArquivoXml() const { return FPathArquivoXml; }
    QString VersaoXml() const { return FversaoXml; }
    QString TipoDoXml() const { return FTipoDoXml; }
    // The holder of the file being read; null between files.
    TNotaFiscal* NotaFiscal() const { return FNotaFiscal.get(); }
    // Takes a document read elsewhere as the current one (for MontarDataSetXml).
    void SetNotaFiscal(std::unique_ptr<TNotaFiscal> Nota);
    // CF-e only: the text is a cancellation, its key and coupon number, the emitter's CNPJ.
    bool NfeCancelada() const { return FNfeCancelada; }
    QString ChaveCanc() const { return FChaveCanc; }
    QString NCupomCanc() const { return FNCupomCanc; }
    QString Estabelecimento() const { return FEstabelecimento; }
    QString Contribuinte() const { return FContribuinte; }
    void SetContribuinte(const QString& Valor) { FContribuinte = Valor; }
    QString CnpjLicenca() const { return FCnpjLicenca; }
    void SetCnpjLicenca(const QString& Valor) { FCnpjLicenca = Valor; }
    QString Associacao() const { return FAssociacao; }
    void SetAssociacao(const QString& Valor) { FAssociacao = Valor; }
    QString Loja() const { return FLoja; }
    void SetLoja(const QString& Valor) { FLoja = Valor; }
    // Read by the folder run before each file: set it to stop the run. Both may be used from
    // another thread while a run goes on.
    bool CancelarProcesso() const { return FCancelarProcesso; }
    void SetCancelarProcesso(bool Valor) { FCancelarProcesso = Valor; }
    int QtdArqProcessado() const { return FQtdArqProc; }
    void SetQtdArqProcessado(int Valor) { FQtdArqProc = Valor; }
    // How many importers a folder run sets to work, each on a connection of its own
    // (TImportacaoParalela); 1: this importer alone, on its connection.
    int Importadores() const { return FImportadores; }
    void SetImportadores(int Quantos) { FImportadores = std::max(Quantos, 1); }
    // The importers a folder run of the window takes on this machine.
    static int ImportadoresPadrao();
    // Set on an importer of a run with several: the registers documents of different emitters
    // may share are written under TCadastroExclusivo; the files named (those no emitter is told
    // for) are handled whole under it.
    void SetCadastrosExclusivos(const QStringList& ArquivosInteiros) {
        FCadastrosExclusivos = true;
        FArquivosExclusivos = QSet<QString>(ArquivosInteiros.begin(), ArquivosInteiros.end());
    }
    // How many files of a folder run are read ahead, on a thread of their own, while the
    // documents before them are stored (0: each file is read when its turn comes).
    int LeituraAntecipada() const { return FLeituraAntecipada; }
    void SetLeituraAntecipada(int Arquivos) { FLeituraAntecipada = std::max(Arquivos, 0); }
    // The default entry date chosen in the window.
    TDateTime DT_Padrao() const { return FDT_Padrao; }
    void SetDT_Padrao(const TDateTime& Valor) { FDT_Padrao = Valor; }
    TClientDataSet* ListaDeEstabelecimento() const { return FListaDeEstabelecimento.get(); }
    // Rows changed by the last CancelarNfe.
    int Cancelou() const { return FCancelou; }
    // Result of the last staging lookup; chooses the table CancelarNfe updates.
    bool Cadastrada() const { return FCadastrada; }
    // The ECF serial number GravarECF writes.
    QString Num_fab_ecf() const { return FNum_fab_ecf; }
    void SetNum_fab_ecf(const QString& Valor) { FNum_fab_ecf = Valor; }
    // The date window: one row with DATA_MAX and DATA_MIN; null outside a run.
    TClientDataSet* DataSet() const { return FDataSet.get(); }
    // Always false.
    bool XmlValido() const { return false; }

    // --- Taxpayer and files ---
    // The taxpayer's establishments into ListaDeEstabelecimento.
    void CarregarEstabelecimentos();
    // The taxpayer itself or one of its establishments (any case).
    bool EstabelecimentoValido(const QString& estabelecimento) const;
    // The names (without folder) of the folder's entries ending in ".xml" in any case, sorted
    // by name.
    static void PegaListaXml(const QString& RepositorioXml, QStringList& Lista);
    // Reads one file and runs the reader of its kind: an NF-e, its cancellation or a cancellation
    // event comes in a holder of its own, which becomes the current one; the other kinds use the
    // current holder. False when the file does not exist (an alert goes to the daily log).
    bool LoadFromFile(const QString& CaminhoArquivoXml);

    // --- Runs ---
    // Every XML file of the folder, in name order. A file that fails is logged and filed in
    // NaoImportados and the run goes on; a lost connection ends the run. With more than one
    // importer, the files of each emitter go to one of them in that order (TImportacaoParalela).
    void ImportaPastaXml(const QString& RepositorioXml);
    // The folder run over the given names of the folder, in that order, by this importer.
    void ImportarLista(const QString& Pasta, const QStringList& Lista);
    // One file given by its full path. A system exception is logged; the file stays.
    void ImportarXml(const QString& Xml);
    // Moves the files of Canceladas back into the folder and imports the folder again; nothing
    // when there is no Canceladas subfolder.
    void ImportarCanceladas(const QString& RepositorioXml);

    // --- Cancellation and document lookups ---
    // Situation "02" for the staged document (when Cadastrada) or for the fiscal document of
    // the key; Cancelou receives the rows changed. A fiscal document of a period the books have
    // closed is left as it is (the result line of CancelarNfeArquivo names the period) and
    // Cancelou stays 0.
    void CancelarNfe(const QString& pIDNfe);
    bool NfeCadastrada(const QString& pIDNfe);
    // Whether the key is already booked in the taxpayer's fiscal documents.
    bool NFeJaEscriturada(const QString& Chave);
    // The cancellation of an NF-e or CT-e key for the file NomeArquivo of Pasta: Processado
    // (renamed to "<key>-can.Xml") when a document changed, else Canceladas ("CANCELAMENTO NÃO
    // APLICADO" and the period when the books of the document's period are closed). The result
    // lines name the key by its model ("NFe<key>", "CTe<key>").
    void CancelarNfeArquivo(const QString& Chave, const QString& Pasta, const QString& NomeArquivo);

    // Move the file NomeArquivo of folder Pasta (a trailing "\" or "/" is dropped) into the
    // subfolder of the operation's name, created with its parents when missing; an older file of
    // that name there is deleted first. A failed move is not reported (the file stays). Gives
    // the subfolder's path with a trailing separator.
    QString MoverParaProcessado(const QString& Pasta, const QString& NomeArquivo);
    QString MoverParaCanceladas(const QString& Pasta, const QString& NomeArquivo);
    QString MoverParaInvalidos(const QString& Pasta, const QString& NomeArquivo);
    QString MoverParaNaoImportados(const QString& Pasta, const QString& NomeArquivo);

    // An outcome line: Texto as a forced alert ("[HH:MM:SS][<version>][ALERTA]: Texto") appended
    // to the file NomeArquivoLog of folder Pasta (created when missing), and the same alert in the
    // daily log.
    void GravarLinhaResultado(const QString& Texto, const QString& Pasta,
                              const QString& NomeArquivoLog);

    // The taxpayer's integration-log groups of XML imports into cds (emptied first).
    void MostrarLogs(TClientDataSet* cds);
    void CriarDataSetDataMaxMin();
    void DestruirDataSetDataMaxMin();

    // --- Master data: lookups ---
    bool ParticipanteCadastrado(const QString& pCodParticipante);
    // ParticipanteCadastrado's query.
    QString SQLParticipanteCadastrado(const QString& pCodParticipante) const;
    bool ProdutoCadastrado(const QString& pCodProduto);
    // Any taxpayer's NCM and EX code.
    bool NCMCadastrado(const QString& pCodNCM, qint64 pCodEX);
    // The product of that GTIN; empty when none.
    QString GTINCadastrado(const QString& pGTIN);
    bool GTINCadastradoProd(const QString& pGTIN, const QString& pCodProd);
    // The taxpayer's product for a supplier's product code or GTIN; empty when none.
    QString CredencialProduto(const QString& pParticipante, const QString& pProdutoParticipante,
                              const QString& pGTIN);
    // pCodUnidade in upper case.
    bool UnidadeCadastrada(const QString& pCodUnidade);
    bool ECFCadastrado(const QString& pEstabelecimento, qint64 pNumECF);

    // --- Master data: creators. A row the register refuses goes to the register's
    // integration-log mirror with the refusal's text; nothing is raised but errors outside the
    // system's family. ---
    // The participant code used; empty when there is none to write.
    QString GravarParticipante(const QString& pcod_fparticipante, const QString& pnom_participante,
                               const QString& pnum_ie_participante,
                               const QString& pnum_suframa_participante,
                               const QString& pend_logr_participante,
                               const QString& pend_num_participante,
                               const QString& pend_compl_participante,
                               const QString& pend_bairro_participante, qint64 pcod_fpais,
                               qint64 pcod_fmunicipio, const QString& pUF);
    QString AlterarParticipante(const QString& pcod_fparticipante, const QString& pnom_participante,
                                const QString& pnum_ie_participante,
                                const QString& pnum_suframa_participante,
                                const QString& pend_logr_participante,
                                const QString& pend_num_participante,
                                const QString& pend_compl_participante,
                                const QString& pend_bairro_participante, qint64 pcod_fpais,
                                qint64 pcod_fmunicipio, const QString& pUF);
    void GravarProduto(const QString& pcod_fproduto, const QString& pdes_produto,
                       const QString& pcod_barras, const QString& pcod_anterior,
                       const QString& pund_produto, const QString& pcod_fncm,
                       qint64 pcod_ftipo_ativ_item, qint64 pcod_ftipi, qint64 pcod_fgenero,
                       qint64 pcod_ftp_servico, double palq_icms, double pemb_produto,
                       double palq_ipi, double palq_rb_icms, double pvlr_bc_icms_st);
    void GravarGTIN(const QString& pcod_fproduto, const QString& pCOD_FBARRAS,
                    const QString& pUNIDADE);
    void GravarUnidade(const QString& pCodUnidade);
    // An ECF unit has no integration-log mirror: a refusal goes to the daily log.
    void GravarECF(const QString& pESTABELECIMENTO, const QString& pMODELO, qint64 pECF);

    // --- Group datasets ---
    // Appends the current document to the group datasets of its holder, creating the group
    // holders when missing: the header groups, per item the product, vehicle, medicines,
    // weapons, fuel, ICMS (by CSOSN, else by CST; an unknown code gives none) and the other
    // taxes, then totals, transport (first volume, seal and trailer) and one row per
    // duplicate. Without a document identifier it raises "TImportaXmlNfe: Nome do Arquivo Xml em
    // branco, favor preencher." before anything is appended. A row that fails is not left half
    // written; the rows appended before it stay.
    void MontarDataSetXml();

    // --- Own-issue NF-e ---
    // Stores the NF-e held in NotaFiscal as a fiscal document of the emitting establishment,
    // or applies a cancellation file; files the XML and writes its outcome line. Raises
    // "Favor preencher o Contribuinte." without a taxpayer.
    void Gravar();

    // --- Received NF-e ---
    // Stages the NF-e held in NotaFiscal (another party's document to the taxpayer) with the
    // supplier's taxation and the entry taxation of the last similar entry, then books it when
    // no item carries a message; or applies a cancellation file. Files the XML and writes its
    // outcome line. Raises "Favor preencher o Contribuinte." without a taxpayer, and passes on
    // a failed insert (the file stays) and errors outside the system's family.
    void GravarEntrada();
    // Adds to the staged document at most one complementary-information row, with the
    // fiscal-information code of the last one stored for its taxpayer, establishment,
    // participant and kind. Errors of the system's family are logged.
    void LerInfComplementar(TEDoctoFiscal* EDocFiscal);
    // The entry taxation of the current goods item (service item for a CT-e, kind "6") of the
    // staged document, from the last booked item of the same product, supplier, supplier CFOP
    // and supplier CST within 360 days of the server's date; nothing changes when there is
    // none. On an error the item row keeps its values and the error is passed on.
    void LerTributacaoItem(TEDoctoFiscal* EDocFiscal);
    // Books a staged document whose goods items carry no message as a fiscal document (as an
    // other document for a CT-e, kind "6") and deletes the staged copy; a document whose key
    // the establishment already holds is only removed from staging. A refused insert is
    // logged with an outcome line and leaves the staged copy.
    void IntegracaoAutomatica(TEDoctoFiscal* EDoctoFiscal, const QString& Participante,
                              qint64 CodEDoctoFiscal, qint64 ChaveEscrita);
    // --- CT-e ---
    // Reads one CT-e file into a staged document of kind "6" with its freight item and the keys
    // of the NF-e it carries, registers or updates the carrier, stores and books the document
    // and files the XML. A CT-e the taxpayer already holds (staged or booked) is only filed.
    // Raises EEstruturaXml for a file the parser refuses and EConversaoXml for a CFOP that is
    // not a number; a refused insert or booking files the XML in NaoImportados. Always true.
    bool LerXMLCte(const QString& Arquivo);
    // The walk, in document order and without recursion: every element with content is read
    // once, with the name of its parent element as its group.
    void PercorrerCTe(const QDomElement& Raiz);
    // Takes one element of a CT-e into the staged document or the carrier's data.
    void GravarCte(const QDomElement& Elemento, const QString& noPai);
    // Whether the key is booked as an other document of the taxpayer's establishment.
    bool CTeEscriturado(const QString& Chave, const QString& Estabelecimento);
    // The issue date of the last CT-e or CF-e read.
    TDateTime DataXML() const { return FDataXML; }

    // --- CF-e SAT ---
    // Reads one CF-e file: a sale stores one movement row per item (with the product, GTIN,
    // unit and ECF it needs), a cancellation copies the rows of the cancelled coupon as
    // cancelled rows; then files the XML. A coupon already stored is only filed. Raises
    // EEstruturaXml for a file the parser refuses. Always true.
    bool LerXMLCfe(const QString& Arquivo);
    // The walk of a sale, in document order and without recursion: every element with content
    // is read once, with the name of its parent element as its group; each item (a det of
    // infCFe) is kept as its det ends.
    void PercorrerCFe(const QDomElement& Raiz);
    // Takes one element of a sale into the movement object; every matching rule applies.
    void GravarCfe(const QDomElement& Elemento, const QString& noPai);
    // Completes the current item before it is stored: movement number, product, GTIN, unit
    // and ECF.
    void EfetuarValidacao();
    // Clears the item columns of the movement object.
    void LimparMovtoECF();
    // Associacao and Loja of the establishment from the ERP's store register, when it exists.
    void CarregaAssociacao();
    // Copies the stored rows of the coupon ChaveCanc of the establishment as cancelled rows
    // (value and quantity moved to the cancelled columns, the coupon's number as the cancelled
    // one), each with a movement number of its own; commits. The rows written; 0 on failure.
    int GravarCFeCanc();
    // Whether the coupon key is stored for the taxpayer's establishment.
    bool CFeCadastrado(const QString& Chave, const QString& Estabelecimento);
    // The movement object of the CF-e being read; null between files.
    TMovtoECF* MovtoECF() const { return FMovtoECF.get(); }

    // Kept for the importer's interface: does nothing.
    QString RetornarCoodigoOrigemCSTSaida(const QString& codOrigem) {
        Q_UNUSED(codOrigem);
        return QString();
    }

  private:
    // The session a document begins on; a document that outlived it (the connection dropped
    // and was opened again meanwhile) is not stored, whatever error followed.
    void IniciarDocumento();
    bool SessaoDocumentoPerdida();
    // Raises the lost connection when the document's session is gone.
    void VerificarSessaoDocumento();
    // The server process of the connection's session.
    QString SessaoServidor();
    QString MoverPara(const QString& Subpasta, const QString& Pasta, const QString& NomeArquivo);
    // The folder run's work on one file, and its handler of a failed file.
    void ImportarArquivoPasta(const QString& Pasta, const QString& Nome,
                              std::unique_ptr<TXmlPreparado> Preparado);
    // LoadFromFile with the file's reading, when it was read ahead and is still the file read.
    bool AplicarLeitura(const QString& CaminhoArquivoXml, std::unique_ptr<TXmlPreparado> Preparado);
    void TratarFalhaArquivo(const QString& Pasta, const QString& Nome, const std::exception& e);
    // A file the parser refused: filed in Invalidos with its line and the parser's reason.
    void ArquivarEstruturaInvalida(const QString& Pasta, const QString& Nome,
                                   const QString& Motivo);
    // True (and the file filed in NaoImportados) when the own-issue document of the holder is
    // already booked.
    bool RecusarDuplicado(const QString& Pasta, const QString& Nome);
    // The NF-e or CT-e cancellation read (FNotaFiscal->NfeCanc) applied for the file Nome of
    // Pasta: one the authority did not register (a bare request, a reply of a status other than
    // registered) goes to Canceladas untouched, its result line SemProtocolo followed by the
    // cancelled key, the file's name and " --> " the status and text of the reply.
    void CancelarArquivoLido(const QString& Pasta, const QString& Nome,
                             const QString& SemProtocolo);
    // Whether the fiscal document of the key may change: false (and the reason in
    // FCancelamentoFechado) when the books of its period are closed.
    bool PeriodoPermiteCancelar(const QString& Chave);
    // The statement's first row exists.
    bool Existe(const QString& sSQL);
    // "cod_fcontribuinte = '<taxpayer>' and cnpj_licenca = '<tenant>'" (with an alias prefix).
    QString FiltroContribuinte(const QString& Alias = QString()) const;
    // The same condition appended to a statement being built, its values apart.
    void FiltroContribuinte(TInstrucaoMontada& Instrucao, const QString& Alias = QString()) const;
    // A refused register row into its register's integration-log mirror, with the refusal's
    // text. When the mirror cannot take it either, both texts go to the daily log instead.
    void RegistrarRecusa(TClasseNegocio& Objeto, const EVorstalException& Erro);
    // While it lives, the refusals of the registers written go into Lista ("TAB_FPRODUTO:
    // <reason>"): the real cause when the document whose rows point to them is refused.
    class TRecusasCadastro {
      public:
        explicit TRecusasCadastro(TImportaXmlNfe& Importador);
        ~TRecusasCadastro();
        TRecusasCadastro(const TRecusasCadastro&) = delete;
        TRecusasCadastro& operator=(const TRecusasCadastro&) = delete;
        QStringList Lista;

      private:
        TImportaXmlNfe& FImportador;
        QStringList* FAnterior;
    };
    // Where the registers' refusals go while a TRecusasCadastro lives.
    QStringList* FRecusasDocumento = nullptr;
    // The participant creators' shared steps.
    QString GravarParticipanteComum(
        bool Inclusao, const QString& pcod_fparticipante, const QString& pnom_participante,
        const QString& pnum_ie_participante, const QString& pnum_suframa_participante,
        const QString& pend_logr_participante, const QString& pend_num_participante,
        const QString& pend_compl_participante, const QString& pend_bairro_participante,
        qint64 pcod_fpais, qint64 pcod_fmunicipio, const QString& pUF);
    // The supplier's columns of an item row shared by own-issue and received items: the ICMS code
    // and CFOP, base reductions, ICMS-ST, IPI, PIS and COFINS in the "_dif" columns, FCP, freight
    // and other expenses (a column the row lacks is passed over).
    // Deduzida, the item's relieved ICMS taken off the document's total, goes to VLR_ABATIMENTO.
    static void PreencherColunasFornecedor(TClientDataSet& Item, const TDetCollectionItem& Det,
                                           const Currency& Deduzida);
    // Whether an NF-e none of whose items says if it takes its relieved ICMS off the total
    // (issued before indDeduzDeson existed) does so: its vNF is its other amounts less every
    // item's relief. Decided once for the whole document.
    static bool DeduzDesoneracoesSemIndicador(const TNFe& Nfe);
    // The part of the item's relieved ICMS (vICMSDeson) the document takes off its total: all of
    // it when the item says so (indDeduzDeson 1), none when it says not; without the element,
    // all of it when DeduzSemIndicador (DeduzDesoneracoesSemIndicador of its document).
    static Currency DesoneracaoDeduzida(const TDetCollectionItem& Det, bool DeduzSemIndicador);
    // The sum of DesoneracaoDeduzida over the items of a product code (SoTotalizados: only those
    // counted in the document's total).
    static Currency DesoneracaoDeduzidaItens(const TNFe& Nfe, bool SoTotalizados);
    // The sums of the PIS and COFINS bases of the document's items (those of a product code;
    // SoTotalizados: only those counted in the document's total).
    static std::pair<Currency, Currency> BasesPisCofinsItens(const TNFe& Nfe, bool SoTotalizados);
    // Own-issue storage steps.
    QString RegistrarDestinatario();
    void RegistrarUnidadeEProduto(int Indice);
    void PreencherCabecalho(TDoctoFiscal& Docto, const QString& Participante);
    void PreencherItens(TDoctoFiscal& Docto);
    void GravarLogDocumento(TDoctoFiscal& Docto, const QString& Mensagem);
    // Received NF-e steps.
    // The emitter registered or updated; its participant code.
    QString RegistrarEmitente();
    void PreencherCabecalhoEntrada(TEDoctoFiscal& Docto, const QString& Participante,
                                   qint64 ChaveEscrita);
    // The accepted product lines as staged items, each with its entry taxation; how many.
    int PreencherItensEntrada(TEDoctoFiscal& Docto, const QString& Participante);
    // Whether the key is already staged (NfeCadastrada, Cadastrada() set alike) or the
    // taxpayer's establishment already holds a fiscal document of it: both in one statement.
    bool NFeRecebidaCadastrada(const QString& Chave, const QString& Estabelecimento);
    // NFeRecebidaCadastrada's statement, and its answer read from the rows (FCadastrada set).
    TInstrucaoParametrizada InstrucaoNFeRecebida(const QString& Chave,
                                                 const QString& Estabelecimento);
    bool NFeRecebidaLida(TClientDataSet& Resposta);
    // The start of a received NF-e: its staged code drawn and, when its file is to pass the
    // checks made here (`Verificar`), the questions its staging asks of the server before its
    // lines, sent with the draw in one round trip: whether its key is already there, the
    // server's date, unless remembered whether its emitter is registered (a registered one is
    // remembered) and the emitter's product credentials its lines name (kept in
    // FCredenciaisEntrada for PreencherItensEntrada). Lida: those answers came (a failed round
    // trip draws alone, and each question is asked later in its place).
    struct TInicioEntrada {
        bool Lida = false;
        bool Cadastrada = false;
        QDate DataServidor;
    };
    TInicioEntrada IniciarEntrada(TEDoctoFiscal& Docto, bool Verificar, const QString& Chave,
                                  const QString& Estabelecimento);
    // The start of the query of the emitter's product credentials, up to the taxpayer's filter.
    TInstrucaoMontada InicioConsultaCredenciais() const;
    // The taxpayer's rate-difference adjustment code (COD_AJUSTE_ICMS of its register).
    QString AjusteDiferencialContribuinte();
    // The last entries of the document's goods items, read in one statement before the items
    // are taxed; LerTributacaoItem takes an item's from here and looks up alone an item that
    // was not read.
    void CarregarUltimasEntradas(TEDoctoFiscal& Docto,
                                 const QList<TRetornaUltimaTransacao::TChaveItem>& Chaves);
    void DescartarUltimasEntradas();
    // The statement LerTributacaoItem runs for the current item of the document.
    void PrepararConsultaUltimaEntrada(TRetornaUltimaTransacao& Consulta,
                                       const TEDoctoFiscal& Docto, bool CTe) const;
    // The booking of a clean staged document, by kind.
    void IntegrarNFe(TEDoctoFiscal& EDocto, TDoctoFiscal& Docto, bool& Remover);
    void IntegrarCTe(TEDoctoFiscal& EDocto, bool& Remover);
    // The outcome line of a refused booking.
    void RegistrarIntegracaoRecusada(TClasseBasicaConexao& Objeto, const EVorstalException& e,
                                     const QString& Chave);

    // A CF-e item read, waiting for the end of its coupon: its number, its product's name and
    // the movement object's values.
    struct TItemCFePendente {
        int nItem = 0;
        QString NomeProduto;
        QList<QPair<QMetaProperty, QVariant>> Valores;
    };
    // The CF-e reading of the pending item, numbered nItem as its det is, kept for its coupon
    // (nothing more once a value of the coupon could not be read).
    void GravarItemCFe(int nItem);
    TItemCFePendente RetratoItemCFe(int nItem);
    void RestaurarItemCFe(const TItemCFePendente& Item);
    // Once the whole coupon was read: each kept item's validation and registers (movement
    // number, product, GTIN, unit and ECF); an item without the coupon's key or number is
    // dropped and the coupon not processed.
    void ValidarItensCFe();
    // The coupon's items in one transaction: empty when stored, else the refusal naming the item
    // (in the item's integration-log mirror too) and nothing stored.
    QString GravarCupomCFe();
    // The sale and the cancellation roads of LerXMLCfe.
    void LerVendaCFe(const QDomDocument& Documento, const QString& Pasta, const QString& Nome);
    void LerCancelamentoCFe(const QString& Pasta, const QString& Nome);
    // An item's integration-log row in the movement object's mirror.
    void RegistrarLogMovto(const QString& Mensagem);
    // A CT-e's freight item and its storing.
    void IncluirItemServicoCTe();
    void AdicionarChaveNFeCTe(const QString& Chave);

    QString FPathArquivoXml;
    QString FSessaoDocumento;
    QString FversaoXml;
    QString FTipoDoXml;
    std::unique_ptr<TNotaFiscal> FNotaFiscal;
    bool FNfeCancelada = false;
    QString FChaveCanc;
    QString FNCupomCanc;
    QString FContribuinte;
    QString FCnpjLicenca;
    QString FAssociacao;
    QString FLoja;
    std::atomic<bool> FCancelarProcesso{false};
    std::atomic<int> FQtdArqProc{0};
    int FImportadores = 1;
    bool FCadastrosExclusivos = false;
    QSet<QString> FArquivosExclusivos;
    int FLeituraAntecipada = 2;
    TDateTime FDT_Padrao;
    std::unique_ptr<TClientDataSet> FListaDeEstabelecimento;
    int FCancelou = 0;
    // Why the last CancelarNfe changed nothing: the closed period of the document; empty
    // otherwise.
    QString FCancelamentoFechado;
    bool FCadastrada = false;
    QString FNum_fab_ecf;
    QString FEstabelecimento;
    std::unique_ptr<TClientDataSet> FDataSet;
    // The other document of the CT-e bookings, kept for the importer's life.
    TDoctoEx* FDocEx = nullptr;
    // Read once per importer.
    QString FAjusteDiferencial;
    bool FAjusteDiferencialLido = false;
    // The server's date, read once per received document while its items are taxed.
    QDate FDataServidorEntrada;
    // Per register table whose integration-log mirror is missing, the failure its row met:
    // the next refusal of that register goes to the daily log without asking again.
    QHash<QString, QString> FEspelhosLogAusentes;
    // The period answers of the received documents being staged and booked: a document's staged
    // copy's insertion, reading and deletion and its booking ask the same questions, and so do
    // the other documents of a folder's run, which keeps them for the run.
    std::shared_ptr<TMemoriaEscrita> FMemoriaEscritaEntrada;
    // The booked documents' and items' statistics, kept in step as the importer books them.
    TEstatisticasDocumentos FEstatisticasDocumentos;
    // Per "NCM|EX" of the official table, whether it is registered: kept for a folder's run.
    QHash<QString, bool> FNcmsCadastrados;
    // The participants found registered while FMemoriaEscritaEntrada lasts (a folder's run or
    // one received document): the run registers participants and deletes none.
    QSet<QString> FParticipantesCadastrados;
    // Forgets the run's period answers and register lookups.
    void EsquecerRodada();
    // Lets the session's kept plans go when a folder's run has imported `Importados` files and
    // the staged tables may have outgrown the plans made on its first documents.
    void PlanejarDeNovo(int Importados);
    // The last entries read at once for the document being taxed: the rows, and per item key
    // (product, CFOP and CST) its row number, or 0 when the item has no earlier entry.
    const TEDoctoFiscal* FUltimasEntradasDocto = nullptr;
    std::unique_ptr<TClientDataSet> FUltimasEntradas;
    QHash<QString, int> FUltimaEntradaLinha;
    // The credentials read with the start of the received NF-e being staged (IniciarEntrada);
    // null when they were not, and PreencherItensEntrada reads them itself.
    std::unique_ptr<TClientDataSet> FCredenciaisEntrada;
    // The item table's columns the last entries are read with, found on the first document.
    QStringList FColunasUltimaEntrada;
    // CT-e reading: the staged document and the carrier's data of the file being read.
    struct TTransportadorXml {
        QString Codigo, IE, Nome, Logradouro, Numero, Bairro, Complemento;
        qint64 Municipio = 0;
    };
    TNegocioPtr<TEDoctoFiscal> FEDoctoFiscal;
    TTransportadorXml FTransportador;
    TDateTime FDataXML;
    // CF-e reading.
    TNegocioPtr<TMovtoECF> FMovtoECF;
    QString FNomeProduto;
    // The first value of a CT-e or CF-e the walk could not read (element and text); the file
    // is refused with it once the walk ends.
    QString FRecusaLeitura;
    std::vector<TItemCFePendente> FItensCFe;
    bool FProcessada = true;
    QString FArquivoCFe;
    // Registers the CF-e items of this run found or created (unit, product, product's GTIN,
    // ECF), asked of the server once: none of them goes away while a run lasts.
    QSet<QString> FCadastrosCFe;
    // Whether the ERP's store register exists: -1 until asked.
    int FRcLojasExiste = -1;
};
