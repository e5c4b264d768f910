#pragma once

#include <QString>
#include <QStringList>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

class QThread;
class TXmlPreparado;

// The files of a folder run read ahead on a thread of their own while the importer stores the
// file before them: at most Profundidade files prepared (TXmlPreparado::Preparar) and waiting,
// so memory stays low whatever the folder holds. The importer takes them in list order; what is
// left when the run ends (cancelled or failed) is dropped unused.
class TLeituraAntecipada {
  public:
    // Destino: the thread the holders read go to (the importer's). Profundidade at least 1.
    TLeituraAntecipada(const QString& Pasta, const QStringList& Nomes, int Profundidade,
                       QThread* Destino);
    // Waits for the file being read and drops the others.
    ~TLeituraAntecipada();
    TLeituraAntecipada(const TLeituraAntecipada&) = delete;
    TLeituraAntecipada& operator=(const TLeituraAntecipada&) = delete;

    // The preparation of the Indice-th name, waiting for it while it is being read. Null when
    // that name is not the next one in order (the caller then reads the file itself).
    std::unique_ptr<TXmlPreparado> Tomar(qsizetype Indice);

  private:
    void Ler();

    const QString FPasta;
    const QStringList FNomes;
    const qsizetype FProfundidade;
    QThread* const FDestino;
    std::mutex FTrava;
    std::condition_variable FMudou;
    // Under FTrava: the files read and not taken yet, from the FPrimeiro-th name on; how many
    // names have been read; the run is over.
    std::deque<std::unique_ptr<TXmlPreparado>> FProntos;
    qsizetype FPrimeiro = 0;
    qsizetype FLidos = 0;
    bool FEncerrada = false;
    // Last: started once everything it reads is in place.
    std::thread FLeitor;
};
