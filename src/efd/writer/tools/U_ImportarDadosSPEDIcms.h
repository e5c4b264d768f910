#pragma once

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

#include "U_AjustesDocumentoSPED.h"
#include "U_ClasseNegocio.h"
#include "U_ImportaExportaBase.h"
#include "U_RateioFcpSPED.h"

class TClientDataSet;
class TDataSource;
class TLayOutSPED;
class TLayOutSPED0000;
class TLayOutSPED0150;
class TLayOutSPED0190;
class TLayOutSPED0200;
class TLayOutSPEDC100;
class TLayOutSPEDC170;
class TLayOutSPEDC400;
class TLayOutSPEDC405;
class TLayOutSPEDC420;
class TLayOutSPEDC460;
class TLayOutSPEDC470;

// Reads an EFD ICMS/IPI file of the logged taxpayer back into the registers and movements, as
// if the ERP had sent them (source "TARQUELO01", integration mode): participants (0150), units
// (0190), products (0200), entry invoices issued by third parties (C100 with their C170 items
// and their ICMS adjustments, C197 under the C195 observations of 0460) and the coupon-printer
// sales (C400 > C405 > C420/C460 > C470). The whole file is read first
// into the record layouts' rows; then six passes store the rows, one insert committed at a
// time. A row that cannot be stored goes to its integration-log mirror with its message and the
// pass goes on. Every other record is read past.
class TImportarDadosSPEDIcms : public TImportaExportaBase {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TImportarDadosSPEDIcms(TConexaoServidor* ConexaoServidor,
                                                QObject* parent = nullptr);
    ~TImportarDadosSPEDIcms() override;

    // The source system of every row stored.
    static const QString CodSistema;
    // The layout versions of the EFD ICMS/IPI files, by number: cod_fversao, num_versao,
    // des_layout, dta_ini, dta_fim.
    static QString SQLVersoesLayout();

    // --- Inputs of a run ---
    QString fcod_fcontribuinte;
    QString fVersao;
    bool fflg_validar_gtin = true;

    // --- Times of the current (or last) run, read by the window while it runs ---
    QDateTime FHoraInicioProcessamento;
    QDateTime FHoraFinalProcessamento;
    // Milliseconds since the start, refreshed at every line and row.
    qint64 FTempoProcessamento = 0;

    // Reads the whole file, then runs the passes; the end time is set however it ends.
    void ImportarArquivo() override;

    // The rows read by the last run (tests and diagnostics).
    TLayOutSPED0150* LayoutParticipante() const { return fLayoutParticipante.get(); }
    TLayOutSPEDC100* LayoutNotasFiscais() const { return fLayoutNotasFiscais.get(); }
    TLayOutSPEDC170* LayoutNotasFiscaisItens() const { return fLayoutNotasFiscaisItens.get(); }

    // The participant's key in the register: its CNPJ, else its CPF, else its own code in the
    // file (individuals and foreigners have no CNPJ).
    static QString ChaveParticipante(const QString& CNPJ, const QString& CPF,
                                     const QString& CodPart);

  protected:
    void ProcessarLinha(const QString& Linha, qint64 NumLinha) override;
    // A file without the 0000 record is no EFD file, one without any record the import takes
    // has nothing to import: both refused.
    void FinalizarImportacao() override;

    void ImportarParticipantes();
    void ImportarUnidadesMedida();
    void ImportarProdutos();
    void ImportarNotasFiscais();
    // The C100 row of the layout's dataset into the document object.
    void PreencherNota(TClasseNegocio& Objeto, TClientDataSet& Notas);
    void ImportarItensNotasFiscais();
    // A document is stored whole or not at all: the documents one of whose items was refused
    // (Recusas: by the C100 line, the refusal of its first refused item, naming its line) lose
    // what was stored of them, and the document itself goes to the integration log with that
    // refusal.
    void RecusarDocumentosIncompletos(const QMap<QString, QString>& Recusas);
    // The C197 of the stored documents, each under the taxpayer's observation of its C195; a
    // refused adjustment (or one the reading refused) adds its document to Recusas.
    void ImportarAjustesDocumentos(QMap<QString, QString>& Recusas);
    // The code of the taxpayer's observation the file's COD_OBS stands for: the observation of
    // that number when its text is the 0460's, else one of the same text, else one made with
    // the 0460's text (under the file's number when that is free, else the next number; its
    // legal description names the file's code). Raises when the file declares no such code.
    QString ObservacaoDoArquivo(const QString& CodObs);
    // Shares the C191 funds of each document among its C170 items (before either is stored).
    void RatearFcpDosItens();
    // The stored invoices' items take in vlr_icms_isentos and vlr_icms_outros the exempt part
    // and the rest of their accounting value outside the base and their own ST and IPI
    // (OutrasIcmsItem).
    void AcertarOutrasDasNotas();
    void ImportarMovimentoECF();
    // Links (true) or unlinks (false) the coupon-printer rows master to detail.
    void VincularDataSetsECF(bool Vincular);

  private:
    // One pass over the rows of a layout: each row copied into a business object in integration
    // mode and included; a failure recorded in the object's integration-log mirror and, with
    // LinhaLog, in the day log.
    struct TPasso {
        TLayOutSPED* Layout = nullptr;
        QString Prefixo;
        bool ProgressoDepois = false;
        std::function<TNegocioPtr<TClasseNegocio>()> Criar;
        std::function<void(TClasseNegocio&)> Preencher;
        // Replaces the plain Incluir (the products' second try).
        std::function<void(TClasseNegocio&)> Incluir;
        // The day-log line of a failed row; empty: none.
        std::function<QString(const QString&)> LinhaLog;
        // Told of each failed row, with its refusal, after it went to the log.
        std::function<void(const QString&)> Recusada;
    };
    void Percorrer(const TPasso& Passo);
    // Resets the object's log fields and sets the run's keys and modes.
    void PrepararObjeto(TClasseNegocio& Objeto);
    // Writes the object to its integration-log mirror with the message; never raises.
    void RegistrarFalha(TClasseNegocio& Objeto, const QString& Mensagem);

    void CriarLayouts();
    void Progresso(const QString& Texto, qint64 Parte, qint64 Total);
    void AtualizarTempo();
    void RodarEventos();
    // The value of field Campo of the 0000 row.
    QString Campo0000(const char* Campo) const;
    // The key of the participant a C100 row names (found among the 0150 rows, else its code).
    QString ParticipanteDaNota(const QString& CodPart) const;
    QString UnidadeDoArquivo(const QString& Unidade) const;
    // Sets the key field of the row the layout has just appended.
    static void MarcarChave(TLayOutSPED& Layout, const char* Campo, const QString& Valor);

    std::unique_ptr<TLayOutSPED0000> fLayoutContribuinte;
    std::unique_ptr<TLayOutSPED0150> fLayoutParticipante;
    std::unique_ptr<TLayOutSPED0190> fLayoutUnidades;
    std::unique_ptr<TLayOutSPED0200> fLayoutProdutos;
    std::unique_ptr<TLayOutSPEDC100> fLayoutNotasFiscais;
    std::unique_ptr<TLayOutSPEDC170> fLayoutNotasFiscaisItens;
    std::unique_ptr<TLayOutSPEDC400> fLayoutMRCaixa;
    std::unique_ptr<TLayOutSPEDC405> fLayoutMRResumo;
    std::unique_ptr<TLayOutSPEDC420> fLayoutMRImpostos;
    std::unique_ptr<TLayOutSPEDC460> fLayoutCupom;
    std::unique_ptr<TLayOutSPEDC470> fLayoutCupomItem;

    QString fUltimoCabNotaFiscal;
    QString fUltimoMRCaixa;
    QString fUltimoMR;
    QString fUltimoCupom;

    TDataSource* fDS_MRCaixa = nullptr;
    TDataSource* fDS_MR = nullptr;
    TDataSource* fDS_MRImpostos = nullptr;
    TDataSource* FDS_Cupom = nullptr;
    TDataSource* FDS_ItemCupom = nullptr;

    // Participant keys by COD_PART, filled after the reading.
    QHash<QString, QString> FChavesParticipantes;
    // The file's 0190 units by their upper-case spelling.
    QHash<QString, QString> FUnidades;
    // The account codes already reported as not numeric in this run.
    QSet<QString> FContasAvisadas;
    // The C190/C191 funds of the taken documents and their shares among the items.
    TRateioFcpSPED FRateioFcp;
    // Per 0200 row read, in file order, the refusal of a text longer than its field, with its
    // line ("" when the row fits): the row is refused when its product is stored.
    QStringList FProdutosForaDoCampo;
    // The 0460, C195 and C197 of the taken documents.
    TAjustesDocumentoSPED FAjustes;
    // The taxpayer's observation code of each COD_OBS of the file, as found or made.
    QHash<QString, QString> FObservacoes;
    // The file line of each C170 row taken, in file order.
    QList<qint64> FLinhasItens;
};
