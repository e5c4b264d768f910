/*
 * Keeps the ICMS-ST ledger by state, reading and inserting through ApuracaoComum. The list adds up
 * debits and credits in SQL and leaves out states with nothing to collect or carry forward, so it
 * can show fewer rows than the period holds.
 */
#include "U_ICMSSTApuracao.h"

#include "U_ApuracaoComum.h"
#include "U_ConexaoServidor.h"
#include "U_FiltroLicenca.h"

TICMSSTApuracao::TICMSSTApuracao(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocioEscrita(ConexaoServidor, parent) {}

void TICMSSTApuracao::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    ApuracaoComum::CopiarColunas(*this, DataSet);
}

void TICMSSTApuracao::Ler() {
    TClasseNegocioEscrita::Ler();
    CarregaEscrita(cod_fcontribuinte, cod_festabelecimento, dta_ini_escrita);
}

QString TICMSSTApuracao::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    return ApuracaoComum::InclusaoLedger(PegarNomeTabelaSQL(), &staticMetaObject, FConexaoServidor,
                                         DataSet);
}

QString TICMSSTApuracao::RetornarDescCampo(const QString& /*NomeCampo*/) {
    return QString();
}

void TICMSSTApuracao::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioEscrita::FormatarCampoDataSet(Campo);
    // Names the two totals computed by the list query, which have no property behind them.
    ApuracaoComum::FormatarValoresLedger(
        &staticMetaObject, Campo,
        {QStringLiteral("TOTAL_DEBITOS_ST"), QStringLiteral("TOTAL_CREDITOS_ST")});
}

QString TICMSSTApuracao::SQLListaCadastro() {
    // The text added last continues the where clause, so PeriodoLedgerFiscal must end in a
    // condition. The parentheses keep the "or" from bypassing the period and tenant filters.
    // Debits of 50 against credits of 50, with both tested columns zero, are not listed.
    return QStringLiteral(
               "select ist.*, ist.vlr_retencao_st + ist.vlr_out_deb_st + ist.vlr_aj_debitos_st "
               "AS total_debitos_st, ist.vlr_devol_st + ist.vlr_ressarc_st + "
               "ist.vlr_out_cred_st + ist.vlr_aj_creditos_st AS total_creditos_st") +
           ApuracaoComum::PeriodoLedgerFiscal(
               FConexaoServidor, PegarNomeTabelaSQL(), QStringLiteral("ist"), cod_fcontribuinte,
               cod_festabelecimento, dta_ini_escrita, dta_fim_escrita, cnpj_licenca()) +
           QStringLiteral(
               " and (ist.vlr_icms_recol_st <> 0 or ist.vlr_sld_cred_st_transportar <> 0) "
               "order by ist.cod_fuf");
}
