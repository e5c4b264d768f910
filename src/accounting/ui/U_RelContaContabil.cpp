/*
 * Passes the connection and the parent on to the report data base.
 */
#include "U_RelContaContabil.h"

namespace U_RelContaContabil {

TContaContabil::TContaContabil(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TRelDadosContribuinte(ConexaoServidor, parent) {}

}  // namespace U_RelContaContabil
