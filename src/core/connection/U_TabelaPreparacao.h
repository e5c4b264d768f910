#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class TConexaoServidor;

// A line of an import that the server refused, with the server's reason.
struct TLinhaRecusada {
    int Linha = 0;
    QString Motivo;
};

// The staging of an import: the lines an import has read and checked are copied in bulk into a
// temporary table of text columns, and one set-based statement applies them to the target, so
// the import costs a few round trips whatever its size and is all or nothing within the
// caller's transaction.
//
// The table (column `linha`, the line's number in the file, then one text column per name) is
// private to the session and empties itself at every commit or rollback. Creating it is DDL,
// which commits what is pending: build the object before the import writes anything.
class TTabelaPreparacao {
  public:
    TTabelaPreparacao(TConexaoServidor& Conexao, const QString& Nome, const QStringList& Colunas);

    const QString& Nome() const { return nome_; }

    // Copies the lines: each the line's number followed by one value per column (an empty
    // text is NULL). Opens the transaction when none is open.
    void Copiar(const QList<QVariantList>& Linhas);

    // The statement that applies the lines that meet Condicao, a condition on the staging
    // table's column `linha`, unqualified (it may name the parameters $1 and $2), to be put in
    // the WHERE of its reading of the table.
    using TInstrucao = std::function<QString(const QString& Condicao)>;

    // Applies every staged line with one statement. When the server refuses it, one query finds
    // each line the server refuses and why (ranges of lines tried and undone on the server,
    // halved down to the refused lines), those lines leave the table and the statement runs
    // once more for the rest. Returns the
    // refused lines by line number; the rows the statement processed in Processadas. A refusal
    // that no single line explains is raised.
    QList<TLinhaRecusada> Aplicar(const TInstrucao& Instrucao, int& Processadas);

  private:
    TConexaoServidor& con_;
    QString nome_;
    QStringList colunas_;
};
