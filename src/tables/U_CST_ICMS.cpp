/*
 * Loads a row of tab_fcst_icms into the object's fields, checks the required ones and builds the
 * SQL for the registration list and the combos. The three static lookups start from the same query
 * description, ConsultaICMS, and differ in the condition they pass with it to the
 * PesquisaTabelaCodigo helpers. They only return SQL text, so they can be called without an
 * instance or a connection.
 */
#include "U_CST_ICMS.h"

#include "U_Field.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

using namespace PesquisaTabelaCodigo;

namespace {

// The prefix c must match the alias in ConsultaICMS's Tabela, because this fragment serves as key,
// sort column and exact-match column.
const QString kCodigo = QStringLiteral("c.cod_fcst_icms");

TConsultaCodigo ConsultaICMS() {
    TConsultaCodigo c;
    c.Tabela = QStringLiteral("tab_fcst_icms c");
    c.Chave = kCodigo;
    // upper() wraps the whole concatenation, so a row "010" with description "Tributada" is listed
    // as "010 - TRIBUTADA".
    c.Descricao = QStringLiteral("upper(") +
                  Concatenar({kCodigo, Separador(), QStringLiteral("c.des_cst_icms")}) +
                  QLatin1Char(')');
    c.Ordem = kCodigo;
    return c;
}

}  // namespace

TCST_ICMS::TCST_ICMS(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

TCST_ICMS::~TCST_ICMS() = default;

void TCST_ICMS::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    // The base has already run by now; with a null data set the fields below keep their earlier
    // values.
    if (!DataSet)
        return;
    cod_fcst_icms = DataSet->FieldByName(QStringLiteral("cod_fcst_icms"))->AsString();
    des_cst_icms = DataSet->FieldByName(QStringLiteral("des_cst_icms"))->AsString();
    dta_cst_icms = DataSet->FieldByName(QStringLiteral("dta_cst_icms"))->AsTDateTime();
    org_cst_icms = DataSet->FieldByName(QStringLiteral("org_cst_icms"))->AsString();
}

void TCST_ICMS::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    // The first failing check throws, so one message is raised at a time. Trimming serves the test
    // alone: "  " is refused, but " 010" passes and keeps its space.
    if (cod_fcst_icms.trimmed().isEmpty())
        throw EVorstalAlert(
            QStringLiteral("O código de situação tributária do icms é obrigatório!"));
    if (des_cst_icms.trimmed().isEmpty())
        throw EVorstalAlert(
            QStringLiteral("A descrição da situação tributária do icms é obrigatória!"));
    if (org_cst_icms.trimmed().isEmpty())
        throw EVorstalAlert(
            QStringLiteral("A origem da situação tributária do icms é obrigatória!"));
}

QString TCST_ICMS::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("COD_FCST_ICMS"))
        return QStringLiteral("Código");
    if (n == QLatin1String("DES_CST_ICMS"))
        return QStringLiteral("Descrição");
    if (n == QLatin1String("DTA_CST_ICMS"))
        return QStringLiteral("Data de Cadastro");
    if (n == QLatin1String("ORG_CST_ICMS"))
        return QStringLiteral("Origem");
    return QString();
}

QString TCST_ICMS::SQLListaCadastro() {
    return QStringLiteral(
               "select c.cod_fcst_icms, c.des_cst_icms, c.dta_cst_icms, "
               "c.org_cst_icms from ") +
           PegarNomeTabelaSQL() + QStringLiteral(" c ");
}

QString TCST_ICMS::SQLCombocst_icms(const QString& valor) {
    return SQLPesquisa(ConsultaICMS(), valor);
}

QString TCST_ICMS::SQLCombocst_icms(const QString& valor, const QString& OrigemCredito) {
    // The origin becomes an extra condition beside the typed search, compared as text.
    return SQLPesquisa(ConsultaICMS(), valor,
                       CodigoIgualTexto(QStringLiteral("c.org_cst_icms"), OrigemCredito));
}

QString TCST_ICMS::SQLCombocst_icms_edit(const QString& valor) {
    return SQLCodigo(ConsultaICMS(), CodigoIgualTexto(kCodigo, valor));
}
