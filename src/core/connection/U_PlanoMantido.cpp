/*
 * Builds two statements to send around others: Manter saves plan_cache_mode in a custom setting
 * and forces generic plans, and Devolver restores it from there.
 */
#include "U_PlanoMantido.h"

#include "U_ConexaoServidor.h"

bool TPlanoMantido::Aplicavel(const TConexaoServidor* Conexao) {
    return Conexao != nullptr && Conexao->TipoBD() == bdPostgreSQL;
}

TInstrucaoParametrizada TPlanoMantido::Manter() {
    // The session's choice is kept aside first ("offset 0" keeps the inner query apart).
    const QString sql = QStringLiteral(
        "select set_config('plan_cache_mode', 'force_generic_plan', true) from (select "
        "set_config('ledravon.plano_mantido', current_setting('plan_cache_mode'), true) "
        "offset 0) antes");
    return {sql, sql, {}};
}

// Needs Manter earlier in the same transaction, because the saved setting is local to it.
TInstrucaoParametrizada TPlanoMantido::Devolver() {
    const QString sql = QStringLiteral(
        "select set_config('plan_cache_mode', current_setting('ledravon.plano_mantido'), true)");
    return {sql, sql, {}};
}
