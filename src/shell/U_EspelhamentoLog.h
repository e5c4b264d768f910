#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "U_ClasseBasicaConexao.h"

// The integration-log mirror of a table: "tlg_" + the name without its "tab_" prefix, with the
// table's columns in the table's order (names, types, sizes and defaults; never NOT NULL, keys
// or identity) followed by five log columns: log_id (the key, constraint PK_<mirror>),
// log_data, log_msg, log_linha_arquivo and flg_edicao_log. Rejected import rows wait there,
// for every taxpayer, until they are reprocessed.
//
// This base creates, checks, drops, empties and rebuilds one mirror; the system's own subclass
// knows which tables have one. The connection is borrowed, never freed.
class TEspelhamentoLog : public TClasseBasicaConexao {
    Q_OBJECT
  public:
    // How a mirror stands against its source table.
    enum TSituacaoLog {
        slSemOrigem,  // the source table does not exist (yet): nothing to mirror
        slConfere,    // same columns in the same order, plus the five log columns
        slAusente,    // the source exists, its mirror does not
        slDiferente   // the mirror no longer matches its source
    };

    Q_INVOKABLE explicit TEspelhamentoLog(TConexaoServidor* ConexaoServidor,
                                          QObject* parent = nullptr);
    ~TEspelhamentoLog() override;

    // "DELETE FROM " + the table.
    virtual QString MontarSQLLimparLog(const QString& NomeTabela);
    // Empties the mirror of a source table, when it exists.
    virtual void LimparLog(const QString& NomeTabela);
    virtual void CriarLogTodas() {}
    virtual void DroparLogTodas() {}
    virtual void LimparLogTodas() {}
    // True in the base.
    virtual bool ValidarEstruturaTabelasLog(const QStringList& Tabelas);

    // TAB_FUNIDADE gives tlg_funidade.
    static QString NomeTabelaLog(const QString& NomeTabela);
    // Creates the mirror of a source table when it does not exist and the source does.
    void CriarLog(const QString& NomeTabela);
    // Drops the mirror of a source table when it exists.
    void DroparLog(const QString& NomeTabela);

    // The connection's column definitions of a table (" nome tipo DEFAULT ...", the others
    // starting with ","), in column order, without sequence defaults (a mirror takes no value
    // from its source's sequence). Empty when the table does not exist.
    QStringList DefinicoesColunas(const QString& NomeTabela);
    TSituacaoLog SituacaoLog(const QString& NomeTabela);
    // Brings one mirror in line with its source, keeping its rows: a missing mirror is created;
    // a differing one is replaced by a new one holding the columns common to both, copied by
    // name (a column whose values no longer convert to the new type is left empty). One
    // transaction under an advisory lock of the mirror, checked again once the lock is held,
    // so that two workstations do it once and a failure leaves the old mirror whole. What is
    // pending on the connection is committed first, as before any DDL. True when the mirror
    // was created or replaced.
    bool ReconstruirLog(const QString& NomeTabela);

    // The statement that creates a mirror with the given source column definitions.
    static QString SQLCriarLog(const QString& NomeLog, const QStringList& Definicoes);

  private:
    struct TColunaLog {
        QString Nome;
        QString Tipo;  // as the dictionary writes it ("character varying(60)")
    };
    // Name and type of each column definition.
    static QList<TColunaLog> Colunas(const QStringList& Definicoes);
    // The five log columns: name, type in the dictionary's words, and DDL.
    struct TColunaControle {
        const char* Nome;
        const char* Tipo;
        const char* DDL;
    };
    static const TColunaControle ColunasControle[5];
    static bool Confere(const QStringList& Origem, const QStringList& Log);
    // The select list that copies the old mirror's rows into the new one.
    QString ListaCopia(const QString& NomeLogAnterior, const QList<TColunaLog>& Novas,
                       const QList<TColunaLog>& Anteriores, QStringList& Colunas,
                       QStringList& Vazias);
    // Runs DDL as one ordinary statement of the open transaction.
    void ExecutarNaTransacao(const QStringList& Instrucoes);
};
