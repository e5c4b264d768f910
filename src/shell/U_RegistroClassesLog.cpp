/*
 * Keeps one factory per layout code in a single process-wide table, which Criar reads to build an
 * object for that layout.
 */
#include "U_RegistroClassesLog.h"

#include <QHash>

namespace RegistroClassesLog {

namespace {
// Built on the first call, so registering from a static initialiser of another source file works
// too.
QHash<int, TFabricaClasseLog>& Fabricas() {
    static QHash<int, TFabricaClasseLog> fabricas;
    return fabricas;
}
}  // namespace

void Registrar(int Layout, TFabricaClasseLog Fabrica) {
    if (Fabrica)
        Fabricas().insert(Layout, std::move(Fabrica));
    else
        Fabricas().remove(Layout);
}

void Remover(int Layout) {
    Fabricas().remove(Layout);
}

bool Registrada(int Layout) {
    return Fabricas().contains(Layout);
}

TNegocioPtr<TClasseNegocio> Criar(int Layout, TConexaoServidor* ConexaoServidor) {
    const auto it = Fabricas().constFind(Layout);
    if (it == Fabricas().constEnd())
        return nullptr;
    // Run from a copy, so a factory may itself change the table.
    const TFabricaClasseLog fabrica = it.value();
    return fabrica(ConexaoServidor);
}

}  // namespace RegistroClassesLog
