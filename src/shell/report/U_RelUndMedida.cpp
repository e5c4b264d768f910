/*
 * Relies on its base for the header query, forwarding both arguments.
 */
#include "U_RelUndMedida.h"

namespace U_RelUndMedida {

TUndMedida::TUndMedida(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TRelDadosContribuinte(ConexaoServidor, parent) {}

}  // namespace U_RelUndMedida
