#include "U_EstatisticasCarga.h"

#include <algorithm>

#include "U_ConexaoServidor.h"

TEstatisticasCarga::TEstatisticasCarga(const QString& Tabela, int Intervalo)
    : tabela_(Tabela), intervalo_(std::max(1, Intervalo)) {}

void TEstatisticasCarga::RegistrarLinha(TConexaoServidor* Conexao) {
    RegistrarLinhas(Conexao, 1);
}

void TEstatisticasCarga::RegistrarLinhas(TConexaoServidor* Conexao, long long Linhas) {
    if (Linhas <= 0)
        return;
    const long long antes = linhas_;
    linhas_ += Linhas;
    if (linhas_ / intervalo_ == antes / intervalo_)
        return;
    Conexao->ExecutarSQL(SQLAtualizar());
}

QString TEstatisticasCarga::SQLAtualizar() const {
    QString nome = tabela_;
    nome.replace(QLatin1Char('\''), QStringLiteral("''"));
    // A block, not a bare ANALYZE: sent alone it would be taken for DDL and commit the load.
    // Stale: the table holds more than twice the pages its statistics counted. The analysis
    // lock is taken without waiting and kept to the end of the transaction: while another
    // session's load holds it, this one goes on with the statistics it has and tries again at
    // the next interval, instead of waiting for that load to end. A role that may not lock or
    // analyse the table goes on without statistics, as it would without this.
    return QStringLiteral(
               "DO $estatisticas_carga$ DECLARE t regclass := to_regclass('%1'); BEGIN "
               "IF EXISTS (SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = "
               "c.relnamespace WHERE c.oid = t AND (pg_relation_size(c.oid) > 2 * "
               "greatest(c.relpages, 1) * CAST(current_setting('block_size') AS int8) OR "
               "NOT EXISTS (SELECT 1 FROM pg_stats s WHERE s.schemaname = n.nspname AND "
               "s.tablename = c.relname))) THEN BEGIN "
               "EXECUTE format('LOCK TABLE %s IN SHARE UPDATE EXCLUSIVE MODE NOWAIT', t); "
               "EXECUTE format('ANALYZE %s', t); "
               "EXCEPTION WHEN lock_not_available OR insufficient_privilege THEN NULL; END; "
               "END IF; "
               "END $estatisticas_carga$")
        .arg(nome);
}

QString TEstatisticasCarga::SQLAtualizarMes(const std::vector<TTabelaMes>& Tabelas,
                                            double Crescimento, bool SemEspera) {
    const auto texto = [](QString v) {
        return QLatin1Char('\'') + v.replace(QLatin1Char('\''), QStringLiteral("''")) +
               QLatin1Char('\'');
    };
    QStringList linhas;
    for (const TTabelaMes& t : Tabelas) {
        QStringList colunas;
        for (const QString& c : t.Colunas)
            colunas << texto(c);
        linhas << QStringLiteral("(%1, ARRAY[%2]::text[])")
                      .arg(texto(t.Tabela), colunas.join(QStringLiteral(", ")));
    }
    // Grown: more than Crescimento times the pages the statistics counted, or vacuumed since
    // the last analysis with more rows changed since it than that growth. The server's own
    // vacuum of a table just filled counts its pages and rows anew without analysing its
    // columns, so the pages alone may look current while the columns still describe the table
    // before the load. (The count of changed rows is not reset by an analysis of some columns,
    // as these are: the vacuum after the analysis is what tells a load since.) ANALYZE waits for
    // the lock: the server's own analysis gives way to it, and the month's statements must not be
    // planned without figures. Several sessions storing documents at once find the same table
    // due together: the one that takes the lock first analyses it, and the others, which get
    // the lock once its transaction ends, ask again (the server's figures read afresh) and find
    // the statistics taken.
    const QString condicao = QStringLiteral(
                                 "EXISTS (SELECT 1 FROM pg_class k JOIN pg_namespace n ON n.oid = "
                                 "k.relnamespace WHERE k.oid = t AND %1)")
                                 .arg(CondicaoMes(Crescimento, SemEspera));
    return QStringLiteral(
               "DO $estatisticas_mes$ DECLARE r record; t regclass; c text; BEGIN "
               "FOR r IN SELECT * FROM (VALUES %1) v (tabela, colunas) LOOP "
               "t := to_regclass(r.tabela); CONTINUE WHEN t IS NULL; "
               "IF %2 THEN BEGIN "
               "EXECUTE format('LOCK TABLE %s IN SHARE UPDATE EXCLUSIVE MODE%3', t); "
               "PERFORM pg_stat_clear_snapshot(); "
               "IF %2 THEN "
               "SELECT string_agg(quote_ident(a.attname), ', ') INTO c FROM pg_attribute a "
               "WHERE a.attrelid = t AND a.attnum > 0 AND NOT a.attisdropped AND a.attname = "
               "ANY (r.colunas); "
               "EXECUTE format('ANALYZE %s%s', t, CASE WHEN c IS NULL THEN '' ELSE ' (' "
               "|| c || ')' END); "
               "END IF; "
               "EXCEPTION WHEN insufficient_privilege%4 THEN NULL; END; "
               "END IF; END LOOP; "
               "END $estatisticas_mes$")
        .arg(linhas.join(QStringLiteral(", ")), condicao,
             SemEspera ? QStringLiteral(" NOWAIT") : QString(),
             SemEspera ? QStringLiteral(" OR lock_not_available") : QString());
}

QString TEstatisticasCarga::SQLMesDesatualizado(const std::vector<TTabelaMes>& Tabelas,
                                                double Crescimento, bool SemEspera) {
    QStringList nomes;
    for (const TTabelaMes& t : Tabelas)
        nomes << QStringLiteral("('%1')").arg(
            QString(t.Tabela).replace(QLatin1Char('\''), QStringLiteral("''")));
    return QStringLiteral(
               "select case when exists (select 1 from (values %1) v (tabela) join pg_class k on "
               "k.oid = to_regclass(v.tabela) join pg_namespace n on n.oid = k.relnamespace "
               "where %2) then 1 else 0 end as desatualizada")
        .arg(nomes.join(QStringLiteral(", ")), CondicaoMes(Crescimento, SemEspera));
}

QString TEstatisticasCarga::CondicaoMes(double Crescimento, bool SemEspera) {
    // The modes that conflict with the analysis lock (SHARE UPDATE EXCLUSIVE), held by another
    // session of this database.
    const QString livre =
        SemEspera ? QStringLiteral(
                        " AND NOT EXISTS (SELECT 1 FROM pg_locks l WHERE l.locktype = "
                        "'relation' AND l.relation = k.oid AND l.database = (SELECT d.oid FROM "
                        "pg_database d WHERE d.datname = current_database()) AND l.granted AND "
                        "l.pid <> pg_backend_pid() AND l.mode IN ('ShareUpdateExclusiveLock', "
                        "'ShareLock', 'ShareRowExclusiveLock', 'ExclusiveLock', "
                        "'AccessExclusiveLock'))")
                  : QString();
    // Over pg_class k and pg_namespace n of the table.
    return QStringLiteral(
               "(k.reltuples < 0 OR pg_relation_size(k.oid) "
               "> %1 * greatest(k.relpages, 1) * CAST(current_setting('block_size') AS int8) OR "
               "(greatest(pg_stat_get_last_vacuum_time(k.oid), "
               "pg_stat_get_last_autovacuum_time(k.oid)) > coalesce(greatest("
               "pg_stat_get_last_analyze_time(k.oid), pg_stat_get_last_autoanalyze_time(k.oid)), "
               "'-infinity') AND pg_stat_get_mod_since_analyze(k.oid) > (%1 - 1) * "
               "greatest(k.reltuples, 1)) OR "
               "NOT EXISTS (SELECT 1 FROM pg_stats s WHERE s.schemaname = n.nspname AND "
               "s.tablename = k.relname))")
               .arg(QString::number(Crescimento, 'f', 2)) +
           livre;
}
