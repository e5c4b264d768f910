/*
 * Forwards the connection and parent to the base class, which does the header query.
 */
#include "U_RelEnquadramentoIPI.h"

namespace U_RelEnquadramentoIPI {

TEnquadramentoIPI::TEnquadramentoIPI(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TRelDadosContribuinte(ConexaoServidor, parent) {}

}  // namespace U_RelEnquadramentoIPI
