/*
 * Builds the SQL that lists, checks and cancels schedules, and refuses a save that breaks a rule.
 * EfetuarPreValidacao settles the tenant first, then asks the period guard about the start date
 * and lastly queries for an identical row; each refusal is an exception with its own message. The
 * listing is put together from three constants: an inner query cuts par_abrangencia into typed
 * columns, an outer one turns codes into texts, and the joins add names. Listing and duplicate
 * check read the object's own fields, while the phase query and the cancellation are static and
 * take their keys as arguments.
 */
#include "U_Agendamento.h"

#include "U_AgendamentoNCMINV.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_ListaFilhos.h"
#include "U_VorstalException.h"

namespace {

const QString kQuebra = QStringLiteral("\r\n");

// The scope's parts, each cast to its fixed type. A purge holds its flag at position 21 and the
// source-system code from 22; a load holds the code from 21. The inventory reason belongs to
// inventory loads only.
const char* const kConsultaInterna =
    "SELECT hsa.cod_fcontribuinte, hsa.idn_processamento, hsa.cod_usuario, hsa.dta_agendamento, "
    "hsa.flg_tipo_agendamento, hsa.flg_tipo_processamento, hsa.dta_per_ini_param, "
    "hsa.dta_per_fin_param, hsa.par_abrangencia, hsa.dta_ini_proc, hsa.dta_fin_proc, "
    "hsa.num_spid_sgbd, hsa.flg_status_proc, "
    "CAST(substr(hsa.par_abrangencia, 1, 3) AS VARCHAR(3)) AS id_processo, "
    "CAST(substr(hsa.par_abrangencia, 4, 14) AS VARCHAR(14)) AS cod_festabelecimento, "
    "CAST(CASE WHEN substr(hsa.par_abrangencia, 1, 3) = 'INV' THEN 0 "
    "WHEN substr(hsa.par_abrangencia, 18, 3) ~ '^[0-9]+$' "
    "THEN CAST(nullif(substr(hsa.par_abrangencia, 18, 3), '') AS NUMERIC(3)) END "
    "AS NUMERIC(3)) AS cod_fecf, "
    "CAST(CASE WHEN substr(hsa.par_abrangencia, 1, 3) = 'INV' "
    "AND hsa.flg_tipo_processamento = '1' "
    "THEN nullif(substr(hsa.par_abrangencia, 19, 2), '') END AS VARCHAR(2)) AS mot_inv, "
    "CAST(nullif(CASE WHEN hsa.flg_tipo_processamento = '0' "
    "THEN substr(hsa.par_abrangencia, 22, 10) "
    "ELSE substr(hsa.par_abrangencia, 21, 10) END, '') AS VARCHAR(10)) AS cod_fsistema "
    "FROM tab_fagendamento hsa ";

const char* const kColunasExternas =
    "SELECT agn.cod_fcontribuinte, agn.idn_processamento, agn.dta_agendamento, "
    "agn.flg_tipo_processamento, "
    "CAST(CASE agn.flg_tipo_processamento WHEN '0' THEN '0 - Limpeza' "
    "WHEN '1' THEN '1 - Integração' ELSE '' END AS VARCHAR(14)) AS des_tipo_processamento, "
    "agn.id_processo, "
    "CAST(CASE agn.id_processo WHEN 'XXX' THEN 'XXX - Todos Doctos Fiscais' "
    "WHEN 'DFI' THEN 'DFI - Notas Fiscais' WHEN 'ECF' THEN 'ECF - Cupons Fiscais' "
    "WHEN 'INV' THEN 'INV - Inventário' ELSE '' END AS VARCHAR(26)) AS des_processo, "
    "CAST(CASE agn.flg_status_proc WHEN '00' THEN '00 - Agendado' "
    "WHEN '01' THEN '01 - Em processamento' WHEN '02' THEN '02 - Abortado/Erro' "
    "WHEN '03' THEN '03 - Cancelado/Usuário' WHEN '98' THEN '98 - Finalizado com log' "
    "WHEN '99' THEN '99 - Finalizado com sucesso' ELSE '' END AS VARCHAR(27)) "
    "AS des_status_proc, "
    "agn.cod_usuario, usr.lgn_usuario, agn.dta_per_ini_param, agn.dta_per_fin_param, "
    "agn.dta_ini_proc, agn.dta_fin_proc, agn.par_abrangencia, agn.num_spid_sgbd, "
    "agn.flg_tipo_agendamento, agn.flg_status_proc, "
    "CAST(CASE agn.flg_tipo_agendamento WHEN '0' THEN '0 - Manual' "
    "WHEN '1' THEN '1 - Automático' ELSE '' END AS VARCHAR(14)) AS des_tipo_agendamento, "
    "agn.cod_fsistema, CAST(coalesce(sis.nom_fsistema, '') AS VARCHAR(50)) AS nom_fsistema, "
    "agn.cod_festabelecimento, "
    "CAST(CASE WHEN agn.cod_festabelecimento = '00000000000000' THEN '' "
    "ELSE concat(agn.cod_festabelecimento, '.', est.nom_estabelecimento) END AS VARCHAR(55)) "
    "AS nom_estabelecimento, "
    "agn.cod_fecf, "
    "CAST(CASE WHEN ecf.cod_fecf IS NULL THEN '' "
    "ELSE concat(lpad(CAST(ecf.cod_fecf AS VARCHAR), 3, '0'), '.', ecf.modelo_ecf, '.', "
    "ecf.num_fab_ecf, '.', ecf.cod_fmodelo) END AS VARCHAR(48)) AS des_ecf, "
    "agn.mot_inv, "
    "CAST(CASE agn.mot_inv WHEN '01' THEN '01 - No final do período' "
    "WHEN '02' THEN '02 - Na mudança de Forma de Tributação da Mercadoria (ICMS)' "
    "WHEN '03' THEN '03 - Na solicitação de baixa cadastral, paralisação temporária e outras "
    "situações' "
    "WHEN '04' THEN '04 - Na alteração do Regime de Pagamento - condição do contribuinte' "
    "WHEN '05' THEN '05 - Por determinação do fisco' ELSE '' END AS VARCHAR(81)) "
    "AS des_mot_inv ";

// The LEFT JOINs keep a schedule in the list when its establishment, ECF or system finds no row,
// for instance when cod_fecf is null. For schedules with the same date, the sort puts a purge
// ('0') before a load ('1') and then the higher number first.
const char* const kJuncoes =
    "LEFT JOIN tab_festabelecimento est ON est.cod_fcontribuinte = agn.cod_fcontribuinte "
    "AND est.cod_festabelecimento = agn.cod_festabelecimento "
    "LEFT JOIN tab_fecf ecf ON ecf.cod_fcontribuinte = agn.cod_fcontribuinte "
    "AND ecf.cod_festabelecimento = agn.cod_festabelecimento AND ecf.cod_fecf = agn.cod_fecf "
    "LEFT JOIN tab_fsistema sis ON sis.cod_fsistema = agn.cod_fsistema "
    "ORDER BY agn.dta_agendamento DESC, agn.flg_tipo_processamento, "
    "agn.idn_processamento DESC";

// Pairs a column name with its caption for DescricaoCampo.
struct TDescricao {
    // Must be in upper case: the name looked up is upper-cased first and then compared exactly, so
    // a lower-case entry would never match.
    const char* Campo;
    // Held as UTF-8 bytes and decoded with fromUtf8, which the accented captions depend on.
    const char* Texto;
};

// Has one entry for each column that kColunasExternas selects. A column added there without an
// entry here is shown under its own upper-cased name.
const TDescricao kDescricoes[] = {
    {"COD_FCONTRIBUINTE", "Contribuinte"},
    {"IDN_PROCESSAMENTO", "ID"},
    {"COD_USUARIO", "cod usr"},
    {"LGN_USUARIO", "Usuário"},
    {"DTA_AGENDAMENTO", "Data Agenda"},
    {"FLG_TIPO_AGENDAMENTO", "TPA"},
    {"DES_TIPO_AGENDAMENTO", "Tipo Agendamento"},
    {"FLG_TIPO_PROCESSAMENTO", "TPP"},
    {"DES_TIPO_PROCESSAMENTO", "Processo"},
    {"DTA_PER_INI_PARAM", "Par Dta Ini"},
    {"DTA_PER_FIN_PARAM", "Par Dta Fin"},
    {"PAR_ABRANGENCIA", "Abrangência"},
    {"ID_PROCESSO", "Ação"},
    {"DES_PROCESSO", "Descrição Ação"},
    {"COD_FESTABELECIMENTO", "CNPJ Estab."},
    {"NOM_ESTABELECIMENTO", "Nome Estabelecimento"},
    {"COD_FECF", "ECF"},
    {"DES_ECF", "Identificação ECF"},
    {"MOT_INV", "MV"},
    {"DES_MOT_INV", "Motivo Inventário"},
    {"COD_FSISTEMA", "Sistema"},
    {"NOM_FSISTEMA", "Nome Sistema"},
    {"DTA_INI_PROC", "Dta Ini Proc"},
    {"DTA_FIN_PROC", "Dta Fin Proc"},
    {"NUM_SPID_SGBD", "SPID"},
    {"FLG_STATUS_PROC", "Status"},
    {"DES_STATUS_PROC", "Descrição Status"},
};

}  // namespace

TAgendamento::TAgendamento(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocioEscrita(ConexaoServidor, parent) {}

TAgendamento::~TAgendamento() = default;

// The list learns the row class from its meta-object. A constructor called through a meta-object
// has to be Q_INVOKABLE, as the one of TAgendamentoNCMINV is.
void TAgendamento::CriarObjetosFilhos() {
    FListaAgendamentoNCM = new TListaFilhos(FConexaoServidor, nullptr,
                                            &TAgendamentoNCMINV::staticMetaObject, this, this);
}

// The pointer is cleared after the delete, so a second call deletes null, which does nothing, and
// ProcessarFilhos finds no list instead of a dangling one.
void TAgendamento::DestruirObjetosFilhos() {
    delete FListaAgendamentoNCM;
    FListaAgendamentoNCM = nullptr;
}

void TAgendamento::ProcessarFilhos() {
    TClasseNegocioEscrita::ProcessarFilhos();
    // The list is null before CriarObjetosFilhos has run and after DestruirObjetosFilhos; there
    // are then no rows to write.
    if (FListaAgendamentoNCM != nullptr)
        FListaAgendamentoNCM->GravarFilhos();
}

void TAgendamento::EfetuarPreValidacao() {
    TClasseNegocioEscrita::EfetuarPreValidacao();
    // The period guard and the listing answer per tenant: a schedule never goes without one.
    if (Fcnpj_licenca.isEmpty() && DM_Dados != nullptr)
        Fcnpj_licenca = DM_Dados->DadosLogin.chave_licenca;
    // Only the start date is put to the guard. An empty start date also makes ValidaPeriodoCarga
    // return false, so it is refused with this same closed-period message.
    if (!ValidaPeriodoCarga(dta_per_ini_param.ToQDate()))
        throw EVorstalDBInformation(
            QStringLiteral("O período que você tentou importar se encontra FECHADO.") + kQuebra +
            QStringLiteral(" >> Importação não permitida! <<"));
    // The result is true when nothing was found, so it is the presence of a match that refuses the
    // schedule.
    if (!ValidaAgendamento())
        throw EVorstalDBInformation(
            QStringLiteral("Agendamento NEGADO!") + kQuebra +
            QStringLiteral(" Já existe uma agendamento de carga (Importação) com os mesmos "
                           "critérios informados!"));
}

bool TAgendamento::ValidaPeriodoCarga(const QDate& Data) {
    // 1899-12-30 is day zero of the TDateTime scale. QDate counts it as a valid date, so an
    // unfilled date that arrives in this form needs its own test.
    if (!Data.isValid() || Data == QDate(1899, 12, 30))
        return false;
    TControleEscrita* guarda = ControleEscrita();
    // The tenant has to be set before the question below, because PermiteEdicaoPeriodo is not
    // given it as an argument.
    guarda->Setcnpj_licenca(Fcnpj_licenca);
    return guarda->PermiteEdicaoPeriodo(cod_fcontribuinte, QString(), Data, tefIndiferente);
}

// The five conditions are joined with AND, so one difference is enough for two schedules not to
// clash. The status compared is the object's own: a schedule being saved as "00" clashes with an
// equal one at "00", but not with one that has ended as "99", so the same load can be queued again
// once the first is done.
QString TAgendamento::SQLValidaAgendamento() const {
    return QStringLiteral(
               "SELECT cod_fcontribuinte, idn_processamento, cod_usuario, dta_agendamento, "
               "flg_tipo_agendamento, flg_tipo_processamento, dta_per_ini_param, "
               "dta_per_fin_param, par_abrangencia, dta_ini_proc, dta_fin_proc, num_spid_sgbd, "
               "flg_status_proc FROM tab_fagendamento WHERE cod_fcontribuinte = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) +
           QStringLiteral("   AND dta_per_ini_param = ") +
           FConexaoServidor->DataToSQL(dta_per_ini_param.ToQDate()) +
           QStringLiteral("   AND dta_per_fin_param = ") +
           FConexaoServidor->DataToSQL(dta_per_fin_param.ToQDate()) +
           QStringLiteral("   AND par_abrangencia   = ") +
           TConexaoServidor::Texto(par_abrangencia) +
           QStringLiteral("   AND flg_status_proc   = ") + TConexaoServidor::Texto(flg_status_proc);
}

bool TAgendamento::ValidaAgendamento() {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(SQLValidaAgendamento(), ds);
    // Only the presence of a row counts; the data set is local and is dropped on return.
    return ds.IsEmpty();
}

// The taxpayer filter sits inside the subquery, so just that taxpayer's scopes are cut and cast.
// The INNER JOIN on tab_usuario also filters: a schedule whose cod_usuario does not exist under
// CnpjLicenca is left out of the list.
QString TAgendamento::SQLLerAgendamento(const QString& CnpjLicenca) const {
    // As an example of the cutting, a load with the scope "ECF" + "11111111111111" + "007" + "ABC"
    // gives id_processo ECF from positions 1 to 3, the establishment from 4 to 17, cod_fecf 7 from
    // 18 to 20 and cod_fsistema ABC from 21; lpad later brings the 7 back to "007" in des_ecf.
    // Text other than digits at 18 to 20 fails the pattern test before the numeric cast and gives
    // null instead of an error.
    const QString sql =
        QString::fromUtf8(kColunasExternas) + QStringLiteral("FROM (") +
        QString::fromUtf8(kConsultaInterna) + QStringLiteral("WHERE hsa.cod_fcontribuinte = ") +
        TConexaoServidor::Texto(cod_fcontribuinte) +
        QStringLiteral(") agn INNER JOIN tab_usuario usr ON usr.cnpj_licenca = ") +
        TConexaoServidor::Texto(CnpjLicenca) +
        QStringLiteral(" AND usr.cod_usuario = agn.cod_usuario ") + QString::fromUtf8(kJuncoes);
    return sql.trimmed();
}

QString TAgendamento::SQLListaFaseProcessamento(const QString& CodContribuinte,
                                                qint64 IdProcessamento) {
    return QStringLiteral("select * from tab_ffase_proc where cod_fcontribuinte = ") +
           TConexaoServidor::Texto(CodContribuinte) + QStringLiteral(" and  idn_processamento = ") +
           QString::number(IdProcessamento) + QStringLiteral("  order by num_ffase_proc");
}

// The status is tested in the WHERE of the UPDATE itself, not by a read beforehand, so the job
// runner cannot finish the job between test and change. If the row has already reached "99", the
// statement touches no row and the result is false.
bool TAgendamento::SQLCancelaAgendamento(const QString& CodContribuinte, qint64 IdProcessamento,
                                         TConexaoServidor* ConexaoServidor) {
    if (ConexaoServidor == nullptr)
        throw EVorstalError(QStringLiteral("[TAgendamento] Conexão não informada."));
    // In PostgreSQL clock_timestamp() is the actual time of the call, whereas now() would give the
    // start of the transaction.
    const QString sql =
        QStringLiteral(
            "update tab_fagendamento    set flg_status_proc = '03'       ,"
            "dta_fin_proc      = clock_timestamp()  where cod_fcontribuinte = ") +
        TConexaoServidor::Texto(CodContribuinte) + QStringLiteral("    and idn_processamento = ") +
        QString::number(IdProcessamento) + QStringLiteral("    and flg_status_proc in ('00','01')");
    try {
        ConexaoServidor->StartTransaction();
        const int linhas = ConexaoServidor->ExecutarSQL(sql);
        ConexaoServidor->CommitTransaction();
        return linhas > 0;
    } catch (...) {
        // The rollback has its own try because an exception from it would otherwise leave this
        // handler in place of the one that caused the rollback.
        try {
            ConexaoServidor->RollBackTransaction();
        } catch (...) {
            // The original failure is the one the user must see.
        }
        // The inner handler has ended by now, so this rethrows the exception caught by the outer
        // one.
        throw;
    }
}

// For example, "dta_agendamento" is upper-cased, matches its entry and gives "Data Agenda", while
// "outro" matches none and comes back as "OUTRO".
QString TAgendamento::DescricaoCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toUpper();
    for (const TDescricao& d : kDescricoes)
        if (n == QLatin1String(d.Campo))
            return QString::fromUtf8(d.Texto);
    return n;
}

// Gives callers that hold the object through its base the same captions as the static method.
QString TAgendamento::RetornarDescCampo(const QString& NomeCampo) {
    return DescricaoCampo(NomeCampo);
}
