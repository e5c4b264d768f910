/*
 * Handles the accounting row of one service type: it takes its key from the header, supplies the
 * SQL that lists a header's rows, and labels and formats the listed columns. Its main work is the
 * validation, which checks the key fields and then runs one table of rules over ten entry kinds,
 * each with its own posting flag and pair of accounts. The constructor's null list complements
 * those rules, since an account that a kind may leave at 0 is written as null. Listing reads the
 * header's key, while validation reads this object's own fields, so the key must have been copied
 * or set before validating.
 */
#include "U_ParametroServico.h"

#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_ParametroContabil.h"
#include "U_ParametroContabilSQL.h"
#include "U_VorstalException.h"

namespace {

// The entry-text and account codes: 0 is written as null.
const QString kCamposNulosParametroServico = QStringLiteral(
    "cod_hist_contab_pis;cod_cta_deb_pis;cod_cta_cred_pis;cod_hist_contab_pis_ret;"
    "cod_cta_deb_pis_ret;cod_cta_cred_pis_ret;cod_hist_contab_cofins;cod_cta_deb_cofins;"
    "cod_cta_cred_cofins;cod_hist_contab_cofins_ret;cod_cta_deb_cofins_ret;"
    "cod_cta_cred_cofins_ret;cod_hist_contab_iss;cod_cta_deb_iss;cod_cta_cred_iss;"
    "cod_hist_contab_iss_ret;cod_cta_deb_iss_ret;cod_cta_cred_iss_ret;cod_hist_contab_irrf;"
    "cod_cta_deb_irrf;cod_cta_cred_irrf;cod_hist_contab_inss_ret;cod_cta_deb_inss_ret;"
    "cod_cta_cred_inss_ret;cod_hist_contab_csll_ret;cod_cta_deb_csll_ret;"
    "cod_cta_cred_csll_ret;cod_hist_contab_oper_serv;cod_cta_deb_oper_serv;"
    "cod_cta_cred_oper_serv;");

}  // namespace

TParametroServico::TParametroServico(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                     QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    // Thirty names, three for each of the ten entry kinds. The service type, the year, the
    // des_hist texts and the posting flags are not in it. A kind added to the class needs its
    // three codes added to the list as well, or their zeros will not be covered by it.
    FCamposSetNULL = kCamposNulosParametroServico;
    // The key is copied only when there is a header to copy from. The service type is not part of
    // that key: it stays 0 until set, and EfetuarValidacao refuses 0 on inclusion and alteration.
    if (ObjetoPai != nullptr)
        ParametroContabilSQL::CopiarChave(this, ObjetoPai);
}

// Nothing is released by hand: the fields are strings and integers that clean up after themselves.
TParametroServico::~TParametroServico() = default;

void TParametroServico::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    // Base class first, then the header's key over this row's fields. Calling it again after the
    // header's taxpayer or year has changed replaces the values taken in the constructor; the
    // service type and accounts are not part of that key.
    TClasseNegocioFilho::AcertarChaveObjetoFilho(ObjetoPai);
    ParametroContabilSQL::CopiarChave(this, ObjetoPai);
}

QString TParametroServico::SQLListarFilhos() {
    // Null when there is no parent or the parent is not a TParametroContabil. The tests further
    // down then put an empty taxpayer and year 0 in the statement, so no null pointer is followed.
    const auto* cabecalho = qobject_cast<const TParametroContabil*>(FObjetoNegocioPai);
    // Ten entry kinds are listed in turn, each with its entry text and both accounts, raw and
    // formatted, which gives twenty CONTA_ aliases; the ten posting flags follow as one block. The
    // filter names the taxpayer and year but no service type, so one header can return several
    // rows, told apart by DES_TP_SERVICO. Both joins are left joins, so a row whose header or
    // service type has no match is still listed, with the joined columns null. FiltroLicenca
    // receives alias A, so its condition applies to the service table.
    return QStringLiteral(
               "select A.COD_FCONTRIBUINTE, A.COD_FTP_SERVICO, D.DES_TP_SERVICO, A.COD_EXERCICIO, "
               "A.COD_HIST_CONTAB_OPER_SERV, A.DES_HIST_OPER_SERV, A.COD_CTA_DEB_OPER_SERV, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_DEB_OPER_SERV"),
                                                QStringLiteral("CONTA_DEBITO_OPER_SERV")) +
           QStringLiteral(", A.COD_CTA_CRED_OPER_SERV, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_CRED_OPER_SERV"),
                                                QStringLiteral("CONTA_CREDITO_OPER_SERV")) +
           QStringLiteral(", A.COD_HIST_CONTAB_ISS, A.DES_HIST_ISS, A.COD_CTA_DEB_ISS, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_DEB_ISS"),
                                                QStringLiteral("CONTA_DEBITO_ISS")) +
           QStringLiteral(", A.COD_CTA_CRED_ISS, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_CRED_ISS"),
                                                QStringLiteral("CONTA_CREDITO_ISS")) +
           QStringLiteral(
               ", A.COD_HIST_CONTAB_ISS_RET, A.DES_HIST_ISS_RET, A.COD_CTA_DEB_ISS_RET, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_DEB_ISS_RET"),
                                                QStringLiteral("CONTA_DEBITO_ISS_RET")) +
           QStringLiteral(", A.COD_CTA_CRED_ISS_RET, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_CRED_ISS_RET"),
                                                QStringLiteral("CONTA_CREDITO_ISS_RET")) +
           QStringLiteral(", A.COD_HIST_CONTAB_IRRF, A.DES_HIST_IRRF, A.COD_CTA_DEB_IRRF, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_DEB_IRRF"),
                                                QStringLiteral("CONTA_DEBITO_IRRF")) +
           QStringLiteral(", A.COD_CTA_CRED_IRRF, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_CRED_IRRF"),
                                                QStringLiteral("CONTA_CREDITO_IRRF")) +
           QStringLiteral(", A.COD_HIST_CONTAB_PIS, A.DES_HIST_PIS, A.COD_CTA_DEB_PIS, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_DEB_PIS"),
                                                QStringLiteral("CONTA_DEBITO_PIS")) +
           QStringLiteral(", A.COD_CTA_CRED_PIS, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_CRED_PIS"),
                                                QStringLiteral("CONTA_CREDITO_PIS")) +
           QStringLiteral(
               ", A.COD_HIST_CONTAB_PIS_RET, A.DES_HIST_PIS_RET, A.COD_CTA_DEB_PIS_RET, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_DEB_PIS_RET"),
                                                QStringLiteral("CONTA_DEBITO_PIS_RET")) +
           QStringLiteral(", A.COD_CTA_CRED_PIS_RET, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_CRED_PIS_RET"),
                                                QStringLiteral("CONTA_CREDITO_PIS_RET")) +
           QStringLiteral(", A.COD_HIST_CONTAB_COFINS, A.DES_HIST_COFINS, A.COD_CTA_DEB_COFINS, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_DEB_COFINS"),
                                                QStringLiteral("CONTA_DEBITO_COFINS")) +
           QStringLiteral(", A.COD_CTA_CRED_COFINS, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_CRED_COFINS"),
                                                QStringLiteral("CONTA_CREDITO_COFINS")) +
           QStringLiteral(
               ", A.COD_HIST_CONTAB_COFINS_RET, A.DES_HIST_COFINS_RET, "
               "A.COD_CTA_DEB_COFINS_RET, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_DEB_COFINS_RET"),
                                                QStringLiteral("CONTA_DEBITO_COFINS_RET")) +
           QStringLiteral(", A.COD_CTA_CRED_COFINS_RET, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_CRED_COFINS_RET"),
                                                QStringLiteral("CONTA_CREDITO_COFINS_RET")) +
           QStringLiteral(
               ", A.COD_HIST_CONTAB_INSS_RET, A.DES_HIST_INSS_RET, A.COD_CTA_DEB_INSS_RET, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_DEB_INSS_RET"),
                                                QStringLiteral("CONTA_DEBITO_INSS_RET")) +
           QStringLiteral(", A.COD_CTA_CRED_INSS_RET, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_CRED_INSS_RET"),
                                                QStringLiteral("CONTA_CREDITO_INSS_RET")) +
           QStringLiteral(
               ", A.COD_HIST_CONTAB_CSLL_RET, A.DES_HIST_CSLL_RET, A.COD_CTA_DEB_CSLL_RET, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_DEB_CSLL_RET"),
                                                QStringLiteral("CONTA_DEBITO_CSLL_RET")) +
           QStringLiteral(", A.COD_CTA_CRED_CSLL_RET, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_CRED_CSLL_RET"),
                                                QStringLiteral("CONTA_CREDITO_CSLL_RET")) +
           QStringLiteral(
               ", A.FLG_ANA_SINT_PIS, A.FLG_ANA_SINT_PIS_RET, A.FLG_ANA_SINT_COFINS, "
               "A.FLG_ANA_SINT_COFINS_RET, A.FLG_ANA_SINT_ISS, A.FLG_ANA_SINT_ISS_RET, "
               "A.FLG_ANA_SINT_IRRF, A.FLG_ANA_SINT_INSS_RET, A.FLG_ANA_SINT_CSLL_RET, "
               "A.FLG_ANA_SINT_OPER_SERV, B.DTA_VIGENCIA, B.DES_DESCRICAO, B.DTA_CADASTRO") +
           QStringLiteral(
               " from tab_parametro_servico A left join TAB_PARAMETRO_CONTABIL B on "
               "B.COD_FCONTRIBUINTE = A.COD_FCONTRIBUINTE and B.COD_EXERCICIO = A.COD_EXERCICIO "
               "left join TAB_FTP_SERVICO D on D.COD_FTP_SERVICO = A.COD_FTP_SERVICO") +
           QStringLiteral(" where A.COD_FCONTRIBUINTE = ") +
           TConexaoServidor::Texto(cabecalho != nullptr ? cabecalho->cod_fcontribuinte
                                                        : QString()) +
           QStringLiteral(" and A.COD_EXERCICIO = ") +
           QString::number(cabecalho != nullptr ? cabecalho->cod_exercicio : 0) +
           FiltroLicenca(cabecalho != nullptr ? cabecalho->cnpj_licenca() : QString(),
                         QStringLiteral("A")) +
           QStringLiteral(" order by B.DTA_VIGENCIA, B.DES_DESCRICAO");
}

void TParametroServico::EfetuarValidacao() {
    TClasseNegocioFilho::EfetuarValidacao();
    // The account rules below hold only for these two operations; any other one returns after the
    // base class check.
    if (FTipoOperacao != toInclusao && FTipoOperacao != toAlteracao)
        return;
    // The key checks come before the account rules, and each throws at once. A row lacking both
    // taxpayer and accounts therefore reports only the taxpayer, and a taxpayer made of spaces is
    // treated as empty.
    if (cod_fcontribuinte.trimmed().isEmpty())
        throw EVorstalError(QStringLiteral("O Contribuinte é de preenchimento obrigatório !"));
    // This is the one key field the header does not supply, so it has to be set on the row itself.
    if (cod_ftp_servico == 0)
        throw EVorstalError(QStringLiteral("O Serviço é de preenchimento obrigatório !"));
    // Normally copied from the header, so a 0 here means the header had no year or the key was
    // never copied.
    if (cod_exercicio == 0)
        throw EVorstalError(QStringLiteral("O Exercício é de preenchimento obrigatório !"));
    // Analytic ("0") posts each entry on its own and needs one account; any other flag, an
    // empty one included, posts the kind's sum and needs both.
    const struct {
        // A pointer to the member, valid because the table lives only during this call, while the
        // object exists. The accounts beside it are copied as numbers when the table is built, so
        // a table kept between calls would hold stale values.
        const QString* Flag;
        qint64 Debito;
        qint64 Credito;
        // UTF-8 text that carries its own Portuguese article, because it is placed directly into
        // the message: "o PIS" gives "Para o Tipo de Apuração Analítico o PIS precisa ter ao menos
        // uma conta selecionada!".
        const char* Tipo;
    } regras[] = {
        {&flg_ana_sint_oper_serv, cod_cta_deb_oper_serv, cod_cta_cred_oper_serv,
         "a Operação Serviço"},
        {&flg_ana_sint_iss, cod_cta_deb_iss, cod_cta_cred_iss, "o ISS"},
        {&flg_ana_sint_iss_ret, cod_cta_deb_iss_ret, cod_cta_cred_iss_ret, "o ISS"},
        {&flg_ana_sint_irrf, cod_cta_deb_irrf, cod_cta_cred_irrf, "o IRRF"},
        {&flg_ana_sint_pis, cod_cta_deb_pis, cod_cta_cred_pis, "o PIS"},
        {&flg_ana_sint_pis_ret, cod_cta_deb_pis_ret, cod_cta_cred_pis_ret, "o PIS Retido"},
        {&flg_ana_sint_cofins, cod_cta_deb_cofins, cod_cta_cred_cofins, "o COFINS"},
        {&flg_ana_sint_cofins_ret, cod_cta_deb_cofins_ret, cod_cta_cred_cofins_ret,
         "o COFINS Retido"},
        {&flg_ana_sint_inss_ret, cod_cta_deb_inss_ret, cod_cta_cred_inss_ret, "o INSS Retido"},
        {&flg_ana_sint_csll_ret, cod_cta_deb_csll_ret, cod_cta_cred_csll_ret, "o CSLL Retido"},
    };
    // The table order decides which problem is reported first, as the loop stops at the first kind
    // that fails. No kind is optional: a new row with all flags empty and all accounts 0 fails at
    // the service operation, before ISS is reached.
    for (const auto& r : regras) {
        // Trimmed, so " 0 " also counts as analytic. Only the exact text "0" qualifies; "00" falls
        // to the two-account rule.
        if (r.Flag->trimmed() == QLatin1String("0")) {
            // Fails only when both are 0. With flag "0", debit 15 and credit 0 the kind passes,
            // and the credit account is written as null.
            if (r.Debito == 0 && r.Credito == 0)
                throw EVorstalAlert(QStringLiteral("Para o Tipo de Apuração Analítico ") +
                                    QString::fromUtf8(r.Tipo) +
                                    QStringLiteral(" precisa ter ao menos uma conta selecionada!"));
        } else if (r.Debito == 0 || r.Credito == 0) {
            // The same debit 15 and credit 0 under flag "1" end here, because one missing account
            // is enough to fail. Both account rules throw EVorstalAlert, while the key checks
            // above throw EVorstalError, so a handler can tell the two apart by type.
            throw EVorstalAlert(QStringLiteral("Para o Tipo de Apuração Sintético ") +
                                QString::fromUtf8(r.Tipo) +
                                QStringLiteral(" precisa ter duas contas selecionadas!"));
        }
    }
}

QString TParametroServico::RetornarDescCampo(const QString& NomeCampo) {
    // Each kind has a debit and a credit label, keyed by the aliases that SQLListarFilhos gives to
    // the formatted accounts; an alias changed there must be changed here too. The columns
    // FormatarCampoDataSet excludes by name, such as COD_FTP_SERVICO and DTA_VIGENCIA, have no
    // label in this table. The service appears through DES_TP_SERVICO, its name, and not through
    // its code.
    return ParametroContabilSQL::Descricao(
        {{"DES_TP_SERVICO", "Serviço"},
         {"COD_EXERCICIO", "Exercício"},
         {"CONTA_DEBITO_PIS", "Conta Débito PIS"},
         {"CONTA_CREDITO_PIS", "Conta Crédito PIS"},
         {"CONTA_DEBITO_PIS_RET", "Conta Débito PIS Ret"},
         {"CONTA_CREDITO_PIS_RET", "Conta Crédito PIS Ret"},
         {"CONTA_DEBITO_COFINS", "Conta Débito COFINS"},
         {"CONTA_CREDITO_COFINS", "Conta Crédito COFINS"},
         {"CONTA_DEBITO_COFINS_RET", "Conta Débito COFINS Ret"},
         {"CONTA_CREDITO_COFINS_RET", "Conta Crédito COFINS Ret"},
         {"CONTA_DEBITO_ISS", "Conta Débito ISS"},
         {"CONTA_CREDITO_ISS", "Conta Crédito ISS"},
         {"CONTA_DEBITO_ISS_RET", "Conta Débito ISS Ret"},
         {"CONTA_CREDITO_ISS_RET", "Conta Crédito ISS Ret"},
         {"CONTA_DEBITO_IRRF", "Conta Débito IRRF"},
         {"CONTA_CREDITO_IRRF", "Conta Crédito IRRF"},
         {"CONTA_DEBITO_INSS_RET", "Conta Débito INSS Ret"},
         {"CONTA_CREDITO_INSS_RET", "Conta Crédito INSS Ret"},
         {"CONTA_DEBITO_CSLL_RET", "Conta Débito CSLL Ret"},
         {"CONTA_CREDITO_CSLL_RET", "Conta Crédito CSLL Ret"},
         {"CONTA_DEBITO_OPER_SERV", "Conta Débito Operação Serviço"},
         {"CONTA_CREDITO_OPER_SERV", "Conta Crédito Operação Serviço"}},
        NomeCampo);
}

void TParametroServico::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioFilho::FormatarCampoDataSet(Campo);
    // Returns before FieldName is called on a null field; the base class has already been given
    // the pointer by then.
    if (Campo == nullptr)
        return;
    // Upper case matches the spelling of the literals below, whatever case the field name arrives
    // in.
    const QString n = Campo->FieldName().toUpper();
    // One false condition is enough to make the flag false. COD_FTP_SERVICO fails it by name,
    // while DES_TP_SERVICO is not excluded by name, so only ColunaDeTipo could rule it out. A
    // column added to the listing follows the same path and needs a condition here if it is not to
    // be shown.
    ParametroContabilSQL::Mostrar(
        Campo, !ParametroContabilSQL::ColunaDeTipo(n) && n != QLatin1String("COD_FCONTRIBUINTE") &&
                   n != QLatin1String("COD_FTP_SERVICO") && n != QLatin1String("DES_DESCRICAO") &&
                   n != QLatin1String("DTA_VIGENCIA") && n != QLatin1String("DTA_CADASTRO"));
}
