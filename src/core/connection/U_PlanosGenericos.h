#pragma once

#include "U_AjusteSessao.h"

// The session's prepared statements run on their generic plans while the object lives
// (plan_cache_mode), for a run that repeats the same statements with the values of one
// document after another.
class TPlanosGenericos : public TAjusteSessao {
  public:
    explicit TPlanosGenericos(TConexaoServidor* Conexao);
};
