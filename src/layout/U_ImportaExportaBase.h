#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <exception>

#include "U_ClasseBasicaConexao.h"

class QIODevice;

// The file loop under every text import and export. An import reads the file line by line
// (Windows-1252, or UTF-8 when the file is valid UTF-8 with accented characters, which the day
// log notes; a line ends at LF, CR LF or the end of the file) and hands each non-blank line with
// its number to ProcessarLinha; a line that fails is retried once after the connection is back,
// and a second failure renames the file to <name>_Erro and raises EVorstalError whose message
// begins with "Linha N: " (unless it names its line already) and whose detail names the file.
// When the connection was lost the file keeps its name, to be imported again, and the message
// says what stayed stored (MensagemConexaoPerdida).
// A file with nothing but blanks is refused the same way before any line is processed. An export
// writes GerarConteudo's lines, each ended by LF, into a temporary file beside the target that
// replaces the target only when complete: a failure leaves the earlier file as it was.
class TImportaExportaBase : public TClasseBasicaConexao {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TImportaExportaBase(TConexaoServidor* ConexaoServidor,
                                             QObject* parent = nullptr);
    ~TImportaExportaBase() override;

    // The folder, with its final separator; the file is CaminhoArquivo + NomeArquivo.
    QString CaminhoArquivo() const { return FCaminhoArquivo; }
    void SetCaminhoArquivo(const QString& v) { FCaminhoArquivo = v; }
    QString NomeArquivo() const { return FNomeArquivo; }
    void SetNomeArquivo(const QString& v) { FNomeArquivo = v; }
    QString cnpj_licenca() const { return fcnpj_licenca; }
    void Setcnpj_licenca(const QString& v) { fcnpj_licenca = v; }
    // The lines counted before an import.
    qint64 TotalLinhasArquivo() const { return fTotalLinhasArquivo; }

    // The step text and percentage of the calling window; derived importers write them.
    QString* PontoProcessamento = nullptr;
    QString* PercProcessamento = nullptr;

    virtual void ImportarArquivo();
    void ExportarArquivo();

    // The first of the taxpayers (blank codes left out) that is not registered under the logged
    // tenant (cnpj_licenca); with SoOutraLicenca, the first registered under another tenant
    // (an unregistered one passes). Empty when none. Raises on a failed query.
    QString ContribuinteForaDaLicenca(TConexaoServidor* Conexao, const QStringList& Contribuintes,
                                      bool SoOutraLicenca = false) const;
    // Raises EVorstalError naming the taxpayer when it is not registered under the logged
    // tenant: no import stores rows of another tenant's taxpayer, whoever calls it.
    void ConferirContribuinteDaLicenca(TConexaoServidor* Conexao,
                                       const QString& Contribuinte) const;
    // The refusal of a file with nothing but blanks.
    static QString MensagemArquivoVazio(const QString& Arquivo);
    // The refusal of a file whose header (and trailer) hold no record of its layout: refused as
    // an empty file is, never a run that ends with nothing stored.
    static QString MensagemArquivoSemRegistros(const QString& Arquivo);
    static QString MensagemContribuinteForaDaLicenca(const QString& Contribuinte) {
        return QStringLiteral(
                   "O contribuinte %1 não pertence à licença logada: a importação "
                   "foi recusada.")
            .arg(Contribuinte);
    }

    // Whether the failure that ended an import is the loss of the connection: the server's
    // session gone, a group of lines lost with it, or no reconnection after the retries.
    static bool FalhaDeConexao(const std::exception& e);
    // The message of an import the loss of the connection ended, saying what stayed stored and
    // that the file must be imported again: Gravadas items of the file committed before the loss
    // (Singular and Plural name them, feminine: "linha", "linhas"), or, when negative, whatever
    // was committed before it.
    static QString MensagemConexaoPerdida(qint64 Gravadas,
                                          const QString& Singular = QStringLiteral("linha"),
                                          const QString& Plural = QStringLiteral("linhas"));

    // The message of a failure on line NumLinha, "Linha N: " before it unless it names the line
    // already (or NumLinha is 0).
    static QString ComLinha(const QString& Mensagem, qint64 NumLinha);

  protected:
    // One non-blank line of an import, as read (untrimmed), with its position in the file.
    virtual void ProcessarLinha(const QString& Linha, qint64 NumLinha);
    // The lines of the file stored and committed so far in this run, which the loss of the
    // connection leaves stored; -1 (the default) when the import does not count them.
    virtual qint64 LinhasConfirmadas() const { return -1; }

  public:
    // The records of the file refused into the integration log in this run (the end of the
    // run's log counts them); 0 for an import that stores no record line by line.
    virtual qint64 LinhasRecusadas() const { return 0; }

  protected:
    // Writes the body of an export (EscreverLinha).
    virtual void GerarConteudo() {}
    // The end-of-file step of an import, before the file is closed.
    virtual void FinalizarImportacao() {}
    // Runs before the export file is touched; may raise to refuse the export.
    virtual void PrepararExportacao() {}
    // The bytes of one line of an export: Windows-1252, a character outside the code page
    // written "?". Writers whose files must be ISO-8859-1 override it.
    virtual QByteArray CodificarLinha(const QString& Texto);

    // Writes the line and a line feed into the export file.
    void EscreverLinha(const QString& Linha);

    // An import whose file has a header counts each line that is a record of its layout
    // (ContarRegistro, from ProcessarLinha; the count starts again with every file), and refuses
    // in FinalizarImportacao a file without any (RecusarSemRegistros).
    void ContarRegistro() { ++FRegistrosLidos; }
    qint64 RegistrosLidos() const { return FRegistrosLidos; }
    void RecusarSemRegistros() const;

    QString FCaminhoArquivo;
    QString FNomeArquivo;
    QString fcnpj_licenca;
    qint64 fTotalLinhasArquivo = 0;
    // The export file while GerarConteudo runs.
    QIODevice* FArquivo = nullptr;

  private:
    void ProcessarComRetentativa(const QString& Linha, qint64 NumLinha);
    void AguardarConexao();
    void RodarEventos();

    QStringDecoder FDecodificador;
    QStringEncoder FCodificador;
    qint64 FUltimosEventos = -1;
    qint64 FRegistrosLidos = 0;
};
