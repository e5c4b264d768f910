/*
 * Gives the base class its connection and parent, adding nothing more.
 */
#include "U_RelUsuario.h"

namespace U_RelUsuario {

TUsuario::TUsuario(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TRelDadosContribuinte(ConexaoServidor, parent) {}

}  // namespace U_RelUsuario
