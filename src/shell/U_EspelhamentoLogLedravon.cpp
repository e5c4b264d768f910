#include "U_EspelhamentoLogLedravon.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_EspelhamentoLogTabelas.h"
#include "U_TiposFiscaisGenerico.h"
#include "U_VorstalException.h"

TEspelhamentoLogLedravon::TEspelhamentoLogLedravon(TConexaoServidor* ConexaoServidor,
                                                   const QString& Contribuinte, QObject* parent)
    : TEspelhamentoLog(ConexaoServidor, parent), FContribuinte(Contribuinte) {
    if (FContribuinte.isEmpty())
        throw EVorstalError(
            QStringLiteral("Atenção."),
            QStringLiteral("Não foi indicado o codigo do contribuinte na criação do Objeto."));
}

TEspelhamentoLogLedravon::~TEspelhamentoLogLedravon() = default;

void TEspelhamentoLogLedravon::CarregaListaTabelasLOG(QStringList& Lista) const {
    Lista.clear();
    for (const EspelhamentoLogTabelas::TTabelaLog& t : EspelhamentoLogTabelas::Tabelas)
        Lista.append(QLatin1String(t.Origem));
}

void TEspelhamentoLogLedravon::CriarLogTodas() {
    for (const EspelhamentoLogTabelas::TTabelaLog& t : EspelhamentoLogTabelas::Tabelas)
        CriarLog(QLatin1String(t.Origem));
    TEspelhamentoLog::CriarLogTodas();
}

void TEspelhamentoLogLedravon::DroparLogTodas() {
    for (const EspelhamentoLogTabelas::TTabelaLog& t : EspelhamentoLogTabelas::Tabelas)
        DroparLog(QLatin1String(t.Origem));
    TEspelhamentoLog::DroparLogTodas();
}

void TEspelhamentoLogLedravon::LimparLogTodas(const QString& Sistema, const QDate& DataComp) {
    TConexaoServidor* c = FConexaoServidor;
    for (const EspelhamentoLogTabelas::TTabelaLog& t : EspelhamentoLogTabelas::Tabelas) {
        const QString log = NomeTabelaLog(QLatin1String(t.Origem));
        if (!c->TabelaExiste(log))
            continue;
        c->ExecutarSQL(QStringLiteral("DELETE FROM ") + log +
                       QStringLiteral(" WHERE cod_fcontribuinte = ") + c->Texto(FContribuinte) +
                       QStringLiteral(" AND ((LOG_DATA = ") + c->DataToSQL(DataComp) +
                       QStringLiteral(") OR (LOG_DATA IS NULL) )    AND COD_FSISTEMA = ") +
                       c->Texto(Sistema));
        c->CommitTransaction();
    }
}

bool TEspelhamentoLogLedravon::ValidarEstruturaTabelasLog(const QStringList& Tabelas) {
    for (const QString& t : Tabelas) {
        const TSituacaoLog s = SituacaoLog(t);
        if (s == slAusente || s == slDiferente)
            return false;
    }
    return true;
}

QStringList TEspelhamentoLogLedravon::AcertarEstruturaTabelasLog(const QStringList& Tabelas) {
    QStringList refeitas;
    for (const QString& t : Tabelas) {
        const TSituacaoLog s = SituacaoLog(t);
        if ((s == slAusente || s == slDiferente) && ReconstruirLog(t))
            refeitas.append(NomeTabelaLog(t));
    }
    return refeitas;
}

// ------------------------------------------------------------------ origin filter

QString TEspelhamentoLogLedravon::FiltroSistemaToString(TFiltroSistema Filtro) {
    return TiposFiscaisGenerico::Codigo(Filtro);
}

QString TEspelhamentoLogLedravon::FiltroSistemaToDescricao(TFiltroSistema Filtro) {
    return TiposFiscaisGenerico::Descricao(Filtro);
}

TFiltroSistema TEspelhamentoLogLedravon::StringToFiltroSistema(const QString& Valor) {
    return Valor == QLatin1String("0") ? tfsExcetoXML : tfsSomenteXML;
}

TFiltroSistema TEspelhamentoLogLedravon::IntegerToFiltroSistema(int Valor) {
    return Valor == 0 ? tfsExcetoXML : tfsSomenteXML;
}

void TEspelhamentoLogLedravon::MontarComboFiltroSistema(QStringList& Descricoes,
                                                        QStringList& Codigos) {
    TiposFiscaisGenerico::MontarCombo<TFiltroSistema>(Descricoes, Codigos);
}

void TEspelhamentoLogLedravon::MontarDataSetFiltroSistema(TClientDataSet* DataSet) {
    TiposFiscaisGenerico::MontarDataSet<TFiltroSistema>(DataSet, 2, 255);
}
