// The queries over the integration-log mirrors and the pre-log tables.

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ConexaoTextoSQL.h"
#include "U_EspelhamentoLogLedravon.h"
#include "U_EspelhamentoLogTabelas.h"
#include "U_VorstalException.h"

namespace {

// Reads the row the dataset is positioned on, so the caller chooses the record by moving the
// cursor.
QString TextoCampo(const TClientDataSet* DataSet, const char* Nome) {
    return DataSet->FieldByName(QLatin1String(Nome))->AsString();
}

QDate DataCampo(const TClientDataSet* DataSet, const char* Nome) {
    return DataSet->FieldByName(QLatin1String(Nome))->AsDate();
}

// Must run before any field is read: a null, closed or empty dataset has no current row to take
// values from.
void VerificarDataSet(const TClientDataSet* DataSet) {
    if (DataSet == nullptr || !DataSet->Active() || DataSet->IsEmpty())
        throw EVorstalError(QStringLiteral("Nenhum registro de log foi informado."));
}

}  // namespace

// Table names cannot be quoted as text values, so a name is accepted only if it matches a mirror
// of the fixed list, ignoring case and outer blanks. What is returned is the list's own spelling,
// not the caller's text, and that is what goes into the SQL.
QString TEspelhamentoLogLedravon::TabelaLogConhecida(const QString& NomeTabela) {
    for (const EspelhamentoLogTabelas::TTabelaLog& t : EspelhamentoLogTabelas::Tabelas) {
        const QString log = NomeTabelaLog(QLatin1String(t.Origem));
        if (log.compare(NomeTabela.trimmed(), Qt::CaseInsensitive) == 0)
            return log;
    }
    throw EVorstalError(QStringLiteral("Tabela de log desconhecida: ") + NomeTabela);
}

// The condition names the alias x, so the query it is added to must give its subquery that alias.
QString TEspelhamentoLogLedravon::CondicaoSistema(TFiltroSistema Filtro) const {
    return QStringLiteral("WHERE x.COD_FSISTEMA ") +
           (Filtro == tfsSomenteXML ? QStringLiteral("= ") : QStringLiteral("<> ")) +
           FConexaoServidor->Texto(SistemaXML());
}

// Builds one grouped SELECT per existing mirror, with a row for each system and date of the
// current contributor. The other queries wrap this text as a subquery, so the column names and
// their order must stay the same in each part and in the empty substitute below.
QString TEspelhamentoLogLedravon::SQLLogsBasico() {
    TConexaoServidor* c = FConexaoServidor;
    QStringList partes;
    for (const EspelhamentoLogTabelas::TTabelaLog& t : EspelhamentoLogTabelas::Tabelas) {
        const QString log = NomeTabelaLog(QLatin1String(t.Origem));
        if (!c->TabelaExiste(log))
            continue;  // its source table does not exist yet
        // The record number is padded but not quoted: 150 is written as 0150, which the database
        // reads as the number 150. Each part ends with a blank, which the UNION ALL that joins
        // them relies on.
        partes.append(QStringLiteral("SELECT cod_fcontribuinte, cod_fsistema, log_data, COUNT(*) "
                                     "AS log_count, ") +
                      QString::number(t.Registro).rightJustified(4, QLatin1Char('0')) +
                      QStringLiteral(" AS log_reg, ") + c->Texto(QString::fromUtf8(t.Descricao)) +
                      QStringLiteral(" AS log_des, ") + c->Texto(log) +
                      QStringLiteral(" AS log_tab FROM ") + log +
                      QStringLiteral(" WHERE cod_fcontribuinte = ") + c->Texto(FContribuinte) +
                      QStringLiteral(" GROUP BY cod_fcontribuinte, cod_fsistema, log_data "));
    }
    // Without any mirror the join would be empty and the callers would produce "FROM (  )", which
    // is not valid SQL. This query has the same seven columns and returns no rows.
    if (partes.isEmpty())
        return QStringLiteral(
            "SELECT CAST(NULL AS VARCHAR(14)) AS cod_fcontribuinte, CAST(NULL AS VARCHAR(10)) AS "
            "cod_fsistema, CAST(NULL AS DATE) AS log_data, 0 AS log_count, 0 AS log_reg, "
            "CAST(NULL AS VARCHAR(60)) AS log_des, CAST(NULL AS VARCHAR(30)) AS log_tab "
            "WHERE 1 = 0");
    return partes.join(QStringLiteral("UNION ALL  "));
}

// Adds up record numbers, not log rows: groups of records 150 and 200 give 350. The total
// therefore only tells whether there are logs. With none, SUM still returns one row, holding null.
QString TEspelhamentoLogLedravon::SQLExistemLogs(TFiltroSistema Filtro) {
    return QStringLiteral("SELECT SUM(x.LOG_REG) AS LOG_REG_TOTAL FROM ( ") + SQLLogsBasico() +
           QStringLiteral(" ) x ") + CondicaoSistema(Filtro);
}

// The same ordering numbers the rows and sorts the result, so log_id runs 1, 2, 3 down the list.
// It is a position within this result, not the log_id key of a mirror, and may change from one
// call to the next. The left join keeps groups whose system is not registered and gives them a
// fixed name.
QString TEspelhamentoLogLedravon::SQLLogsExistentes(TFiltroSistema Filtro) {
    const QString ordem =
        QStringLiteral("x.cod_fcontribuinte, x.cod_fsistema, x.log_data ,x.log_reg");
    return QStringLiteral("SELECT row_number() over (ORDER BY ") + ordem +
           QStringLiteral(
               ") AS log_id, 'T' AS FLG_SEL, "
               "coalesce(s.NOM_FSISTEMA,'SISTEMA ORIGEM DESCONHECIDO.') AS "
               "NOM_FSISTEMA, x.* FROM ( ") +
           SQLLogsBasico() +
           QStringLiteral(" ) x  LEFT JOIN TAB_FSISTEMA s  ON (s.COD_FSISTEMA = x.COD_FSISTEMA) ") +
           CondicaoSistema(Filtro) + QStringLiteral(" ORDER BY ") + ordem + QStringLiteral("  ");
}

// An absent date has to become "is null", since a comparison with = null matches no row. An
// unknown table name throws before any SQL is returned.
QString TEspelhamentoLogLedravon::SQLDetalheLog(const QString& NomeTabela, const QDate& Data) {
    const QString data = FConexaoServidor->DataToSQL(Data);
    return QStringLiteral("SELECT * FROM ") + TabelaLogConhecida(NomeTabela) +
           QStringLiteral(" WHERE cod_fcontribuinte = ") + FConexaoServidor->Texto(FContribuinte) +
           (data == QLatin1String("null") ? QStringLiteral("  AND log_data is null")
                                          : QStringLiteral("  AND log_data = ") + data) +
           QStringLiteral("  ORDER BY LOG_ID");
}

// The mirror comes from LOG_TAB in the current row, as SQLLogsExistentes supplies it, but the date
// comes from the parameter and not from the row.
QString TEspelhamentoLogLedravon::MontaSQLLogReprocesso(const TClientDataSet* DataSetLog,
                                                        const QDate& Data) {
    VerificarDataSet(DataSetLog);
    const QString data = FConexaoServidor->DataToSQL(Data);
    return QStringLiteral("SELECT x.* FROM ( SELECT * FROM ") +
           TabelaLogConhecida(TextoCampo(DataSetLog, "LOG_TAB")) +
           QStringLiteral("  WHERE COD_FCONTRIBUINTE = ") + FConexaoServidor->Texto(FContribuinte) +
           (data == QLatin1String("null") ? QStringLiteral(" AND LOG_DATA IS NULL")
                                          : QStringLiteral(" AND LOG_DATA = ") + data) +
           QStringLiteral(") x");
}

// Pairs each stored value with the instruction of the same contributor, month, system and record;
// an instruction without values does not appear. A row of this result has the columns that
// MontaSQLLog reads, which is why reg_log is renamed to log_reg.
QString TEspelhamentoLogLedravon::MontaSQLListaLogs(const QString& Contribuinte,
                                                    const QDate& Data) {
    TConexaoServidor* c = FConexaoServidor;
    return QStringLiteral(
               "select x.* from (SELECT lgi.cod_fcontribuinte, lgi.dta_fim_mes_apur, "
               "lgi.cod_fsistema, lgi.reg_log AS log_reg, lgi.des_sql, lgi.des_campos, "
               "lgi.des_tabela, lgi.des_alias, lgd.des_log, lgd.des_valores, lgd.num_flog "
               "FROM tab_flog_instrucao lgi INNER JOIN tab_flog_dados lgd ON "
               "(lgd.cod_fcontribuinte = lgi.cod_fcontribuinte AND lgd.dta_fim_mes_apur = "
               "lgi.dta_fim_mes_apur AND lgd.cod_fsistema = lgi.cod_fsistema AND lgd.reg_log = "
               "lgi.reg_log) WHERE lgi.cod_fcontribuinte = ") +
           c->Texto(Contribuinte) + QStringLiteral(" AND lgi.dta_fim_mes_apur = ") +
           c->DataToSQL(Data) + QStringLiteral(" ORDER BY lgi.reg_log) x");
}

// Finds the source rows behind one pre-log entry by adding a condition to the stored statement.
// With the statement "SELECT * FROM t WHERE a = 1" and the column c, the inner query ends in
// "WHERE a = 1 AND TRIM(c) = TRIM(value)". The month of the entry is added as Log_data.
QString TEspelhamentoLogLedravon::MontaSQLLog(const TClientDataSet* DataSetLog) {
    VerificarDataSet(DataSetLog);
    TConexaoServidor* c = FConexaoServidor;
    // The stored statement and column expression come from outside the program: only one
    // query may come out of them.
    const QString instrucao = TextoCampo(DataSetLog, "DES_SQL");
    // The stored statement is expected to end inside its WHERE clause, so the condition continues
    // it with AND; for record 0801 the condition opens the clause itself.
    const QString juncao = TextoCampo(DataSetLog, "LOG_REG") == QLatin1String("0801")
                               ? QStringLiteral(" WHERE TRIM(")
                               : QStringLiteral(" AND TRIM(");
    const QString sql = QStringLiteral("SELECT x.*,") +
                        c->DataToSQL(DataCampo(DataSetLog, "DTA_FIM_MES_APUR")) +
                        QStringLiteral(" AS Log_data from (") + instrucao + juncao +
                        TextoCampo(DataSetLog, "DES_CAMPOS") + QStringLiteral(") = TRIM(") +
                        c->Texto(TextoCampo(DataSetLog, "DES_VALORES")) + QStringLiteral(")) x");
    // The count is taken on the assembled text, not on the stored statement alone, because the
    // column expression could also bring in a second statement. The refused SQL goes with the
    // exception.
    if (!instrucao.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) ||
        TextoSQL::Dividir(sql).size() != 1)
        throw EVorstalError(
            QStringLiteral("A instrução do pré-log não é uma consulta única (SELECT) e foi "
                           "recusada."),
            sql);
    return sql;
}

// The commit also closes whatever else was pending on this connection, so this cannot be one step
// of a larger transaction.
void TEspelhamentoLogLedravon::LimpaPreLogsDados(qint64 NumLog) {
    FConexaoServidor->ExecutarSQL(QStringLiteral("DELETE FROM tab_flog_dados WHERE num_flog = ") +
                                  QString::number(NumLog));
    FConexaoServidor->CommitTransaction();
}

// Run it after LimpaPreLogsDados: the subquery matches on contributor and month only, so a single
// remaining data row keeps all the instructions of that month. Once the last one is gone, they are
// deleted together.
void TEspelhamentoLogLedravon::LimpaPreLogsInstrucao(const QDate& DataComp) {
    TConexaoServidor* c = FConexaoServidor;
    c->ExecutarSQL(QStringLiteral("DELETE FROM tab_flog_instrucao WHERE cod_fcontribuinte = ") +
                   c->Texto(FContribuinte) + QStringLiteral(" AND dta_fim_mes_apur = ") +
                   c->DataToSQL(DataComp) +
                   QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM tab_flog_dados d WHERE "
                                  "d.cod_fcontribuinte = tab_flog_instrucao.cod_fcontribuinte "
                                  "AND d.dta_fim_mes_apur = tab_flog_instrucao.dta_fim_mes_apur)"));
    c->CommitTransaction();
}
