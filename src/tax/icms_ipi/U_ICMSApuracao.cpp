/*
 * Fills, inserts and lists the ICMS ledger, with the column work left to ApuracaoComum. Ler fills
 * the object from a row and then loads the period flags. SQLListaCadastro writes the select list,
 * while PeriodoLedgerFiscal supplies the text from the table name onwards.
 */
#include "U_ICMSApuracao.h"

#include "U_ApuracaoComum.h"
#include "U_ConexaoServidor.h"
#include "U_FiltroLicenca.h"

TICMSApuracao::TICMSApuracao(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocioEscrita(ConexaoServidor, parent) {}

void TICMSApuracao::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    ApuracaoComum::CopiarColunas(*this, DataSet);
}

void TICMSApuracao::Ler() {
    TClasseNegocioEscrita::Ler();
    // Runs after the inherited read because the three keys passed here come from the row just
    // read.
    CarregaEscrita(cod_fcontribuinte, cod_festabelecimento, dta_ini_escrita);
}

QString TICMSApuracao::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    return ApuracaoComum::InclusaoLedger(PegarNomeTabelaSQL(), &staticMetaObject, FConexaoServidor,
                                         DataSet);
}

QString TICMSApuracao::RetornarDescCampo(const QString& /*NomeCampo*/) {
    return QString();
}

void TICMSApuracao::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioEscrita::FormatarCampoDataSet(Campo);
    // Both totals are aliases made in SQLListaCadastro, not properties, so the meta-object cannot
    // supply their names.
    ApuracaoComum::FormatarValoresLedger(
        &staticMetaObject, Campo,
        {QStringLiteral("TOTAL_GERAL_DEBITOS"), QStringLiteral("TOTAL_GERAL_CREDITOS")});
}

QString TICMSApuracao::SQLListaCadastro() {
    // A credit reversal counts as a debit and a debit reversal as a credit: debits of 100, 10 and
    // 5 with vlr_estornos_cred 2 give total_geral_debitos 117. The inner join drops a row whose
    // establishment is not registered.
    return QStringLiteral(
               "select e.cod_festabelecimento as CNPJ, e.nom_estabelecimento AS "
               "ESTABELECIMENTO, e.num_ie_estabelecimento AS IE, ica.*, ica.vlr_tot_debitos + "
               "ica.vlr_aj_debitos + ica.vlr_tot_aj_debitos + ica.vlr_estornos_cred AS "
               "total_geral_debitos, ica.vlr_tot_creditos + ica.vlr_aj_creditos + "
               "ica.vlr_tot_aj_creditos + ica.vlr_estornos_deb AS total_geral_creditos") +
           ApuracaoComum::PeriodoLedgerFiscal(
               FConexaoServidor, PegarNomeTabelaSQL(), QStringLiteral("ica"), cod_fcontribuinte,
               cod_festabelecimento, dta_ini_escrita, dta_fim_escrita, cnpj_licenca(),
               QStringLiteral(" inner join tab_festabelecimento e on "
                              "e.cod_fcontribuinte = ica.cod_fcontribuinte "
                              "and e.cod_festabelecimento = "
                              "ica.cod_festabelecimento"));
}
