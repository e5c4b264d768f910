/*
 * Passes connection and parent to the shared report base, adding nothing.
 */
#include "U_RelContabilista.h"

namespace U_RelContabilista {

TContabilista::TContabilista(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TRelDadosContribuinte(ConexaoServidor, parent) {}

}  // namespace U_RelContabilista
