/*
 * Builds the report object entirely through the shared base class constructor.
 */
#include "U_RelEstabelecimento.h"

namespace U_RelEstabelecimento {

TEstabelecimento::TEstabelecimento(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TRelDadosContribuinte(ConexaoServidor, parent) {}

}  // namespace U_RelEstabelecimento
