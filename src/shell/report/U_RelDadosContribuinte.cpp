/*
 * Builds and runs the query that gives a printed list its header row. CarregarDadosContribuinte
 * takes the statement from SQLDadosContribuinte and has the connection open it into the caller's
 * dataset. Composing the statement works without a connection; running it needs one.
 */
#include "U_RelDadosContribuinte.h"

#include "U_ConexaoServidor.h"
#include "U_VorstalException.h"

TRelDadosContribuinte::TRelDadosContribuinte(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseBasicaConexao(ConexaoServidor, parent) {}

TRelDadosContribuinte::~TRelDadosContribuinte() = default;

QString TRelDadosContribuinte::SQLDadosContribuinte(const QString& CodContribuinte,
                                                    const QString& CodEstabelecimento) const {
    // Every code reaches the statement as a literal quoted by the connection's dialect.
    auto literal = [this](const QString& valor) {
        // With no connection the quoting falls back to the static TDialetoSQL::Texto, so the
        // statement can still be composed and read.
        return FConexaoServidor != nullptr ? FConexaoServidor->Texto(valor.trimmed())
                                           : TDialetoSQL::Texto(valor.trimmed());
    };
    QString sql =
        QStringLiteral(
            "select E.cod_fcontribuinte, E.cod_festabelecimento, E.nom_estabelecimento, "
            "E.num_ie_estabelecimento, C.nom_contribuinte "
            "from tab_festabelecimento E "
            "inner join tab_fcontribuinte C on (C.cod_fcontribuinte = E.cod_fcontribuinte) "
            "where C.cod_fcontribuinte = ") +
        literal(CodContribuinte);
    if (!CodEstabelecimento.isEmpty())
        sql += QStringLiteral(" and E.cod_festabelecimento = ") + literal(CodEstabelecimento);
    return sql;
}

void TRelDadosContribuinte::CarregarDadosContribuinte(TClientDataSet* DataSet,
                                                      const QString& CodContribuinte,
                                                      const QString& CodEstabelecimento) {
    // Checked here because SQLDadosContribuinte accepts a null connection, while AbrirSQL is
    // called through the pointer.
    if (FConexaoServidor == nullptr)
        throw EVorstalError(QStringLiteral("O relatório não tem conexão com o banco de dados."));
    FConexaoServidor->AbrirSQL(SQLDadosContribuinte(CodContribuinte, CodEstabelecimento), DataSet);
}
