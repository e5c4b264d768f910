/*
 * Gives the base class the setting plan_cache_mode, the value to apply and the three values
 * PostgreSQL accepts for it.
 */
#include "U_PlanosGenericos.h"

TPlanosGenericos::TPlanosGenericos(TConexaoServidor* Conexao)
    : TAjusteSessao(Conexao, QStringLiteral("plan_cache_mode"),
                    QStringLiteral("force_generic_plan"),
                    {QStringLiteral("auto"), QStringLiteral("force_custom_plan"),
                     QStringLiteral("force_generic_plan")}) {}
