/*
 * Loads a row of tab_fcst_pis into the object's fields, checks code and description, and builds
 * the SQL for the registration list. The combo queries are not assembled here: each static lookup
 * passes the descriptor CSTContribuicao::PIS() and its own arguments to a CSTContribuicao
 * function. A change to the shape of those queries therefore belongs in CSTContribuicao, not in
 * this class.
 */
#include "U_CST_PIS.h"

#include "U_CSTContribuicao.h"
#include "U_Field.h"
#include "U_VorstalException.h"

TCST_PIS::TCST_PIS(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

TCST_PIS::~TCST_PIS() = default;

void TCST_PIS::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    if (!DataSet)
        return;
    // Read as a number, so a leading zero is lost: "01" becomes 1.
    cod_fcst_pis = DataSet->FieldByName(QStringLiteral("cod_fcst_pis"))->AsInteger();
    des_cst_pis = DataSet->FieldByName(QStringLiteral("des_cst_pis"))->AsString();
    dta_cst_pis = DataSet->FieldByName(QStringLiteral("dta_cst_pis"))->AsTDateTime();
}

void TCST_PIS::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    // Zero is also the field's initial value, so an object whose code was never set fails here,
    // and a code 00 cannot pass.
    if (cod_fcst_pis == 0)
        throw EVorstalAlert(
            QStringLiteral("O código de situação tributária do pis é obrigatório!"));
    if (des_cst_pis.trimmed().isEmpty())
        throw EVorstalAlert(
            QStringLiteral("A descrição da situação tributária do pis é obrigatória!"));
}

QString TCST_PIS::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("COD_FCST_PIS"))
        return QStringLiteral("Código");
    if (n == QLatin1String("DES_CST_PIS"))
        return QStringLiteral("Descrição");
    if (n == QLatin1String("DTA_CST_PIS"))
        return QStringLiteral("Data de Cadastro");
    return QString();
}

QString TCST_PIS::SQLListaCadastro() {
    return QStringLiteral("select c.cod_fcst_pis, c.des_cst_pis, c.dta_cst_pis from ") +
           PegarNomeTabelaSQL() + QStringLiteral(" c ");
}

QString TCST_PIS::SQLCombocst_pis(const QString& valor) {
    // The argument's type picks the overload: the text "1" comes here as a typed search, while the
    // number 1 goes to the exact match on the code.
    return CSTContribuicao::SQLCombo(CSTContribuicao::PIS(), valor);
}

QString TCST_PIS::SQLCombocst_pis(qint64 valor) {
    return CSTContribuicao::SQLComboCodigo(CSTContribuicao::PIS(), valor);
}

QString TCST_PIS::SQLComboCSTPisPorTipoDoctoFiscal(const QString& TipoDocto,
                                                   const QString& TipoEmitente,
                                                   const QString& valor,
                                                   const QString& contribuinte) {
    // These arguments are all strings, so the compiler cannot catch a swap; keep the document
    // kind, issuer, typed value and taxpayer in this order.
    return CSTContribuicao::SQLPorTipoDoctoFiscal(CSTContribuicao::PIS(), TipoDocto, TipoEmitente,
                                                  valor, contribuinte);
}

QString TCST_PIS::SQLComboCSTPisPorTipoDoctoEx(const QString& TipoDocto,
                                               const QString& TipoEmitente, const QString& valor) {
    return CSTContribuicao::SQLPorTipoDoctoEx(CSTContribuicao::PIS(), TipoDocto, TipoEmitente,
                                              valor);
}

QString TCST_PIS::SQLComboCSTPISF100(const QString& IndOper, const QString& valor) {
    // The indicator goes before the typed value, and both are strings, so swapping them would
    // still compile.
    return CSTContribuicao::SQLF100(CSTContribuicao::PIS(), IndOper, valor);
}
