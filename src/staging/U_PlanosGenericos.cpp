/*
 * Makes the PostgreSQL session use generic plans while the object lives, then puts the earlier
 * setting back through Restaurar, called directly or by the destructor. With a null connection or
 * another database, the constructor returns without changing anything.
 */
#include "U_PlanosGenericos.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"

namespace {

// The setting's values: only these go back into the statement.
bool ValorConhecido(const QString& Valor) {
    return Valor == QLatin1String("auto") || Valor == QLatin1String("force_custom_plan") ||
           Valor == QLatin1String("force_generic_plan");
}

}  // namespace

TPlanosGenericos::TPlanosGenericos(TConexaoServidor* Conexao) : FConexao(Conexao) {
    if (FConexao == nullptr || FConexao->TipoBD() != bdPostgreSQL)
        return;
    TClientDataSet modo;
    // The offset 0 keeps the subquery separate, so the old value is read before set_config
    // replaces it. The false makes the setting last beyond the transaction.
    FConexao->AbrirSQL(QStringLiteral("select a.anterior, set_config('plan_cache_mode', "
                                      "'force_generic_plan', false) from (select "
                                      "current_setting('plan_cache_mode') as anterior offset 0) a"),
                       &modo);
    modo.First();
    const QString anterior = modo.FieldByName(QStringLiteral("anterior"))->AsString();
    FAnterior = ValorConhecido(anterior) ? anterior : QStringLiteral("auto");
    FAtivo = true;
}

TPlanosGenericos::~TPlanosGenericos() {
    try {
        Restaurar();
    } catch (...) {
        // A lost session took the setting with it; the caller's own error stands.
    }
}

void TPlanosGenericos::Restaurar() {
    if (!FAtivo)
        return;
    // Cleared before the statement, so a failed restore is not tried again by the destructor.
    FAtivo = false;
    TClientDataSet modo;
    FConexao->AbrirSQL(
        QStringLiteral("select set_config('plan_cache_mode', '%1', false)").arg(FAnterior), &modo);
}
