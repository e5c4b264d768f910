#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

// The connection's own statement object: SQL text with named variables
// (":nome") that the caller fills and runs with ExecutarSQLObjeto. The values
// are bound as parameters, never written into the text.
class TSQLObjeto {
  public:
    QString SQL;

    // Sets a variable (names ignore case); an empty text binds NULL, as Oracle stores it.
    void SetVariable(const QString& Nome, const QVariant& Valor) {
        variaveis_.insert(Nome.toUpper(), Valor);
    }
    QVariant GetVariable(const QString& Nome) const { return variaveis_.value(Nome.toUpper()); }
    bool VariableExists(const QString& Nome) const { return variaveis_.contains(Nome.toUpper()); }
    void DeleteVariables() { variaveis_.clear(); }
    // Empties the text and the variables.
    void Clear() {
        SQL.clear();
        variaveis_.clear();
    }
    // Rows processed by the last run.
    qint64 RowsProcessed() const { return linhas_; }
    void SetRowsProcessed(qint64 n) { linhas_ = n; }

  private:
    QHash<QString, QVariant> variaveis_;
    qint64 linhas_ = 0;
};
