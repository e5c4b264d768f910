#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "U_ClasseNegocio.h"
#include "U_EstatisticasDocumentos.h"
#include "U_PartesIcmsEncenadas.h"
#include "U_ProgressoIntegracao.h"

class TConexaoServidor;
class TEDoctoFiscal;
class TDoctoEx;
class TDoctoFiscal;
class TClientDataSet;
class TListaFilhos;
class TMemoriaEscrita;

// The integration of staged documents that the integration window drives: a valid staged NF-e
// becomes a fiscal document and a CT-e an other document of kind "6", and the staged copy is
// removed; the first document of a run also spreads its reviewed taxation, DIFAL adjustments
// and complementary information to the same supplier's other staged documents, re-validates
// every staged document of the taxpayer and integrates those that come out valid.
//
// The target's insert (with its children) and the removal of the staged copy are one
// transaction: both or neither. A document whose access key the establishment already holds is
// not inserted again; its staged copy is only removed. A refused integration is written to the
// day's log (detail, " ---- ", message) and kept in Falhas() for the window's closing alert.
class TIntegracaoStaging : public QObject {
    Q_OBJECT

  public:
    // ObjetoNegocio is the window's staged document (its key and row set by the caller); the
    // connection and the object are lent.
    TIntegracaoStaging(TConexaoServidor* ConexaoServidor, TEDoctoFiscal* ObjetoNegocio,
                       TProgressoIntegracao Progresso, QObject* parent = nullptr);
    ~TIntegracaoStaging() override;

    // The list row copied into the window's staged document, integrated when it is valid;
    // false (nothing done) otherwise.
    bool IntegrarLinha(TClientDataSet* Linha);
    // Integrates the window's staged document; outside the validation loop also replicates,
    // re-validates and integrates the other valid documents.
    void EfetuarIntegracao();
    // Re-validates every staged document of the taxpayer and integrates the valid ones.
    void ValidarNotas();
    // The integrated document's item taxation onto the same supplier products of the other
    // staged documents, then ReplicaAjsFiscais.
    void ReplicaTributacao();
    // The integrated document's DIFAL adjustment onto the other staged documents of the same
    // supplier and product: inserted, or updated when the row exists.
    void ReplicaAjsFiscais();
    // The supplier's latest complementary-information code onto its staged NF-e without one.
    void ReplicaInfCompl();

    bool Validando() const { return FValidando; }
    // One line per staged document not integrated since the last ZerarFalhas (a document the
    // run tried twice counts once, with its last refusal): its number and the message.
    QStringList Falhas() const { return FFalhas.values(); }
    void ZerarFalhas() { FFalhas.clear(); }
    // Whether the staged document may be integrated: status "2" and no message (null or empty).
    static bool DocumentoValido(const TEDoctoFiscal& Documento);

  private:
    // Insert of the target and removal of the staged copy in one transaction.
    void IntegrarDocumento(bool CTe);
    // The staged document's lists an integration reads (the CT-e keys unless told otherwise).
    static QList<TListaFilhos*> Listas(TEDoctoFiscal& Documento, bool ComChavesCTe = true);
    // The staged document's lists its booking and the removal of its staged copy read: those of
    // Listas, the service items' but for a goods NF-e.
    static QList<TListaFilhos*> ListasDaIntegracao(TEDoctoFiscal& Documento, bool CTe);
    // The key of the list row (or another staged document) copied into Documento.
    static void CopiarChave(const TEDoctoFiscal& Origem, TEDoctoFiscal& Documento);
    void LiberarDoctoEx();
    void Rotulo(const TProgressoIntegracao::TBarra& Barra, const QString& Texto) const;
    void Posicao(const TProgressoIntegracao::TBarra& Barra, int Total, int Feito) const;
    void Status(const QString& Texto) const;
    void ProcessarEventos() const;
    // The run's memory of period answers shared by the objects that write, the window's
    // document included while the run lasts (see TMemoriaEscrita).
    void CompartilharMemoria(TClasseNegocio& Objeto) const;

    TConexaoServidor* FConexaoServidor;
    TEDoctoFiscal* FObjetoNegocio;
    TProgressoIntegracao FProgresso;
    TNegocioPtr<TEDoctoFiscal> FDoctoFiscal;
    TNegocioPtr<TDoctoEx> FDoctoEX;
    // The NF-e booking of the next document, its number drawn with the document's reads.
    TNegocioPtr<TDoctoFiscal> FDoctoAdiantado;
    bool FValidando = false;
    // The validation run read the document with its lists for the next EfetuarIntegracao.
    bool FListasLidas = false;
    std::shared_ptr<TMemoriaEscrita> FMemoriaEscrita;
    // The booked documents' and items' statistics, kept in step as the run books them.
    TEstatisticasDocumentos FEstatisticasDocumentos;
    // The validation run's staged items' ICMS split, copied into the items it books.
    TPartesIcmsEncenadas FPartesIcms;
    QMap<qint64, QString> FFalhas;
};
