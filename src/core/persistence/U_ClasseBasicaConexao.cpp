/*
 * Keeps the given connection pointer as it is and passes on the parent.
 */
#include "U_ClasseBasicaConexao.h"

TClasseBasicaConexao::TClasseBasicaConexao(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseBasica(parent), FConexaoServidor(ConexaoServidor) {}

TClasseBasicaConexao::~TClasseBasicaConexao() = default;
