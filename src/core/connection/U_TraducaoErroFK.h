#pragma once

#include <QString>

// What the failed statement did: an insert or update (a referenced row is missing) or a delete
// (the row is still referenced).
enum TTipoTraducao { trInclusao, trExclusao };

// Turns a database message naming a foreign-key constraint into a Portuguese sentence that names
// the code and the two tables involved. Constraint names are found whatever their case (the
// server folds them to lower case). A message naming no known constraint comes back unchanged;
// translating never raises.
class TTraducaoErroFK {
  public:
    explicit TTraducaoErroFK(TTipoTraducao TipoTraducao) : fTipoTraducao(TipoTraducao) {}

    const QString& MsgErroBanco() const { return fMsgErroBanco; }
    void SetMsgErroBanco(const QString& v) { fMsgErroBanco = v; }
    // The table written; empty to search every known table (deletes).
    const QString& NomeTabela() const { return fNomeTabela; }
    void SetNomeTabela(const QString& v) { fNomeTabela = v; }

    QString Traduzir() const;

    // One-call form.
    static QString Traduzir(TTipoTraducao Tipo, const QString& MsgErroBanco,
                            const QString& NomeTabela);

  private:
    QString fMsgErroBanco;
    QString fNomeTabela;
    TTipoTraducao fTipoTraducao;
};
