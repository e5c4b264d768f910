/*
 * Gives the base its connection and parent and does nothing more.
 */
#include "U_RelSistema.h"

namespace U_RelSistema {

TSistema::TSistema(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TRelDadosContribuinte(ConexaoServidor, parent) {}

}  // namespace U_RelSistema
