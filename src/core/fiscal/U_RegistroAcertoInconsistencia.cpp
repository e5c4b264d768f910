/*
 * Maps each document kind to the callback that opens its fixing window. Registration fills one
 * table shared by the whole process, and Acertar looks up the filter's kind and runs what it
 * finds.
 */
#include "U_RegistroAcertoInconsistencia.h"

#include <QHash>

namespace RegistroAcertoInconsistencia {

namespace {

// Built on first call, so code registering during static initialisation finds a ready table.
QHash<int, TAcertaInconsistencia>& Entradas() {
    static QHash<int, TAcertaInconsistencia> entradas;
    return entradas;
}

}  // namespace

void Registrar(TTipoDocto Tipo, TAcertaInconsistencia Acerto) {
    // An empty std::function throws when called, so none is stored and Registrado implies a
    // callable entry.
    if (Acerto)
        Entradas().insert(int(Tipo), std::move(Acerto));
    else
        Entradas().remove(int(Tipo));
}

void Remover(TTipoDocto Tipo) {
    Entradas().remove(int(Tipo));
}

bool Registrado(TTipoDocto Tipo) {
    return Entradas().contains(int(Tipo));
}

bool Acertar(QObject* Sender, TFiltroInconsistenciaFiscal& Filtro,
             TClientDataSet* ItensInconsistencia) {
    const auto it = Entradas().constFind(int(Filtro.Origem));
    if (it == Entradas().constEnd())
        return false;
    // A copy: the entry may register or remove entries while it runs.
    const TAcertaInconsistencia acerto = it.value();
    acerto(Sender, Filtro, ItensInconsistencia);
    return true;
}

bool Acertar(QObject* Sender, const TFiltroInconsistenciaFiscal& Filtro,
             TClientDataSet* ItensInconsistencia) {
    // Being non-const, the copy selects the other overload instead of recursing.
    TFiltroInconsistenciaFiscal copia = Filtro;
    return Acertar(Sender, copia, ItensInconsistencia);
}

}  // namespace RegistroAcertoInconsistencia
