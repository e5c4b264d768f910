/*
 * Loads a row of tab_fcst_ipi into the object's fields, checks code and description, and builds
 * the SQL for the registration list and the combos. Both static lookups share the query
 * description from ConsultaIPI: one searches by typed text, the other matches a single code. They
 * return SQL text and leave running it to the caller.
 */
#include "U_CST_IPI.h"

#include "U_Field.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

using namespace PesquisaTabelaCodigo;

namespace {

const QString kCodigo = QStringLiteral("c.cod_fcst_ipi");

TConsultaCodigo ConsultaIPI() {
    TConsultaCodigo c;
    c.Tabela = QStringLiteral("tab_fcst_ipi c");
    c.Chave = kCodigo;
    // The description keeps the case it is stored in; code "50" with "Saída tributada" gives "50 -
    // Saída tributada".
    c.Descricao = Concatenar({kCodigo, Separador(), QStringLiteral("c.des_cst_ipi")});
    c.Ordem = kCodigo;
    return c;
}

}  // namespace

TCST_IPI::TCST_IPI(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

TCST_IPI::~TCST_IPI() = default;

void TCST_IPI::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    // Without a data set there are no columns to read, so the fields stay as they were after the
    // base's part.
    if (!DataSet)
        return;
    cod_fcst_ipi = DataSet->FieldByName(QStringLiteral("cod_fcst_ipi"))->AsString();
    des_cst_ipi = DataSet->FieldByName(QStringLiteral("des_cst_ipi"))->AsString();
    dta_cst_ipi = DataSet->FieldByName(QStringLiteral("dta_cst_ipi"))->AsTDateTime();
}

void TCST_IPI::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    // The code is text here, so a blank string counts as missing while "00" is accepted.
    if (cod_fcst_ipi.trimmed().isEmpty())
        throw EVorstalAlert(
            QStringLiteral("O código de situação tributária do IPI é obrigatório!"));
    if (des_cst_ipi.trimmed().isEmpty())
        throw EVorstalAlert(
            QStringLiteral("A descrição da situação tributária do IPI é obrigatória!"));
}

QString TCST_IPI::RetornarDescCampo(const QString& NomeCampo) {
    // Upper-casing the name makes the match ignore case, so the literals below must stay in upper
    // case. An unknown name gives a null string.
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("COD_FCST_IPI"))
        return QStringLiteral("Código");
    if (n == QLatin1String("DES_CST_IPI"))
        return QStringLiteral("Descrição");
    if (n == QLatin1String("DTA_CST_IPI"))
        return QStringLiteral("Data de Cadastro");
    return QString();
}

QString TCST_IPI::SQLListaCadastro() {
    return QStringLiteral("select c.cod_fcst_ipi, c.des_cst_ipi, c.dta_cst_ipi from ") +
           PegarNomeTabelaSQL() + QStringLiteral(" c ");
}

QString TCST_IPI::SQLCombocst_ipi(const QString& valor) {
    return SQLPesquisa(ConsultaIPI(), valor);
}

QString TCST_IPI::SQLCombocst_ipichave(const QString& valor) {
    // Trimming both sides lets a padded column value such as "50 " match a valor of " 50". The
    // parentheses opened here are closed by the last character appended.
    return SQLCodigo(ConsultaIPI(), QStringLiteral("trim(") + kCodigo +
                                        QStringLiteral(") = trim(") + Texto(valor) +
                                        QLatin1Char(')'));
}
