/*
 * Keeps the register of contributions withheld at source and, derived from it, one automatic
 * control row per contribution with the month's total. A write of TRetencaoFonte goes through
 * GravarComControle, which runs the base operation and then ControlarRetencao for PIS and for
 * COFINS. Each pass looks up the control row, sums the register again in the database and inserts,
 * updates or deletes a TCONTROLERETENCAO. Totals are recomputed rather than adjusted by a
 * difference, so the register row must be written before the passes run. Both classes also supply
 * their list query, captions, formats and integration insert.
 */
#include "U_RetencaoFonte.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_RegistrosContribuicoesBase.h"
#include "U_SessaoAjustes.h"
#include "U_VorstalException.h"

using namespace RegistrosContribuicoes;

namespace {

// Must not be blank, since the control row's own validation demands a description.
const QString kDescricaoAutomatica = QStringLiteral("Apuração da Retenção no Período");

// Reads the first column of the first row. A sum over no rows still returns one row holding null,
// so the value alone cannot tell "no rows" from a total of 0; Achou can, being false for null and
// true for a real 0.
double PrimeiroNumero(TConexaoServidor* Conexao, const QString& SQL, bool* Achou = nullptr) {
    TClientDataSet ds;
    Conexao->AbrirSQL(SQL, ds);
    const bool tem = ds.Active() && !ds.IsEmpty() && ds.FieldCount() > 0;
    if (Achou != nullptr)
        *Achou = tem && !ds.Fields(0)->IsNull();
    return tem && !ds.Fields(0)->IsNull() ? ds.Fields(0)->AsFloat() : 0.0;
}

}  // namespace

// ------------------------------------------------------------------ TCONTROLERETENCAO

TCONTROLERETENCAO::TCONTROLERETENCAO(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocioEscrita(ConexaoServidor, parent) {
    FCamposSetNULL = QStringLiteral("dta_contrib_extemporaneo;");
}

void TCONTROLERETENCAO::EfetuarPreValidacao() {
    TClasseNegocioEscrita::EfetuarPreValidacao();
    // 0 means "not numbered yet", so ControlarRetencao draws a number before it includes a row.
    // LerControleRetencao relies on the same rule when it returns 0 for "none".
    if (num_fcontrole_retencao == 0)
        throw EVorstalAlert(QStringLiteral("Nº de Retenção Obrigatório."));
    if (flg_tipo_contrib.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("Tipo Contribuição Obrigatório."));
    if (DataVazia(dta_competencia))
        throw EVorstalAlert(QStringLiteral("Data Competência Obrigatória."));
    if (des_controle_retencao.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("Descrição Obrigatória."));
    // The status tested is the one held in this object, so the row has to be read before it is
    // deleted. ManutencaoAutomatica lets the register remove its own rows when a month's total
    // falls to zero.
    if (FTipoOperacao == toExclusao && !ManutencaoAutomatica &&
        flg_status_controle.trimmed() == QLatin1String("A"))
        throw EVorstalAlert(
            QStringLiteral("Não é permitido excluir um Controle de Retenção gerado "
                           "Automaticamente pela Retenção na Fonte (F600)"));
    // Applies to deletion too. An automatic row carries the last day of the retention month, so
    // the period checked for it is that of the retention date, which can differ from the
    // competence period of the withholding.
    ValidarPeriodo(*this, cod_fcontribuinte, cod_festabelecimento, dta_competencia);
}

void TCONTROLERETENCAO::Ler() {
    TClasseNegocioEscrita::Ler();
    // The period flags depend on the competence date, so they are loaded only after the base read
    // has filled it.
    CarregaEscrita(cod_fcontribuinte, cod_festabelecimento, dta_competencia);
}

QString TCONTROLERETENCAO::SQLListaCadastro() {
    return SQLLista(PegarNomeTabelaSQL(), cod_fcontribuinte);
}

QString TCONTROLERETENCAO::RetornarDescCampo(const QString& NomeCampo) {
    // With true as the last argument, a column missing from the list shows its own name in upper
    // case instead of an empty caption.
    return Caption({{"COD_FCONTRIBUINTE", "Contribuinte"},
                    {"COD_FESTABELECIMENTO", "Estabelecimento"},
                    {"NUM_FCONTROLE_RETENCAO", "Nº Retenção"},
                    {"FLG_TIPO_CONTRIB", "Tipo Contribuição"},
                    {"DTA_COMPETENCIA", "Dt Competência"},
                    {"FLG_IND_NAT_RET", "Natureza Retenção Fonte"},
                    {"DES_CONTROLE_RETENCAO", "Descrição Controle Retenção"},
                    {"VLR_RET_APURADA", "Valor Apurado"},
                    {"VLR_RET_DEDUZIDA", "Valor Deduzido"},
                    {"VLR_RET_PED_REST", "Valor Ped. Restituição"},
                    {"VLR_RET_DEC_COMP", "Valor Compensação"},
                    {"FLG_CONTRIB_EXTEMPORANEO", "Extemporâneo"},
                    {"DTA_CONTRIB_EXTEMPORANEO", "Dta Extemporâneo"},
                    {"COD_FSISTEMA", "Sistema"},
                    {"FLG_STATUS_REG", "Status"},
                    {"FLG_STATUS_CONTROLE", "Controle"}},
                   NomeCampo, true);
}

void TCONTROLERETENCAO::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioEscrita::FormatarCampoDataSet(Campo);
    // The base formatting runs first, so the amount formats set here prevail on these four fields.
    FormatarValores(Campo,
                    {"VLR_RET_APURADA", "VLR_RET_DEDUZIDA", "VLR_RET_PED_REST", "VLR_RET_DEC_COMP"},
                    true);
}

QString TCONTROLERETENCAO::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    using T = TTipoValor;
    // Values are matched to columns by position alone: the 15 entries below must keep the order of
    // the 15 columns in the statement, and a new column has to be added in both places.
    // flg_status_controle is not among them, so the insert leaves its value to the database.
    return InsercaoIntegracao(
        *FConexaoServidor,
        QStringLiteral("INSERT INTO TAB_FCONTROLE_RETENCAO (cod_fcontribuinte, "
                       "cod_festabelecimento, num_fcontrole_retencao, flg_tipo_contrib,  "
                       "dta_competencia, des_controle_retencao, flg_ind_nat_ret, vlr_ret_apurada, "
                       "vlr_ret_deduzida, vlr_ret_ped_rest,  vlr_ret_dec_comp, "
                       "flg_contrib_extemporaneo, dta_contrib_extemporaneo, cod_fsistema, "
                       "flg_status_reg ) VALUES  ("),
        DataSet,
        {{"cod_fcontribuinte", T::Texto},
         {"cod_festabelecimento", T::Texto},
         {"num_fcontrole_retencao", T::Inteiro},
         {"flg_tipo_contrib", T::Texto},
         {"dta_competencia", T::Data},
         {"des_controle_retencao", T::Texto},
         {"flg_ind_nat_ret", T::Texto},
         {"vlr_ret_apurada", T::Valor},
         {"vlr_ret_deduzida", T::Valor},
         {"vlr_ret_ped_rest", T::Valor},
         {"vlr_ret_dec_comp", T::Valor},
         {"flg_contrib_extemporaneo", T::Texto},
         {"dta_contrib_extemporaneo", T::Data},
         {"cod_fsistema", T::Texto},
         {"flg_status_reg", T::Inteiro}});
}

// ------------------------------------------------------------------ TRetencaoFonte

TRetencaoFonte::TRetencaoFonte(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocioEscrita(ConexaoServidor, parent) {}

// Runs Base and both control passes as one unit. When the flag is already off, a caller owns the
// transaction: nothing is started, committed or rolled back here, and an exception simply travels
// up to that caller.
template <typename Operacao>
void TRetencaoFonte::GravarComControle(Operacao Base) {
    // The base operation must not commit on its own: the control rows belong to the same
    // transaction, so a failure of either leaves nothing behind.
    const bool controla = FFlgControlaTransacao;
    // Started before the flag is cleared and outside the try, so if the start itself fails the
    // flag is untouched and no rollback is attempted.
    if (controla)
        FConexaoServidor->StartTransaction();
    FFlgControlaTransacao = false;
    try {
        // The passes sum the table in the database, so the row's insert, change or deletion must
        // already have been executed there to count in the total.
        Base();
        ControlarRetencao(tifPis);
        ControlarRetencao(tifCofins);
    } catch (...) {
        // The flag is restored on this path too; otherwise a later write through the same object
        // would run without a transaction of its own.
        FFlgControlaTransacao = controla;
        // The transaction may already have ended by the time the exception arrives, so its state
        // is asked before rolling back.
        if (controla && FConexaoServidor->InTransaction())
            FConexaoServidor->RollBackTransaction();
        // A bare throw passes on the original exception with its type, so callers can still tell
        // EVorstalAlert from EVorstalError.
        throw;
    }
    // Restored before the commit, so an exception raised by the commit also finds the flag as the
    // caller set it.
    FFlgControlaTransacao = controla;
    if (controla && FConexaoServidor->InTransaction())
        FConexaoServidor->CommitTransaction();
}

void TRetencaoFonte::Incluir() {
    // The qualified name calls the base version directly; an unqualified Incluir() would come back
    // to this override and recurse without end. Alterar and Excluir follow the same pattern.
    GravarComControle([this] { TClasseNegocioEscrita::Incluir(); });
}

void TRetencaoFonte::Alterar() {
    GravarComControle([this] { TClasseNegocioEscrita::Alterar(); });
}

void TRetencaoFonte::Excluir() {
    // The passes after the deletion still read establishment, nature and retention date from this
    // object, so these must hold the deleted row's values.
    GravarComControle([this] { TClasseNegocioEscrita::Excluir(); });
}

void TRetencaoFonte::EfetuarPreValidacao() {
    TClasseNegocioEscrita::EfetuarPreValidacao();
    // Deletion needs no complete row, so older rows lacking fields that are now required can still
    // be removed. The control row touched afterwards goes through its own period check.
    if (FTipoOperacao == toExclusao)
        return;
    if (cod_festabelecimento.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("O Estabelecimento é Obrigatório!"));
    if (DataVazia(dta_competencia))
        throw EVorstalError(
            QStringLiteral("A data de esrituração é de preenchimento Obrigatório!"));
    // Placed after the establishment and date checks because it loads the period by exactly these
    // two values.
    ValidarPeriodo(*this, cod_fcontribuinte, cod_festabelecimento, dta_competencia);
    if (flg_nat_ret.trimmed().isEmpty())
        throw EVorstalAlert(
            QStringLiteral("Indicador de Natureza da Retenção na Fonte é Obrigatório!"));
    // Without a retention date the row would have no control row and reach the file with the
    // period's last day.
    if (DataVazia(dta_ret))
        throw EVorstalAlert(QStringLiteral("Data de Retenção é Obrigatória!"));
    // Only nature "04" makes the base and the total withheld mandatory; with other natures both
    // may stay 0.
    if (flg_nat_ret.trimmed() == QLatin1String("04")) {
        if (vlr_bc_ret == 0)
            throw EVorstalAlert(
                QStringLiteral("Base de calculo da retenção ou do recolhimento (sociedade "
                               "cooperativa) é Obrigatório!"));
        if (vlr_ret == 0)
            throw EVorstalAlert(
                QStringLiteral("Valor Total Retido na Fonte / Recolhido (sociedade cooperativa) "
                               "é Obrigatório!"));
    }
    if (flg_nat_rec.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("Indicador da Natureza da Receita é Obrigatório!"));
    if (cod_fparticipante.trimmed().isEmpty())
        throw EVorstalAlert(
            QStringLiteral("CNPJ referente a: -  Fonte  Pagadora/Beneficiária Responsável  pela  "
                           "Retenção / Recolhimento é Obrigatório!"));
    // A blank code has already been reported above with its own message; this one is for a code
    // whose trimmed length is other than 14.
    if (cod_fparticipante.trimmed().length() != 14)
        throw EVorstalAlert(
            QStringLiteral("CNPJ referente a: - Fonte Pagadora/Beneficiária Responsável pela "
                           "Retenção ou Recolhimento é Inválido!"));
    // Both parcels are required separately because each feeds the total of a different control
    // row: this one PIS, the next COFINS.
    if (vl_ret_pis == 0)
        throw EVorstalAlert(
            QStringLiteral("Valor Retido na Fonte  Parcela Referente ao PIS/Pasep é Obrigatório!"));
    if (vl_ret_cofins == 0)
        throw EVorstalAlert(
            QStringLiteral("Valor Retido na Fonte  Parcela Referente ao COFINS é Obrigatório!"));
    if (flg_ind_dec.trimmed().isEmpty())
        throw EVorstalAlert(
            QStringLiteral("Indicador da condição da pessoa jurídica declarante é Obrigatório!"));
}

void TRetencaoFonte::Ler() {
    TClasseNegocioEscrita::Ler();
    // Uses the competence date the base read has just filled, so it cannot be moved above it.
    CarregaEscrita(cod_fcontribuinte, cod_festabelecimento, dta_competencia);
}

QString TRetencaoFonte::SQLListaCadastro() {
    // Written out instead of using SQLLista because it adds des_nat_ret, the readable form of the
    // nature code. A null or unlisted code falls to the else text. FiltroLicenca is given the
    // alias x and its result continues the where clause, so it must stay between the taxpayer
    // condition and the order by.
    return QStringLiteral(
               "select case x.flg_nat_ret "
               "when '01' then '01 - Retenção por Órgãos, Autarquias e Fundações Federais' "
               "when '02' then '02 - Retenção por outras Entidades da Administração Pública "
               "Federal' "
               "when '03' then '03 - Retenção por Pessoas Jurídicas de Direito Privado' "
               "when '04' then '04 - Recolhimento por Sociedade Cooperativa' "
               "when '05' then '05 - Retenção por Fabricante de Máquinas e Veículos' "
               "when '99' then '99 - Outras Retenções' "
               "else 'Indicador de Retenção Inválido' end as des_nat_ret, x.* "
               "from tab_fretencao_fonte x where x.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) +
           FiltroLicenca(SessaoAjustes::LicencaLogada(), QStringLiteral("x")) +
           QStringLiteral(" order by x.dta_competencia desc, x.cod_festabelecimento");
}

QString TRetencaoFonte::RetornarDescCampo(const QString& NomeCampo) {
    // Here the last argument is false: a column missing from the list gets an empty caption,
    // unlike in TCONTROLERETENCAO.
    return Caption({{"COD_FCONTRIBUINTE", "Contribuinte"},
                    {"COD_FESTABELECIMENTO", "Estabelecimento"},
                    {"NUM_FRETENCAO_FONTE", "ID Retenção"},
                    {"DTA_COMPETENCIA", "Competência"},
                    {"FLG_NAT_RET", "INRet"},
                    {"DTA_RET", "Dt. Retenção"},
                    {"VLR_BC_RET", "$ BC Retenção"},
                    {"VLR_RET", "$ Retenção"},
                    {"COD_RECEITA", "DARF"},
                    {"FLG_NAT_REC", "INRec"},
                    {"COD_FPARTICIPANTE", "Participante"},
                    {"VL_RET_PIS", "$ Retido PIS"},
                    {"VL_RET_COFINS", "$ Retido COFINS"},
                    {"FLG_IND_DEC", "ICPJ Declarante"},
                    {"FLG_EVENTO_EXTEMPORANEO", "Extemporâneo?"},
                    {"DTA_EVENTO_EXTEMPORANEO", "Data Extemporânea"},
                    {"NUM_FCONTROLE_RETENCAO", "NCR"}},
                   NomeCampo, false);
}

void TRetencaoFonte::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioEscrita::FormatarCampoDataSet(Campo);
    FormatarValores(Campo, {"VLR_BC_RET", "VLR_RET", "VL_RET_PIS", "VL_RET_COFINS"}, true);
}

QString TRetencaoFonte::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    using T = TTipoValor;
    // The 16 entries follow the 16 columns of the statement by position, so both lists must change
    // together. This only builds text: a row inserted with it does not pass through
    // GravarComControle, and its control rows are not refreshed by that insert.
    return InsercaoIntegracao(
        *FConexaoServidor,
        QStringLiteral("INSERT INTO TAB_FRETENCAO_FONTE (cod_fcontribuinte, cod_festabelecimento, "
                       "num_fretencao_fonte,dta_competencia, flg_nat_ret, dta_ret, vlr_bc_ret, "
                       "vlr_ret, cod_receita, flg_nat_rec, cod_fparticipante, vl_ret_pis, "
                       "vl_ret_cofins, flg_ind_dec, cod_fsistema, flg_status_reg ) VALUES  ("),
        DataSet,
        {{"cod_fcontribuinte", T::Texto},
         {"cod_festabelecimento", T::Texto},
         {"num_fretencao_fonte", T::Inteiro},
         {"dta_competencia", T::Data},
         {"flg_nat_ret", T::Texto},
         {"dta_ret", T::Data},
         {"vlr_bc_ret", T::Valor},
         {"vlr_ret", T::Valor},
         {"cod_receita", T::Texto},
         {"flg_nat_rec", T::Texto},
         {"cod_fparticipante", T::Texto},
         {"vl_ret_pis", T::Valor},
         {"vl_ret_cofins", T::Valor},
         {"flg_ind_dec", T::Texto},
         {"cod_fsistema", T::Texto},
         {"flg_status_reg", T::Inteiro}});
}

// Shared by RetornarRetencaoApurada and PopularControleRetencao, so a new control row and a later
// update add up the same rows. Both ends of the range count: a dta_ret of 10/02/2024 selects
// 01/02/2024 to 29/02/2024. The date must be a real one, which ControlarRetencao ensures before it
// gets here.
QString TRetencaoFonte::CondicaoMes() const {
    const QString d = FConexaoServidor->DataToSQL(dta_ret);
    return QStringLiteral(" where cod_fcontribuinte = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) +
           QStringLiteral(" and cod_festabelecimento = ") +
           TConexaoServidor::Texto(cod_festabelecimento) + QStringLiteral(" and flg_nat_ret = ") +
           TConexaoServidor::Texto(flg_nat_ret) +
           QStringLiteral(" and dta_ret between cast(date_trunc('month', ") + d +
           QStringLiteral(") as date) and last_day(") + d +
           QStringLiteral(") and flg_ind_dec = '0'");
}

// Finds the row by the values PopularControleRetencao writes: contribution, nature, last day of
// the retention month and status "A". Rows keyed in by a user are therefore left alone, and if
// several match, the lowest number is used. The number passes through a double, which is exact for
// whole numbers up to 2^53.
qint64 TRetencaoFonte::LerControleRetencao(TTipoIndicadorCredFiscal ticPC) {
    return qint64(PrimeiroNumero(
        FConexaoServidor,
        QStringLiteral("select num_fcontrole_retencao from tab_fcontrole_retencao where "
                       "cod_fcontribuinte = ") +
            TConexaoServidor::Texto(cod_fcontribuinte) +
            QStringLiteral(" and cod_festabelecimento = ") +
            TConexaoServidor::Texto(cod_festabelecimento) +
            QStringLiteral(" and flg_tipo_contrib = ") +
            TConexaoServidor::Texto(TiposFiscais::TipoIndicadorCredFiscalToString(ticPC)) +
            QStringLiteral(" and flg_ind_nat_ret = ") + TConexaoServidor::Texto(flg_nat_ret) +
            QStringLiteral(" and dta_competencia = last_day(") +
            FConexaoServidor->DataToSQL(dta_ret) +
            QStringLiteral(") and flg_status_controle = 'A' order by num_fcontrole_retencao "
                           "limit 1")));
}

double TRetencaoFonte::RetornarRetencaoApurada(TTipoIndicadorCredFiscal ticPC) {
    // Anything other than tifPis selects the COFINS column, so callers should pass only tifPis or
    // tifCofins.
    const QString coluna =
        ticPC == tifPis ? QStringLiteral("vl_ret_pis") : QStringLiteral("vl_ret_cofins");
    // With no rows left the sum is null and becomes 0, which ControlarRetencao takes as the signal
    // to delete the control row.
    return PrimeiroNumero(FConexaoServidor, QStringLiteral("select sum(") + coluna +
                                                QStringLiteral(") from tab_fretencao_fonte") +
                                                CondicaoMes());
}

// Fills everything but the number, which the caller draws. For rows of 100.00 and 50.50 in the
// month, vlr_ret_apurada becomes 150.50.
bool TRetencaoFonte::PopularControleRetencao(TCONTROLERETENCAO& Controle,
                                             TTipoIndicadorCredFiscal ticPC) {
    bool achou = false;
    const QString coluna =
        ticPC == tifPis ? QStringLiteral("vl_ret_pis") : QStringLiteral("vl_ret_cofins");
    const double total =
        PrimeiroNumero(FConexaoServidor,
                       QStringLiteral("select sum(") + coluna +
                           QStringLiteral(") from tab_fretencao_fonte") + CondicaoMes(),
                       &achou);
    // Leaves before touching Controle, so on false the object is as the caller passed it.
    if (!achou)
        return false;
    Controle.cod_fcontribuinte = cod_fcontribuinte;
    Controle.cod_festabelecimento = cod_festabelecimento;
    Controle.flg_tipo_contrib = TiposFiscais::TipoIndicadorCredFiscalToString(ticPC);
    // Has to equal the last_day(dta_ret) that LerControleRetencao searches for, 29/02/2024 for any
    // date in February 2024. With another day the next write would not find this row and would
    // insert a second one.
    Controle.dta_competencia = QDate(dta_ret.year(), dta_ret.month(), dta_ret.daysInMonth());
    Controle.des_controle_retencao = kDescricaoAutomatica;
    Controle.flg_ind_nat_ret = flg_nat_ret;
    Controle.vlr_ret_apurada = total;
    // The user's three values start at zero only here; later passes read the stored ones and write
    // them back.
    Controle.vlr_ret_deduzida = 0;
    Controle.vlr_ret_ped_rest = 0;
    Controle.vlr_ret_dec_comp = 0;
    Controle.flg_contrib_extemporaneo = QStringLiteral("N");
    Controle.dta_contrib_extemporaneo = QDate();
    Controle.cod_fsistema = QStringLiteral("LEDRAVON01");
    Controle.flg_status_reg = 1;
    // This status makes the row visible to LerControleRetencao and keeps users from deleting it.
    Controle.flg_status_controle = QStringLiteral("A");
    return true;
}

// Example for one contribution: a first row of 100 inserts a control row with 100, a second of 50
// updates it to 150, deleting the second brings it back to 100, and deleting the first gives 0 and
// removes the control row.
void TRetencaoFonte::ControlarRetencao(TTipoIndicadorCredFiscal ticPC) {
    // A row without a retention date belongs to no month (older rows only: new ones need it).
    if (DataVazia(dta_ret))
        return;
    auto controle = TClasseNegocio::Novo<TCONTROLERETENCAO>(FConexaoServidor);
    // The control row's write joins the transaction already in progress; with the flag on it would
    // handle a transaction of its own and break the all-or-nothing rule.
    controle->SetFlgControlaTransacao(false);
    // Carries over this row's licence, so that the control row is handled under the same tenant.
    controle->Setcnpj_licenca(cnpj_licenca());
    // Without this the Excluir below would be refused by the pre-validation, since the row has
    // status "A".
    controle->ManutencaoAutomatica = true;
    const qint64 numero = LerControleRetencao(ticPC);
    if (numero == 0) {
        // No row counts in this month, for instance when the only one has a declarant other than
        // "0", so there is nothing to control.
        if (!PopularControleRetencao(*controle, ticPC))
            return;
        // Drawn after the check above, so no number is requested when no row will be written, and
        // before Incluir, whose validation refuses 0.
        controle->num_fcontrole_retencao = controle->PegarProximoSequencial();
        controle->Incluir();
        return;
    }
    controle->cod_fcontribuinte = cod_fcontribuinte;
    controle->cod_festabelecimento = cod_festabelecimento;
    controle->num_fcontrole_retencao = numero;
    // Reads the stored row before the total is replaced, so that Alterar writes back the deducted,
    // restitution and compensation values as the user left them. Without the read they would be
    // saved as the object's initial zeros.
    controle->Ler();
    controle->vlr_ret_apurada = RetornarRetencaoApurada(ticPC);
    // Deleting the row also discards any values a user had completed on it.
    if (controle->vlr_ret_apurada <= 0)
        controle->Excluir();
    else
        controle->Alterar();
}
