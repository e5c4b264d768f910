/*
 * Forwards its constructor arguments to the base that loads the header.
 */
#include "U_RelGenero.h"

namespace U_RelGenero {

TGenero::TGenero(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TRelDadosContribuinte(ConexaoServidor, parent) {}

}  // namespace U_RelGenero
