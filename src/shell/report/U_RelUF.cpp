/*
 * Passes connection and parent to the base that queries the header.
 */
#include "U_RelUF.h"

namespace U_RelUF {

TUF::TUF(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TRelDadosContribuinte(ConexaoServidor, parent) {}

}  // namespace U_RelUF
