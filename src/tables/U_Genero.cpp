/*
 * Loads a row of tab_fgenero into the object's fields, checks that it has a code, and builds the
 * SQL for the registration list and four combo variants. The variants are overloads of
 * SQLComboGenero, told apart by their argument types. Three start from ConsultaGenero and vary the
 * order, text or condition; the one for an activity type builds its own query, because its key is
 * the padded code.
 */
#include "U_Genero.h"

#include "U_Field.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

using namespace PesquisaTabelaCodigo;

namespace {

const QString kCodigo = QStringLiteral("g.cod_fgenero");
const QString kDescricao = QStringLiteral("g.des_genero");
// The code as two digits: a genre stored as "5" is "05".
const QString kCodigoDoisDigitos = QStringLiteral("lpad(trim(g.cod_fgenero), 2, '0')");

// The caller supplies the order, since some lists sort by description and another by code and then
// description.
TConsultaCodigo ConsultaGenero(const QString& Ordem) {
    TConsultaCodigo c;
    c.Tabela = QStringLiteral("tab_fgenero g");
    c.Chave = kCodigo;
    c.Descricao = Concatenar({kCodigo, Separador(), kDescricao});
    c.Ordem = Ordem;
    return c;
}

}  // namespace

TGenero::TGenero(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

TGenero::~TGenero() = default;

void TGenero::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    if (!DataSet)
        return;
    cod_fGenero = DataSet->FieldByName(QStringLiteral("cod_fgenero"))->AsString();
    des_Genero = DataSet->FieldByName(QStringLiteral("des_genero"))->AsString();
    dta_Genero = DataSet->FieldByName(QStringLiteral("dta_genero"))->AsTDateTime();
}

void TGenero::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    // Only the code is required; an empty description passes.
    if (cod_fGenero.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("O código do Genero é obrigatório!"));
}

QString TGenero::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("COD_FGENERO"))
        return QStringLiteral("Código");
    if (n == QLatin1String("DES_GENERO"))
        return QStringLiteral("Gêneros");
    if (n == QLatin1String("DTA_GENERO"))
        return QStringLiteral("Data");
    return QString();
}

QString TGenero::SQLListaCadastro() {
    // This query uses the alias c, so the constants above, which are prefixed with g, cannot be
    // used in it.
    return QStringLiteral("select c.cod_fgenero, c.des_genero, c.dta_genero from tab_fgenero c");
}

QString TGenero::SQLComboGenero(const QString& Valor) {
    return SQLPesquisa(ConsultaGenero(kDescricao), Valor);
}

QString TGenero::SQLComboGenero(qint64 Valor) {
    // The code column is text, so the number needs the text-to-integer comparison: 5 finds the
    // genre stored as "05".
    return SQLCodigo(ConsultaGenero(kDescricao), CodigoTextoIgualInteiro(kCodigo, Valor));
}

QString TGenero::SQLComboGenero(const QString& Valor, TTipoBD pTipoBD) {
    TConsultaCodigo c = ConsultaGenero(kCodigo + QStringLiteral(", ") + kDescricao);
    // The full text must be saved before the next line shortens Descricao; in the opposite order
    // TextoPesquisa would also hold the text cut at 100 characters.
    c.TextoPesquisa = c.Descricao;
    c.Descricao = TDialetoSQL::SubStrindBD(c.Descricao, 1, 100, pTipoBD);
    return SQLPesquisa(c, Valor);
}

QString TGenero::SQLComboGenero(qint64 tipo_ativ, const QString& Valor, TTipoBD pTipoBD) {
    const QString completa = Concatenar({kCodigoDoisDigitos, Separador(), kDescricao});
    TConsultaCodigo c;
    c.Tabela = QStringLiteral("tab_fgenero g");
    // The key returned is the padded code, so a genre stored as "5" comes back as "05", which may
    // differ from the stored text.
    c.Chave = kCodigoDoisDigitos;
    c.Descricao = TDialetoSQL::SubStrindBD(completa, 1, 156, pTipoBD);
    // The uncut text travels as an extra column because DESC_Combo stops at 156 characters.
    c.Colunas = {completa + QStringLiteral(" as DESC_Completa")};
    c.TextoPesquisa = completa;
    c.Ordem = kCodigoDoisDigitos + QStringLiteral(", ") + kDescricao;
    // Services take genre 00 alone; goods every other genre.
    const QString condicao = kCodigoDoisDigitos + (tipo_ativ == 9 ? QStringLiteral(" = '00'")
                                                                  : QStringLiteral(" <> '00'"));
    // The condition tests the padded code, so a genre stored as "0" also counts as "00": type 9
    // gets it and every other type leaves it out. A row with a null code meets neither comparison
    // and is not listed.
    return SQLPesquisa(c, Valor, condicao);
}
