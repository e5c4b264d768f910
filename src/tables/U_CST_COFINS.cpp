/*
 * Holds the COFINS tax-situation codes and offers their lookups. Loading copies three columns into
 * attributes, which the pre-validation then checks. The static lookups touch no object state: they
 * pass COFINS() to the shared CSTContribuicao functions, so a range changed there reaches every
 * contribution that uses them.
 */
#include "U_CST_COFINS.h"

#include "U_CSTContribuicao.h"
#include "U_Field.h"
#include "U_VorstalException.h"

TCST_COFINS::TCST_COFINS(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

TCST_COFINS::~TCST_COFINS() = default;

void TCST_COFINS::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    // The base has already received the pointer; a null dataset only skips the three copies below.
    if (!DataSet)
        return;
    // SQLListaCadastro selects these same columns, so an attribute added here needs its column
    // there when rows come from that list.
    cod_fcst_cofins = DataSet->FieldByName(QStringLiteral("cod_fcst_cofins"))->AsInteger();
    des_cst_cofins = DataSet->FieldByName(QStringLiteral("des_cst_cofins"))->AsString();
    dta_cst_cofins = DataSet->FieldByName(QStringLiteral("dta_cst_cofins"))->AsTDateTime();
}

void TCST_COFINS::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    // Zero means not filled in, so a row with code 0 does not pass. The registration date is not
    // required.
    if (cod_fcst_cofins == 0)
        throw EVorstalAlert(
            QStringLiteral("O código de situação tributária do cofins é obrigatório!"));
    if (des_cst_cofins.trimmed().isEmpty())
        throw EVorstalAlert(
            QStringLiteral("A descrição da situação tributária do cofins é obrigatória!"));
}

QString TCST_COFINS::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("COD_FCST_COFINS"))
        return QStringLiteral("Código");
    if (n == QLatin1String("DES_CST_COFINS"))
        return QStringLiteral("Descrição");
    if (n == QLatin1String("DTA_CST_COFINS"))
        return QStringLiteral("Data de Cadastro");
    return QString();
}

// No ordering is requested, so the rows come in whatever order the database returns them.
QString TCST_COFINS::SQLListaCadastro() {
    return QStringLiteral("select c.cod_fcst_cofins, c.des_cst_cofins, c.dta_cst_cofins from ") +
           PegarNomeTabelaSQL() + QStringLiteral(" c ");
}

// The argument's type picks the overload: the text "5" is a search pattern, wrapped as "%5%",
// whereas the number 5 asks for that one code.
QString TCST_COFINS::SQLCombocst_cofins(const QString& valor) {
    return CSTContribuicao::SQLCombo(CSTContribuicao::COFINS(), valor);
}

QString TCST_COFINS::SQLCombocst_cofins(qint64 valor) {
    return CSTContribuicao::SQLComboCodigo(CSTContribuicao::COFINS(), valor);
}

// All four parameters are strings, so a swapped pair would compile unnoticed; keep the order of
// the shared function.
QString TCST_COFINS::SQLComboCSTcofinsPorTipoDoctoFiscal(const QString& TipoDocto,
                                                         const QString& TipoEmitente,
                                                         const QString& valor,
                                                         const QString& contribuinte) {
    return CSTContribuicao::SQLPorTipoDoctoFiscal(CSTContribuicao::COFINS(), TipoDocto,
                                                  TipoEmitente, valor, contribuinte);
}

// Takes no taxpayer because this list carries no rate column.
QString TCST_COFINS::SQLComboCSTCofinsPorTipoDoctoEx(const QString& TipoDocto,
                                                     const QString& TipoEmitente,
                                                     const QString& valor) {
    return CSTContribuicao::SQLPorTipoDoctoEx(CSTContribuicao::COFINS(), TipoDocto, TipoEmitente,
                                              valor);
}

// Only the first character of IndOper counts; an empty one leaves the codes unrestricted.
QString TCST_COFINS::SQLComboCSTCOFINSF100(const QString& IndOper, const QString& valor) {
    return CSTContribuicao::SQLF100(CSTContribuicao::COFINS(), IndOper, valor);
}
