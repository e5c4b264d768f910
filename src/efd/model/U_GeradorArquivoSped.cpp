/*
 * Holds one process-wide writer factory: Registrar replaces it, and Criar calls it for a new
 * writer or returns null when it is empty.
 */
#include "U_GeradorArquivoSped.h"

#include <utility>

namespace RegistroGeradorSped {

namespace {
TFabrica& FabricaRegistrada() {
    static TFabrica f;
    return f;
}
}  // namespace

void Registrar(TFabrica Fabrica) {
    FabricaRegistrada() = std::move(Fabrica);
}

std::unique_ptr<TGeradorArquivoSped> Criar() {
    const TFabrica& f = FabricaRegistrada();
    return f ? f() : nullptr;
}

}  // namespace RegistroGeradorSped
