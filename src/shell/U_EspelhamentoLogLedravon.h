#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "U_EspelhamentoLog.h"
#include "U_TiposFiscaisTabela.h"

class TClientDataSet;

// Which source systems a list of log groups takes: every one but the XML capture, or only it.
// clang-format off
#define LEDRAVON_ITENS_TFiltroSistema(X) \
    X(tfsExcetoXML, "0", "Exceto Volmerik") \
    X(tfsSomenteXML, "1", "Somente Volmerik")
// clang-format on
LEDRAVON_TIPO_FISCAL(TFiltroSistema, LEDRAVON_ITENS_TFiltroSistema)

// The system's fourteen integration-log mirrors, and the queries over them for one taxpayer:
// the pending log groups (one per mirror, source system and log date), their rows, their
// clearing, and the pre-log tables tab_flog_instrucao and tab_flog_dados (filled outside the
// program). Every value enters the queries through the connection's quoting functions.
//
// Mirrors whose source table does not exist yet are left out of creation, checks and lists.
class TEspelhamentoLogLedravon : public TEspelhamentoLog {
    Q_OBJECT
  public:
    // An empty taxpayer raises EVorstalError "Atenção.".
    TEspelhamentoLogLedravon(TConexaoServidor* ConexaoServidor, const QString& Contribuinte,
                             QObject* parent = nullptr);
    ~TEspelhamentoLogLedravon() override;

    // Source-system code of the rows the XML imports store.
    static QString SistemaXML() { return QStringLiteral("VOLMERIK  "); }

    const QString& Contribuinte() const { return FContribuinte; }
    // Empties the list and adds the fourteen source tables, in order.
    void CarregaListaTabelasLOG(QStringList& Lista) const;

    void CriarLogTodas() override;
    void DroparLogTodas() override;
    using TEspelhamentoLog::LimparLogTodas;
    // Deletes from every mirror the taxpayer's rows of that system with that log date or none,
    // committing after each mirror.
    void LimparLogTodas(const QString& Sistema, const QDate& DataComp);
    // False at the first table of the list whose mirror is missing or differs from it; tables
    // that do not exist yet are passed over.
    bool ValidarEstruturaTabelasLog(const QStringList& Tabelas) override;
    // Rebuilds (ReconstruirLog) the mirrors of the list that are missing or differ; returns the
    // mirrors rebuilt. Mirrors that match are not touched.
    QStringList AcertarEstruturaTabelasLog(const QStringList& Tabelas);

    // One group per mirror, source system and log date: cod_fcontribuinte, cod_fsistema,
    // log_data, log_count, log_reg (the record code), log_des, log_tab (the mirror).
    QString SQLLogsBasico();
    // LOG_REG_TOTAL: the sum of the groups' record codes; null without a group.
    QString SQLExistemLogs(TFiltroSistema Filtro);
    // The groups numbered (log_id), marked (FLG_SEL 'T'), with the system's name (NOM_FSISTEMA).
    QString SQLLogsExistentes(TFiltroSistema Filtro);
    // The taxpayer's rows of one mirror and log date (an empty date: the rows without one).
    QString SQLDetalheLog(const QString& NomeTabela, const QDate& Data);
    // The taxpayer's rows of the group's mirror (LOG_TAB of the current row) for that date.
    QString MontaSQLLogReprocesso(const TClientDataSet* DataSetLog, const QDate& Data);
    // The pre-log rows of a taxpayer and period end.
    QString MontaSQLListaLogs(const QString& Contribuinte, const QDate& Data);
    // The query that reads the record of one pre-log row (the current row of a
    // MontaSQLListaLogs dataset). A stored statement that is not a single SELECT raises
    // EVorstalError.
    QString MontaSQLLog(const TClientDataSet* DataSetLog);
    void LimpaPreLogsDados(qint64 NumLog);
    void LimpaPreLogsInstrucao(const QDate& DataComp);

    static QString FiltroSistemaToString(TFiltroSistema Filtro);
    static QString FiltroSistemaToDescricao(TFiltroSistema Filtro);
    // "0" gives tfsExcetoXML, anything else tfsSomenteXML.
    static TFiltroSistema StringToFiltroSistema(const QString& Valor);
    // 0 gives tfsExcetoXML, anything else tfsSomenteXML.
    static TFiltroSistema IntegerToFiltroSistema(int Valor);
    static void MontarComboFiltroSistema(QStringList& Descricoes, QStringList& Codigos);
    // CHAVE_COMBO (2) and DESC_COMBO (255) with the two values.
    static void MontarDataSetFiltroSistema(TClientDataSet* DataSet);

  protected:
    QString FContribuinte;

  private:
    QString CondicaoSistema(TFiltroSistema Filtro) const;
    // The mirror's name when it is one of the fourteen; raises EVorstalError otherwise.
    static QString TabelaLogConhecida(const QString& NomeTabela);
};
