/*
 * Hands the connection and parent to the shared header-loading base class.
 */
#include "U_RelCFOP.h"

namespace U_RelCFOP {

TCFOP::TCFOP(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TRelDadosContribuinte(ConexaoServidor, parent) {}

}  // namespace U_RelCFOP
