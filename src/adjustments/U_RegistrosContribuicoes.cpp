/*
 * Validates, loads, lists, captions, formats and imports the rows of five tax registers, each
 * class supplying its own column names to the shared helpers of RegistrosContribuicoes.
 * Validation, reading and field formatting run the base class step first and then hand the class's
 * members or column list to a helper. Each class picks one date for its period, and
 * EfetuarPreValidacao and Ler must use the same one, so that the book loaded belongs to the period
 * that is checked. Import takes another path: MontarSQLInclusaoIntegracao builds its INSERT from
 * the fields of a dataset, not from the object's members, and does not call EfetuarPreValidacao.
 */
#include "U_RegistrosContribuicoes.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_RegistrosContribuicoesBase.h"
#include "U_VorstalException.h"

using namespace RegistrosContribuicoes;
using T = RegistrosContribuicoes::TTipoValor;

// ------------------------------------------------------------------ TBem

TBem::TBem(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocioEscrita(ConexaoServidor, parent) {}

// Runs the base checks, then demands a competence date and checks the period with it. A failure
// leaves by exception, so a normal return means that every step was passed. The acquisition date
// is not demanded here.
void TBem::EfetuarPreValidacao() {
    TClasseNegocioEscrita::EfetuarPreValidacao();
    // This test has to stay ahead of ValidarPeriodo, which needs a filled date to find the period.
    // Without it, a blank date would reach the period check instead of giving the user a message
    // about the field.
    if (DataVazia(dta_competencia))
        throw EVorstalError(
            QStringLiteral("A data de competencia é de preenchimento Obrigatório!"));
    // The object itself goes along with taxpayer, establishment and date, since the helper is
    // shared by the five classes and holds no row of its own.
    ValidarPeriodo(*this, cod_fcontribuinte, cod_festabelecimento, dta_competencia);
}

// The base read comes first because CarregaEscrita is given members that belong to the row being
// read. In the opposite order it would look up the book with the keys the object held before,
// which on a fresh object are empty.
void TBem::Ler() {
    TClasseNegocioEscrita::Ler();
    CarregaEscrita(cod_fcontribuinte, cod_festabelecimento, dta_competencia);
}

// The list is narrowed by the taxpayer the object holds at the moment of the call, so
// cod_fcontribuinte must be set before the SQL is asked for.
QString TBem::SQLListaCadastro() {
    return SQLLista(PegarNomeTabelaSQL(), cod_fcontribuinte);
}

// Hands the whole caption table to Caption together with the wanted name; the base class is not
// consulted here. Keys are column names in capitals, and a column added to the register needs its
// own pair to get a caption.
QString TBem::RetornarDescCampo(const QString& NomeCampo) {
    return Caption({{"COD_FCONTRIBUINTE", "Contribuinte"},
                    {"COD_FESTABELECIMENTO", "Estabelecimento"},
                    {"COD_FBEM", "Código Bem"},
                    {"DTA_COMPETENCIA", "Dta Competência"},
                    {"DTA_BEM_OPER_AQUIS", "Dta Aquisição"},
                    {"COD_FNAT_BC_CRED", "Nat. Base Cred."},
                    {"FLG_BEM_IMOB", "Ind. Bem Imob."},
                    {"FLG_ORIG_CRED", "Origem"},
                    {"FLG_UTIL_BEM_IMOB", "Ind Util. Bem"},
                    {"VLR_OPER_AQUIS", "Valor Aquisição"},
                    {"VLR_PAR_OPER_NAO_BC_CRED", "Valor Depreciação"},
                    {"VLR_BC_CRED", "Valor Base Calc. Créd."},
                    {"FLG_NR_PARC", "Nr. Parcelas"},
                    {"COD_FCST_PIS", "CST PIS"},
                    {"VLR_BC_PIS", "Valor Base PIS"},
                    {"ALQ_PIS", "Alq PIS"},
                    {"VLR_PIS", "Valor PIS"},
                    {"COD_FCST_COFINS", "CST COFINS"},
                    {"VLR_BC_COFINS", "Valor Base COFINS"},
                    {"ALQ_COFINS", "Alq COFINS"},
                    {"VLR_COFINS", "Valor COFINS"},
                    {"COD_FCCONTABIL", "Código Contábil"},
                    {"COD_FCCUSTO", "Código Centro Custo"},
                    {"DES_BEM_IMOB", "Descrição Bem Imobilizado"},
                    {"COD_FSISTEMA", "Sistema"},
                    {"FLG_STATUS_REG", "Status"}},
                   NomeCampo, false);
}

// The base formatting runs first, so the value format is applied on top of it. The list holds the
// amounts and also the two rates, ALQ_PIS and ALQ_COFINS, which therefore share one format.
void TBem::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioEscrita::FormatarCampoDataSet(Campo);
    FormatarValores(Campo,
                    {"VLR_OPER_AQUIS", "VLR_PAR_OPER_NAO_BC_CRED", "VLR_BC_CRED", "VLR_BC_PIS",
                     "ALQ_PIS", "VLR_PIS", "VLR_BC_COFINS", "ALQ_COFINS", "VLR_COFINS"},
                    false);
}

// Builds the INSERT for one imported row out of DataSet. The connection is dereferenced, so the
// object must have been created with a real one. The text ends in an open parenthesis, which
// leaves the values and the closing to InsercaoIntegracao. Values are matched to columns by
// position alone: the 26 pairs below must stay in the order of the 26 columns above them, or a
// value lands in its neighbour's column. The type in each pair follows the C++ type of the member,
// so flg_nr_parc goes as text while flg_status_reg goes as an integer.
QString TBem::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    return InsercaoIntegracao(
        *FConexaoServidor,
        QStringLiteral(
            "INSERT INTO TAB_FBEM ( cod_fcontribuinte, cod_festabelecimento, cod_fbem, "
            "dta_competencia,  dta_bem_oper_aquis, cod_fnat_bc_cred, flg_bem_imob, "
            "flg_orig_cred,   flg_util_bem_imob, vlr_oper_aquis, vlr_par_oper_nao_bc_cred, "
            "vlr_bc_cred,  flg_nr_parc, cod_fcst_pis, vlr_bc_pis, alq_pis, vlr_pis, "
            "cod_fcst_cofins,  vlr_bc_cofins, alq_cofins, vlr_cofins, cod_fccontabil, "
            "cod_fccusto,  des_bem_imob, cod_fsistema, flg_status_reg ) VALUES  ("),
        DataSet,
        {{"cod_fcontribuinte", T::Texto},
         {"cod_festabelecimento", T::Texto},
         {"cod_fbem", T::Texto},
         {"dta_competencia", T::Data},
         {"dta_bem_oper_aquis", T::Data},
         {"cod_fnat_bc_cred", T::Inteiro},
         {"flg_bem_imob", T::Texto},
         {"flg_orig_cred", T::Texto},
         {"flg_util_bem_imob", T::Texto},
         {"vlr_oper_aquis", T::Valor},
         {"vlr_par_oper_nao_bc_cred", T::Valor},
         {"vlr_bc_cred", T::Valor},
         {"flg_nr_parc", T::Texto},
         {"cod_fcst_pis", T::Inteiro},
         {"vlr_bc_pis", T::Valor},
         {"alq_pis", T::Valor},
         {"vlr_pis", T::Valor},
         {"cod_fcst_cofins", T::Inteiro},
         {"vlr_bc_cofins", T::Valor},
         {"alq_cofins", T::Valor},
         {"vlr_cofins", T::Valor},
         {"cod_fccontabil", T::Texto},
         {"cod_fccusto", T::Texto},
         {"des_bem_imob", T::Texto},
         {"cod_fsistema", T::Texto},
         {"flg_status_reg", T::Inteiro}});
}

// ------------------------------------------------------------------ TBEMAMORTDEPREC

TBEMAMORTDEPREC::TBEMAMORTDEPREC(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocioEscrita(ConexaoServidor, parent) {}

// Same sequence as in TBem, but built on the depreciation date. An empty dta_competencia is not
// refused by this method, because the period does not depend on it.
void TBEMAMORTDEPREC::EfetuarPreValidacao() {
    TClasseNegocioEscrita::EfetuarPreValidacao();
    // A null date stops here, before the period is looked up with it.
    if (DataVazia(dta_bem_amort_deprec))
        throw EVorstalError(
            QStringLiteral("A data de amortização é de preenchimento Obrigatório!"));
    // With a competence in March and a depreciation in April, it is April that is checked.
    ValidarPeriodo(*this, cod_fcontribuinte, cod_festabelecimento, dta_bem_amort_deprec);
}

// Uses the depreciation date once the base read has run, in step with EfetuarPreValidacao.
// Changing the date in one of the two methods only would load the book of one month and check
// another.
void TBEMAMORTDEPREC::Ler() {
    TClasseNegocioEscrita::Ler();
    CarregaEscrita(cod_fcontribuinte, cod_festabelecimento, dta_bem_amort_deprec);
}

// The table name comes from PegarNomeTabelaSQL, so the list and the rest of the class cannot point
// to different tables.
QString TBEMAMORTDEPREC::SQLListaCadastro() {
    return SQLLista(PegarNomeTabelaSQL(), cod_fcontribuinte);
}

// The captions differ from those of TBem in the two columns this table has of its own,
// DTA_BEM_AMORT_DEPREC and VLR_OPER_DEP, and there is no entry for a number of instalments.
QString TBEMAMORTDEPREC::RetornarDescCampo(const QString& NomeCampo) {
    return Caption({{"COD_FCONTRIBUINTE", "Contribuinte"},
                    {"COD_FESTABELECIMENTO", "Estabelecimento"},
                    {"COD_FBEM", "Código Bem"},
                    {"DTA_COMPETENCIA", "Dta Competência"},
                    {"DTA_BEM_AMORT_DEPREC", "Dta Aquisição"},
                    {"COD_FNAT_BC_CRED", "Nat. Base Cred."},
                    {"FLG_BEM_IMOB", "Ind. Bem Imob."},
                    {"FLG_ORIG_CRED", "Origem"},
                    {"FLG_UTIL_BEM_IMOB", "Ind Util. Bem"},
                    {"VLR_OPER_DEP", "Valor Aquisição"},
                    {"VLR_PAR_OPER_NAO_BC_CRED", "Valor Depreciação"},
                    {"VLR_BC_CRED", "Valor Base Calc. Créd."},
                    {"COD_FCST_PIS", "CST PIS"},
                    {"VLR_BC_PIS", "Valor Base PIS"},
                    {"ALQ_PIS", "Alq PIS"},
                    {"VLR_PIS", "Valor PIS"},
                    {"COD_FCST_COFINS", "CST COFINS"},
                    {"VLR_BC_COFINS", "Valor Base COFINS"},
                    {"ALQ_COFINS", "Alq COFINS"},
                    {"VLR_COFINS", "Valor COFINS"},
                    {"COD_FCCONTABIL", "Código Contábil"},
                    {"COD_FCCUSTO", "Código Centro Custo"},
                    {"DES_BEM_IMOB", "Descrição Bem Imobilizado"},
                    {"COD_FSISTEMA", "Sistema"},
                    {"FLG_STATUS_REG", "Status"}},
                   NomeCampo, false);
}

// VLR_OPER_DEP takes the place that VLR_OPER_AQUIS has in TBem. A column left out of this list
// keeps whatever format the base class gave it.
void TBEMAMORTDEPREC::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioEscrita::FormatarCampoDataSet(Campo);
    FormatarValores(Campo,
                    {"VLR_OPER_DEP", "VLR_PAR_OPER_NAO_BC_CRED", "VLR_BC_PIS", "ALQ_PIS", "VLR_PIS",
                     "VLR_BC_COFINS", "ALQ_COFINS", "VLR_COFINS"},
                    false);
}

// Works as in TBem, with 24 columns and 24 pairs. Both lists go without the instalment count and
// the credit base, so the TBem lists cannot be copied over: two extra pairs would shift everything
// after vlr_par_oper_nao_bc_cred.
QString TBEMAMORTDEPREC::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    return InsercaoIntegracao(
        *FConexaoServidor,
        QStringLiteral(
            "INSERT INTO TAB_FBEM_AMORT_DEPREC (cod_fcontribuinte, cod_festabelecimento, "
            "cod_fbem, dta_competencia, dta_bem_amort_deprec, cod_fnat_bc_cred, flg_bem_imob, "
            "flg_orig_cred, flg_util_bem_imob, vlr_oper_dep,  vlr_par_oper_nao_bc_cred, "
            "cod_fcst_pis, vlr_bc_pis, alq_pis, vlr_pis, cod_fcst_cofins, vlr_bc_cofins, "
            "alq_cofins, vlr_cofins, cod_fccontabil, cod_fccusto, des_bem_imob, cod_fsistema, "
            "flg_status_reg ) VALUES  ("),
        DataSet,
        {{"cod_fcontribuinte", T::Texto},
         {"cod_festabelecimento", T::Texto},
         {"cod_fbem", T::Texto},
         {"dta_competencia", T::Data},
         {"dta_bem_amort_deprec", T::Data},
         {"cod_fnat_bc_cred", T::Inteiro},
         {"flg_bem_imob", T::Texto},
         {"flg_orig_cred", T::Texto},
         {"flg_util_bem_imob", T::Texto},
         {"vlr_oper_dep", T::Valor},
         {"vlr_par_oper_nao_bc_cred", T::Valor},
         {"cod_fcst_pis", T::Inteiro},
         {"vlr_bc_pis", T::Valor},
         {"alq_pis", T::Valor},
         {"vlr_pis", T::Valor},
         {"cod_fcst_cofins", T::Inteiro},
         {"vlr_bc_cofins", T::Valor},
         {"alq_cofins", T::Valor},
         {"vlr_cofins", T::Valor},
         {"cod_fccontabil", T::Texto},
         {"cod_fccusto", T::Texto},
         {"des_bem_imob", T::Texto},
         {"cod_fsistema", T::Texto},
         {"flg_status_reg", T::Inteiro}});
}

// ------------------------------------------------------------------ TEstoqueAbertura

TEstoqueAbertura::TEstoqueAbertura(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocioEscrita(ConexaoServidor, parent) {}

// The opening date is the only field this class demands beyond the base checks. Amounts, rates and
// CST codes are accepted as they are, zero included.
void TEstoqueAbertura::EfetuarPreValidacao() {
    TClasseNegocioEscrita::EfetuarPreValidacao();
    // Keeps a null opening date away from the period check that follows.
    if (DataVazia(dta_abertura_estoque))
        throw EVorstalError(
            QStringLiteral("A data de esrituração é de preenchimento Obrigatório!"));
    // The period is that of the opening date; this register has no competence column to choose
    // instead.
    ValidarPeriodo(*this, cod_fcontribuinte, cod_festabelecimento, dta_abertura_estoque);
}

// The opening date handed over is a member of the row, so the base read has to come before it is
// used.
void TEstoqueAbertura::Ler() {
    TClasseNegocioEscrita::Ler();
    CarregaEscrita(cod_fcontribuinte, cod_festabelecimento, dta_abertura_estoque);
}

// Filters by taxpayer but not by establishment, so the stock rows of all the taxpayer's
// establishments are candidates for the list.
QString TEstoqueAbertura::SQLListaCadastro() {
    return SQLLista(PegarNomeTabelaSQL(), cod_fcontribuinte);
}

// Unlike the two asset registers, this table has no system or status column, so no caption is
// listed for them.
QString TEstoqueAbertura::RetornarDescCampo(const QString& NomeCampo) {
    return Caption({{"COD_FCONTRIBUINTE", "Contribuinte"},
                    {"COD_FESTABELECIMENTO", "Estabelecimento"},
                    {"DTA_ABERTURA_ESTOQUE", "Data Abertura"},
                    {"COD_FNAT_BC_CRED", "Nat. Base Credito"},
                    {"VLR_TOTAL_ESTOQUE", "Valor Total"},
                    {"VLR_ESTOQUE_IMPORTADO", "Valor Est. Imp."},
                    {"VLR_BC_ESTOQUE", "Valor BC Estoque"},
                    {"VLR_BC_MENSAL_ESTOQUE", "Val. BC Mensal"},
                    {"COD_FCST_PIS", "CST PIS"},
                    {"ALQ_PIS", "% PIS"},
                    {"VLR_CRED_PIS", "Credito PIS"},
                    {"COD_FCST_COFINS", "CST COFINS"},
                    {"ALQ_COFINS", "% COFINS"},
                    {"VLR_CRED_COFINS", "Credito COFINS"},
                    {"DES_ESTOQUE_ABERTURA", "Descrição"},
                    {"COD_FCONTA_CONTABIL", "Conta Contábil"}},
                   NomeCampo, false);
}

// Both rates are formatted like the amounts. The CST codes and COD_FNAT_BC_CRED stay out of the
// list because they are codes, not values.
void TEstoqueAbertura::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioEscrita::FormatarCampoDataSet(Campo);
    FormatarValores(
        Campo,
        {"VLR_TOTAL_ESTOQUE", "VLR_ESTOQUE_IMPORTADO", "VLR_BC_ESTOQUE", "VLR_BC_MENSAL_ESTOQUE",
         "ALQ_PIS", "VLR_CRED_PIS", "ALQ_COFINS", "VLR_CRED_COFINS"},
        false);
}

// Sixteen columns are matched by position with sixteen pairs. The last column is
// cod_fconta_contabil, a different name from the cod_fccontabil of the asset tables, and the pair
// has to carry the same spelling because it names the dataset field.
QString TEstoqueAbertura::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    return InsercaoIntegracao(
        *FConexaoServidor,
        QStringLiteral(
            "INSERT INTO TAB_FESTOQUE_ABERTURA (cod_fcontribuinte, "
            "cod_festabelecimento,dta_abertura_estoque, cod_fnat_bc_cred, vlr_total_estoque, "
            "vlr_estoque_importado, vlr_bc_estoque, vlr_bc_mensal_estoque, cod_fcst_pis, "
            "alq_pis, vlr_cred_pis, cod_fcst_cofins, alq_cofins, vlr_cred_cofins, "
            "des_estoque_abertura, cod_fconta_contabil ) VALUES  ("),
        DataSet,
        {{"cod_fcontribuinte", T::Texto},
         {"cod_festabelecimento", T::Texto},
         {"dta_abertura_estoque", T::Data},
         {"cod_fnat_bc_cred", T::Inteiro},
         {"vlr_total_estoque", T::Valor},
         {"vlr_estoque_importado", T::Valor},
         {"vlr_bc_estoque", T::Valor},
         {"vlr_bc_mensal_estoque", T::Valor},
         {"cod_fcst_pis", T::Inteiro},
         {"alq_pis", T::Valor},
         {"vlr_cred_pis", T::Valor},
         {"cod_fcst_cofins", T::Inteiro},
         {"alq_cofins", T::Valor},
         {"vlr_cred_cofins", T::Valor},
         {"des_estoque_abertura", T::Texto},
         {"cod_fconta_contabil", T::Texto}});
}

// ------------------------------------------------------------------ TEventoSucessao

TEventoSucessao::TEventoSucessao(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocioEscrita(ConexaoServidor, parent) {}

// The strictest of the five checks. It stops at the first failure, so the user sees one message at
// a time, in the order of the tests. The alerts raised here are of type EVorstalAlert, whereas the
// asset and stock classes raise EVorstalError for their dates, so a handler for one of the types
// has to be chosen with that in mind.
void TEventoSucessao::EfetuarPreValidacao() {
    TClasseNegocioEscrita::EfetuarPreValidacao();
    // Trimming makes an establishment of blanks count as empty. The test precedes ValidarPeriodo,
    // which receives the establishment as one of its keys.
    if (cod_festabelecimento.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("Campo do Estabelecimento é Obrigatório!"));
    // Three dates are demanded, though only the computation date decides the period; the other two
    // are stored with the event.
    if (DataVazia(dta_competencia))
        throw EVorstalAlert(QStringLiteral("Data de Competência é Obrigatória!"));
    if (DataVazia(dta_evento))
        throw EVorstalAlert(QStringLiteral("Data do Evento é Obrigatória!"));
    if (DataVazia(dta_apuracao))
        throw EVorstalAlert(QStringLiteral("Data da Apuração é Obrigatória!"));
    // Placed as soon as its three inputs are settled and ahead of the remaining field checks, so a
    // period problem is reported before, say, a malformed CNPJ.
    ValidarPeriodo(*this, cod_fcontribuinte, cod_festabelecimento, dta_apuracao);
    if (flg_nat_evento.trimmed().isEmpty())
        throw EVorstalAlert(
            QStringLiteral("Indicador da Natureza do Evento de Sucessão é Obrigatório!"));
    if (cod_fparticipante.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("CNPJ da Pessoa Jurídica Sucedida é Obrigatório!"));
    // A CNPJ has 14 characters without punctuation. 12345678000195 passes, while
    // 12.345.678/0001-95 has 18 and is refused. Only the length is tested: check digits are not
    // computed, and the member keeps any blanks around it, since the trimmed text is a temporary
    // copy.
    if (cod_fparticipante.trimmed().length() != 14)
        throw EVorstalAlert(QStringLiteral("CNPJ da Pessoa Jurídica Sucedida é Inválido!"));
    // Zero is the member's initial value, so it stands for a code that was not chosen. Whether
    // another code exists in the table is not looked up here.
    if (cod_ftipo_credito == 0)
        throw EVorstalAlert(
            QStringLiteral("Código do crédito transferido, conforme Tabela 4.3.6 - Inválido!"));
    // The limit itself is allowed: 100 passes and 100.01 is refused.
    if (per_cred_cis > 100)
        throw EVorstalAlert(QStringLiteral("O Valor Percentual Máximo Permitido é 100%!"));
    // A positive percentage makes both credit amounts compulsory. With 40 and a PIS credit of
    // 150.00 but a COFINS credit of 0, the first inner test passes and the second raises. With a
    // percentage of 0 neither amount is examined, so an event may be saved without credits.
    if (per_cred_cis > 0) {
        if (vlr_cred_pis == 0)
            throw EVorstalAlert(
                QStringLiteral("O Valor do Crédito Transferido de PIS/PASEP não foi informado!"));
        if (vlr_cred_cofins == 0)
            throw EVorstalAlert(
                QStringLiteral("O Valor do Crédito Transferido de COFINS não foi informado!"));
    }
}

// Of the three dates in the row, the computation date selects the book, as it does in
// EfetuarPreValidacao.
void TEventoSucessao::Ler() {
    TClasseNegocioEscrita::Ler();
    CarregaEscrita(cod_fcontribuinte, cod_festabelecimento, dta_apuracao);
}

// The result depends on the object's current taxpayer only, not on the event or its dates.
QString TEventoSucessao::SQLListaCadastro() {
    return SQLLista(PegarNomeTabelaSQL(), cod_fcontribuinte);
}

// NUM_FEVENTO_SUCESSAO and COD_FPARTICIPANTE exist only in this register, hence their captions
// here. Names are matched with table columns, so a renamed column needs its key changed too.
QString TEventoSucessao::RetornarDescCampo(const QString& NomeCampo) {
    return Caption({{"COD_FCONTRIBUINTE", "Contribuinte"},
                    {"COD_FESTABELECIMENTO", "Estabelecimento"},
                    {"NUM_FEVENTO_SUCESSAO", "Nº do Evento"},
                    {"DTA_COMPETENCIA", "Data da Competência"},
                    {"FLG_NAT_EVENTO", "Natureza do Evento"},
                    {"DTA_EVENTO", "Data do Evento"},
                    {"DTA_APURACAO", "Data do Apuração"},
                    {"COD_FPARTICIPANTE", "CNPJ"},
                    {"COD_FTIPO_CREDITO", "Código do Crédito Transferido"},
                    {"VLR_CRED_PIS", "Valor do PIS"},
                    {"VLR_CRED_COFINS", "Valor do COFINS"},
                    {"PER_CRED_CIS", "Perc. do Crédito"},
                    {"DES_INF_EVENTO_SUCESSAO", "Descrição Informativa do Evento de Sucessão"},
                    {"COD_FSISTEMA", "Código do Sistema"},
                    {"FLG_STATUS_REG", "Situação"}},
                   NomeCampo, false);
}

// Formats in two steps because the percentage must not look like the credit amounts. The last
// argument of FormatarValores is true here, where the asset and stock classes pass false.
void TEventoSucessao::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioEscrita::FormatarCampoDataSet(Campo);
    FormatarValores(Campo, {"VLR_CRED_PIS", "VLR_CRED_COFINS"}, true);
    // The null test protects the FieldName call in the same condition, which is evaluated only
    // when it succeeds. Letter case is ignored, so per_cred_cis matches as well as PER_CRED_CIS.
    if (Campo != nullptr &&
        Campo->FieldName().compare(QLatin1String("PER_CRED_CIS"), Qt::CaseInsensitive) == 0) {
        // Two decimals are fixed both for showing and for editing, so 33.5 appears as 33.50.
        Campo->SetDisplayFormat(QStringLiteral("##0.00"));
        Campo->SetEditFormat(QStringLiteral("0.00"));
    }
}

// Fifteen columns face fifteen pairs in the same order. The participant goes as text, which keeps
// the leading zeros of a CNPJ; as an integer, 01234567000189 would lose its first digit and no
// longer have 14 characters.
QString TEventoSucessao::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    return InsercaoIntegracao(
        *FConexaoServidor,
        QStringLiteral("INSERT INTO TAB_FEVENTO_SUCESSAO (cod_fcontribuinte, "
                       "cod_festabelecimento, num_fevento_sucessao,  dta_competencia, "
                       "flg_nat_evento, dta_evento, dta_apuracao, cod_fparticipante,   "
                       "cod_ftipo_credito, vlr_cred_pis, vlr_cred_cofins, per_cred_cis, "
                       "des_inf_evento_sucessao, cod_fsistema,   flg_status_reg ) VALUES  ("),
        DataSet,
        {{"cod_fcontribuinte", T::Texto},
         {"cod_festabelecimento", T::Texto},
         {"num_fevento_sucessao", T::Inteiro},
         {"dta_competencia", T::Data},
         {"flg_nat_evento", T::Texto},
         {"dta_evento", T::Data},
         {"dta_apuracao", T::Data},
         {"cod_fparticipante", T::Texto},
         {"cod_ftipo_credito", T::Inteiro},
         {"vlr_cred_pis", T::Valor},
         {"vlr_cred_cofins", T::Valor},
         {"per_cred_cis", T::Valor},
         {"des_inf_evento_sucessao", T::Texto},
         {"cod_fsistema", T::Texto},
         {"flg_status_reg", T::Inteiro}});
}

// ------------------------------------------------------------------ TCONTRIB_SOCIAL_EXTEMP

TCONTRIB_SOCIAL_EXTEMP::TCONTRIB_SOCIAL_EXTEMP(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocioEscrita(ConexaoServidor, parent) {
    // The two names are dates that EfetuarPreValidacao does not demand, so they may be empty on a
    // valid row. Each name is closed by a semicolon, the last one too, and a name added here
    // should keep that form. Setting the list in the constructor has it in place before any use of
    // the object.
    FCamposSetNULL = QStringLiteral("dta_contrib_extemporaneo;dta_recolhimento;");
}

// Checks the identifying fields one by one and leaves with an alert at the first empty one.
// Amounts are not tested, nor are the payment date and the late-declaration date.
void TCONTRIB_SOCIAL_EXTEMP::EfetuarPreValidacao() {
    TClasseNegocioEscrita::EfetuarPreValidacao();
    // The number starts at zero in a new object, so zero is taken as not filled in.
    if (num_fcontrib_social_extemp == 0)
        throw EVorstalAlert(QStringLiteral("Nº Evento Contribuição Social Obrigatório."));
    if (flg_tipo_contrib.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("Tipo Contribuição Obrigatório."));
    // Guards the period check at the end of the method, which uses this date.
    if (DataVazia(dta_competencia))
        throw EVorstalAlert(QStringLiteral("Data Competência Obrigatória."));
    if (des_contrib_social_extemp.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("Descrição Obrigatória."));
    if (cod_fnat_cont_rec.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("Natureza Contrib. a Recolher Obrigatório."));
    // Comes last, after all field checks, unlike in TEventoSucessao. A row with an empty
    // description is therefore refused for the description even when its period would be refused
    // too.
    ValidarPeriodo(*this, cod_fcontribuinte, cod_festabelecimento, dta_competencia);
}

// The competence date picks the book; the late-declaration date and the payment date play no part
// in it.
void TCONTRIB_SOCIAL_EXTEMP::Ler() {
    TClasseNegocioEscrita::Ler();
    CarregaEscrita(cod_fcontribuinte, cod_festabelecimento, dta_competencia);
}

// Covers both values of flg_tipo_contrib that a taxpayer may have stored, since the type is not
// passed as a filter.
QString TCONTRIB_SOCIAL_EXTEMP::SQLListaCadastro() {
    return SQLLista(PegarNomeTabelaSQL(), cod_fcontribuinte);
}

QString TCONTRIB_SOCIAL_EXTEMP::RetornarDescCampo(const QString& NomeCampo) {
    return Caption({{"COD_FCONTRIBUINTE", "Contribuinte"},
                    {"COD_FESTABELECIMENTO", "Estabelecimento"},
                    {"NUM_FCONTRIB_SOCIAL_EXTEMP", "Nº Evendo"},
                    {"FLG_TIPO_CONTRIB", "Tipo Contribuição"},
                    {"DTA_COMPETENCIA", "Dt Competência"},
                    {"DTA_RECOLHIMENTO", "Dt Competência"},
                    {"FLG_ORIG_CRED", "Origem Crédito"},
                    {"DES_CONTRIB_SOCIAL_EXTEMP", "Descrição"},
                    {"COD_FNAT_CONT_REC", "Natureza Contrib. a Recolher"},
                    {"VLR_CONT_APUR", "Valor Apurado"},
                    {"VLR_CRED_PIS_DESC", "Valor PIS/PASEP"},
                    {"VLR_CONT_DEV", "Valor Extemp. Devida"},
                    {"VLR_OUT_DED", "Valor Outras"},
                    {"VLR_CONT_EXT", "Valor Extemp. A Pagar"},
                    {"VLR_MULTA", "Valor Multa"},
                    {"VLR_JUROS", "Valor Juros"},
                    {"FLG_CONTRIB_EXTEMPORANEO", "Extemporâneo"},
                    {"DTA_CONTRIB_EXTEMPORANEO", "Dta Extemporâneo"},
                    {"COD_FSISTEMA", "Sistema"},
                    {"FLG_STATUS_REG", "Status"}},
                   NomeCampo, false);
}

// Only amounts are listed, as this register has no rate columns. True is passed as the last
// argument, as in TEventoSucessao.
void TCONTRIB_SOCIAL_EXTEMP::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioEscrita::FormatarCampoDataSet(Campo);
    FormatarValores(Campo,
                    {"VLR_CONT_APUR", "VLR_CRED_PIS_DESC", "VLR_CONT_DEV", "VLR_OUT_DED",
                     "VLR_CONT_EXT", "VLR_MULTA", "VLR_JUROS"},
                    true);
}

// Nineteen columns are matched by position with nineteen pairs. The order is not that of the
// caption table: dta_recolhimento comes after the amounts here, so the captions cannot serve as a
// guide when a column is inserted. cod_fnat_cont_rec goes as text, unlike the integer
// cod_fnat_bc_cred of the other registers.
QString TCONTRIB_SOCIAL_EXTEMP::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    return InsercaoIntegracao(
        *FConexaoServidor,
        QStringLiteral(
            "INSERT INTO TAB_FCONTRIB_SOCIAL_EXTEMP (cod_fcontribuinte, cod_festabelecimento,  "
            "num_fcontrib_social_extemp, flg_tipo_contrib, dta_competencia, "
            "des_contrib_social_extemp,  cod_fnat_cont_rec, vlr_cont_apur, vlr_cred_pis_desc, "
            "vlr_cont_dev, vlr_out_ded, vlr_cont_ext, vlr_multa,  vlr_juros, dta_recolhimento, "
            "flg_contrib_extemporaneo,  dta_contrib_extemporaneo, cod_fsistema, "
            "flg_status_reg ) VALUES  ("),
        DataSet,
        {{"cod_fcontribuinte", T::Texto},
         {"cod_festabelecimento", T::Texto},
         {"num_fcontrib_social_extemp", T::Inteiro},
         {"flg_tipo_contrib", T::Texto},
         {"dta_competencia", T::Data},
         {"des_contrib_social_extemp", T::Texto},
         {"cod_fnat_cont_rec", T::Texto},
         {"vlr_cont_apur", T::Valor},
         {"vlr_cred_pis_desc", T::Valor},
         {"vlr_cont_dev", T::Valor},
         {"vlr_out_ded", T::Valor},
         {"vlr_cont_ext", T::Valor},
         {"vlr_multa", T::Valor},
         {"vlr_juros", T::Valor},
         {"dta_recolhimento", T::Data},
         {"flg_contrib_extemporaneo", T::Texto},
         {"dta_contrib_extemporaneo", T::Data},
         {"cod_fsistema", T::Texto},
         {"flg_status_reg", T::Inteiro}});
}
