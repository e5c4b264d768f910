/*
 * Builds the list query, captions and display rules of the CFOP rows that belong to an
 * accounting-parameter header. A row takes its taxpayer, year and tenant from the header in
 * AcertarChaveObjetoFilho, and SQLListarFilhos filters by the same header values, so rows are
 * listed under the key they were given. Key copying, captions and visibility go through the
 * ParametroContabilSQL helpers, which the participant rows use too. Nothing here runs a query: the
 * class returns SQL text and adjusts the fields it is handed.
 */
#include "U_ParametroCFOP.h"

#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_ParametroContabil.h"
#include "U_ParametroContabilSQL.h"
#include "U_VorstalException.h"

namespace {

// The entry-text and account codes (and the SPED account): 0 is written as null.
const QString kCamposNulosParametroCFOP = QStringLiteral(
    "cod_hist_contab_ipi;cod_cta_deb_ipi;cod_cta_cred_ipi;cod_hist_contab_icms;"
    "cod_cta_deb_icms;cod_cta_cred_icms;cod_hist_contab_icms_st;cod_cta_deb_icms_st;"
    "cod_cta_cred_icms_st;cod_hist_contab_pis;cod_cta_deb_pis;cod_cta_cred_pis;"
    "cod_hist_contab_cofins;cod_cta_deb_cofins;cod_cta_cred_cofins;cod_hist_contab_oper_merc;"
    "cod_cta_deb_oper_merc;cod_cta_cred_oper_merc;cod_cta_sped;cod_hist_contab_icms_dif;"
    "cod_cta_deb_icms_dif;cod_cta_cred_icms_dif;");

}  // namespace

TParametroCFOP::TParametroCFOP(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                               QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    // The list holds three codes for each of seven entry kinds plus cod_cta_sped, 22 names in all.
    // cod_fcfop and cod_exercicio identify the row and are not in it. A new code column whose 0
    // means "not chosen" has to be added there as well.
    FCamposSetNULL = kCamposNulosParametroCFOP;
}

TParametroCFOP::~TParametroCFOP() = default;

void TParametroCFOP::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    // The base runs first, so the header's key copied afterwards is what the row ends up with.
    // With a parent that is not a TParametroContabil, the row stays as the base call left it.
    TClasseNegocioFilho::AcertarChaveObjetoFilho(ObjetoPai);
    ParametroContabilSQL::CopiarChave(this, ObjetoPai);
}

QString TParametroCFOP::SQLListarFilhos() {
    // A parent of another class, or none, does not stop the query: it is built with an empty
    // taxpayer, year 0 and an empty licence.
    const auto* cabecalho = qobject_cast<const TParametroContabil*>(FObjetoNegocioPai);
    // The filters name the alias A, so the main table has to keep it. The left join keeps a row
    // whose CFOP is not in TAB_FCFOP, with DES_CFOP null. FiltroLicenca continues the where clause
    // and must stay before the order by.
    return QStringLiteral(
               "select A.COD_FCONTRIBUINTE, A.COD_FCFOP, D.DES_CFOP, A.COD_EXERCICIO, "
               "A.COD_HIST_CONTAB_OPER_MERC, A.DES_HIST_OPER_MERC, A.COD_CTA_DEB_OPER_MERC, "
               "A.COD_CTA_CRED_OPER_MERC, A.FLG_ANA_SINT_OPER_MERC, A.COD_HIST_CONTAB_ICMS, "
               "A.DES_HIST_ICMS, A.COD_CTA_DEB_ICMS, A.COD_CTA_CRED_ICMS, A.FLG_ANA_SINT_ICMS, "
               "A.COD_HIST_CONTAB_ICMS_ST, A.DES_HIST_ICMS_ST, A.COD_CTA_DEB_ICMS_ST, "
               "A.COD_CTA_CRED_ICMS_ST, A.FLG_ANA_SINT_ICMS_ST, A.COD_HIST_CONTAB_IPI, "
               "A.COD_CTA_DEB_IPI, A.COD_CTA_CRED_IPI, A.DES_HIST_IPI, A.FLG_ANA_SINT_IPI, "
               "A.COD_HIST_CONTAB_PIS, A.DES_HIST_PIS, A.COD_CTA_DEB_PIS, A.COD_CTA_CRED_PIS, "
               "A.FLG_ANA_SINT_PIS, A.COD_HIST_CONTAB_COFINS, A.DES_HIST_COFINS, "
               "A.COD_CTA_DEB_COFINS, A.COD_CTA_CRED_COFINS, A.FLG_ANA_SINT_COFINS, "
               "A.COD_HIST_CONTAB_ICMS_DIF, A.DES_HIST_ICMS_DIF, A.COD_CTA_DEB_ICMS_DIF, "
               "A.COD_CTA_CRED_ICMS_DIF, A.FLG_ANA_SINT_ICMS_DIF, A.FLG_ICMS_DIFERENCIAL, "
               "A.COD_CTA_SPED "
               "from tab_parametro_cfop A left join TAB_FCFOP D on D.COD_FCFOP = A.COD_FCFOP") +
           QStringLiteral(" where A.COD_FCONTRIBUINTE = ") +
           TConexaoServidor::Texto(cabecalho != nullptr ? cabecalho->cod_fcontribuinte
                                                        : QString()) +
           QStringLiteral(" and A.COD_EXERCICIO = ") +
           QString::number(cabecalho != nullptr ? cabecalho->cod_exercicio : 0) +
           FiltroLicenca(cabecalho != nullptr ? cabecalho->cnpj_licenca() : QString(),
                         QStringLiteral("A")) +
           QStringLiteral(" order by A.COD_FCFOP");
}

QString TParametroCFOP::RetornarDescCampo(const QString& NomeCampo) {
    return ParametroContabilSQL::Descricao(
        {{"COD_FCONTRIBUINTE", "Contribuinte"},
         {"COD_FCFOP", "CFOP"},
         {"DES_CFOP", "Descrição"},
         {"COD_EXERCICIO", "Exercício"},
         {"CTA_CR_IPI", "Conta Crédito IPI"},
         {"CTA_DB_IPI", "Conta Débito IPI"},
         {"CTA_CR_ICMS", "Conta Crédito ICMS"},
         {"CTA_DB_ICMS", "Conta Débito ICMS"},
         {"CTA_CR_ICMS_ST", "Conta Crédito ICMS ST"},
         {"CTA_DB_ICMS_ST", "Conta Débito ICMS ST"},
         {"CTA_CR_ICMS_DIF", "Conta Crédito ICMS Diferencial"},
         {"CTA_DB_ICMS_DIF", "Conta Débito ICMS Diferencial"},
         {"CTA_CR_PIS", "Conta Crédito PIS"},
         {"CTA_DB_PIS", "Conta Débito PIS"},
         {"CTA_CR_COFINS", "Conta Crédito COFINS"},
         {"CTA_DB_COFINS", "Conta Débito COFINS"},
         {"CTA_CR_OPER_MERC", "Conta Crédito Operação Mercantil"},
         {"CTA_DB_OPER_MERC", "Conta Débito Operação Mercantil"},
         {"DTA_VIGENCIA", "Data Vigência"},
         {"DES_DESCRICAO", "Descrição"},
         {"DTA_CADASTRO", "Data Cadastro"},
         {"COD_CTA_SPED", "Conta do SPED"}},
        NomeCampo);
}

void TParametroCFOP::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioFilho::FormatarCampoDataSet(Campo);
    if (Campo == nullptr)
        return;
    const QString n = Campo->FieldName().toUpper();
    // Works by exclusion, so a column added to the query is shown unless it is named here or
    // matches an entry-kind prefix. Of the present columns, COD_FCFOP, DES_CFOP and COD_EXERCICIO
    // stay visible, while COD_CTA_DEB_ICMS, for example, is hidden by its prefix.
    ParametroContabilSQL::Mostrar(
        Campo, !ParametroContabilSQL::ColunaDeTipo(n) && n != QLatin1String("COD_FCONTRIBUINTE") &&
                   n != QLatin1String("DES_DESCRICAO") && n != QLatin1String("DTA_CADASTRO") &&
                   n != QLatin1String("FLG_ICMS_DIFERENCIAL") &&
                   n != QLatin1String("COD_CTA_SPED"));
}
