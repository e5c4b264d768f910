/*
 * Guards and moves the balances of credit-control rows. Saving goes through EfetuarPreValidacao,
 * which checks the mandatory fields, recalculates the totals from the object's amounts and then
 * tests the results. AjustarSaldoCredito takes another path: it changes the stored row directly by
 * its key and leaves the object's own amounts as they were, so an object loaded earlier must be
 * read again before its balances are used. The listing and the field formats take their value
 * columns from CamposCredito.
 */
#include "U_CCreditoControle.h"

#include "U_CamposCredito.h"
#include "U_ConexaoServidor.h"
#include "U_FiltroLicenca.h"
#include "U_VorstalException.h"

namespace {

// An empty date: not set, or the zero date of the system (30/12/1899) or before.
bool DataControleVazia(const QDate& d) {
    // The limit itself counts as empty, so 31/12/1899 is the first date taken as set.
    return !d.isValid() || d <= QDate(1899, 12, 30);
}

QString ObrigatorioControle(const char* Atributo) {
    return QStringLiteral("O atributo \"%1\" é de Preenchimento Obrigatório.")
        .arg(QString::fromLatin1(Atributo));
}

}  // namespace

TCCreditoControle::TCCreditoControle(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocioEscrita(ConexaoServidor, parent) {
    FFlgControlaTransacao = true;
}

void TCCreditoControle::EfetuarCalculos() {
    // The ten amounts are passed by position and are all doubles, so two of them swapped would
    // still compile and give wrong totals.
    const auto r = CamposCredito::Calcular({vlr_cred_apu, vlr_cred_ext_apu, vlr_cred_desc_pa_ant,
                                            vlr_cred_per_pa_ant, vlr_cred_dcomp_pa_ant,
                                            vlr_cred_desc_efd, vlr_cred_per_efd, vlr_cred_dcomp_efd,
                                            vlr_cred_trans, vlr_cred_out});
    // The three results replace whatever the fields held before; a value set in them by hand does
    // not survive.
    vlr_tot_cred_apu = r.vlr_tot_cred_apu;
    vlr_sd_cred_disp_efd = r.vlr_sd_cred_disp_efd;
    vlr_sld_cred_fim = r.vlr_sld_cred_fim;
}

// Moves an amount between balance and use. A debit of 100 on a row with final balance 500,
// available balance 500 and used amount 200 leaves 400, 400 and 300; the opposite adjustment with
// the same amount brings the row back.
void TCCreditoControle::AjustarSaldoCredito(TTipoAjusteSaldo TipoAjusteSaldo, double Valor) {
    // Each key value is tested before any SQL runs. With one of them empty, the update would match
    // no row and the adjustment would be lost without a message.
    if (cod_fcontribuinte.trimmed().isEmpty())
        throw EVorstalError(ObrigatorioControle("cod_fcontribuinte"));
    if (DataControleVazia(dta_ini_escrita))
        throw EVorstalError(ObrigatorioControle("dta_ini_escrita"));
    if (DataControleVazia(dta_fim_escrita))
        throw EVorstalError(ObrigatorioControle("dta_fim_escrita"));
    if (flg_tipo_contrib.trimmed().isEmpty())
        throw EVorstalError(ObrigatorioControle("flg_tipo_contrib"));
    if (num_ccredito_controle <= 0)
        throw EVorstalError(ObrigatorioControle("num_ccredito_controle"));

    // The arithmetic stays on the server, in exact numerics.
    const QString valor = TConexaoServidor::FloatToSQL(Valor, 2);
    // Balance and use take opposite signs, so what leaves one enters the other. Any adjustment
    // type other than tasDebito gives the amount back.
    const QChar saldo = TipoAjusteSaldo == tasDebito ? QLatin1Char('-') : QLatin1Char('+');
    const QChar usado = TipoAjusteSaldo == tasDebito ? QLatin1Char('+') : QLatin1Char('-');
    const auto termo = [&valor](const char* coluna, QChar sinal) {
        const QString c = QString::fromLatin1(coluna);
        // A null column counts as zero, since null plus or minus an amount would stay null. The
        // blank before the value keeps a minus sign and a negative amount apart; together they
        // would start an SQL comment.
        return c + QStringLiteral(" = coalesce(") + c + QStringLiteral(", 0) ") + sinal +
               QLatin1Char(' ') + valor;
    };
    // The three columns change in a single statement, so the balances and the used amount cannot
    // be stored out of step with each other.
    FConexaoServidor->ExecutarSQL(
        QStringLiteral("update tab_fccredito_controle set ") + termo("vlr_sld_cred_fim", saldo) +
        QStringLiteral(", ") + termo("vlr_cred_desc_pa_ant", usado) + QStringLiteral(", ") +
        termo("vlr_sd_cred_disp_efd", saldo) + QStringLiteral(" where cod_fcontribuinte = ") +
        TConexaoServidor::Texto(cod_fcontribuinte) + QStringLiteral(" and dta_ini_escrita = ") +
        FConexaoServidor->DataToSQL(dta_ini_escrita) + QStringLiteral(" and dta_fim_escrita = ") +
        FConexaoServidor->DataToSQL(dta_fim_escrita) + QStringLiteral(" and flg_tipo_contrib = ") +
        TConexaoServidor::Texto(flg_tipo_contrib) +
        QStringLiteral(" and num_ccredito_controle = ") + QString::number(num_ccredito_controle));
}

void TCCreditoControle::EfetuarPreValidacao() {
    TClasseNegocioEscrita::EfetuarPreValidacao();
    if (FTipoOperacao == toExclusao) {
        // An automatic row is refused even when nothing of it was used; an informed one is refused
        // once its used amount is above zero. Comparing as Currency keeps the rounding tails of
        // double out of the decision.
        if (flg_ind_origem_reg == QLatin1String("A") ||
            Currency::FromDouble(vlr_cred_desc_pa_ant) > Currency())
            throw EVorstalError(QStringLiteral(
                "Controle de Créditos Automáticos ou Informados com Créditos Utilizados em "
                "Apurações não podem ser Excluidos."));
        // A deletion needs neither the mandatory fields nor the recalculation below.
        return;
    }
    // QDate accepts 30/12/1899 as a valid date, so isValid alone would let the system's zero date
    // through.
    const QDate zero(1899, 12, 30);
    if (!dta_ini_escrita.isValid() || dta_ini_escrita == zero)
        throw EVorstalError(
            QStringLiteral("A data de início da esrituração é de preenchimento Obrigatório!"));
    if (!dta_fim_escrita.isValid() || dta_fim_escrita == zero)
        throw EVorstalError(
            QStringLiteral("A data do final da esrituração é de preenchimento Obrigatório!"));
    if (num_ccredito_controle == 0)
        throw EVorstalError(QStringLiteral("Nº Controle de Crédito Obrigatório."));
    if (flg_tipo_contrib.trimmed().isEmpty())
        throw EVorstalError(QStringLiteral("Tipo Contribuição Obrigatório."));
    if (flg_ind_cred_ori.trimmed().isEmpty())
        throw EVorstalError(QStringLiteral("Origem Crédito Obrigatória."));
    if (cod_ftipo_credito == 0)
        throw EVorstalError(QStringLiteral("Tipo Crédito Obrigatório."));
    // Zero and negative amounts are both refused.
    if (!(Currency::FromDouble(vlr_cred_apu) > Currency()))
        throw EVorstalError(QStringLiteral("O Valor do Crédito Apurado é Obrigatório."));
    // Has to run before the tests below, which judge its results and not the values the object
    // came with.
    EfetuarCalculos();
    if (Currency::FromDouble(vlr_tot_cred_apu) < Currency())
        throw EVorstalError(
            QStringLiteral("O Valor Total do Crédito Apurado deve ser Maior Que ZERO."));
    // A credit used up completely leaves exactly zero, which is accepted; only a use beyond the
    // credit is refused.
    if (Currency::FromDouble(vlr_sd_cred_disp_efd) < Currency())
        throw EVorstalError(QStringLiteral(
            "O Valor Saldo do Crédito Disponível deve ser Maior ou Igual Que ZERO."));
    if (Currency::FromDouble(vlr_sld_cred_fim) < Currency())
        throw EVorstalError(
            QStringLiteral("O Valor do Saldo do Crédito Final deve ser Maior ou Igual Que ZERO."));
}

// Unlike the ledger classes, this one raises nothing and answers with an empty text.
QString TCCreditoControle::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    return QString();
}

// Lists the control rows of the taxpayer held in cod_fcontribuinte, which must be set before the
// call.
QString TCCreditoControle::SQLListaCadastro() {
    QString valores;
    // The names come from the shared column list, so a value column added there appears here too.
    // Each brings its own leading comma because the fixed part of the select ends without one.
    for (const QString& c : CamposCredito::ColunasValor())
        valores += QStringLiteral(", ccco.") + c;
    // The left joins keep a row whose credit type or participant is not registered. PostgreSQL's
    // concat treats null as empty text, so a type 101 without description shows as "101 - ". Rows
    // with a balance come first and those with a zero or null balance last, each group by start
    // date and contribution type.
    return QStringLiteral(
               "select ccco.cod_fcontribuinte, ccco.num_ccredito_controle, ccco.dta_ini_escrita, "
               "ccco.dta_fim_escrita, ccco.flg_tipo_contrib, "
               "case ccco.flg_tipo_contrib when '1' then '1 - PIS' when '2' then '2 - COFINS' "
               "end as des_tipo_contrib, ccco.flg_ind_origem_reg, "
               "case ccco.flg_ind_origem_reg when 'A' then 'Automático' when 'I' then "
               "'Informado' end as des_ind_origem_reg, ccco.cod_ftipo_credito, "
               "concat(ccco.cod_ftipo_credito::text, ' - ', tpcr.des_tipo_credito) as "
               "des_tipo_credito, ccco.flg_ind_cred_ori, "
               "case ccco.flg_ind_cred_ori when '01' then '01 - Operações Próprias' when '02' "
               "then '02 - Evento de Incorporação, Cisão ou Fusão' end as des_ind_cred_ori, "
               "ccco.cod_fparticipante, concat(ccco.cod_fparticipante, ' - ', "
               "part.nom_participante) as nom_participante") +
           valores +
           QStringLiteral(
               " from tab_fccredito_controle ccco left join tab_ftipo_credito tpcr on "
               "tpcr.cod_ftipo_credito = ccco.cod_ftipo_credito left join tab_fparticipante part "
               "on part.cod_fcontribuinte = ccco.cod_fcontribuinte and part.cod_fparticipante = "
               "ccco.cod_fparticipante where ccco.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) +
           FiltroLicenca(cnpj_licenca(), QStringLiteral("ccco")) +
           QStringLiteral(
               " order by case when coalesce(ccco.vlr_sld_cred_fim, 0) = 0 then 1 else 0 end, "
               "ccco.dta_ini_escrita, ccco.flg_tipo_contrib");
}

QString TCCreditoControle::RetornarDescCampo(const QString& NomeCampo) {
    return CamposCredito::Descricao(NomeCampo, true);
}

void TCCreditoControle::FormatarCampoDataSet(TField* Campo) {
    // The general format is applied first so that the credit format can replace it on the fields
    // both treat.
    TClasseNegocioEscrita::FormatarCampoDataSet(Campo);
    CamposCredito::Formatar(Campo);
}
