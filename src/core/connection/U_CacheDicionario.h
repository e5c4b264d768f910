#pragma once

#include <QHash>
#include <QString>
#include <memory>

class TClientDataSet;

// Rows of dictionary queries (a table's columns, its primary key) kept in memory by statement
// text, so that each business object of a class does not ask the server again for a structure
// that does not change while the session lasts. The owner forgets everything when the
// structure may have changed (a DDL statement, a new session, another schema first on the
// search path). Only results with rows are kept: a table that does not exist yet is asked for
// again.
class TCacheDicionario {
  public:
    TCacheDicionario();
    ~TCacheDicionario();
    TCacheDicionario(const TCacheDicionario&) = delete;
    TCacheDicionario& operator=(const TCacheDicionario&) = delete;

    // Copies the kept rows of the statement into the dataset; false when none are kept.
    bool Copiar(const QString& Instrucao, TClientDataSet& Destino) const;
    // Keeps a copy of the dataset's rows for the statement (nothing when it has no row).
    void Guardar(const QString& Instrucao, const TClientDataSet& Origem);
    void Esquecer();
    // Names the rows kept now: a new number when the cache is made and whenever it forgets,
    // never the same in two caches, so what was worked out from the kept rows can be kept by
    // this number too.
    quint64 Geracao() const { return geracao_; }

  private:
    QHash<QString, std::shared_ptr<const TClientDataSet>> resultados_;
    quint64 geracao_;
};
