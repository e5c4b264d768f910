/*
 * Adds only a constructor, which forwards to the header-loading base class.
 */
#include "U_RelModeloNF.h"

namespace U_RelModeloNF {

TModeloNF::TModeloNF(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TRelDadosContribuinte(ConexaoServidor, parent) {}

}  // namespace U_RelModeloNF
