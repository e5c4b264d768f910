/*
 * Loads and checks fiscal document models and builds the SQL of their lookups. The static lookups
 * run nothing themselves: each takes the common query from ConsultaModelo, may add a condition on
 * the model code, and leaves the final text to SQLPesquisa. Which models a document kind allows is
 * fixed in the code here, not read from the table, so a newly registered model stays out of the
 * restricted lists until it is added to them.
 */
#include "U_ModeloNF.h"

#include "U_Field.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

using namespace PesquisaTabelaCodigo;

namespace {

const QString kCodigo = QStringLiteral("c.cod_fmodelo");

// The alias "c" in the table text is the one kCodigo and the description use, so the three have to
// change together. Only the order differs between the lookups.
TConsultaCodigo ConsultaModelo(const QString& Ordem) {
    TConsultaCodigo c;
    c.Tabela = QStringLiteral("tab_fmodelo c");
    c.Chave = kCodigo;
    c.Descricao = Concatenar({kCodigo, Separador(), QStringLiteral("c.des_modelo")});
    c.Ordem = Ordem;
    return c;
}

// The models an other document may use, by its kind and emitter; empty: any model.
QStringList ModelosOutroDocumento(const QString& TipoDocto, const QString& TipoEmitente) {
    // Kinds "1", "2" and "6" must match whole, while 3, 4 and 5 are told by their first character.
    // So "31" gives model 06, but "21" matches nothing here and leaves the list empty.
    if (TipoDocto == QLatin1String("1")) {
        if (TipoEmitente == QLatin1String("1"))
            return {QStringLiteral("02"), QStringLiteral("2D"), QStringLiteral("2E")};
        return {QStringLiteral("02")};
    }
    if (TipoDocto == QLatin1String("2"))
        return {QStringLiteral("21"), QStringLiteral("22")};
    if (TipoDocto.startsWith(QLatin1Char('3')))
        return {QStringLiteral("06")};
    if (TipoDocto.startsWith(QLatin1Char('4')))
        return {QStringLiteral("29")};
    if (TipoDocto.startsWith(QLatin1Char('5')))
        return {QStringLiteral("28")};
    if (TipoDocto == QLatin1String("6"))
        return {QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("8B"),
                QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("26"),
                QStringLiteral("27"), QStringLiteral("57")};
    return {};
}

}  // namespace

TModeloNF::TModeloNF(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

TModeloNF::~TModeloNF() = default;

void TModeloNF::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    if (!DataSet)
        return;
    // The three columns are read without asking whether they exist, so a dataset passed here has
    // to carry them all, as the one from SQLListaCadastro does.
    cod_fmodelo = DataSet->FieldByName(QStringLiteral("cod_fmodelo"))->AsString();
    des_modelo = DataSet->FieldByName(QStringLiteral("des_modelo"))->AsString();
    dta_modelo = DataSet->FieldByName(QStringLiteral("dta_modelo"))->AsTDateTime();
}

void TModeloNF::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    // Trimming serves the test only: a value of blanks counts as missing, while a filled one keeps
    // its outer blanks.
    if (cod_fmodelo.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("O código do modelo da nota fiscal é obrigatório!"));
    if (des_modelo.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("A descrição do modelo da nota fiscal é obrigatória!"));
}

QString TModeloNF::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("COD_FMODELO"))
        return QStringLiteral("Código");
    if (n == QLatin1String("DES_MODELO"))
        return QStringLiteral("Descrição");
    if (n == QLatin1String("DTA_MODELO"))
        return QStringLiteral("Data de Cadastro");
    return QString();
}

QString TModeloNF::SQLListaCadastro() {
    return QStringLiteral("select c.cod_fmodelo, c.des_modelo, c.dta_modelo from tab_fmodelo c");
}

QString TModeloNF::SQLCombomodelo(const QString& Valor) {
    // Only the searched text is replaced. The description shown still uses Separador(), so what
    // the user sees differs from what the typed value is compared with.
    TConsultaCodigo c = ConsultaModelo(QStringLiteral("c.des_modelo"));
    // This search joins code and description with a bare hyphen.
    c.TextoPesquisa = Concatenar({kCodigo, QStringLiteral("'-'"), QStringLiteral("c.des_modelo")});
    return SQLPesquisa(c, Valor);
}

QString TModeloNF::SQLCombomodeloPorTipoDocto(const QString& TipoDocto, const QString& Valor) {
    QString condicao;
    // Here the first character decides for both kinds, so "2" and "21" get the same four models.
    // Any other kind leaves the condition empty and the search unrestricted.
    if (TipoDocto.startsWith(QLatin1Char('2')) || TipoDocto.startsWith(QLatin1Char('3')))
        condicao = CodigoNaLista(kCodigo, {QStringLiteral("01"), QStringLiteral("1B"),
                                           QStringLiteral("04"), QStringLiteral("55")});
    return SQLPesquisa(ConsultaModelo(kCodigo), Valor, condicao);
}

QString TModeloNF::SQLCombomodeloPorTipoDoctoEx(const QString& TipoDocto,
                                                const QString& TipoEmitente, const QString& Valor) {
    const QStringList modelos = ModelosOutroDocumento(TipoDocto, TipoEmitente);
    // An empty list means no restriction, so it becomes an empty condition instead of a list that
    // would admit no code. Kind "1" with emitter "1" restricts to 02, 2D and 2E; kind "9"
    // restricts nothing.
    const QString condicao = modelos.isEmpty() ? QString() : CodigoNaLista(kCodigo, modelos);
    return SQLPesquisa(ConsultaModelo(kCodigo), Valor, condicao);
}
