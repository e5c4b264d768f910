#include "U_CadastroExclusivo.h"

#include <mutex>

namespace {

// Recursive: a document held whole may reach a register step that takes it again.
std::recursive_mutex& Trava() {
    static std::recursive_mutex trava;
    return trava;
}

}  // namespace

TCadastroExclusivo::TCadastroExclusivo(bool Ativo) : FAtivo(Ativo) {
    if (FAtivo)
        Trava().lock();
}

TCadastroExclusivo::~TCadastroExclusivo() {
    if (FAtivo)
        Trava().unlock();
}
