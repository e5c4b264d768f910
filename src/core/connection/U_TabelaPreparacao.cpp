#include "U_TabelaPreparacao.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_VorstalException.h"

namespace {

// The lines of a staging table that the statement refuses, with the server's message, found
// by halving: the statement is tried on a range of lines ($1 to $2, inside a block that is
// always undone); a refused range is split in two and each half tried in turn, down to the
// single lines the server refuses. A few refused lines among many cost a few dozen tries each.
// In the order of the lines.
const QString kFuncaoRecusadas = QStringLiteral(
    "CREATE OR REPLACE FUNCTION pg_temp.ldv_linhas_recusadas(instrucao text, tabela text) "
    "RETURNS TABLE (linha_recusada integer, motivo text) LANGUAGE plpgsql AS $f$ "
    "DECLARE todas integer[]; pilha integer[]; ini integer; fim integer; meio integer; "
    "BEGIN "
    "EXECUTE format('SELECT array_agg(linha ORDER BY linha) FROM %s', tabela) INTO todas; "
    "IF todas IS NULL THEN RETURN; END IF; "
    "pilha := ARRAY[1, array_length(todas, 1)]; "
    "WHILE coalesce(array_length(pilha, 1), 0) > 0 LOOP "
    "ini := pilha[array_length(pilha, 1) - 1]; fim := pilha[array_length(pilha, 1)]; "
    "pilha := pilha[1:array_length(pilha, 1) - 2]; "
    "BEGIN "
    "EXECUTE instrucao USING todas[ini], todas[fim]; "
    "RAISE EXCEPTION USING ERRCODE = 'LV001'; "
    "EXCEPTION WHEN SQLSTATE 'LV001' THEN NULL; "
    "WHEN OTHERS THEN "
    "IF ini = fim THEN linha_recusada := todas[ini]; motivo := SQLERRM; RETURN NEXT; "
    "ELSE meio := (ini + fim) / 2; pilha := pilha || ARRAY[meio + 1, fim, ini, meio]; "
    "END IF; "
    "END; "
    "END LOOP; "
    "END $f$");

}  // namespace

TTabelaPreparacao::TTabelaPreparacao(TConexaoServidor& Conexao, const QString& Nome,
                                     const QStringList& Colunas)
    : con_(Conexao), nome_(Nome), colunas_(Colunas) {
    // The table and the function stay for the session: an import after the first finds both
    // and asks one question instead of two statements that each commit and write the catalog.
    TClientDataSet ds;
    con_.AbrirSQL(
        QStringLiteral("SELECT to_regclass(") +
            TConexaoServidor::TratarValorNulo(QStringLiteral("pg_temp.") + nome_, true, false) +
            QStringLiteral(") IS NOT NULL AND to_regprocedure('pg_temp."
                           "ldv_linhas_recusadas(text, text)') IS NOT NULL"),
        ds);
    ds.First();
    if (ds.Fields(0)->AsBoolean())
        return;
    QString ddl = QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ") + nome_ +
                  QStringLiteral(" (linha integer");
    for (const QString& c : colunas_)
        ddl += QStringLiteral(", ") + c + QStringLiteral(" text");
    ddl += QStringLiteral(") ON COMMIT DELETE ROWS");
    con_.ExecutarSQL(ddl, 0);
    con_.ExecutarSQL(kFuncaoRecusadas, 0);
}

void TTabelaPreparacao::Copiar(const QList<QVariantList>& Linhas) {
    if (Linhas.isEmpty())
        return;
    con_.CopiarLinhas(nome_, QStringList{QStringLiteral("linha")} + colunas_, Linhas);
}

QList<TLinhaRecusada> TTabelaPreparacao::Aplicar(const TInstrucao& Instrucao, int& Processadas) {
    QList<TLinhaRecusada> recusadas;
    try {
        Processadas = con_.ExecutarSQL(Instrucao(QStringLiteral("true")), 0);
        return recusadas;
    } catch (const EVorstalException&) {
        // The statement alone was undone; the lines it refuses are looked for below.
    }
    TClientDataSet ds;
    con_.AbrirSQL(QStringLiteral("SELECT linha_recusada, motivo FROM "
                                 "pg_temp.ldv_linhas_recusadas(") +
                      TConexaoServidor::TratarValorNulo(
                          Instrucao(QStringLiteral("linha BETWEEN $1 AND $2")), true, false) +
                      QStringLiteral(", ") + TConexaoServidor::TratarValorNulo(nome_, true, false) +
                      QStringLiteral(")"),
                  ds);
    QStringList linhas;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const int linha = int(ds.Fields(0)->AsInteger());
        recusadas.append({linha, ds.Fields(1)->AsString()});
        linhas << QString::number(linha);
    }
    if (!linhas.isEmpty())
        con_.ExecutarSQL(QStringLiteral("DELETE FROM ") + nome_ +
                             QStringLiteral(" WHERE linha IN (") + linhas.join(QLatin1Char(',')) +
                             QStringLiteral(")"),
                         0);
    // Raises when the refusal came from the lines together rather than from any one of them.
    Processadas = con_.ExecutarSQL(Instrucao(QStringLiteral("true")), 0);
    return recusadas;
}
