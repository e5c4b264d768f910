#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "U_ControleEscrita.h"
#include "U_EstatisticasCarga.h"
#include "U_ImportaExportaBase.h"
#include "U_LayOutSPED.h"
#include "U_SaidaSPED.h"
#include "U_TiposFiscais.h"

// Writes one complete EFD file (EFD Contribuições, EFD ICMS/IPI or the fiscal-integration file)
// from the database, through the inherited ExportarArquivo: the file is written under a
// temporary name beside the target and replaces it only when complete, so a refused, failed or
// cancelled run leaves an earlier file as it was and no temporary file behind (a session lost
// while writing makes the file be written again from the start, once). The block
// sequencer writes the blocks; block 9 closes the file with the record counts. Lines end with a
// line feed alone and are ISO-8859-1 (Win1252::CodificarLatin1).
//
// It also answers whether a bookkeeping period may still be changed (CarregaEscrita and the
// ValidaEscrita checks).
class TExportaSPED : public TImportaExportaBase, public TSaidaSPED {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TExportaSPED(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TExportaSPED() override;

    // ---- Inputs, set before ExportarArquivo ----
    TTipoProcessamentoSPED TipoProcessamentoSPED = tpsPisCofins;
    QDate DataInicial;
    QDate DataFinal;
    QString CodContribuinte;
    // Empty for EFD Contribuições, whose establishments come from the data.
    QString CodEstabelecimento;
    // Required: at least 11 characters.
    QString CodContabilista;
    // The layout version ("018"): empty, the newest the version table gives for DataInicial. A
    // version the table does not give for the period is refused before the file is created.
    QString Versao;
    TTipoEscrituracao TipoEscrituracao = teOriginal;
    TTipoSituacaoEspecial TipoSituacaoEspecial = tseNenhum;
    QString NumReciboAnterior;
    bool GeraECF = false;
    bool GeraSomenteECF = false;
    bool GeraInfExtemporanea = false;
    bool GerarSPEDSemMovimento = false;
    QString Perfil;
    QDate DtaInventario;
    QString MotivoInventario;
    // The integer percentage the blocks write (the inherited step text is PontoProcessamento).
    int* PercentualProcessamento = nullptr;
    // Asked after every written line and, through the connection, while a statement of the run
    // waits for the server (which then interrupts it); true ends the run as a failure
    // ("Geração do arquivo cancelada.", or what Cancelar raised).
    std::function<bool()> Cancelar;

    // ---- Period check ----
    TControleEscrita* ControleEscrita() const { return FControleEscrita.get(); }
    bool flgEscreveContrib = true;
    bool flgEscreveFiscal = true;
    bool flgEscritaAtiva = true;
    TRetornoPeriodoAberto PeriodoEscrita;

    virtual void CarregaEscrita(const QString& CodContribuinte, const QString& CodEstabelecimento,
                                const QDate& dtaMovto);
    virtual bool ValidaEscritaContribuicoes(const QString& CodContribuinte, const QDate& dtaMovto);
    virtual bool ValidaEscritaFiscal(const QString& CodContribuinte,
                                     const QString& CodEstabelecimento, const QDate& dtaMovto);
    virtual bool ValidaEscritaGeral(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& dtaMovto);

    // The finished 9900 lines of the run (empty outside a run).
    const QStringList& Lista9900() const { return FLista9900; }
    // Lines written by the last run.
    qint64 LinhasGravadas() const { return FLinhasGravadas; }

    void GravarLinhaSPED(const QString& Linha) override;
    void AnotarDadoAusente(const QString& Dado) override;
    // The required data the last run wrote empty, each once, in the order met.
    const QStringList& DadosAusentes() const { return FDadosAusentes; }
    void AnotarForaDoArquivo(const QString& Dado) override;
    // What the period holds and the last run left out of the file, each once, in the order met.
    const QStringList& ForaDoArquivo() const { return FForaDoArquivo; }
    void AnotarPendencia(const QString& Dado) override;
    // What the last run's file lacks to be sound, each once, in the order met.
    const QStringList& Pendencias() const { return FPendencias; }

    // The tables the file reads over the period with the columns it selects them by, analysed
    // before the file is written where their statistics are missing or stale.
    static std::vector<TEstatisticasCarga::TTabelaMes> TabelasLidas();

    static QString MensagemCancelamento() {
        return QStringLiteral("Geração do arquivo cancelada.");
    }

  protected:
    void ProcessarLinha(const QString& Linha, qint64 NumLinha) override;
    void PrepararExportacao() override;
    void GerarConteudo() override;
    QByteArray CodificarLinha(const QString& Texto) override;

  private:
    TControleEscrita& Controle();
    // One pass of GerarConteudo: the sequencer writes the whole file.
    void GerarConteudoUmaVez();

    TNegocioPtr<TControleEscrita> FControleEscrita;
    QStringList FLista9900;
    qint64 FLinhasGravadas = 0;
    QStringList FDadosAusentes;
    QStringList FForaDoArquivo;
    QStringList FPendencias;
};
