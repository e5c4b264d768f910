#pragma once

#include <QString>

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

  private:
    QString tabela_;
    int intervalo_;
    long long linhas_ = 0;
};
