#include "U_LeituraAntecipada.h"

#include <algorithm>

#include "U_XmlPreparado.h"

TLeituraAntecipada::TLeituraAntecipada(const QString& Pasta, const QStringList& Nomes,
                                       int Profundidade, QThread* Destino)
    : FPasta(Pasta),
      FNomes(Nomes),
      FProfundidade(std::max(Profundidade, 1)),
      FDestino(Destino),
      FLeitor([this] { Ler(); }) {}

TLeituraAntecipada::~TLeituraAntecipada() {
    {
        const std::lock_guard<std::mutex> trava(FTrava);
        FEncerrada = true;
    }
    FMudou.notify_all();
    FLeitor.join();
    // The holders read go here, on the thread they were handed to.
    FProntos.clear();
}

void TLeituraAntecipada::Ler() {
    for (;;) {
        qsizetype indice = 0;
        {
            std::unique_lock<std::mutex> trava(FTrava);
            FMudou.wait(trava, [this] {
                return FEncerrada || FLidos >= FNomes.size() || FLidos - FPrimeiro < FProfundidade;
            });
            if (FEncerrada || FLidos >= FNomes.size())
                return;
            indice = FLidos;
        }
        // The path as the importer writes it. A reading that fails outside its own checks (out
        // of memory) leaves the file to the importer.
        std::unique_ptr<TXmlPreparado> lido;
        try {
            lido = TXmlPreparado::Preparar(FPasta + QLatin1Char('/') + FNomes[indice], FDestino);
        } catch (...) {
            lido.reset();
        }
        {
            const std::lock_guard<std::mutex> trava(FTrava);
            FProntos.push_back(std::move(lido));
            ++FLidos;
        }
        FMudou.notify_all();
    }
}

std::unique_ptr<TXmlPreparado> TLeituraAntecipada::Tomar(qsizetype Indice) {
    std::unique_lock<std::mutex> trava(FTrava);
    if (Indice != FPrimeiro || Indice >= FNomes.size())
        return nullptr;
    // Nothing waiting means the reader is on this very file: fewer than Profundidade are ahead.
    FMudou.wait(trava, [this] { return !FProntos.empty(); });
    std::unique_ptr<TXmlPreparado> lido = std::move(FProntos.front());
    FProntos.pop_front();
    ++FPrimeiro;
    trava.unlock();
    FMudou.notify_all();
    return lido;
}
