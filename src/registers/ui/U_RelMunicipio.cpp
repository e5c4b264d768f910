/*
 * Leaves all construction to the shared base, given connection and parent.
 */
#include "U_RelMunicipio.h"

namespace U_RelMunicipio {

TMunicipio::TMunicipio(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TRelDadosContribuinte(ConexaoServidor, parent) {}

}  // namespace U_RelMunicipio
