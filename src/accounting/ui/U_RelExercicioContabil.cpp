/*
 * Adds nothing to the report data base beyond passing it connection and parent.
 */
#include "U_RelExercicioContabil.h"

namespace U_RelExercicioContabil {

TExercicioContabil::TExercicioContabil(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TRelDadosContribuinte(ConexaoServidor, parent) {}

}  // namespace U_RelExercicioContabil
