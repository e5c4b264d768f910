/*
 * Maps a taxpayer's PIS or COFINS contribution for a period to its table, as a header with a list
 * of detail rows. The base class drives the writing, and ProcessarFilhos handles the details
 * according to the operation: one delete by key on exclusion, otherwise the list saves its own
 * changes. Listing and display formatting share one list of value columns. The header's four key
 * fields must be filled before deleting or listing, since both build their conditions from them.
 */
#include "U_ccontribapur.h"

#include "U_ApuracaoComum.h"
#include "U_CContribApurDet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"

namespace {

// The names serve both as SQL columns and as field names to format, so a value column added here
// is selected and formatted together. Each must exist in tab_fccontrib_apur. The list is built
// once, on first use.
const QStringList& ValoresContribuicao() {
    static const QStringList colunas = {QStringLiteral("vlr_tot_cont_nc_per"),
                                        QStringLiteral("vlr_tot_cred_desc"),
                                        QStringLiteral("vlr_tot_cred_desc_ant"),
                                        QStringLiteral("vlr_tot_cont_nc_dev"),
                                        QStringLiteral("vlr_ret_nc"),
                                        QStringLiteral("vlr_out_ded_nc"),
                                        QStringLiteral("vlr_cont_nc_rec"),
                                        QStringLiteral("vlr_tot_cont_cum_per"),
                                        QStringLiteral("vlr_ret_cum"),
                                        QStringLiteral("vlr_out_ded_cum"),
                                        QStringLiteral("vlr_cont_cum_rec"),
                                        QStringLiteral("vlr_tot_cont_rec")};
    return colunas;
}

}  // namespace

Tccontribapur::Tccontribapur(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocioEscrita(ConexaoServidor, parent) {
    FFlgControlaTransacao = true;
}

void Tccontribapur::CriarObjetosFilhos() {
    TClasseNegocioEscrita::CriarObjetosFilhos();
    // The list exists only from this call until DestruirObjetosFilhos; outside that span
    // ListaDetalhe() returns null.
    FListaDetalhe = new TListaFilhos(FConexaoServidor, nullptr, &TCContribApurDet::staticMetaObject,
                                     this, this);
}

void Tccontribapur::DestruirObjetosFilhos() {
    TClasseNegocioEscrita::DestruirObjetosFilhos();
    // Clearing the pointer after the delete keeps the null checks in ProcessarFilhos valid and
    // makes a second call harmless for this list.
    delete FListaDetalhe;
    FListaDetalhe = nullptr;
}

void Tccontribapur::ProcessarFilhos() {
    // The condition uses the whole key: taxpayer, both dates and contribution type. Dropping the
    // type would delete the COFINS details along with those of PIS for the same period.
    if (FTipoOperacao == toExclusao) {
        // The detail table is keyed by a unique index (its rate per quantity may be null), so
        // its rows go by the header's key in one statement.
        FConexaoServidor->ExecutarSQL(
            QStringLiteral("delete from tab_fccontrib_apur_det where cod_fcontribuinte = ") +
            TConexaoServidor::Texto(cod_fcontribuinte) + QStringLiteral(" and dta_ini_escrita = ") +
            FConexaoServidor->DataToSQL(dta_ini_escrita) +
            QStringLiteral(" and dta_fim_escrita = ") +
            FConexaoServidor->DataToSQL(dta_fim_escrita) +
            QStringLiteral(" and flg_tipo_contrib = ") + TConexaoServidor::Texto(flg_tipo_contrib));
        // The rows are already gone from the table, so the list is emptied instead of being saved.
        if (FListaDetalhe != nullptr)
            FListaDetalhe->LimparFilho();
        return;
    }
    if (FListaDetalhe != nullptr)
        FListaDetalhe->GravarFilhos();
}

void Tccontribapur::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    ApuracaoComum::CopiarColunas(*this, DataSet);
}

QString Tccontribapur::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    // No return follows because this call raises instead of giving back a statement.
    ApuracaoComum::InclusaoIntegracaoNaoImplementada("Tccontribapur");
}

QString Tccontribapur::SQLListaCadastro() {
    QString valores;
    // Each name brings its own leading comma, so the values can follow the four key columns
    // directly.
    for (const QString& c : ValoresContribuicao())
        valores += QStringLiteral(", cca.") + c;
    // The inner join makes the bookkeeping record decide: a contribution row whose period has no
    // 'C' book with occurrence 'V' and status X, F or Y is not listed, even though it exists. The
    // join uses only taxpayer and dates; the contribution type is filtered on cca alone. The
    // licence filter is appended last, as a continuation of the where clause.
    return QStringLiteral(
               "select cca.cod_fcontribuinte, cca.dta_ini_escrita, cca.dta_fim_escrita, "
               "cca.flg_tipo_contrib") +
           valores +
           QStringLiteral(
               " from tab_fescrita_fiscal efi inner join tab_fccontrib_apur cca on "
               "cca.cod_fcontribuinte = efi.cod_fcontribuinte and cca.dta_ini_escrita = "
               "efi.dta_ini_escrita and cca.dta_fim_escrita = efi.dta_fim_escrita where "
               "efi.flg_livro_fiscal = 'C' and efi.flg_ocorrencia_escrita = 'V' and "
               "efi.flg_status_escrita in ('X', 'F', 'Y') and efi.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) +
           QStringLiteral(" and efi.dta_ini_escrita = ") +
           FConexaoServidor->DataToSQL(dta_ini_escrita) +
           QStringLiteral(" and efi.dta_fim_escrita = ") +
           FConexaoServidor->DataToSQL(dta_fim_escrita) +
           QStringLiteral(" and cca.flg_tipo_contrib = ") +
           TConexaoServidor::Texto(flg_tipo_contrib) +
           FiltroLicenca(cnpj_licenca(), QStringLiteral("cca"));
}

QString Tccontribapur::RetornarDescCampo(const QString& /*NomeCampo*/) {
    return QString();
}

void Tccontribapur::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioEscrita::FormatarCampoDataSet(Campo);
    // Runs after the base class, so this format replaces whatever was set there for the value
    // columns. Case is ignored because the list is in lower case and the dataset may name its
    // fields otherwise. The format groups thousands and shows two decimals, with zero as 0.00
    // rather than blank.
    if (Campo != nullptr && ValoresContribuicao().contains(Campo->FieldName(), Qt::CaseInsensitive))
        Campo->SetDisplayFormat(QStringLiteral("#,##0.00"));
}
