/*
 * Holds the rules and the SQL of scheduled SPED files: checking a schedule before it is saved,
 * listing schedules, fetching a finished file, stamping its download and cancelling. Queries on
 * the schedule table share CondicaoEscopo, which limits them to the licence, the taxpayer and
 * normally the user held in the object, so those fields must be set first. Keys arrive as text and
 * pass through ChaveDoTexto before they enter a statement. CancelarAgendamento and
 * IntegrarContasContabeis join a transaction that is already open, or else open and finish their
 * own.
 */
#include "U_AgendamentoSped.h"

#include <utility>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_VorstalException.h"

namespace {

// Column names are in upper case because RetornarDescCampo converts the name it is given to upper
// case before comparing; an entry in lower case would never be found.
constexpr std::pair<const char*, const char*> kDescricoesAgendamentoSped[] = {
    {"COD_FCONTRIBUINTE", "Contribuinte"},
    {"COD_FESTABELECIMENTO", "Estabelecimento"},
    {"COD_FCONTABILISTA", "Contabilista"},
    {"FLG_TIPO_ARQ_SPED", "Tipo Arquivo SPED"},
    {"NUM_VERSAO_ARQ_SPED", "Versão do Arquivo SPED"},
    {"NUM_RECIBO_RETIFICACAO", "Recibo / Retificação"},
    {"FLG_TIPO_SITUACAO", "Tipo de Situação"},
    {"DTA_AGENDAMENTO", "Data de Agendamento"},
    {"DTA_HORA_AGENDAMENTO", "Data / Hora de Agendamento"},
    {"DTA_INICIO_ESCRITA", "Data Inicial"},
    {"DTA_FINAL_ESCRITA", "Data Final"},
    {"COD_USUARIO", "Usuário"},
    {"FLG_STATUS_PROCESSAMENTO", "Status de Processamento"},
};

// The day 30/12/1899 also counts as empty, whatever its time, because only the date part is
// compared.
bool DataHoraVazia(const QDateTime& d) {
    return !d.isValid() || d.date() == QDate(1899, 12, 30);
}

// The same reason list serves two columns, so the column and its alias are parameters. The prefix
// spd is fixed: the query using this text must give the schedule table that alias. A null or any
// code outside '01' to '04' comes out as 'Nenhum'.
QString CaseMotivoInventario(const QString& Coluna, const QString& Apelido) {
    return QStringLiteral(
               "case spd.%1 when '01' then '01 - Final do período' "
               "when '02' then '02 - Mudança  de Tributação de ICMS' "
               "when '03' then '03 - Baixa Cadastral, paralização e outras situações' "
               "when '04' then '04 - Alteração de regime de pagamento - condição do "
               "contribuinte' else 'Nenhum' end as %2")
        .arg(Coluna, Apelido);
}

}  // namespace

TAgendamentoSped::TAgendamentoSped(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

// The base checks run first, then the required fields in order; the first one missing raises an
// alert and the rest are not looked at. Operations other than inserting and changing skip these
// checks, so a deletion is not stopped by an incomplete row.
void TAgendamentoSped::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    if (FTipoOperacao != toInclusao && FTipoOperacao != toAlteracao)
        return;
    if (cod_fcontribuinte.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("O Contribuinte é de preenchimento obrigatório !"));
    // Only type "II" requires an establishment. An empty type passes this test and is caught by
    // its own check below.
    if (flg_tipo_arq_sped == QLatin1String("II") && cod_festabelecimento.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("O Estabelecimento é de preenchimento obrigatório !"));
    if (cod_fcontabilista.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("A Empresa Contábil é de preenchimento obrigatório !"));
    if (flg_tipo_arq_sped.trimmed().isEmpty())
        throw EVorstalAlert(
            QStringLiteral("O Tipo de Arquivo SPED é de preenchimento obrigatório !"));
    if (num_versao_arq_sped.trimmed().isEmpty())
        throw EVorstalAlert(
            QStringLiteral("A Versão do Arquivo SPED é de preenchimento obrigatório !"));
    if (DataHoraVazia(dta_agendamento))
        throw EVorstalAlert(
            QStringLiteral("A Data de Agendamento é de preenchimento obrigatório !"));
    if (DataHoraVazia(dta_inicio_escrita))
        throw EVorstalAlert(
            QStringLiteral("A Data de Inicio do Preriodo é de preenchimento obrigatório !"));
    if (DataHoraVazia(dta_final_escrita))
        throw EVorstalAlert(
            QStringLiteral("A Data de Termino do Preriodo é de preenchimento obrigatório !"));
    if (Fcod_usuario == 0)
        throw EVorstalAlert(QStringLiteral("O Usuário é de preenchimento obrigatório !"));
}

// Makes the column visible and gives the plain dates a day format. DTA_HORA_AGENDAMENTO is left
// out of the list on purpose, as it carries the time and would lose it on screen.
void TAgendamentoSped::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocio::FormatarCampoDataSet(Campo);
    if (Campo == nullptr)
        return;
    Campo->SetVisible(true);
    const QString n = Campo->FieldName().toUpper();
    if (n == QLatin1String("DTA_AGENDAMENTO") || n == QLatin1String("DTA_INICIO_ESCRITA") ||
        n == QLatin1String("DTA_FINAL_ESCRITA") || n == QLatin1String("DTA_INVENTARIO") ||
        n == QLatin1String("DTA_INVENTARIO2"))
        Campo->SetDisplayFormat(QStringLiteral("DD/MM/YYYY"));
}

// The search ignores case, and a column that is not in the table gives an empty text. The
// descriptions hold accented letters, hence fromUtf8, while the plain column names can be compared
// as Latin-1.
QString TAgendamentoSped::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toUpper();
    for (const auto& [coluna, descricao] : kDescricoesAgendamentoSped)
        if (n == QLatin1String(coluna))
            return QString::fromUtf8(descricao);
    return QString();
}

// Builds the condition that keeps one user from reaching another's schedules; Alias is the table's
// name or alias in the calling statement. User 1 is exempt and reaches every user's rows, though
// still within the licence and the taxpayer. With alias "a" and user 7 the text ends in " and
// a.cod_usuario = 7".
QString TAgendamentoSped::CondicaoEscopo(const QString& Alias) const {
    QString r = QStringLiteral("%1.cnpj_licenca = %2 and %1.cod_fcontribuinte = %3")
                    .arg(Alias, TConexaoServidor::Texto(Fcnpj_licenca),
                         TConexaoServidor::Texto(cod_fcontribuinte));
    if (Fcod_usuario != 1)
        r += QStringLiteral(" and %1.cod_usuario = %2").arg(Alias).arg(Fcod_usuario);
    return r;
}

// Assembles the list in pieces, each with its own arguments already filled in, so text inserted
// into one piece is not searched again for %1 marks. The key goes out as text, the form
// ChaveDoTexto takes back. DTA_AGENDAMENTO appears twice, as a bare date and, under another name,
// with its time.
QString TAgendamentoSped::SQLListaCadastro() {
    QString sql = QStringLiteral(
        "select cast(spd.id_agendamento_sped as varchar(200)) as CHV_AGENDAMENTO, "
        "spd.COD_FCONTRIBUINTE, spd.COD_FESTABELECIMENTO, spd.COD_FCONTABILISTA, "
        "spd.FLG_TIPO_ARQ_SPED, "
        "case spd.FLG_TIPO_ARQ_SPED when 'PC' then 'SPED EFD CONTRIBUICOES' "
        "when 'II' then 'SPED EFD ICMS/IPI' when 'IF' then 'INTEGRAÇÃO FISCAL' "
        "when 'LL' then 'SPED LALUR' when 'CB' then 'SPED CONTABIL' when 'FE' then 'SPED NFE' "
        "when 'SE' then 'SPED NFSE' when 'CT' then 'SPED CONHECIMENTO TRANSPORTE' "
        "when 'FC' then 'SPED CONTAS PATRIMONIAIS' when 'BL' then 'SPED CENTRAL DE BALANÇOS' "
        "else 'Nenhum' end as DES_TIPO_ARQ_SPED, "
        "spd.NUM_VERSAO_ARQ_SPED, spd.NUM_RECIBO_RETIFICACAO, spd.FLG_TIPO_SITUACAO, "
        "case coalesce(spd.FLG_TIPO_SITUACAO, '') when '' then 'Nenhum' "
        "when '0' then '0 - Abertura' when '1' then '1 - Cisão' when '2' then '2 - Fusão' "
        "when '3' then '3 - Incorporação' when '4' then '4 - Encerramento' "
        "else 'Nenhum' end as DES_TIPO_SITUACAO, "
        "spd.DTA_AGENDAMENTO::date as DTA_AGENDAMENTO, "
        "spd.DTA_AGENDAMENTO as DTA_HORA_AGENDAMENTO, spd.DTA_HORA_DOWNLOAD, "
        "case when spd.DTA_HORA_DOWNLOAD is not null then 'Sim' else 'Não' end as FLG_DOWNLOAD, "
        "spd.DTA_INICIO_ESCRITA::date as DTA_INICIO_ESCRITA, "
        "spd.DTA_FINAL_ESCRITA::date as DTA_FINAL_ESCRITA, "
        "spd.COD_USUARIO, uu.nom_usuario as DES_USUARIO, "
        "spd.FLG_STATUS_PROCESSAMENTO, spd.DES_STATUS_PROCESSAMENTO, spd.FLG_TIPO_ESCRITURACAO, "
        "case spd.FLG_TIPO_ESCRITURACAO "
        "when '0' then '0 - Original (Remessa do arquivo orginal)' "
        "when '1' then '1 - Retificadora (Remessa do arquivo Substituto)' "
        "else 'Nenhum' end as DES_TIPO_ESCRITURACAO, "
        "spd.DES_ARQUIVO, spd.DTA_INVENTARIO, spd.DTA_INVENTARIO2, spd.PERFIL_CONTRIBUINTE, "
        "spd.FLG_MOTIVO_INVENTARIO, ");
    sql += CaseMotivoInventario(QStringLiteral("FLG_MOTIVO_INVENTARIO"),
                                QStringLiteral("DES_MOTIVO_INVENTARIO"));
    sql += QStringLiteral(", spd.FLG_MOTIVO_INVENTARIO2, ");
    sql += CaseMotivoInventario(QStringLiteral("FLG_MOTIVO_INVENTARIO2"),
                                QStringLiteral("DES_MOTIVO_INVENTARIO2"));
    // Both joins are inner, so a schedule is listed only when its user exists under this licence
    // and its establishment exists for the taxpayer. Schedules dated more than 360 days ago are
    // left out.
    sql += QStringLiteral(
               ", concat(e.cod_festabelecimento, ' - ', e.nom_estabelecimento) as "
               "des_estabelecimento "
               "from tab_agendamento_sped spd "
               "inner join tab_usuario uu on uu.cod_usuario = spd.cod_usuario "
               "and uu.cnpj_licenca = %1 "
               "inner join tab_festabelecimento e on e.cod_fcontribuinte = spd.cod_fcontribuinte "
               "and e.cod_festabelecimento = spd.cod_festabelecimento "
               "where spd.dta_agendamento >= current_date - 360 and ")
               .arg(TConexaoServidor::Texto(Fcnpj_licenca));
    sql += CondicaoEscopo(QStringLiteral("spd"));
    // An empty filter and "0" both mean all establishments.
    const QString filtro = cod_festabelecimento_filtro.trimmed();
    if (!filtro.isEmpty() && filtro != QLatin1String("0"))
        sql += QStringLiteral(" and spd.cod_festabelecimento = ") + TConexaoServidor::Texto(filtro);
    sql += QStringLiteral(" order by spd.dta_agendamento desc");
    return sql;
}

// Turns the text key into a positive number or raises an alert. The limit of 18 digits keeps it
// within qint64, whose largest value has 19. " 42 " gives 42, while "", "0", "-1" and "12a" are
// refused.
qint64 TAgendamentoSped::ChaveDoTexto(const QString& ChvAgendamento) {
    const QString t = ChvAgendamento.trimmed();
    bool ok = false;
    const qint64 id = t.toLongLong(&ok);
    if (t.isEmpty() || !ok || id <= 0 || t.size() > 18)
        throw EVorstalAlert(QStringLiteral("Agendamento inválido: ") + ChvAgendamento);
    // toLongLong accepts a leading sign, so "+42" gets this far; the digit check turns it away.
    for (const QChar ch : t)
        if (!ch.isDigit())
            throw EVorstalAlert(QStringLiteral("Agendamento inválido: ") + ChvAgendamento);
    return id;
}

// Only status '2' yields a file; for another status, or for a schedule outside the user's scope,
// the query finds no row.
QString TAgendamentoSped::SQLDownloadSped(const QString& ChvAgendamento) const {
    return QStringLiteral(
               "select a.txt_arquivo_sped from tab_agendamento_sped a "
               "where a.id_agendamento_sped = %1 and a.flg_status_processamento = '2' and ")
               .arg(ChaveDoTexto(ChvAgendamento)) +
           CondicaoEscopo(QStringLiteral("a"));
}

// The key is checked while the SQL is being built, so a bad one raises its alert before the
// database is reached.
std::optional<QByteArray> TAgendamentoSped::LerArquivoSped(const QString& ChvAgendamento) {
    return FConexaoServidor->LerBytes(SQLDownloadSped(ChvAgendamento));
}

// Runs the update itself and returns no SQL, despite its name. It opens its own transaction
// without testing for one, so call it with none open. A standard exception is logged and goes no
// further, which means the caller cannot tell that the stamp was not written.
void TAgendamentoSped::SQLDtaHoraDownload(const QString& ChvAgendamento) {
    try {
        // The update gives its table no alias, so the scope condition takes the full table name.
        // The time is the database's, cut to whole seconds.
        const QString sql = QStringLiteral(
                                "update tab_agendamento_sped set dta_hora_download = "
                                "localtimestamp(0) where id_agendamento_sped = %1 and ")
                                .arg(ChaveDoTexto(ChvAgendamento)) +
                            CondicaoEscopo(QStringLiteral("tab_agendamento_sped"));
        FConexaoServidor->StartTransaction();
        FConexaoServidor->ExecutarSQL(sql);
        FConexaoServidor->CommitTransaction();
    } catch (const std::exception& e) {
        // A rollback that fails too is swallowed, so that the first error still reaches the log.
        try {
            if (FConexaoServidor->InTransaction())
                FConexaoServidor->RollBackTransaction();
        } catch (const std::exception&) {
        }
        GravarLog(
            tlErro,
            QStringLiteral("Falha ao registrar o download do arquivo SPED: ") + MensagemExcecao(e),
            true);
    }
}

// Returns true when the schedule was cancelled and false when its status no longer allows it; a
// schedule that is missing or out of scope raises an alert. The key is checked first, so a bad one
// opens no transaction.
bool TAgendamentoSped::CancelarAgendamento(const QString& ChvAgendamento) {
    const qint64 id = ChaveDoTexto(ChvAgendamento);
    // The row is locked while its status is read and changed: the runner keeps its file under
    // the same lock, so a cancel either comes first (the runner then keeps nothing) or waits
    // and finds the file kept.
    const bool propria = !FConexaoServidor->InTransaction();
    // When the caller already has a transaction, this method neither commits nor rolls back: the
    // row stays locked until the caller ends it, and after an exception the rollback is the
    // caller's too.
    if (propria)
        FConexaoServidor->StartTransaction();
    bool cancelado = false;
    try {
        TClientDataSet ds;
        FConexaoServidor->AbrirSQL(
            QStringLiteral("select a.flg_status_processamento from tab_agendamento_sped a "
                           "where a.id_agendamento_sped = %1 and ")
                    .arg(id) +
                CondicaoEscopo(QStringLiteral("a")) + QStringLiteral(" for update"),
            ds);
        if (ds.IsEmpty())
            throw EVorstalAlert(QStringLiteral("Agendamento não encontrado para este usuário."));
        const QString status = ds.Fields(0)->AsString();
        // Only statuses '0' and '1' can still be cancelled, and they change to '3'. Any other
        // status, such as the '2' that SQLDownloadSped requires, is left untouched.
        cancelado = status == QLatin1String("0") || status == QLatin1String("1");
        if (cancelado)
            FConexaoServidor->ExecutarSQL(
                QStringLiteral("CALL pkg_sped_icms.atualizarstatusprocessamento(%1, '3', '')")
                    .arg(TConexaoServidor::Texto(QString::number(id))));
        if (propria)
            FConexaoServidor->CommitTransaction();
    } catch (...) {
        if (propria && FConexaoServidor->InTransaction())
            FConexaoServidor->RollBackTransaction();
        throw;
    }
    return cancelado;
}

// Lists the distinct ECF numbers that have, within the period, a record whose num_cont_crz is null
// or zero. Both end dates are included, and an empty establishment searches all of the taxpayer's.
// Numbers 1 and 3 give Existe true and ListaPDV "1, 3"; no match gives false and an empty list.
TPDVSemContador TAgendamentoSped::PDVSemContadorDeReducao(const QString& Contribuinte,
                                                          const QString& Estabelecimento,
                                                          const QDate& DataInicial,
                                                          const QDate& DataFinal,
                                                          TConexaoServidor* ConexaoServidor) {
    TPDVSemContador r;
    try {
        QString sql = QStringLiteral(
                          "select distinct c.num_ecf from tab_mr_cab c "
                          "where (c.dta_movimento between ") +
                      ConexaoServidor->DataToSQL(DataInicial) + QStringLiteral(" and ") +
                      ConexaoServidor->DataToSQL(DataFinal) +
                      QStringLiteral(") and (c.cod_fcontribuinte = ") +
                      TConexaoServidor::Texto(Contribuinte) + QStringLiteral(") and ");
        if (!Estabelecimento.trimmed().isEmpty())
            sql += QStringLiteral("(c.cod_festabelecimento = ") +
                   TConexaoServidor::Texto(Estabelecimento) + QStringLiteral(") and ");
        sql += QStringLiteral(
            "((c.num_cont_crz is null) or (c.num_cont_crz = 0)) order by c.num_ecf ");
        TClientDataSet ds;
        ConexaoServidor->AbrirSQL(sql, ds);
        QStringList lista;
        for (ds.First(); !ds.Eof(); ds.Next())
            lista << QString::number(ds.Fields(0)->AsLargeInt());
        r.Existe = !lista.isEmpty();
        r.ListaPDV = lista.join(QStringLiteral(", "));
    } catch (const std::exception&) {
        // The original error is replaced by one general message, so the cause of a failed query
        // does not reach the caller.
        throw EVorstalError(QStringLiteral("Ocorreu um erro na busca do mapa resumo."));
    }
    return r;
}

QString TAgendamentoSped::SQLVersoesContribuicoes() {
    return QStringLiteral(
        "select cod_fversao, num_versao, des_layout, dta_ini from tab_fversao "
        "where cod_farquivo = 'PC' order by num_versao");
}

// A version must cover the whole period: start on or before Inicio and end on or after Fim, or
// have no end date. One valid from 01/01/2012 to 31/12/2012 is left out for a period from
// 01/12/2012 to 31/01/2013. The % in 'I%' is not followed by a digit, so arg() leaves it alone.
QString TAgendamentoSped::SQLVersoesFiscal(const QDate& Inicio, const QDate& Fim) const {
    return QStringLiteral(
               "select cod_fversao, num_versao, des_layout, dta_ini, dta_fim from tab_fversao "
               "where cod_farquivo like 'I%' and dta_ini <= %1 and (dta_fim >= %2 or dta_fim "
               "is null) order by num_versao")
        .arg(FConexaoServidor->DataToSQL(Inicio), FConexaoServidor->DataToSQL(Fim));
}

// Calls the stored procedure for the taxpayer and the period, passing the dates as dd/MM/yyyy
// text, for example '31/01/2013'. A standard exception is only logged, so returning does not prove
// that the accounts were integrated. Commit and rollback happen here only if the transaction was
// opened here.
void TAgendamentoSped::IntegrarContasContabeis(const QDate& Inicio, const QDate& Fim) {
    const bool propria = !FConexaoServidor->InTransaction();
    try {
        if (propria)
            FConexaoServidor->StartTransaction();
        FConexaoServidor->ExecutarSQL(
            QStringLiteral("CALL pkg_sped_icms.proc_integra_conta_contabil(%1, %2, %3)")
                .arg(TConexaoServidor::Texto(cod_fcontribuinte),
                     TConexaoServidor::Texto(Inicio.toString(QStringLiteral("dd/MM/yyyy"))),
                     TConexaoServidor::Texto(Fim.toString(QStringLiteral("dd/MM/yyyy")))));
        if (propria)
            FConexaoServidor->CommitTransaction();
    } catch (const std::exception& e) {
        try {
            if (propria && FConexaoServidor->InTransaction())
                FConexaoServidor->RollBackTransaction();
        } catch (const std::exception&) {
        }
        GravarLog(tlErro,
                  QStringLiteral("Falha na integração das contas contábeis do período: ") +
                      MensagemExcecao(e),
                  true);
    }
}
