/*
 * Leaves the header loading to its base, passing both arguments on.
 */
#include "U_RelTIPI.h"

namespace U_RelTIPI {

TTIPI::TTIPI(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TRelDadosContribuinte(ConexaoServidor, parent) {}

}  // namespace U_RelTIPI
