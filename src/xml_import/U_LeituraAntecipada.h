#pragma once

#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <atomic>
#include <deque>
#include <future>
#include <memory>

class QThread;
class TXmlPreparado;

// The files of a folder run read ahead on a thread of their own while the importer stores the
// file before them: at most Profundidade files prepared (TXmlPreparado::Preparar) and waiting,
// so memory stays low whatever the folder holds. The importer takes them in list order; what is
// left when the run ends (cancelled or failed) is dropped unused.
class TLeituraAntecipada {
  public:
    // Destino: the thread the holders read go to (the importer's).
    TLeituraAntecipada(const QString& Pasta, const QStringList& Nomes, int Profundidade,
                       QThread* Destino);
    // Waits for the file being read and drops the others.
    ~TLeituraAntecipada();
    TLeituraAntecipada(const TLeituraAntecipada&) = delete;
    TLeituraAntecipada& operator=(const TLeituraAntecipada&) = delete;

    // The preparation of the Indice-th name, waiting for it when it is still being read, and
    // the reading of a further file started. Null when that name is not the next one in order
    // (the caller then reads the file itself).
    std::unique_ptr<TXmlPreparado> Tomar(qsizetype Indice);

  private:
    void Iniciar();

    const QString FPasta;
    const QStringList FNomes;
    QThread* const FDestino;
    // The index of the file the first entry of FFila holds, and of the next to start.
    qsizetype FPrimeiro = 0;
    qsizetype FProximo = 0;
    std::deque<std::future<std::unique_ptr<TXmlPreparado>>> FFila;
    // Set when the run ends: readings not started yet are skipped.
    std::shared_ptr<std::atomic<bool>> FEncerrada = std::make_shared<std::atomic<bool>>(false);
    QThreadPool FLeitor;
};
