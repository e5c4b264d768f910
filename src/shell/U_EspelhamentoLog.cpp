/*
 * Creates, empties, drops and compares the log mirror of a source table. The methods take the
 * source table's name and derive the mirror's from it, except the two that build SQL text and use
 * the name they are given. Column definitions read from the database drive both the creation of a
 * mirror and its comparison with the source, so the two work on the same text.
 */
#include "U_EspelhamentoLog.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"

namespace {

// A sequence default ("nextval('seq_x'::regclass)") stays with the source table.
const QString kPadraoSequencia = QStringLiteral(" DEFAULT nextval(");

}  // namespace

TEspelhamentoLog::TEspelhamentoLog(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseBasicaConexao(ConexaoServidor, parent) {}

TEspelhamentoLog::~TEspelhamentoLog() = default;

QString TEspelhamentoLog::MontarSQLLimparLog(const QString& NomeTabela) {
    return QStringLiteral("DELETE FROM ") + NomeTabela;
}

void TEspelhamentoLog::LimparLog(const QString& NomeTabela) {
    const QString log = NomeTabelaLog(NomeTabela);
    if (FConexaoServidor->TabelaExiste(log))
        FConexaoServidor->ExecutarScript(MontarSQLLimparLog(log));
}

bool TEspelhamentoLog::ValidarEstruturaTabelasLog(const QStringList& /*Tabelas*/) {
    return true;
}

QString TEspelhamentoLog::NomeTabelaLog(const QString& NomeTabela) {
    // Upper case first, so that the prefix is found however the name is typed. A name that is
    // already a mirror's comes back as the same mirror.
    return NomeTabela.toUpper().replace(QLatin1String("TAB_"), QLatin1String("TLG_")).toLower();
}

// Source and mirror are both read through here, so a sequence default on the source does not count
// as a difference in Confere.
QStringList TEspelhamentoLog::DefinicoesColunas(const QString& NomeTabela) {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(FConexaoServidor->SQLRetornarEstruturaTabelaBD(NomeTabela), ds);
    QStringList r;
    if (!ds.Active() || ds.FieldCount() == 0)
        return r;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QString def = ds.Fields(0)->AsString();
        const int i = def.indexOf(kPadraoSequencia);
        if (i >= 0)
            def.truncate(i + 1);  // as a column without default: "...tipo "
        r.append(def);
    }
    return r;
}

// A source of 12 columns needs a mirror of 17. The size test also keeps Log[i] within range; the
// last five columns are counted but not compared.
bool TEspelhamentoLog::Confere(const QStringList& Origem, const QStringList& Log) {
    if (Origem.isEmpty() || Log.size() != Origem.size() + 5)
        return false;
    for (int i = 0; i < Origem.size(); ++i)
        if (Origem[i] != Log[i])
            return false;
    return true;
}

// The source is looked at first, so a mirror whose source is gone gives slSemOrigem, not
// slDiferente.
TEspelhamentoLog::TSituacaoLog TEspelhamentoLog::SituacaoLog(const QString& NomeTabela) {
    const QStringList origem = DefinicoesColunas(NomeTabela);
    if (origem.isEmpty())
        return slSemOrigem;
    const QStringList log = DefinicoesColunas(NomeTabelaLog(NomeTabela));
    if (log.isEmpty())
        return slAusente;
    return Confere(origem, log) ? slConfere : slDiferente;
}

// The order here is the order in the created table. The number of entries must agree with the 5
// that Confere adds to the source's columns.
const TEspelhamentoLog::TColunaControle TEspelhamentoLog::ColunasControle[5] = {
    {"log_id", "numeric", "NUMERIC NOT NULL"},
    {"log_data", "date", "DATE"},
    {"log_msg", "character varying(2048)", "VARCHAR(2048)"},
    {"log_linha_arquivo", "numeric", "NUMERIC"},
    {"flg_edicao_log", "character(1)", "CHAR(1) DEFAULT 'N'"},
};

// The definitions are joined without a separator because each one after the first brings its own
// comma. An empty list would leave a comma right after the parenthesis, hence the test in
// CriarLog.
QString TEspelhamentoLog::SQLCriarLog(const QString& NomeLog, const QStringList& Definicoes) {
    QString r = QStringLiteral("CREATE TABLE ") + NomeLog + QStringLiteral(" (") +
                Definicoes.join(QString());
    for (const TColunaControle& c : ColunasControle)
        r += QLatin1Char(',') + QLatin1String(c.Nome) + QLatin1Char(' ') + QLatin1String(c.DDL);
    return r + QStringLiteral(",CONSTRAINT PK_") + NomeLog +
           QStringLiteral(" PRIMARY KEY (log_id) )");
}

// An existing mirror is left alone even when its columns differ; SituacaoLog is what tells that.
void TEspelhamentoLog::CriarLog(const QString& NomeTabela) {
    const QString log = NomeTabelaLog(NomeTabela);
    if (FConexaoServidor->TabelaExiste(log))
        return;
    const QStringList definicoes = DefinicoesColunas(NomeTabela);
    if (!definicoes.isEmpty())
        FConexaoServidor->ExecutarSQL(SQLCriarLog(log, definicoes));
}

void TEspelhamentoLog::DroparLog(const QString& NomeTabela) {
    const QString log = NomeTabelaLog(NomeTabela);
    if (FConexaoServidor->TabelaExiste(log))
        FConexaoServidor->ExecutarScript(QStringLiteral("DROP TABLE ") + log);
}
