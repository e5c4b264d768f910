#include "U_DescricaoCampoMovimento.h"

namespace DescricaoCampoMovimento {

namespace {
TDescricao& Provedor() {
    static TDescricao provedor;
    return provedor;
}
}  // namespace

void Registrar(TDescricao Descricao) {
    Provedor() = std::move(Descricao);
}

bool Registrada() {
    return static_cast<bool>(Provedor());
}

QString Descricao(const QString& NomeCampo, const TDescricao& Padrao) {
    if (Provedor())
        return Provedor()(NomeCampo);
    return Padrao ? Padrao(NomeCampo) : NomeCampo;
}

}  // namespace DescricaoCampoMovimento
