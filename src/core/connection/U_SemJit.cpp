#include "U_SemJit.h"

TSemJit::TSemJit(TConexaoServidor* Conexao)
    : TAjusteSessao(Conexao, QStringLiteral("jit"), QStringLiteral("off"),
                    {QStringLiteral("on"), QStringLiteral("off")}) {}
