#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class TConexaoServidor;

// Keeps the server's statistics of a table in step while one transaction fills it with many rows.
//
// The check of a foreign key that points at such a table (a document's items at its header) is
// planned once per session and kept. Planned while the table was still small, or while it had no
// statistics at all, the plan may read it whole, or through any other index led by the same
// columns as the primary key (taxpayer and establishment): the server cannot tell those apart
// without figures. Every check then reads all the establishment's rows, and a load of many
// documents slows down with the square of its size. Analysing the table drops the kept plans; the
// next check is planned on its real size and on figures that show the key as the one selective
// path.
//
// Every `Intervalo` rows counted, within the caller's transaction (uncommitted rows of its own
// count), the table is analysed when it has no statistics or has more than doubled in size since
// they were taken; otherwise nothing happens. Rows the transaction undoes take its statistics
// with them, and the next count past the interval takes them again. The analysis lock is kept to
// the end of the transaction; a load that finds it held by another skips its turn, never waits.
class TEstatisticasCarga {
  public:
    explicit TEstatisticasCarga(const QString& Tabela, int Intervalo = 100);

    // Counts one row stored into the table; on every Intervalo-th, refreshes the statistics
    // when they are missing or stale (one round trip, a statement of the open transaction).
    void RegistrarLinha(TConexaoServidor* Conexao);
    // Counts Linhas rows stored at once (a bulk copy): one refresh at most, when the count
    // passes an Intervalo-th row.
    void RegistrarLinhas(TConexaoServidor* Conexao, long long Linhas);

    // The block that analyses the table when its statistics are missing or stale.
    QString SQLAtualizar() const;

    // A table a month's statements read, and the columns they select and join it by (none:
    // every column).
    struct TTabelaMes {
        QString Tabela;
        QStringList Colunas;
    };
    // The block, for a statement of the open transaction, that analyses each of the tables
    // that has no statistics or has grown by more than a tenth since they were taken, waiting
    // for the analysis lock: run before the statements that read or update a whole month just
    // stored (uncommitted rows of the transaction count), so that they are planned on the
    // month's real size. Without figures the server takes each condition on the month's
    // columns for a handful of rows, joins the month by nested loops and may read every item of
    // the establishment once per item. Only the columns given are analysed (those of them the
    // table has): the rows are counted all the same, and the server's own analysis, which a
    // partial one does not put off, takes the rest. A role that may not analyse a table goes
    // on without. Crescimento is the growth, as a multiple of the pages counted, past which
    // the statistics are taken again: a run that keeps them in step while it stores documents
    // one by one gives a larger one, so that its analyses grow with the logarithm of the
    // month rather than with a tenth of it. SemEspera: a table whose analysis lock another
    // session holds (the server's own vacuum or analysis of it, another run's analysis) is left
    // as it is this time, for a run that asks again later and whose statements find their rows
    // by key whatever the figures: waiting would hold its document until the server gave the
    // lock (a second or more when the holder is the server's own vacuum).
    static QString SQLAtualizarMes(const std::vector<TTabelaMes>& Tabelas, double Crescimento = 1.1,
                                   bool SemEspera = false);
    // One row, one column DESATUALIZADA: 1 when SQLAtualizarMes of the same tables and growth
    // would analyse any of them. A query with no values of its own, planned once when a session
    // keeps it prepared: a run that asks often sends the block only when it has work to do.
    static QString SQLMesDesatualizado(const std::vector<TTabelaMes>& Tabelas,
                                       double Crescimento = 1.1, bool SemEspera = false);

  private:
    // The condition, over the table's pg_class k and pg_namespace n, under which a month step
    // analyses it.
    // SemEspera: and no other session holds a lock the analysis would wait for (the server's own
    // vacuum keeps it for its whole run), so that a run asking often does not send the block
    // again and again while the table is not to be had.
    static QString CondicaoMes(double Crescimento, bool SemEspera = false);
    QString tabela_;
    int intervalo_;
    long long linhas_ = 0;
};
