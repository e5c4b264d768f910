/*
 * Builds, checks and labels the child row that holds a header's fiscal-result accounts. The key
 * comes from the parent header, copied in the constructor when there is one and again by
 * AcertarChaveObjetoFilho, and validation then demands a taxpayer and a year before an inclusion
 * or alteration. Listing runs no query here: it returns SQL text filtered by the header's key, not
 * by this object's own fields. The column names and aliases in that SQL are what the description
 * table and the formatting method match on, so the three must change together.
 */
#include "U_ParametroResultadoFiscal.h"

#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_ParametroContabil.h"
#include "U_ParametroContabilSQL.h"
#include "U_VorstalException.h"

namespace {

// The entry-text and account codes: 0 is written as null.
const QString kCamposNulosParametroResultadoFiscal = QStringLiteral(
    "cod_hist_contab_pis;cod_cta_deb_pis;cod_cta_cred_pis;cod_hist_contab_cofins;"
    "cod_cta_deb_cofins;cod_cta_cred_cofins;cod_hist_contab_irpj;cod_cta_deb_irpj;"
    "cod_cta_cred_irpj;cod_hist_contab_csll;cod_cta_deb_csll;cod_cta_cred_csll;"
    "cod_hist_contab_simples;cod_cta_deb_simples;cod_cta_cred_simples;");

}  // namespace

TParametroResultadoFiscal::TParametroResultadoFiscal(TConexaoServidor* ConexaoServidor,
                                                     TClasseNegocio* ObjetoPai, QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    // Fifteen names, three for each of the five taxes: entry text, debit account and credit
    // account. The taxpayer, the year and the des_hist texts are not in the list, so a new
    // optional code needs its name added there to be treated like the others.
    FCamposSetNULL = kCamposNulosParametroResultadoFiscal;
    // The body runs after the member initialisers, so the copied year replaces the default 0.
    // Without a header the taxpayer stays empty and the year 0, which EfetuarValidacao refuses on
    // inclusion and alteration.
    if (ObjetoPai != nullptr)
        ParametroContabilSQL::CopiarChave(this, ObjetoPai);
}

TParametroResultadoFiscal::~TParametroResultadoFiscal() = default;

void TParametroResultadoFiscal::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    // The constructor copied the key as it stood at that moment; this call brings the row up to
    // date with the header. The copy comes after the base class has done its own part.
    TClasseNegocioFilho::AcertarChaveObjetoFilho(ObjetoPai);
    ParametroContabilSQL::CopiarChave(this, ObjetoPai);
}

QString TParametroResultadoFiscal::SQLListarFilhos() {
    // qobject_cast gives null both for a missing parent and for a parent of another class, so each
    // use of cabecalho below tests it first.
    const auto* cabecalho = qobject_cast<const TParametroContabil*>(FObjetoNegocioPai);
    // Each tax contributes its entry-text code and text, then its two account codes, each followed
    // by a formatted form under a CONTA_ alias. The IRPJ aliases end in IR, and RetornarDescCampo
    // relies on that same spelling. The left join keeps the row even when no header record
    // matches, with DTA_VIGENCIA, DES_DESCRICAO and DTA_CADASTRO null. Without a usable header the
    // statement is still complete, built with an empty taxpayer and year 0.
    return QStringLiteral(
               "select A.COD_FCONTRIBUINTE, A.COD_EXERCICIO, A.COD_HIST_CONTAB_IRPJ, "
               "A.DES_HIST_IRPJ, A.COD_CTA_DEB_IRPJ, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_DEB_IRPJ"),
                                                QStringLiteral("CONTA_DEBITO_IR")) +
           QStringLiteral(", A.COD_CTA_CRED_IRPJ, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_CRED_IRPJ"),
                                                QStringLiteral("CONTA_CREDITO_IR")) +
           QStringLiteral(", A.COD_HIST_CONTAB_PIS, A.DES_HIST_PIS, A.COD_CTA_DEB_PIS, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_DEB_PIS"),
                                                QStringLiteral("CONTA_DEBITO_PIS")) +
           QStringLiteral(", A.COD_CTA_CRED_PIS, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_CRED_PIS"),
                                                QStringLiteral("CONTA_CREDITO_PIS")) +
           QStringLiteral(", A.COD_HIST_CONTAB_COFINS, A.DES_HIST_COFINS, A.COD_CTA_DEB_COFINS, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_DEB_COFINS"),
                                                QStringLiteral("CONTA_DEBITO_COFINS")) +
           QStringLiteral(", A.COD_CTA_CRED_COFINS, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_CRED_COFINS"),
                                                QStringLiteral("CONTA_CREDITO_COFINS")) +
           QStringLiteral(", A.COD_HIST_CONTAB_CSLL, A.DES_HIST_CSLL, A.COD_CTA_DEB_CSLL, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_DEB_CSLL"),
                                                QStringLiteral("CONTA_DEBITO_CSLL")) +
           QStringLiteral(", A.COD_CTA_CRED_CSLL, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_CRED_CSLL"),
                                                QStringLiteral("CONTA_CREDITO_CSLL")) +
           QStringLiteral(
               ", A.COD_HIST_CONTAB_SIMPLES, A.DES_HIST_SIMPLES, A.COD_CTA_DEB_SIMPLES, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_DEB_SIMPLES"),
                                                QStringLiteral("CONTA_DEBITO_SIMPLES")) +
           QStringLiteral(", A.COD_CTA_CRED_SIMPLES, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_CRED_SIMPLES"),
                                                QStringLiteral("CONTA_CREDITO_SIMPLES")) +
           QStringLiteral(", B.DTA_VIGENCIA, B.DES_DESCRICAO, B.DTA_CADASTRO") +
           QStringLiteral(
               " from tab_parametro_resultadofiscal A left join TAB_PARAMETRO_CONTABIL B on "
               "B.COD_FCONTRIBUINTE = A.COD_FCONTRIBUINTE and B.COD_EXERCICIO = A.COD_EXERCICIO") +
           QStringLiteral(" where A.COD_FCONTRIBUINTE = ") +
           TConexaoServidor::Texto(cabecalho != nullptr ? cabecalho->cod_fcontribuinte
                                                        : QString()) +
           QStringLiteral(" and A.COD_EXERCICIO = ") +
           QString::number(cabecalho != nullptr ? cabecalho->cod_exercicio : 0) +
           FiltroLicenca(cabecalho != nullptr ? cabecalho->cnpj_licenca() : QString(),
                         QStringLiteral("A")) +
           QStringLiteral(" order by B.DTA_VIGENCIA, B.DES_DESCRICAO");
}

void TParametroResultadoFiscal::EfetuarValidacao() {
    TClasseNegocioFilho::EfetuarValidacao();
    // Any other operation ends here, having passed the base class check alone.
    if (FTipoOperacao != toInclusao && FTipoOperacao != toAlteracao)
        return;
    // Trimming makes a taxpayer of nothing but spaces count as missing. The throw leaves at once,
    // so the year is not looked at until the taxpayer is filled.
    if (cod_fcontribuinte.trimmed().isEmpty())
        throw EVorstalError(QStringLiteral("O Contribuinte é obrigatório !"));
    // No account is demanded after this: a row with all ten accounts at 0 passes, and those codes
    // are written as null.
    if (cod_exercicio == 0)
        throw EVorstalError(QStringLiteral("O Exercício é obrigatório !"));
}

QString TParametroResultadoFiscal::RetornarDescCampo(const QString& NomeCampo) {
    // The keys are the upper-case names the listing returns. Accounts are labelled through their
    // formatted CONTA_ columns; the raw COD_CTA_ and COD_HIST_ columns have no entry.
    return ParametroContabilSQL::Descricao({{"COD_FCONTRIBUINTE", "Contribuinte"},
                                            {"COD_EXERCICIO", "Exercício"},
                                            {"CONTA_CREDITO_PIS", "Conta Crédito PIS"},
                                            {"CONTA_DEBITO_PIS", "Conta Débito PIS"},
                                            {"CONTA_CREDITO_COFINS", "Conta Crédito COFINS"},
                                            {"CONTA_DEBITO_COFINS", "Conta Débito COFINS"},
                                            {"CONTA_CREDITO_IR", "Conta Crédito IR"},
                                            {"CONTA_DEBITO_IR", "Conta Débito IR"},
                                            {"CONTA_CREDITO_CSLL", "Conta Crédito CSLL"},
                                            {"CONTA_DEBITO_CSLL", "Conta Débito CSLL"},
                                            {"CONTA_CREDITO_SIMPLES", "Conta Crédito Simples"},
                                            {"CONTA_DEBITO_SIMPLES", "Conta Débito Simples"},
                                            {"DTA_VIGENCIA", "Data Vigência"},
                                            {"DES_DESCRICAO", "Descrição"},
                                            {"DTA_CADASTRO", "Data Cadastro"}},
                                           NomeCampo);
}

void TParametroResultadoFiscal::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioFilho::FormatarCampoDataSet(Campo);
    // The base class receives the pointer first, null or not; this test only protects the
    // FieldName call below.
    if (Campo == nullptr)
        return;
    // The comparisons below are case-sensitive, so a field delivered as dta_vigencia must become
    // DTA_VIGENCIA to be recognised.
    const QString n = Campo->FieldName().toUpper();
    // The flag is false for the taxpayer, the two dates and whatever ColunaDeTipo accepts.
    // DES_DESCRICAO is not ruled out by name here, whereas TParametroServico does rule it out.
    ParametroContabilSQL::Mostrar(
        Campo, !ParametroContabilSQL::ColunaDeTipo(n) && n != QLatin1String("COD_FCONTRIBUINTE") &&
                   n != QLatin1String("DTA_VIGENCIA") && n != QLatin1String("DTA_CADASTRO"));
}
