#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

class QThread;
class TConexaoServidor;
class TImportaXmlNfe;

// A folder run shared among several importers, each on a thread of its own with a connection of
// its own, opened as the run's importer's connection is. The files of one emitter (told by
// TEmitenteArquivo) all go to the same importer, in list order, so that every outcome of a key
// or of an emitter (a duplicate, a cancellation after its NF-e, the emitter's register) is the
// one the run alone would give; the files no emitter is told for (CT-e, CF-e, own-issue
// documents, unreadable files) go together to one importer and each is handled under
// TCadastroExclusivo, as the registers of received documents are. Outcome lines of different
// emitters may come in another order than the list's.
//
// The run's importer keeps the count of files done and is asked whether to stop; the importers
// stop after their current file when it is cancelled or one of them fails, and the first
// failure (a lost connection) reaches the caller once all have stopped.
class TImportacaoParalela {
  public:
    TImportacaoParalela(TImportaXmlNfe& Rodada, int Importadores);
    ~TImportacaoParalela();
    TImportacaoParalela(const TImportacaoParalela&) = delete;
    TImportacaoParalela& operator=(const TImportacaoParalela&) = delete;

    // The names of the folder; false, and nothing done, when they fall to fewer than two
    // importers or the run has no connection (the caller runs them itself).
    bool Importar(const QString& Pasta, const QStringList& Lista);

  private:
    struct TTrabalho {
        QStringList Lista;
        // The names handled whole under TCadastroExclusivo.
        QStringList Exclusivos;
        // The CF-e date window, from the run's and back to it.
        QDateTime DataMax, DataMin;
        std::unique_ptr<QThread> Linha;
        // Under FTrava.
        TImportaXmlNfe* Importador = nullptr;
        int Feitos = 0;
        bool Concluido = false;
        std::exception_ptr Falha;
    };
    // The names by importer, each list in the folder's order; false when a file's emitter
    // cannot be told for sure (the run then goes in list order on one importer).
    bool Repartir(const QStringList& Lista);
    void Trabalhar(TTrabalho& Trabalho);
    std::unique_ptr<TConexaoServidor> NovaConexao() const;
    std::unique_ptr<TImportaXmlNfe> NovoImportador(TConexaoServidor& Conexao,
                                                   const TTrabalho& Trabalho) const;
    // Under FTrava: the count of files done into the run's importer, and the stop to every
    // importer once asked for.
    void Acompanhar();
    bool Concluida() const;

    TImportaXmlNfe& FRodada;
    const int FImportadores;
    QString FPasta;
    std::vector<std::unique_ptr<TTrabalho>> FTrabalhos;
    std::mutex FTrava;
    std::condition_variable FMudou;
    bool FParar = false;
};
