/*
 * Keeps the IPI ledger, reading and inserting through ApuracaoComum. The listing adds two totals
 * to the stored columns and covers both kinds of apuration, so one period can show monthly and
 * ten-day rows.
 */
#include "U_IPIApuracao.h"

#include "U_ApuracaoComum.h"
#include "U_ConexaoServidor.h"
#include "U_FiltroLicenca.h"

TIPIApuracao::TIPIApuracao(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocioEscrita(ConexaoServidor, parent) {}

void TIPIApuracao::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    ApuracaoComum::CopiarColunas(*this, DataSet);
}

void TIPIApuracao::Ler() {
    TClasseNegocioEscrita::Ler();
    CarregaEscrita(cod_fcontribuinte, cod_festabelecimento, dta_ini_escrita);
}

QString TIPIApuracao::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    return ApuracaoComum::InclusaoLedger(PegarNomeTabelaSQL(), &staticMetaObject, FConexaoServidor,
                                         DataSet);
}

QString TIPIApuracao::RetornarDescCampo(const QString& /*NomeCampo*/) {
    return QString();
}

void TIPIApuracao::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioEscrita::FormatarCampoDataSet(Campo);
    // These totals are named like stored columns but are aliases from SQLListaCadastro, hence the
    // explicit list.
    ApuracaoComum::FormatarValoresLedger(
        &staticMetaObject, Campo,
        {QStringLiteral("VLR_TOT_DEB_IPI"), QStringLiteral("VLR_TOT_CRED_IPI")});
}

QString TIPIApuracao::SQLListaCadastro() {
    // With vlr_deb_ipi 100 and vlr_od_ipi 10, vlr_tot_deb_ipi is 110. The previous balance is not
    // part of either total. The order puts monthly rows ("0") before ten-day rows ("1").
    return QStringLiteral(
               "select ipa.*, ipa.vlr_deb_ipi + ipa.vlr_od_ipi AS vlr_tot_deb_ipi, "
               "ipa.vlr_cred_ipi + ipa.vlr_oc_ipi AS vlr_tot_cred_ipi") +
           ApuracaoComum::PeriodoLedgerFiscal(
               FConexaoServidor, PegarNomeTabelaSQL(), QStringLiteral("ipa"), cod_fcontribuinte,
               cod_festabelecimento, dta_ini_escrita, dta_fim_escrita, cnpj_licenca()) +
           QStringLiteral(" order by ipa.flg_ind_apur");
}
