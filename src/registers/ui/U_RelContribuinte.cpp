/*
 * Hands connection and parent to the common report base class unchanged.
 */
#include "U_RelContribuinte.h"

namespace U_RelContribuinte {

TContribuinte::TContribuinte(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TRelDadosContribuinte(ConexaoServidor, parent) {}

}  // namespace U_RelContribuinte
