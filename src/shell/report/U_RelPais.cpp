/*
 * Constructs the header-loading base with the given connection and parent.
 */
#include "U_RelPais.h"

namespace U_RelPais {

TPais::TPais(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TRelDadosContribuinte(ConexaoServidor, parent) {}

}  // namespace U_RelPais
