/*
 * Stores results under the exact statement text, so two spellings of a query are two entries, and
 * draws each generation number from one atomic counter shared by the process's caches.
 */
#include "U_CacheDicionario.h"

#include <atomic>

#include "U_ClientDataSet.h"

namespace {

quint64 NovaGeracao() {
    static std::atomic<quint64> ultima{0};
    return ++ultima;
}

}  // namespace

TCacheDicionario::TCacheDicionario() : geracao_(NovaGeracao()) {}

TCacheDicionario::~TCacheDicionario() = default;

bool TCacheDicionario::Copiar(const QString& Instrucao, TClientDataSet& Destino) const {
    const auto i = resultados_.constFind(Instrucao);
    if (i == resultados_.cend())
        return false;
    Destino.CopiarDados(**i);
    Destino.First();
    return true;
}

void TCacheDicionario::Guardar(const QString& Instrucao, const TClientDataSet& Origem) {
    // An empty result returns here, leaving an earlier entry for the statement in place.
    if (!Origem.Active() || Origem.IsEmpty())
        return;
    auto copia = std::make_shared<TClientDataSet>();
    copia->CopiarDados(Origem);
    resultados_.insert(Instrucao, std::move(copia));
}

void TCacheDicionario::Esquecer() {
    resultados_.clear();
    geracao_ = NovaGeracao();
}
