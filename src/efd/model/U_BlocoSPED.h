#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "U_ClasseBasicaConexao.h"
#include "U_DialetoSQL.h"
#include "U_LayOutSPED.h"
#include "U_TiposFiscais.h"

class QTextStream;
class TClientDataSet;
class TConexaoServidor;

// Base of every EFD block writer and home of the record-SQL builders: one static function per
// record returning the text of the query whose rows are the record's lines. The builders never
// touch the database; the caller opens the text, copies the rows into the record layout by
// column name and writes one line per row.
//
// Every builder's text is PostgreSQL's whatever TipoBD says, except the date literals, which
// follow TipoBD. Columns carry the names of the layout fields that receive them; keys of the
// row for its child records come as extra columns. Each register and movement table read is
// limited to the taxpayer given and to the logged tenant. The pieces of text come from
// SQLSPED (U_SQLSPED.h).
//
// The block neither creates nor frees the 9900 list, the establishment dataset, the output
// file or the progress targets: the writer that owns the block sets them before Processar.
class TBlocoSPED : public TClasseBasicaConexao {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TBlocoSPED(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);

    // ---- State of the block being written ----
    QString Versao;
    QDate DataInicial;
    QDate DataFinal;
    QString CodContribuinte;
    QString CodEstabelecimento;
    QString CodContabilista;
    QString CodProduto;
    QString CodParticipante;
    QString cod_fdocto_fiscal;
    QString flg_docto_fiscal;
    QString CodObs;
    QString CodAjuste;
    QString CodSistema;
    int ChvEscrita = 0;
    QString CodFatura;
    int QtdProcRef = 0;
    int QtdObsAj = 0;
    QString NumECF;
    QString NumCupom;
    QString TipoTotaliz;
    QString CodTotaliz;
    QString CodUF;
    QDate DtaMovtoECF;
    QString NrSat;
    QDate DtaInventario;
    QString MotivoInventario;
    QString CSTContrib;
    double AlqBasicaCofinsCred = 0;
    double AlqBasicaPisCred = 0;
    double AlqBasicaCofinsContrib = 0;
    double AlqBasicaPisContrib = 0;
    TTipoEscrituracao TipoEscrituracao = teOriginal;
    TTipoSituacaoEspecial TipoSituacaoEspecial = tseNenhum;
    QString NumReciboAnterior;
    TTipoIncidenciaTributaria IndIncidenciaTributaria = titNaoCumulativo;
    TTipoApropriacaoCredito IndApropriacaoCreditos = tacDireta;
    TTipoContribuicaoApurada IndTipoContribuicaoApurada = tcaAlqBasica;
    TTipoRegimeCumulativo IndRegimeCumulativo = titRegimeCaixa;
    int NumLinhasProcessadas = 0;
    TTipoProcessamentoSPED TipoProcessamentoSPED = tpsPisCofins;
    QStringList* Lista9900 = nullptr;
    TClientDataSet* cdsEstabelecimento = nullptr;
    bool GeraECF = false;
    bool GeraSomenteECF = false;
    bool GeraInfExtemporanea = false;
    bool GerarSPEDSemMovimento = false;
    QString Perfil;
    // The output the writers write their lines into.
    QTextStream* Arquivo = nullptr;
    // The step text and percentage owned by the window that shows the progress.
    QString* PontoProcessamento = nullptr;
    int* PercProcessamento = nullptr;

    // ---- Writing ----
    // Starts the line count from 0; writers call it first and then write their block.
    virtual void Processar();
    // Stores the step text ("Bloco C - 100") and lets the window repaint.
    virtual void AtualizarPontoProcessamento(const QString& PontoProc);
    virtual void AtualizarPercentualProcessamento(int PercentualProc);
    // Lets the event loop run once, unless it ran less than kMilissegundosEntreEventos ago.
    void ProcessMessages();
    static constexpr int kMilissegundosEntreEventos = 20;

    // ---- Auxiliary builders ----
    // The layout version code (cod_fversao) valid at the start of the period: file kind "PC"
    // for EFD Contribuições, "II" for every other variant.
    static QString SQLRegistroVersaoLayout(const QDate& DataInicial, const QDate& DataFinal,
                                           TTipoBD TipoBD, TTipoProcessamentoSPED TipoProcSPED);
    // The taxpayer's PIS and COFINS rates of one incidence, the latest validity first.
    static QString SQLRegistroIncTribContrib(const QString& CodContribuinte,
                                             const QDate& DataInicial, const QDate& DataFinal,
                                             TTipoIncidenciaTributaria IndIncidenciaTributaria,
                                             TTipoBD TipoBD, TTipoProcessamentoSPED TipoProcSPED);
    // "1" when the query has no row, "0" when it has: the IND_MOV of a block's opening record.
    static QString IndicaMovimento(TConexaoServidor* ConexaoBanco, const QString& sSQL);
    // The query's row count, in column ROWCOUNT.
    static QString SQLCount(const QString& sSQL);
    // The empty set.
    static QString SQLRegistroSemMovimento();
    // One referenced process under the record code given; IdProcessoRef must be a number.
    static QString SQLRegistroProcessoReferenciado(const QString& CodContribuinte,
                                                   const QString& IdProcessoRef,
                                                   const QString& Registro, TTipoBD TipoBD);
    // Referenced processes of the EFD Contribuições records: none are written (the empty set).
    static QString SQLRegistroProcRef(const QString& CodContribuinte,
                                      const QString& CodEstabelecimento, const QString& TipoBloco,
                                      TTipoProcessamentoSPED TipoProcessamentoSPED,
                                      const QDate& DataInicial, const QDate& DataFinal,
                                      const QString& Versao, TTipoBD TipoBD);
    // ---- Block 0 ----
    // File header: the taxpayer's regime for PC; the establishment for II and IF; an empty
    // text for the other variants.
    static QString SQLRegistro0000(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QString& Versao,
                                   TTipoBD TipoBD, TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistro0005(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistro0015(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistro0100(const QString& CodContribuinte, const QString& CodContabilista,
                                   const QDate& DataInicial, const QDate& DataFinal,
                                   const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistro0110(const QString& CodContribuinte, const QString& Versao,
                                   TTipoBD TipoBD, TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistro0140(const QString& CodContribuinte, const QString& Versao,
                                   TTipoBD TipoBD, TTipoProcessamentoSPED TipoProcSPED);
    // Participants this establishment's records name: its fiscal and other documents of the
    // period and, outside EFD Contribuições, the documents of its ICMS adjustments (E113, E240)
    // and its inventory positions (when MotivoInv is given); codes starting with eleven zeros
    // never.
    static QString SQLRegistro0150(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED,
                                   const QDate& DataInventario = QDate(),
                                   const QString& MotivoInv = QString());
    // Units of the period's items, coupons, inventory (when MotivoInv is given) and products,
    // and the inventory unit at DataInventario that 0200 gives a product.
    static QString SQLRegistro0190(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QDate& DataInventario,
                                   const QString& MotivoInv, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED, bool GeraECF);
    // Items the period's records name (documents, coupons, inventory, the items of ICMS
    // adjustments); IF adds the ERP's fiscal classification when Integracao is set.
    static QString SQLRegistro0200(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QDate& DataInventario,
                                   const QString& MotivoInv, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED, bool Integracao,
                                   bool GeraECF);
    // Complementary-information texts used by the period's documents.
    static QString SQLRegistro0450(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // Observation texts used by the period's ICMS adjustments.
    static QString SQLRegistro0460(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // Records the system keeps no data for: the empty set.
    static QString SQLRegistro0175(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& CodParticipante,
                                   const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // Earlier codes and descriptions of the taxpayer's products (the product history), every
    // row of the taxpayer: the columns keep the history table's names.
    static QString SQLRegistro0205(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& CodProduto,
                                   const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistro0206(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& CodProduto,
                                   const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistro0208(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& CodProduto,
                                   const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistro0220(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& CodProduto,
                                   const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistro0305(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& CodIndBem,
                                   const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistro0300(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistro0400(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistro0500(const QString& CodContribuinte, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistro0600(const QString& CodContribuinte, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);

    // ---- Block A: service documents (EFD Contribuições) ----
    // Establishments of the taxpayer with service documents dated in the period, whatever
    // their situation.
    static QString SQLRegistroA010(const QString& CodContribuinte, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // Service documents with items, dated in the period; with flgRCD only the rendered ones.
    // Extra column COD_DOC; IND_OPER is the document type (0 taken, 1 rendered).
    static QString SQLRegistroA100(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED, bool flgRCD);
    // Items of one A100 row; cod_fdocto_fiscal must be a number, flg_docto_fiscal is the row's
    // IND_OPER. A service taken counts by its execution date, a rendered one by its date.
    static QString SQLRegistroA170(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento,
                                   const QString& CodParticipante, const QString& cod_fdocto_fiscal,
                                   const QString& flg_docto_fiscal, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // The items A170 of a batch of A100 rows at once: for each service document whose
    // participant is in Participantes and whose number is in Documentos (checked numbers), in
    // the period by its own date, the rows its one-document query gives with the key the A100
    // row carries (PAI_PART, PAI_DOC and PAI_OPER the operation type), a parent's rows together
    // in item order.
    static QString SQLRegistroA170Lote(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento,
                                       const QStringList& Participantes,
                                       const QStringList& Documentos, const QDate& DataInicial,
                                       const QDate& DataFinal, TTipoBD TipoBD);

    // ---- Block D: transport and communication documents ----
    // Establishments of the taxpayer with transport or telecommunication documents: others'
    // by their entry date, own ones by their issue date. Column cnpj.
    static QString SQLRegistroD010(const QString& CodContribuinte, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // Transport documents by their entry date, whoever issued them. Extra columns COD_DOC and
    // FLG_OPER for the children.
    static QString SQLRegistroD100(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // PIS (D101) and COFINS (D105) of one transport document, items with a value only;
    // cod_fdocto_ex must be a number.
    static QString SQLRegistroD101(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento,
                                   const QString& CodParticipante, const QString& cod_fdocto_ex,
                                   const QString& flg_docto_ex, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroD105(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento,
                                   const QString& CodParticipante, const QString& cod_fdocto_ex,
                                   const QString& flg_docto_ex, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // Analytical ICMS totals of the transport models, of the CT-e kind D100 writes, in the
    // counting situations, by the acquisition or service date (D100's DT_A_P), of the issuer
    // given. tsnNao: one document (cod_fdocto_ex, a number, of CodParticipante), with the
    // column cod_fdocto_ex; tsnSim: the whole establishment.
    static QString SQLRegistroD190(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento,
                                   const QString& CodParticipante, const QString& cod_fdocto_ex,
                                   const QString& flg_docto_ex, const QDate& DataInicial,
                                   const QDate& DataFinal, TTipoIndicadorEmitente Emitente,
                                   const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED, TTipoSimNao FlgApuracao);
    // Observations of the ICMS adjustments of transport documents in the counting situations;
    // with tsnNao of one document. Extra column cod_obs for D197.
    static QString SQLRegistroD195(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento,
                                   const QString& CodParticipante, const QString& cod_fdocto_ex,
                                   const TTipoIndOperSet& flg_docto_fiscal,
                                   const QDate& DataInicial, const QDate& DataFinal,
                                   const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED, TTipoSimNao FlgApuracao);
    // The ICMS adjustments under one observation (CodObs, a number). With tsnNao, those of the
    // document of the participant and number given, and of the source system and bookkeeping
    // key CodSistema and ChvEscrita when given (documents alike in participant and number may
    // come from other systems or bookkeeping keys).
    static QString SQLRegistroD197(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento,
                                   const QString& CodParticipante, const QString& cod_fdocto_ex,
                                   const QString& CodObs, const TTipoIndOperSet& flg_docto_fiscal,
                                   const QDate& DataInicial, const QDate& DataFinal,
                                   const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED, TTipoSimNao FlgApuracao,
                                   const QString& CodSistema = QString(),
                                   const QString& ChvEscrita = QString());
    // Every D197 the file writes for the period (the adjustments under a D195, whose
    // observation the taxpayer has), for the ledgers: REG, COD_AJ, VL_ICMS and the document's
    // COD_SIT.
    static QString SQLRegistroD197Apuracao(const QString& CodContribuinte,
                                           const QString& CodEstabelecimento,
                                           const QDate& DataInicial, const QDate& DataFinal,
                                           TTipoBD TipoBD);
    // Telecommunication documents by their entry date. PC: extra columns COD_DOC and FLG_DOC;
    // II and IF: COD_CTA (null), TP_ASSINANTE ("1"), COD_DOC and FLG_DOC.
    static QString SQLRegistroD500(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // PIS (D501) and COFINS (D505) of one telecommunication document, every item.
    static QString SQLRegistroD501(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento,
                                   const QString& CodParticipante, const QString& cod_fdocto_ex,
                                   const QString& flg_docto_ex, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroD505(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento,
                                   const QString& CodParticipante, const QString& cod_fdocto_ex,
                                   const QString& flg_docto_ex, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // The children of a batch of D100 or D500 rows at once: for each document of the
    // establishment whose participant is in Participantes and whose number is in Documentos
    // (checked numbers), the rows its one-document query gives, each with the key the parent row
    // carries (PAI_PART the participant, PAI_DOC the number), a parent's rows together and in the
    // order of its own query. The PIS (Cofins false) or COFINS of D101 and D105 (Frete) or of
    // D501 and D505; D190 of documents of either issuer; D195.
    static QString SQLRegistroDContribuicaoLote(const QString& CodContribuinte,
                                                const QString& CodEstabelecimento,
                                                const QStringList& Participantes,
                                                const QStringList& Documentos,
                                                const QDate& DataInicial, const QDate& DataFinal,
                                                TTipoBD TipoBD, bool Cofins, bool Frete);
    static QString SQLRegistroD190Lote(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento,
                                       const QStringList& Participantes,
                                       const QStringList& Documentos, const QDate& DataInicial,
                                       const QDate& DataFinal, TTipoBD TipoBD);
    static QString SQLRegistroD195Lote(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento,
                                       const QStringList& Participantes,
                                       const QStringList& Documentos, const QDate& DataInicial,
                                       const QDate& DataFinal, TTipoBD TipoBD);
    // Analytical ICMS totals of telecommunication documents over SQLRegistroCX90, in the
    // counting situations and by the acquisition or service date (D500's) whatever the
    // issuer. tsnNao: the
    // ICMS-ST of CST 020, 070 and 090 as VL_BC_ICMS_UF and VL_ICMS_UF (0 for the others);
    // tsnSim: VL_BC_ICMS_ST and VL_ICMS_ST.
    static QString SQLRegistroD590(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento,
                                   const QString& CodParticipante, const QString& cod_fdocto_ex,
                                   const QString& flg_docto_ex, const QDate& DataInicial,
                                   const QDate& DataFinal, TTipoIndicadorEmitente Emitente,
                                   const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED, TTipoSimNao FlgApuracao);
    // The D590 rows (tsnNao) of every telecommunication document of the issuer given in the
    // period at once, each with its document's participant and number (PAI_PART, PAI_DOC), a
    // document's rows together and in the one-document order.
    static QString SQLRegistroD590Lote(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento, const QDate& DataInicial,
                                       const QDate& DataFinal, TTipoIndicadorEmitente Emitente,
                                       TTipoBD TipoBD);
    // Records the system keeps no data for: the empty set.
    static QString SQLRegistroD600(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroD601(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento,
                                   const QString& CodParticipante, const QString& cod_fdocto_ex,
                                   const QString& flg_docto_ex, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroD605(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento,
                                   const QString& CodParticipante, const QString& cod_fdocto_ex,
                                   const QString& flg_docto_ex, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);

    // ---- Block C: establishments and invoice documents ----
    // Establishments of the taxpayer with fiscal or other documents in the period.
    static QString SQLRegistroC010(const QString& CodContribuinte, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // Documents: regular ones, cancelled NF-e with their key and, outside EFD Contribuições
    // (which consolidates them in C180), the NFC-e gathered from coupon items. Extra columns
    // COD_DOC, QTD_PROC_REF, QTD_OBS_AJ and the invoice link COD_FATURA_NF, COD_SISTEMA,
    // CHV_ESCRITA (null for a note without invoice).
    static QString SQLRegistroC100(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED, bool flgRCD);
    // Children of one C100 row; cod_fdocto_fiscal must be a number, flg_docto_fiscal is the
    // operation code of the row.
    static QString SQLRegistroC110(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento,
                                   const QString& CodParticipante, const QString& cod_fdocto_fiscal,
                                   const QString& flg_docto_fiscal, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroC111(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento,
                                   const QString& CodParticipante, const QString& cod_fdocto_fiscal,
                                   const QString& flg_docto_fiscal, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroC120(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento,
                                   const QString& CodParticipante, const QString& cod_fdocto_fiscal,
                                   const QString& flg_docto_fiscal, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // The invoice a note is linked to and its instalments in order.
    static QString SQLRegistroC140(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento,
                                   const QString& CodParticipante, const QString& CodFatura,
                                   const QString& CodSistema, const QString& Versao, int ChvEscrita,
                                   TTipoBD TipoBD, TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroC141(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento,
                                   const QString& CodParticipante, const QString& CodFatura,
                                   const QString& CodSistema, const QString& Versao, int ChvEscrita,
                                   TTipoBD TipoBD, TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroC170(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento,
                                   const QString& CodParticipante, const QString& cod_fdocto_fiscal,
                                   const QString& flg_docto_fiscal, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // Items of one NFC-e of C100 by CFOP, CSTs and rates.
    static QString SQLRegistroC175(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento,
                                   const QString& Cod_FDocto_Fiscal, const QString& Versao,
                                   const QString& CHV_NFCE, const QDate& Dta_Movto_ECF,
                                   TTipoBD TipoBD, TTipoProcessamentoSPED TipoProcSPED);
    // C175 of many NFC-e at once (their day, number and key, as the C100 rows give them): each
    // row with its NFC-e's PAI_DIA (yyyymmdd), PAI_DOC and PAI_CHV, an NFC-e's rows together and
    // in the order of the one-NFC-e query.
    struct TNfceC175 {
        QDate Dia;
        QString Numero;
        QString Chave;
    };
    static QString SQLRegistroC175Lote(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento,
                                       const QList<TNfceC175>& Nfces, TTipoBD TipoBD);
    // EFD Contribuições: the NFC-e gathered from coupon items, which name no buyer, consolidated
    // per item for the period (C180: model 65, first and last issue day, the item with its NCM
    // and EX code, its value), with its PIS (C181) and COFINS (C185) per CST, CFOP and rate. Only
    // the coupon rows that count by the one cancellation rule, net of their cancelled part, as
    // the contribution ledger takes them. Each row carries its item's code (PAI_ITEM), the
    // children an item's rows together in the order of the C180 rows.
    static QString SQLRegistroC180Nfce(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento, const QDate& DataInicial,
                                       const QDate& DataFinal, TTipoBD TipoBD);
    static QString SQLRegistroC181NfceLote(const QString& CodContribuinte,
                                           const QString& CodEstabelecimento,
                                           const QDate& DataInicial, const QDate& DataFinal,
                                           TTipoBD TipoBD);
    static QString SQLRegistroC185NfceLote(const QString& CodContribuinte,
                                           const QString& CodEstabelecimento,
                                           const QDate& DataInicial, const QDate& DataFinal,
                                           TTipoBD TipoBD);
    // The items (type, product) of those NFC-e, as block 0 declares them.
    static QString SQLProdutosNfce(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, TTipoBD TipoBD);
    // C190 of many NFC-e gathered from coupon items (as C175 of them), and of every NFC-e of
    // the period (for the ICMS ledger): each NFC-e's ICMS counts as every other exit's.
    static QString SQLRegistroC190NfceLote(const QString& CodContribuinte,
                                           const QString& CodEstabelecimento,
                                           const QList<TNfceC175>& Nfces, TTipoBD TipoBD);
    static QString SQLRegistroC190NfceApuracao(const QString& CodContribuinte,
                                               const QString& CodEstabelecimento,
                                               const QDate& DataInicial, const QDate& DataFinal,
                                               TTipoBD TipoBD);
    // Analytical ICMS totals of the documents of the operations given; with tsnSim every
    // document of the period, with tsnNao the parent document only.
    static QString SQLRegistroC190(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento,
                                   const QString& CodParticipante, const QString& cod_fdocto_fiscal,
                                   const TTipoIndOperSet& flg_docto_fiscal,
                                   const QDate& DataInicial, const QDate& DataFinal,
                                   const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED, TTipoSimNao FlgApuracao);
    // The children C110, C120, C170 and C190 of a batch of C100 rows at once: for each document
    // of the period whose number is in Documentos (checked numbers), the rows its one-document
    // query gives, each with the key the C100 row carries (PAI_PART the participant, PAI_DOC the
    // number, PAI_OPER the operation code), a parent's rows together and in the order of its
    // own query. C190 as a writer calls it (the operation of the parent).
    static QString SQLRegistroC110Lote(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento,
                                       const QStringList& Documentos, const QDate& DataInicial,
                                       const QDate& DataFinal, TTipoBD TipoBD,
                                       TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroC120Lote(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento,
                                       const QStringList& Documentos, const QDate& DataInicial,
                                       const QDate& DataFinal, TTipoBD TipoBD,
                                       TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroC170Lote(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento,
                                       const QStringList& Documentos, const QDate& DataInicial,
                                       const QDate& DataFinal, TTipoBD TipoBD,
                                       TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroC190Lote(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento,
                                       const QStringList& Documentos, const QDate& DataInicial,
                                       const QDate& DataFinal, TTipoBD TipoBD,
                                       TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroC195(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento,
                                   const QString& CodParticipante, const QString& cod_fdocto_fiscal,
                                   const TTipoIndOperSet& flg_docto_fiscal,
                                   const QDate& DataInicial, const QDate& DataFinal,
                                   const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED, TTipoSimNao FlgApuracao);
    static QString SQLRegistroC197(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento,
                                   const QString& CodParticipante, const QString& cod_fdocto_fiscal,
                                   const QString& CodObs, const TTipoIndOperSet& flg_docto_fiscal,
                                   const QDate& DataInicial, const QDate& DataFinal,
                                   const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED, TTipoSimNao FlgApuracao);
    // The C190 the file writes for the period's documents of both operations, summed for the
    // ledgers as SQLRegistroC190 sums them, of the late documents (COD_SIT 01, 07) or of the
    // others.
    static QString SQLRegistroC190Apuracao(const QString& CodContribuinte,
                                           const QString& CodEstabelecimento,
                                           const QDate& DataInicial, const QDate& DataFinal,
                                           TTipoBD TipoBD, bool Tardios);
    // The C590 (utility bills) or, Telecom, the D590 the file writes for the period, summed for
    // the ledgers, of the late documents (COD_SIT 01, 07) or of the others.
    static QString SQLRegistroCX90Apuracao(const QString& CodContribuinte,
                                           const QString& CodEstabelecimento,
                                           const QDate& DataInicial, const QDate& DataFinal,
                                           TTipoIndicadorEmitente Emitente, bool Telecom,
                                           TTipoBD TipoBD, bool Tardios);
    // The D190 the file writes for the period's transport documents of the issuer, for the
    // ledgers, of the late documents (COD_SIT 01, 07) or of the others.
    static QString SQLRegistroD190Apuracao(const QString& CodContribuinte,
                                           const QString& CodEstabelecimento,
                                           const QDate& DataInicial, const QDate& DataFinal,
                                           TTipoIndicadorEmitente Emitente, TTipoBD TipoBD,
                                           bool Tardios);
    // Every C197 the file writes for the period (the adjustments under a C195 of the period's
    // documents of both operations), for the ledgers: REG, COD_AJ, VL_ICMS and the document's
    // COD_SIT.
    static QString SQLRegistroC197Apuracao(const QString& CodContribuinte,
                                           const QString& CodEstabelecimento,
                                           const QDate& DataInicial, const QDate& DataFinal,
                                           TTipoBD TipoBD);

    // ---- Block C: ECF coupons and Z reductions ----
    // NumECF, NumCupom and the like enter the text as numbers: digits only, or EVorstalAlert
    // before any SQL runs.
    static QString SQLRegistroC400(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD);
    static QString SQLRegistroC405(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QString& NumECF,
                                   const QDate& DataInicial, const QDate& DataFinal,
                                   const QString& Versao, TTipoBD TipoBD);
    static QString SQLRegistroC410(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QString& NumECF,
                                   const QDate& DtaMovtoIni, const QDate& DtaMovtofin,
                                   const QDate& DtaMovtoECF, const QString& Versao, TTipoBD TipoBD);
    static QString SQLRegistroC420(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QString& NumECF,
                                   const QDate& DtaMovtoIni, const QDate& DtaMovtofin,
                                   const QDate& DtaMovtoECF, const QString& Versao, TTipoBD TipoBD);
    static QString SQLRegistroC425(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QString& NumECF,
                                   const QString& TipoTotaliz, const QString& CodTotaliz,
                                   const QDate& DtaMovtoIni, const QDate& DtaMovtofin,
                                   const QDate& DtaMovtoECF, const QString& Versao, TTipoBD TipoBD);
    // The coupon rows by partial totalizer: the untaxed ones and the taxed ones by rate; every
    // ECF when NumPDV is 0.
    static QString SQLRegistroC4XXTotaliz(const QString& CodContribuinte,
                                          const QString& CodEstabelecimento,
                                          const QDate& DtaMovtoIni, const QDate& DtaMovtofin,
                                          const QString& Versao, TTipoBD TipoBD, int NumPDV);
    static QString SQLRegistroC460(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QString& NumECF,
                                   const QDate& DtaMovtoECF, const QString& Versao, TTipoBD TipoBD);
    static QString SQLRegistroC470(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QString& NumECF,
                                   const QString& NumCupom, const QDate& DtaMovtoECF,
                                   const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED, bool Integracao);
    static QString SQLRegistroC481(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QString& NumECF,
                                   const QDate& DtaMovtoECF, const QString& Versao, TTipoBD TipoBD);
    static QString SQLRegistroC485(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QString& NumECF,
                                   const QDate& DtaMovtoECF, const QString& Versao, TTipoBD TipoBD);
    // PC: the models (printers 2D and 02, SAT units 59) whose coupons the period's consolidation
    // carries, one row each; II and IF: analytical ICMS totals of the coupons.
    static QString SQLRegistroC490(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QString& NumECF,
                                   const QDate& DataInicial, const QDate& DataFinal,
                                   const QDate& DtaMovtoECF, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED, TTipoSimNao FlgApuracao);
    // The children of the coupon-printer tree read for many parents at once, each row with its
    // parent's key and a parent's rows together, in the order of the one-parent query: C405 of
    // every ECF (PAI_ECF, the ECF number); C410, C420, C425, C460, C481, C485 and C490 (II and
    // IF) of one ECF for every day of the period (PAI_DIA, the day as yyyymmdd; C425 also
    // PAI_TOT, the partial totalizer; C410 a row for each day of the period); C470 of every
    // coupon of one ECF on one day (PAI_DIA and PAI_CUPOM, the coupon number). Ties of the
    // one-parent order are broken by the remaining group columns (C470: the row's own number).
    static QString SQLRegistroC405Lote(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento, const QDate& DataInicial,
                                       const QDate& DataFinal, TTipoBD TipoBD);
    static QString SQLRegistroC410Lote(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento, const QString& NumECF,
                                       const QDate& DataInicial, const QDate& DataFinal,
                                       TTipoBD TipoBD);
    static QString SQLRegistroC420Lote(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento, const QString& NumECF,
                                       const QDate& DataInicial, const QDate& DataFinal,
                                       TTipoBD TipoBD);
    static QString SQLRegistroC425Lote(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento, const QString& NumECF,
                                       const QString& TipoTotaliz, const QDate& DataInicial,
                                       const QDate& DataFinal, TTipoBD TipoBD);
    static QString SQLRegistroC460Lote(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento, const QString& NumECF,
                                       const QDate& DataInicial, const QDate& DataFinal,
                                       TTipoBD TipoBD);
    static QString SQLRegistroC470Lote(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento, const QString& NumECF,
                                       const QDate& DtaMovtoECF, TTipoBD TipoBD,
                                       TTipoProcessamentoSPED TipoProcSPED, bool Integracao);
    static QString SQLRegistroC481Lote(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento, const QString& NumECF,
                                       const QDate& DataInicial, const QDate& DataFinal,
                                       TTipoBD TipoBD);
    static QString SQLRegistroC485Lote(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento, const QString& NumECF,
                                       const QDate& DataInicial, const QDate& DataFinal,
                                       TTipoBD TipoBD);
    static QString SQLRegistroC490Lote(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento, const QString& NumECF,
                                       const QDate& DataInicial, const QDate& DataFinal,
                                       TTipoBD TipoBD, TTipoProcessamentoSPED TipoProcSPED);
    // The PIS (C491) and COFINS (C495) of the period's consolidation of printer and SAT coupons,
    // the rows the contributions ledger of the cumulative regime counts: of every model, or (Lote)
    // each row with the model of its C490 (PAI_MOD), a model's rows together.
    static QString SQLRegistroC491(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD);
    static QString SQLRegistroC495(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD);
    static QString SQLRegistroC491Lote(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento, const QDate& DataInicial,
                                       const QDate& DataFinal, TTipoBD TipoBD);
    static QString SQLRegistroC495Lote(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento, const QDate& DataInicial,
                                       const QDate& DataFinal, TTipoBD TipoBD);

    // ---- Block C: other documents ----
    // Analytical ICMS totals of other documents of the kinds and issuer given, shared with
    // block D; with tsnNao narrowed to one document (cod_docto) of one participant.
    static QString SQLRegistroCX90(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento,
                                   const QString& CodParticipante, const QString& cod_docto,
                                   const QDate& DataInicial, const QDate& DataFinal,
                                   const QString& Versao, const TTipoIndicadorDOCSet& TipoDoctoEx,
                                   TTipoIndicadorEmitente Emitente, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED, TTipoSimNao FlgApuracao);
    // The same totals of every document of the period at once (as tsnNao gives them for one),
    // each row with its document's participant and number (PAI_PART, PAI_DOC), a document's
    // rows together and in the one-document order.
    static QString SQLRegistroCX90Lote(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento, const QDate& DataInicial,
                                       const QDate& DataFinal,
                                       const TTipoIndicadorDOCSet& TipoDoctoEx,
                                       TTipoIndicadorEmitente Emitente, TTipoBD TipoBD);
    // Own consumer sales invoices.
    static QString SQLRegistroC390(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED, TTipoSimNao FlgApuracao);
    static QString SQLRegistroC395(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // Children of one C395 or C500 row; cod_fdocto_ex must be a number.
    static QString SQLRegistroC396(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento,
                                   const QString& CodParticipante, const QString& cod_fdocto_ex,
                                   const QString& flg_docto_ex, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // Energy, water and gas bills.
    static QString SQLRegistroC500(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroC501(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento,
                                   const QString& CodParticipante, const QString& cod_fdocto_ex,
                                   const QString& flg_docto_ex, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroC505(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento,
                                   const QString& CodParticipante, const QString& cod_fdocto_ex,
                                   const QString& flg_docto_ex, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // EFD Contribuições: the energy, water and gas bills the taxpayer issued, one row per
    // model, municipality of consumption, series, subseries, consumption class and date
    // (C600), with the documents issued and cancelled and the sums of the valid ones; the
    // PIS (C601) and COFINS (C605) of every group of the period per situation, rate and
    // account. Each row carries its group's key (PAI_GRUPO), the children a group's rows
    // together.
    static QString SQLRegistroC600(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, TTipoBD TipoBD);
    static QString SQLRegistroC601Lote(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento, const QDate& DataInicial,
                                       const QDate& DataFinal, TTipoBD TipoBD);
    static QString SQLRegistroC605Lote(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento, const QDate& DataInicial,
                                       const QDate& DataFinal, TTipoBD TipoBD);
    // Analytical ICMS totals of energy, water and gas bills of the issuer given.
    static QString SQLRegistroC590(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento,
                                   const QString& CodParticipante, const QString& cod_docto,
                                   const QString& flg_docto, const QDate& DataInicial,
                                   const QDate& DataFinal, TTipoIndicadorEmitente Emitente,
                                   const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED, TTipoSimNao FlgApuracao);

    // The children of C395 (C396) and of C500 (C501, C505, and C590 of the issuer given) of
    // every document of the period at once: each row with its parent's participant and number
    // (PAI_PART, PAI_DOC), a parent's rows together and in the order of the one-parent query,
    // ties of that order broken by the remaining group columns.
    static QString SQLRegistroC396Lote(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento, const QDate& DataInicial,
                                       const QDate& DataFinal, TTipoBD TipoBD);
    static QString SQLRegistroC501Lote(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento, const QDate& DataInicial,
                                       const QDate& DataFinal, TTipoBD TipoBD);
    static QString SQLRegistroC505Lote(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento, const QDate& DataInicial,
                                       const QDate& DataFinal, TTipoBD TipoBD);
    static QString SQLRegistroC590Lote(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento, const QDate& DataInicial,
                                       const QDate& DataFinal, TTipoIndicadorEmitente Emitente,
                                       TTipoBD TipoBD);

    // ---- Block C: CF-e SAT ----
    // The CF-e of the period, one row per coupon (with NUM_ECF and COD_CUPOM, the coupon's
    // equipment and operation, as its C850 rows carry them); a coupon flagged as cancelled is
    // situation "02" without amounts.
    static QString SQLRegistroC800(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, TTipoBD TipoBD);
    // The analytical ICMS totals of every CF-e of the period (C850), each row with its coupon's
    // equipment, day (yyyymmdd) and operation (PAI_ECF, PAI_DIA, PAI_CUPOM), a coupon's rows
    // together.
    static QString SQLRegistroC850Lote(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento, const QDate& DataInicial,
                                       const QDate& DataFinal, TTipoBD TipoBD);
    static QString SQLRegistroC810(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QString& NumECF,
                                   const QString& NumCupom, const QDate& DataInicial,
                                   const QDate& DataFinal, const QDate& Dta_Movto_ECF,
                                   TTipoBD TipoBD);
    static QString SQLRegistroC820(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QString& NumECF,
                                   const QString& NumCupom, const QDate& DataInicial,
                                   const QDate& DataFinal, const QDate& Dta_Movto_ECF,
                                   TTipoBD TipoBD);
    // SAT equipment per day of the summary maps kept, with the day as DTA_MOVIMENTO.
    static QString SQLRegistroC860(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, TTipoBD TipoBD);
    // SAT equipment per day of both EFD files, from the CF-e themselves (the first and last
    // coupon numbers of the day): every day whose coupons C850, C890, C870 or C880 total.
    static QString SQLRegistroC860Cupons(const QString& CodContribuinte,
                                         const QString& CodEstabelecimento,
                                         const QDate& DataInicial, const QDate& DataFinal,
                                         TTipoBD TipoBD);
    static QString SQLRegistroC870(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QString& NrSat,
                                   const QDate& DtaMovtoECF, TTipoBD TipoBD);
    static QString SQLRegistroC880(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QString& NrSat,
                                   const QDate& DtaMovtoECF, TTipoBD TipoBD);
    // C870 and C880 of every SAT day of the period at once: each row with its SAT serial and
    // day (PAI_SAT, PAI_DIA as yyyymmdd), a SAT day's rows together and in the one-day order,
    // ties broken by the remaining group columns.
    static QString SQLRegistroC870Lote(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento, const QDate& DataInicial,
                                       const QDate& DataFinal, TTipoBD TipoBD);
    static QString SQLRegistroC880Lote(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento, const QDate& DataInicial,
                                       const QDate& DataFinal, TTipoBD TipoBD);
    // Analytical ICMS totals of the CF-e of the period, per day: the rows C850 totals per
    // coupon.
    static QString SQLRegistroC890(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QString& NumECF,
                                   const QDate& DataInicial, const QDate& DataFinal,
                                   const QDate& DtaMovtoECF, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED, TTipoSimNao FlgApuracao);
    // The same totals per SAT equipment and day (C890 under C860), each row with the SAT serial
    // and day (PAI_SAT, PAI_DIA as yyyymmdd).
    static QString SQLRegistroC890Lote(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento, const QDate& DataInicial,
                                       const QDate& DataFinal, TTipoBD TipoBD);

    // ---- Block F: other operations, assets, presumed-profit revenue and withholdings ----
    // Establishments of the taxpayer with other operations (kind 0) or fiscal documents in the
    // period, each once, read under the taxpayer; ComCupons: those with coupon rows too (the
    // consolidation of F550 takes the coupons).
    static QString SQLRegistroF010(const QString& CodContribuinte, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED, bool ComCupons = false);
    static QString SQLRegistroF100(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroF120(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // MES_OPER_AQUIS comes month first (MMYYYY), as the file reads it.
    static QString SQLRegistroF130(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // The opening stock of the year of DataInicial, in every month of that year.
    static QString SQLRegistroF150(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // Revenue of the cash regime by CST, rate, model and CFOP: goods exits and services
    // rendered of the establishment.
    static QString SQLRegistroF500(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // Composition of that revenue by item and CSTs; VL_REC is the sum of the item values.
    static QString SQLRegistroF525(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // Revenue of the accrual regime by CST and rate: fiscal documents and ECF coupon items of
    // the establishment, or of the whole taxpayer when CodEstabelecimento is empty (block M).
    static QString SQLRegistroF550(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // DT_RET is the period's last day for a withholding without a retention date.
    static QString SQLRegistroF600(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroF700(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroF800(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);

    // ---- Blocks H and K: inventory ----
    // The inventory of one establishment on DataInventario for the reason MotivoInv.
    static QString SQLRegistroH001(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInventario,
                                   const QString& MotivoInv, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroH005(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInventario,
                                   const QString& MotivoInv, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // One row per position; COD_ITEM is the key of its H020 rows.
    static QString SQLRegistroH010(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInventario,
                                   const QString& MotivoInv, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // The ICMS of the item CodItem (an H010 COD_ITEM) by CST.
    static QString SQLRegistroH020(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInventario,
                                   const QString& MotivoInv, const QString& CodItem,
                                   const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // The ICMS of a batch of H010 rows at once: per item code of Itens (COD_ITEM) the rows its
    // one-item query gives, with the code as PAI_ITEM, an item's rows together and in CST order.
    static QString SQLRegistroH020Lote(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento,
                                       const QDate& DataInventario, const QString& MotivoInv,
                                       const QStringList& Itens, TTipoBD TipoBD);
    // Block K has no data in the system: its opening record always reports no movement.
    static QString SQLRegistroK001(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInventario,
                                   const QString& MotivoInv, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);

    // ---- Block E: ICMS, ICMS-ST and IPI ledgers (EFD ICMS/IPI) ----
    // The ledgers read what the apuration stored for exactly this period; the adjustments
    // and obligations take the entries dated in it.
    static QString SQLRegistroE110(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD);
    // The period's manual adjustments that neither E111 nor E220 takes, summed per code:
    // COD_AJ, VL_AJ (text, decimal comma) and MOTIVO, why: a DIFAL/FCP code (third character
    // "2", whose E300 the system does not write), a code of no apuration the file knows, or an
    // ICMS-ST code of a state not registered.
    static QString SQLAjustesApuracaoForaDoArquivo(const QString& CodContribuinte,
                                                   const QString& CodEstabelecimento,
                                                   const QDate& DataInicial, const QDate& DataFinal,
                                                   TTipoBD TipoBD);
    // Own-operation adjustment totals per code; cod_aj_apur keys E112 and E113.
    static QString SQLRegistroE111(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD);
    // The entries of one code that have a referenced process.
    static QString SQLRegistroE112(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QString& CodAjuste,
                                   const QDate& DataInicial, const QDate& DataFinal,
                                   const QString& Versao, TTipoBD TipoBD);
    static QString SQLRegistroE113(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QString& CodAjuste,
                                   const QDate& DataInicial, const QDate& DataFinal,
                                   const QString& Versao, TTipoBD TipoBD);
    // Own-operation obligations to collect, with or without a process.
    static QString SQLRegistroE116(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD);
    // One row per state of the ICMS-ST ledger; UF keys E210, E220 and E250.
    static QString SQLRegistroE200(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD);
    static QString SQLRegistroE210(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QString& CodUF,
                                   const QDate& DataInicial, const QDate& DataFinal,
                                   const QString& Versao, TTipoBD TipoBD);
    static QString SQLRegistroE220(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QString& CodUF,
                                   const QDate& DataInicial, const QDate& DataFinal,
                                   const QString& Versao, TTipoBD TipoBD);
    static QString SQLRegistroE230(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QString& CodUF,
                                   const QString& CodAjuste, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD);
    static QString SQLRegistroE240(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QString& CodUF,
                                   const QString& CodAjuste, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD);
    static QString SQLRegistroE250(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QString& CodUF,
                                   const QDate& DataInicial, const QDate& DataFinal,
                                   const QString& Versao, TTipoBD TipoBD);
    // IPI by CFOP and CST of the period's goods documents (a missing CST is none, written
    // empty), extemporaneous documents left out.
    static QString SQLRegistroE510(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD);
    // The documents E510 reads that have an item without an IPI CST: NUM_DOC and COD_PART.
    static QString SQLDocumentosSemCstIpi(const QString& CodContribuinte,
                                          const QString& CodEstabelecimento,
                                          const QDate& DataInicial, const QDate& DataFinal,
                                          TTipoBD TipoBD);
    static QString SQLRegistroE520(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD);
    // Every IPI adjustment entry of the period.
    static QString SQLRegistroE530(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD);

    // ---- Block M: PIS/COFINS credits and adjustments (EFD Contribuições) ----
    // The adjustments of one contribution (M110, M510, M220, M620): REG, IND_AJ (the entry's
    // own indicator), VL_BC_AJ, VL_AJ and the file's columns, one row per entry of the period
    // with a value of that contribution above 0. codNat other than 0 keeps only entries of that
    // nature; 0 keeps every nature and adds cod_fnat.
    static QString SQLRegistroMXAJ(const QString& CodContribuinte, const QDate& DataInicial,
                                   const QDate& DataFinal, TTipoIndicadorCredFiscal flgTipoContrib,
                                   TTipoAjusteContrib FlgTipoAjuste, int codNat,
                                   const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroM110(const QString& CodContribuinte, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroM510(const QString& CodContribuinte, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // The stored credit totals of the period, by credit type.
    static QString SQLRegistroMX00Base(const QString& CodContribuinte, const QDate& DataInicial,
                                       const QDate& DataFinal,
                                       TTipoIndicadorCredFiscal flgTipoContrib,
                                       const QString& Versao, TTipoBD TipoBD,
                                       TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroM100A(const QString& CodContribuinte, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroM500A(const QString& CodContribuinte, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED TipoProcSPED);
    // The stored credit detail of one credit row (origin, type and rate).
    static QString SQLRegistroMX05Base(const QString& CodContribuinte, const QDate& DataInicial,
                                       const QDate& DataFinal,
                                       TTipoIndicadorCredFiscal flgTipoContrib,
                                       const QString& sFlgOrigem, int iCodCredito,
                                       double fAlqContrib, const QString& Versao, TTipoBD TipoBD,
                                       TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroM105A(const QString& CodContribuinte, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& sFlgOrigem,
                                    int iCodCredito, double fAlqContrib, const QString& Versao,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroM505A(const QString& CodContribuinte, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& sFlgOrigem,
                                    int iCodCredito, double fAlqContrib, const QString& Versao,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED TipoProcSPED);
    // Credit bases of the period's entries and services taken, by PIS CST.
    static QString SQLRegistroMX05(const QString& CodContribuinte, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // Credits computed from the documents at the basic rates.
    static QString SQLRegistroM100(const QString& CodContribuinte, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroM105(const QString& CodContribuinte, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroM500(const QString& CodContribuinte, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroM505(const QString& CodContribuinte, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);

    // ---- Block M: contributions and revenue without contribution ----
    static QString SQLRegistroMY00Base(const QString& CodContribuinte, const QDate& DataInicial,
                                       const QDate& DataFinal,
                                       TTipoIndicadorCredFiscal flgTipoContrib,
                                       const QString& Versao, TTipoBD TipoBD,
                                       TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroM200A(const QString& CodContribuinte, const QDate& DataInicial,
                                    const QDate& DataFinal,
                                    TTipoIncidenciaTributaria IndIncidenciaTributaria,
                                    const QString& Versao, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroM600A(const QString& CodContribuinte, const QDate& DataInicial,
                                    const QDate& DataFinal,
                                    TTipoIncidenciaTributaria IndIncidenciaTributaria,
                                    const QString& Versao, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED TipoProcSPED);
    // The stored contribution detail, by contribution code (two digits).
    static QString SQLRegistroMY10Base(const QString& CodContribuinte, const QDate& DataInicial,
                                       const QDate& DataFinal,
                                       TTipoIndicadorCredFiscal flgTipoContrib,
                                       const QString& Versao, TTipoBD TipoBD,
                                       TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroM210A(const QString& CodContribuinte, const QDate& DataInicial,
                                    const QDate& DataFinal,
                                    TTipoIncidenciaTributaria IndIncidenciaTributaria,
                                    const QString& Versao, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroM610A(const QString& CodContribuinte, const QDate& DataInicial,
                                    const QDate& DataFinal,
                                    TTipoIncidenciaTributaria IndIncidenciaTributaria,
                                    const QString& Versao, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroM205(const QString& CodContribuinte, const QDate& DataInicial,
                                   const QDate& DataFinal,
                                   TTipoIncidenciaTributaria IndIncidenciaTributaria,
                                   const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroM605(const QString& CodContribuinte, const QDate& DataInicial,
                                   const QDate& DataFinal,
                                   TTipoIncidenciaTributaria IndIncidenciaTributaria,
                                   const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // Contribution adjustments: non-cumulative only; a typed empty query otherwise.
    static QString SQLRegistroM220(const QString& CodContribuinte, const QDate& DataInicial,
                                   const QDate& DataFinal,
                                   TTipoIncidenciaTributaria IndIncidenciaTributaria,
                                   const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroM620(const QString& CodContribuinte, const QDate& DataInicial,
                                   const QDate& DataFinal,
                                   TTipoIncidenciaTributaria IndIncidenciaTributaria,
                                   const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // Sales without contribution by CST and nature: CSTContrib empty takes the non-taxed CSTs
    // (5 only at rate 0), else that CST at any rate.
    static QString SQLRegistroMX10(const QString& CodContribuinte, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& CSTContrib,
                                   const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroMW10(const QString& CodContribuinte, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& CSTContrib,
                                   const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroM400(const QString& CodContribuinte, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroM410(const QString& CodContribuinte, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& CSTContrib,
                                   const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroM800(const QString& CodContribuinte, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistroM810(const QString& CodContribuinte, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& CSTContrib,
                                   const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);

    // ---- Block 1: complementary records ----
    // II and IF: the nine answers "N"; PC: the judicial processes active in the period.
    static QString SQLRegistro1010(const QString& CodContribuinte, const QDate& DataInicial,
                                   const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // II and IF: the answers the establishment stored for the month (the latest row of
    // tab_festabelecimento_escrita dated up to the month's last day), "N" where none is stored.
    static QString SQLRegistro1010Indicadores(const QString& CodContribuinte,
                                              const QString& CodEstabelecimento,
                                              const QDate& DataFinal, TTipoBD TipoBD);
    static QString SQLRegistro1020(const QString& CodContribuinte, const QDate& DataInicial,
                                   const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // The credit usage the apuration stored, the newest period of origin first.
    static QString SQLRegistro1X00Base(const QString& CodContribuinte, const QDate& DataInicial,
                                       const QDate& DataFinal,
                                       TTipoIndicadorCredFiscal flgTipoContrib,
                                       const QString& Versao, TTipoBD TipoBD,
                                       TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistro1100A(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistro1500A(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED TipoProcSPED);
    // Credit control computed from the taxpayer's credit control, succession events and
    // extemporaneous documents.
    static QString SQLRegistro1100(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistro1500(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // Extemporaneous credits per item; CNPJ, COD_PART, COD_DOC and FLG_DOC key 1102/1502.
    static QString SQLRegistro1101(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistro1501(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistro1102(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento,
                                   const QString& CodParticipante, const QString& cod_fdocto_fiscal,
                                   const QString& flg_docto_fiscal, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistro1502(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento,
                                   const QString& CodParticipante, const QString& cod_fdocto_fiscal,
                                   const QString& flg_docto_fiscal, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistro1200(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistro1600(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistro1210(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento,
                                   const QString& CodParticipante, const QString& cod_fdocto_fiscal,
                                   const QString& flg_docto_fiscal, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistro1220(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento,
                                   const QString& CodParticipante, const QString& cod_fdocto_fiscal,
                                   const QString& flg_docto_fiscal, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistro1610(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento,
                                   const QString& CodParticipante, const QString& cod_fdocto_fiscal,
                                   const QString& flg_docto_fiscal, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistro1620(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento,
                                   const QString& CodParticipante, const QString& cod_fdocto_fiscal,
                                   const QString& flg_docto_fiscal, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // Withholdings suffered by the taxpayer, every establishment, by nature and month.
    static QString SQLRegistro1300(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    static QString SQLRegistro1700(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
    // Receipts of the whole taxpayer: documents once per group, ECF sales by CST.
    static QString SQLRegistro1900(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, const QString& Versao, TTipoBD TipoBD,
                                   TTipoProcessamentoSPED TipoProcSPED);
};
