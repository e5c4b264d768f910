/*
 * Keeps the DIFAL and FCP ledger, where a period can hold one row for each state. Reading,
 * inserting and formatting go through ApuracaoComum, driven by the table name and the declared
 * properties. The list query derives totals and balances that are not stored, so they exist in the
 * listing and not in the object.
 */
#include "U_ICMSDIFALApuracao.h"

#include "U_ApuracaoComum.h"
#include "U_ConexaoServidor.h"
#include "U_FiltroLicenca.h"

TICMSDIFALApuracao::TICMSDIFALApuracao(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocioEscrita(ConexaoServidor, parent) {}

void TICMSDIFALApuracao::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    ApuracaoComum::CopiarColunas(*this, DataSet);
}

void TICMSDIFALApuracao::Ler() {
    TClasseNegocioEscrita::Ler();
    // Uses the keys of the row the inherited read has loaded; called earlier, it would load the
    // flags of the previous keys.
    CarregaEscrita(cod_fcontribuinte, cod_festabelecimento, dta_ini_escrita);
}

QString TICMSDIFALApuracao::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    return ApuracaoComum::InclusaoLedger(PegarNomeTabelaSQL(), &staticMetaObject, FConexaoServidor,
                                         DataSet);
}

QString TICMSDIFALApuracao::RetornarDescCampo(const QString& /*NomeCampo*/) {
    return QString();
}

void TICMSDIFALApuracao::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioEscrita::FormatarCampoDataSet(Campo);
    // The four names must follow the aliases in SQLListaCadastro; renaming one there means
    // renaming it here.
    ApuracaoComum::FormatarValoresLedger(
        &staticMetaObject, Campo,
        {QStringLiteral("total_geral_debitos"), QStringLiteral("total_geral_creditos"),
         QStringLiteral("total_geral_debitos_fcp"), QStringLiteral("total_geral_creditos_fcp")});
}

QString TICMSDIFALApuracao::SQLListaCadastro() {
    // The balances are debits minus credits and can be negative: debits of 100 + 20 against
    // credits of 150 + 0 give saldo_dev_apurado -30. DIFAL and FCP are never added together.
    return QStringLiteral(
               "select idf.*, idf.vlr_tot_debitos_difal + idf.vlr_out_deb_difal AS "
               "total_geral_debitos, idf.vlr_tot_creditos_difal + idf.vlr_out_cred_difal AS "
               "total_geral_creditos, (idf.vlr_tot_debitos_difal + idf.vlr_out_deb_difal) - "
               "(idf.vlr_tot_creditos_difal + idf.vlr_out_cred_difal) AS saldo_dev_apurado, "
               "idf.vlr_tot_deb_fcp + idf.vlr_out_deb_fcp AS total_geral_debitos_fcp, "
               "idf.vlr_tot_cred_fcp + idf.vlr_out_cred_fcp AS total_geral_creditos_fcp, "
               "(idf.vlr_tot_deb_fcp + idf.vlr_out_deb_fcp) - (idf.vlr_tot_cred_fcp + "
               "idf.vlr_out_cred_fcp) AS saldo_dev_apurado_fcp") +
           ApuracaoComum::PeriodoLedgerFiscal(
               FConexaoServidor, PegarNomeTabelaSQL(), QStringLiteral("idf"), cod_fcontribuinte,
               cod_festabelecimento, dta_ini_escrita, dta_fim_escrita, cnpj_licenca()) +
           QStringLiteral(" order by idf.cod_fuf");
}
