/*
 * Constructs the report data object by forwarding both arguments to its base.
 */
#include "U_RelParticipante.h"

namespace U_RelParticipante {

TParticipante::TParticipante(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TRelDadosContribuinte(ConexaoServidor, parent) {}

}  // namespace U_RelParticipante
