/*
 * Reads, checks, numbers and looks up a taxpayer's complementary-information texts. The two
 * lookups build on one select and one combined text, so what the user searches is what the list
 * shows. The numbering wraps the class's own list query and therefore follows its taxpayer filter.
 * The integration insert takes its values from a dataset row and not from the object's attributes,
 * so it does not depend on the object being loaded.
 */
#include "U_InformacaoFiscal.h"

#include <QRegularExpression>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

namespace {

// Used as column names and as attribute names alike: an entry needs a property of the same name in
// the class.
const char* const kColunas[] = {"cod_fcontribuinte", "cod_informacao_fiscal", "dta_vigencia_if",
                                "des_resumida_if",   "des_completa_if",       "flg_ativo_if",
                                "dta_inativacao_if"};

// The text the lookups show and search: code, validity date and summary.
const QString kTextoCombo = QStringLiteral(
    "upper(concat(inf.cod_informacao_fiscal, ' - ', TO_CHAR(inf.dta_vigencia_if,'DD/MM/YYYY'), "
    "' - ', inf.des_resumida_if))");

// Ends after the table and its alias inf, so that each lookup can append its own where. The
// combined text and both conditions refer to that alias.
QString Selecao() {
    return QStringLiteral("SELECT inf.cod_informacao_fiscal as chave_combo, ") + kTextoCombo +
           QStringLiteral(
               " as desc_Combo,        inf.cod_fcontribuinte,        inf.cod_informacao_fiscal, "
               "       inf.dta_vigencia_if,        inf.des_completa_if   FROM "
               "tab_informacao_fiscal inf ");
}

}  // namespace

TInformacaoFiscal::TInformacaoFiscal(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

void TInformacaoFiscal::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    // Columns missing from the dataset are passed over, so a query returning part of them leaves
    // the other attributes untouched.
    for (const char* c : kColunas)
        if (const TField* f = DataSet->FindField(QString::fromLatin1(c)))
            SetarValorAtributo(QString::fromLatin1(c), f->Value());
}

// Stops at the first failing test. The operation is not looked at, so the same demands hold for a
// deletion that comes through here.
void TInformacaoFiscal::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    if (dta_vigencia_if.Vazia())
        throw EVorstalAlert(QStringLiteral("Data de Vigência é Obrigatória!!"));
    if (cod_informacao_fiscal == 0)
        throw EVorstalAlert(QStringLiteral("Código de Informação Fiscal é Obrigatório!!"));
    if (des_resumida_if.isEmpty() || des_completa_if.isEmpty())
        throw EVorstalAlert(
            QStringLiteral("Descrição Resumida da Informação Fiscal é Obrigatória!!"));
    // Only "N" demands the date; with another flag it may stay empty.
    if (flg_ativo_if == QLatin1String("N") && dta_inativacao_if.Vazia())
        throw EVorstalAlert(QStringLiteral("Data de Inativação é Obrigatória!!"));
}

QString TInformacaoFiscal::RetornarDescCampo(const QString& NomeCampo) {
    static const struct {
        const char* Campo;
        const char* Descricao;
    } kCampos[] = {
        {"COD_FCONTRIBUINTE", "Contribuinte"},     {"COD_INFORMACAO_FISCAL", "Código"},
        {"DTA_VIGENCIA_IF", "Vigência"},           {"DES_RESUMIDA_IF", "Descrição Resumida"},
        {"DES_COMPLETA_IF", "Descrição Completa"}, {"FLG_ATIVO_IF", "Ativo"},
        {"DTA_INATIVACAO_IF", "Inativação"},
    };
    const QString n = NomeCampo.toUpper();
    for (const auto& c : kCampos)
        if (n == QLatin1String(c.Campo))
            return QString::fromUtf8(c.Descricao);
    // An unknown field is captioned with its upper-cased name.
    return n;
}

QString TInformacaoFiscal::SQLListaCadastro() {
    return QStringLiteral("SELECT x.* FROM ") + PegarNomeTabelaSQL() +
           QStringLiteral(" x WHERE x.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(cod_fcontribuinte);
}

// Several validities of one code do not raise the count: with code 3 stored twice and code 5 once,
// the next is 6. The taxpayer must be set beforehand. The x outside the parentheses and the x
// inside the list query are separate scopes and do not clash.
qint64 TInformacaoFiscal::PreverProximoSequencial() {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(
        QStringLiteral("SELECT MAX(COD_INFORMACAO_FISCAL) AS ProximoSEQ FROM (") +
            SQLListaCadastro() + QStringLiteral(") x"),
        ds);
    ds.First();
    // For a taxpayer without texts MAX yields one row with NULL, so the null test is the one that
    // gives 1 there.
    if (ds.Eof() || ds.Fields(0)->IsNull())
        return 1;
    return ds.Fields(0)->AsInteger() + 1;
}

// Values are joined in the order of the column list, so a column added to one must be added at the
// same place in the other. Without a dataset there is no row to insert and the result is empty.
QString TInformacaoFiscal::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    if (DataSet == nullptr)
        return QString();
    auto texto = [DataSet](const char* c) {
        return TConexaoServidor::Texto(DataSet->FieldByName(QString::fromLatin1(c))->AsString());
    };
    // Dates are formatted by the connection object, hence the captured this; the text helper above
    // calls a static function and does not need it.
    auto data = [this, DataSet](const char* c) {
        return FConexaoServidor->DataToSQL(DataSet->FieldByName(QString::fromLatin1(c))->AsDate());
    };
    return QStringLiteral(
               "INSERT INTO TAB_INFORMACAO_FISCAL (cod_fcontribuinte, cod_informacao_fiscal, "
               "dta_vigencia_if, des_resumida_if, des_completa_if, flg_ativo_if, "
               "dta_inativacao_if  ) VALUES ( ") +
           texto("cod_fcontribuinte") + QStringLiteral(", ") +
           QString::number(
               DataSet->FieldByName(QStringLiteral("cod_informacao_fiscal"))->AsInteger()) +
           QStringLiteral(", ") + data("dta_vigencia_if") + QStringLiteral(", ") +
           texto("des_resumida_if") + QStringLiteral(", ") + texto("des_completa_if") +
           QStringLiteral(", ") + texto("flg_ativo_if") + QStringLiteral(", ") +
           data("dta_inativacao_if") + QStringLiteral(" )");
}

// Compares the pattern with the same expression that is shown, so code, validity date and summary
// can all be searched.
QString TInformacaoFiscal::SQLComboInfCompl(const QString& valor, const QString& Contribuinte) {
    return Selecao() + QStringLiteral(" WHERE ") + kTextoCombo + QStringLiteral(" like ") +
           TConexaoServidor::Texto(PesquisaTabelaCodigo::ValorPesquisa(valor).trimmed()) +
           QStringLiteral(" escape ''   AND inf.cod_fcontribuinte  = ") +
           TConexaoServidor::Texto(Contribuinte) + QStringLiteral("   AND inf.flg_ativo_if = 'S'");
}

QString TInformacaoFiscal::SQLComboInfComplChave(const QString& valor,
                                                 const QString& Contribuinte) {
    // Eighteen digits fit a 64-bit integer, whose maximum has nineteen, so the conversion below
    // cannot overflow.
    static const QRegularExpression numero(QStringLiteral("^[0-9]{1,18}$"));
    const QString v = valor.trimmed();
    // The code goes into the SQL unquoted, so only digits may reach it: "007" becomes 7, while
    // "12a", "-3" or an empty value becomes null. A comparison with null is not true for any row,
    // so the statement stays valid and finds nothing.
    const QString codigo =
        numero.match(v).hasMatch() ? QString::number(v.toLongLong()) : QStringLiteral("null");
    return Selecao() + QStringLiteral(" WHERE inf.cod_fcontribuinte  = ") +
           TConexaoServidor::Texto(Contribuinte) +
           QStringLiteral("   AND inf.cod_informacao_fiscal =  ") + codigo;
}
