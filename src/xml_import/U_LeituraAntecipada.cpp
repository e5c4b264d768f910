#include "U_LeituraAntecipada.h"

#include "U_XmlPreparado.h"

TLeituraAntecipada::TLeituraAntecipada(const QString& Pasta, const QStringList& Nomes,
                                       int Profundidade, QThread* Destino)
    : FPasta(Pasta), FNomes(Nomes), FDestino(Destino) {
    // One reader: the files are read in list order, each while the importer stores another.
    FLeitor.setMaxThreadCount(1);
    FLeitor.setObjectName(QStringLiteral("LeituraXml"));
    for (int i = 0; i < Profundidade && FProximo < FNomes.size(); ++i)
        Iniciar();
}

TLeituraAntecipada::~TLeituraAntecipada() {
    FEncerrada->store(true);
    FLeitor.clear();
    FLeitor.waitForDone();
    // The holders read go with the futures, on this thread, where they were handed to.
    FFila.clear();
}

void TLeituraAntecipada::Iniciar() {
    // The path as the importer writes it.
    const QString caminho = FPasta + QLatin1Char('/') + FNomes[FProximo];
    auto tarefa = std::make_shared<std::packaged_task<std::unique_ptr<TXmlPreparado>()>>(
        [caminho, destino = FDestino, encerrada = FEncerrada]() -> std::unique_ptr<TXmlPreparado> {
            if (encerrada->load())
                return nullptr;
            return TXmlPreparado::Preparar(caminho, destino);
        });
    FFila.push_back(tarefa->get_future());
    ++FProximo;
    FLeitor.start([tarefa] { (*tarefa)(); });
}

std::unique_ptr<TXmlPreparado> TLeituraAntecipada::Tomar(qsizetype Indice) {
    if (Indice != FPrimeiro || FFila.empty())
        return nullptr;
    std::future<std::unique_ptr<TXmlPreparado>> proximo = std::move(FFila.front());
    FFila.pop_front();
    ++FPrimeiro;
    if (FProximo < FNomes.size())
        Iniciar();
    try {
        return proximo.get();
    } catch (...) {
        // A reading that failed outside its own checks (out of memory): read again by the caller.
        return nullptr;
    }
}
