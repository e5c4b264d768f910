#include "U_CacheDicionario.h"

#include "U_ClientDataSet.h"

TCacheDicionario::TCacheDicionario() = default;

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
    if (!Origem.Active() || Origem.IsEmpty())
        return;
    auto copia = std::make_shared<TClientDataSet>();
    copia->CopiarDados(Origem);
    resultados_.insert(Instrucao, std::move(copia));
}

void TCacheDicionario::Esquecer() {
    resultados_.clear();
}
