/*
 * Checks the record of a taxpayer's accountant and builds the SQL that lists and searches such
 * records. The check stops at the first field that fails by throwing an exception that carries the
 * message and the column name. The two queries only return text and run nothing themselves; both
 * limit the rows to one taxpayer. Labels and edit masks are looked up by column name whatever its
 * case, and the qualification functions all draw on one constant table.
 */
#include "U_Contabilista.h"

#include <QRegularExpression>
#include <array>

#include "U_CampoRecusado.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_TiposFiscaisGenerico.h"
#include "U_VorstalException.h"

using namespace PesquisaTabelaCodigo;

namespace {

// Code, description and data set rows all come from this table, so they cannot drift apart. A new
// qualification needs its row here, a larger array size and its value in
// TTipoIndicadorQualificacao.
constexpr std::array<TItemTipoFiscal, 2> kQualificacoes = {{
    {"QuaContador", "C", "C - Contador"},
    {"QuaTecnico", "T", "T - Técnico"},
}};

// The "+" refuses an empty text as well. Punctuation also fails, so the codes must come without
// their mask.
bool SoDigitos(const QString& Valor) {
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    return digitos.match(Valor).hasMatch();
}

// The digit checks raise on anything but digits: such a code is simply invalid here.
bool CNPJValido(const QString& Valor) {
    return SoDigitos(Valor) && FuncoesBasicas::ValidarCNPJ(Valor);
}

// The order of the two tests matters: "123.456.789-09" stops at the first and gives false, without
// ValidarCPF being called.
bool CPFValido(const QString& Valor) {
    return SoDigitos(Valor) && FuncoesBasicas::ValidarCPF(Valor);
}

}  // namespace

TContabilista::TContabilista(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

TContabilista::~TContabilista() = default;

// The checks of the base class run first, then the fields in a fixed order. As each failure
// throws, the user sees one problem at a time, and a later check may count on the earlier ones
// having passed.
void TContabilista::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    // The checks work on a trimmed copy; the field itself keeps its blanks.
    const QString contribuinte = cod_fcontribuinte.trimmed();
    if (contribuinte.isEmpty())
        throw EAlertaCampo(QStringLiteral("O CNPJ do contribuinte é obrigatório!"),
                           QStringLiteral("COD_FCONTRIBUINTE"));
    if (!CNPJValido(contribuinte))
        throw ECampoRecusado(QStringLiteral("CNPJ do contribuinte inválido!"),
                             QStringLiteral("COD_FCONTRIBUINTE"));
    // The start date is needed by the comparison that follows and by the period condition of
    // SQLComboContabilista, which no row with a null start date would meet.
    if (dat_ini_contabilista.Vazia())
        throw ECampoRecusado(
            QStringLiteral("Data início da Atividade do Contabilista é obrigatória!"),
            QStringLiteral("DAT_INI_CONTABILISTA"));
    // An empty end date means a period still open. Equal dates are accepted: a start on 10/03 with
    // an end on 10/03 passes, an end on 09/03 does not.
    if (!dat_fim_contabilista.Vazia() &&
        dat_fim_contabilista.ToQDate() < dat_ini_contabilista.ToQDate())
        throw ECampoRecusado(
            QStringLiteral("Data final da Vigência da Atividade do Contabilista e menor que a data "
                           "início. - Inválida!"),
            QStringLiteral("DAT_FIM_CONTABILISTA"));
    // The accountant's code is a CPF, while the taxpayer's above is a CNPJ, so the two go through
    // different digit checks.
    const QString cpf = cod_fcontabilista.trimmed();
    if (cpf.isEmpty())
        throw EAlertaCampo(
            QStringLiteral("O Código do Contabilista é Obrigatório! ") +
                QStringLiteral("\r\n\r\n") + QStringLiteral("ATENÇÃO: ") + QStringLiteral("\r\n") +
                QStringLiteral("O Código refere-se ao Número do CPF do contabilista."),
            QStringLiteral("COD_FCONTABILISTA"));
    if (!CPFValido(cpf))
        throw ECampoRecusado(QStringLiteral("CPF do contabilista inválido!"),
                             QStringLiteral("COD_FCONTABILISTA"));
    if (nom_contabilista.trimmed().isEmpty())
        throw EAlertaCampo(QStringLiteral("O nome do contabilista é obrigatório!"),
                           QStringLiteral("NOM_CONTABILISTA"));
    if (num_crc_contabilista.trimmed().isEmpty())
        throw EAlertaCampo(QStringLiteral("O CRC do contabilista é obrigatório!"),
                           QStringLiteral("NUM_CRC_CONTABILISTA"));
    // The accounting firm is optional: an empty CNPJ passes, and one that is filled in must be
    // valid.
    const QString firma = num_cnpj_contabilidade.trimmed();
    if (!firma.isEmpty() && !CNPJValido(firma))
        throw ECampoRecusado(QStringLiteral("CNPJ do escritório de contabilidade inválido!"),
                             QStringLiteral("NUM_CNPJ_CONTABILIDADE"));
    // The postal code is optional too. Its length is counted after trimming, without allowing for
    // a mask: "01310100" passes and "01310-100", with nine characters, is refused.
    if (!cod_fcep.trimmed().isEmpty() && cod_fcep.trimmed().length() != 8)
        throw EAlertaCampo(QStringLiteral("O CEP deve ter 8 dígitos"), QStringLiteral("COD_FCEP"));
    // The blank test comes before the format test so that a missing address gets its own message
    // instead of being called invalid.
    if (des_email_contabilista.trimmed().isEmpty())
        throw EAlertaCampo(QStringLiteral("O e-mail do contabilista é obrigatório!"),
                           QStringLiteral("DES_EMAIL_CONTABILISTA"));
    if (!FuncoesBasicas::ValidaEMail(des_email_contabilista))
        throw EAlertaCampo(QStringLiteral("O e-mail do contabilista é inválido!"),
                           QStringLiteral("DES_EMAIL_CONTABILISTA"));
}

QString TContabilista::SQLListaCadastro() {
    // The adjacent literals are joined into one string, so the blank at the end of each piece is
    // needed; without it a column would run into the next word. The rows are limited to the
    // current taxpayer and licence, both written as SQL texts through Texto, and come in no set
    // order.
    return QStringLiteral(
               "select c.cod_fcontribuinte, c.cod_fcontabilista, c.nom_contabilista, "
               "c.num_crc_contabilista, c.num_cnpj_contabilidade, c.cod_fcep, "
               "c.end_log_contabilista, c.end_num_contabilista, c.end_compl_contabilista, "
               "c.nom_contabilidade, c.end_bairro_contabilista, c.num_fone_contabilista, "
               "c.num_fax_contabilista, c.des_email_contabilista, c.cod_fmunicipio, "
               "c.dat_ini_contabilista, c.dat_fim_contabilista, c.flg_status_reg, "
               "c.num_registro, c.des_orgao_expedicao, c.cod_uf_rg, c.cod_uf_crc, "
               "c.flg_qualificacao from tab_fcontabilista c where c.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) + QStringLiteral(" and c.cnpj_licenca = ") +
           TConexaoServidor::Texto(cnpj_licenca());
}

QString TContabilista::RetornarDescCampo(const QString& NomeCampo) {
    // The table is built once, on the first call. Its keys must be in upper case because the name
    // is raised before the lookup; a column that is not listed gives an empty text, so a new
    // column needs its entry here.
    static const QHash<QString, QString> descricoes = {
        {QStringLiteral("COD_FCONTRIBUINTE"), QStringLiteral("Código do Contribuinte")},
        {QStringLiteral("COD_FCONTABILISTA"), QStringLiteral("Código")},
        {QStringLiteral("NOM_CONTABILISTA"), QStringLiteral("Nome")},
        {QStringLiteral("NUM_CRC_CONTABILISTA"), QStringLiteral("CRC")},
        {QStringLiteral("NUM_CNPJ_CONTABILIDADE"), QStringLiteral("CNPJ")},
        {QStringLiteral("NOM_CONTABILIDADE"), QStringLiteral("Empresa Contábil")},
        {QStringLiteral("COD_FCEP"), QStringLiteral("CEP")},
        {QStringLiteral("END_LOG_CONTABILISTA"), QStringLiteral("Endereço")},
        {QStringLiteral("END_NUM_CONTABILISTA"), QStringLiteral("Número")},
        {QStringLiteral("END_COMPL_CONTABILISTA"), QStringLiteral("Complemento")},
        {QStringLiteral("END_BAIRRO_CONTABILISTA"), QStringLiteral("Bairro")},
        {QStringLiteral("NUM_FONE_CONTABILISTA"), QStringLiteral("Telefone")},
        {QStringLiteral("NUM_FAX_CONTABILISTA"), QStringLiteral("Fax")},
        {QStringLiteral("DES_EMAIL_CONTABILISTA"), QStringLiteral("e-mail")},
        {QStringLiteral("COD_FMUNICIPIO"), QStringLiteral("Município")},
        {QStringLiteral("DAT_INI_CONTABILISTA"), QStringLiteral("Data Inícial")},
        {QStringLiteral("DAT_FIM_CONTABILISTA"), QStringLiteral("Data final")},
        {QStringLiteral("FLG_STATUS_REG"), QStringLiteral("Situação")},
        {QStringLiteral("NUM_REGISTRO"), QStringLiteral("RG")},
        {QStringLiteral("DES_ORGAO_EXPEDICAO"), QStringLiteral("Orgão de Expedição")},
        {QStringLiteral("COD_UF_RG"), QStringLiteral("Código de UF-RG")},
        {QStringLiteral("COD_UF_CRC"), QStringLiteral("Código de UF-CRC")},
        {QStringLiteral("FLG_QUALIFICACAO"), QStringLiteral("Qualificação")},
    };
    return descricoes.value(NomeCampo.toUpper());
}

void TContabilista::FormatarCampoDataSet(TField* Campo) {
    if (Campo == nullptr)
        return;
    // Names are compared in upper case, so the case the query returns does not matter. A column
    // not named below keeps the mask it has. The flag of RetornarMascaraCNPJCPFValido is true for
    // the accountant's CPF and false for the firm's CNPJ.
    const QString n = Campo->FieldName().toUpper();
    if (n == QLatin1String("COD_FCONTABILISTA"))
        Campo->SetEditMask(FuncoesBasicas::RetornarMascaraCNPJCPFValido(true));
    else if (n == QLatin1String("NUM_CNPJ_CONTABILIDADE"))
        Campo->SetEditMask(FuncoesBasicas::RetornarMascaraCNPJCPFValido(false));
    else if (n == QLatin1String("COD_FCEP"))
        Campo->SetEditMask(FuncoesBasicas::RetornarMascaraCEPValido());
    else if (n == QLatin1String("NUM_FONE_CONTABILISTA") ||
             n == QLatin1String("NUM_FAX_CONTABILISTA"))
        Campo->SetEditMask(FuncoesBasicas::RetornarMascaraTelefoneFaxValido());
}

// Builds the query of a search box: the accountants of one taxpayer active on a given date whose
// description matches Valor. Data goes into the SQL as it stands, so it must be an SQL expression,
// such as a quoted date or a clock function, while the taxpayer and the licence are plain values
// that Texto turns into literals. Both ends of the period count. With a null end date the coalesce
// puts the reference date itself there, so a start on 2024-01-01 and a reference of 2024-06-15
// pass.
QString TContabilista::SQLComboContabilista(const QString& Valor, const QString& Data,
                                            const QString& Contribuinte, const QString& Licenca) {
    // The same expression is shown as desc_combo and searched by CondicaoPesquisa, so the user can
    // find a row by any of the four parts seen in the list. Changing it here changes both.
    const QString descricao = Concatenar({QStringLiteral("c.cod_fcontabilista"), Separador(),
                                          QStringLiteral("c.nom_contabilista"), Separador(),
                                          QStringLiteral("c.nom_contabilidade"), Separador(),
                                          QStringLiteral("c.num_cnpj_contabilidade")});
    // The date is read once, in the derived table, so that an open end date is that very
    // instant and not a second reading of the clock.
    QString sql = QStringLiteral("select c.cod_fcontabilista as chave_combo, ") + descricao +
                  QStringLiteral(" as desc_combo from tab_fcontabilista c cross join (select ") +
                  Data + QStringLiteral(" as data_ref) r where c.cod_fcontribuinte = ") +
                  TConexaoServidor::Texto(Contribuinte) +
                  QStringLiteral(
                      " and r.data_ref between c.dat_ini_contabilista and "
                      "coalesce(c.dat_fim_contabilista, r.data_ref) and ") +
                  CondicaoPesquisa(descricao, Valor);
    // An empty licence leaves the filter out, and accountants of all licences are then returned.
    if (!Licenca.isEmpty())
        sql += QStringLiteral(" and c.cnpj_licenca = ") + TConexaoServidor::Texto(Licenca);
    return sql;
}

QString TContabilista::TipoQualificacaoToString(TTipoIndicadorQualificacao Tipo) {
    // The lookup takes the enum as a plain number, so its values must stay in step with the table.
    return TiposFiscaisGenerico::Codigo(kQualificacoes, static_cast<int>(Tipo));
}

QString TContabilista::TipoQualificacaoToDescricao(TTipoIndicadorQualificacao Tipo) {
    return TiposFiscaisGenerico::Descricao(kQualificacoes, static_cast<int>(Tipo));
}

void TContabilista::MontarDataSetTipoQualificacao(TClientDataSet* DataSet) {
    // Fills the data set from the same rows the two functions above read, so the codes offered in
    // a list are the ones TipoQualificacaoToString returns.
    TiposFiscaisGenerico::MontarDataSet(kQualificacoes, DataSet, 1, 100,
                                        TiposFiscaisGenerico::MensagemDataSetNaoInformado());
}
