#pragma once

#include "U_AjusteSessao.h"

// The session's just-in-time compilation turned off while the object lives, for statements that
// are many or wide but each quick: compiling one costs more than running it (tenths of a
// second, the more the busier the server).
class TSemJit : public TAjusteSessao {
  public:
    explicit TSemJit(TConexaoServidor* Conexao);
};
