#include "U_EstatisticasCarga.h"

#include <algorithm>

#include "U_ConexaoServidor.h"

TEstatisticasCarga::TEstatisticasCarga(const QString& Tabela, int Intervalo)
    : tabela_(Tabela), intervalo_(std::max(1, Intervalo)) {}

void TEstatisticasCarga::RegistrarLinha(TConexaoServidor* Conexao) {
    if (++linhas_ % intervalo_ != 0)
        return;
    Conexao->ExecutarSQL(SQLAtualizar());
}

QString TEstatisticasCarga::SQLAtualizar() const {
    QString nome = tabela_;
    nome.replace(QLatin1Char('\''), QStringLiteral("''"));
    // A block, not a bare ANALYZE: sent alone it would be taken for DDL and commit the load.
    // Stale: the table holds more than twice the pages its statistics counted.
    return QStringLiteral(
               "DO $estatisticas_carga$ DECLARE t regclass := to_regclass('%1'); BEGIN "
               "IF EXISTS (SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = "
               "c.relnamespace WHERE c.oid = t AND (pg_relation_size(c.oid) > 2 * "
               "greatest(c.relpages, 1) * CAST(current_setting('block_size') AS int8) OR "
               "NOT EXISTS (SELECT 1 FROM pg_stats s WHERE s.schemaname = n.nspname AND "
               "s.tablename = c.relname))) THEN EXECUTE format('ANALYZE %s', t); END IF; "
               "END $estatisticas_carga$")
        .arg(nome);
}
