/*
 * Leaves the work to the report data base, which receives connection and parent.
 */
#include "U_RelParametroContabil.h"

namespace U_RelParametroContabil {

TParametroContabil::TParametroContabil(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TRelDadosContribuinte(ConexaoServidor, parent) {}

}  // namespace U_RelParametroContabil
