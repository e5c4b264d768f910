/*
 * Loads federative units into the object and builds the SQL of their lookups, which come in two
 * kinds: keyed by the state code or by the IBGE code. Both kinds go through ConsultaUF and so
 * share the table, the displayed text and the ordering; they differ in the key and in the order of
 * the extra columns. An unknown area is kept as null when loading and is left out of the
 * defaulting.
 */
#include "U_UF.h"

#include "U_Field.h"
#include "U_PesquisaTabelaCodigo.h"

using namespace PesquisaTabelaCodigo;

namespace {

// The states' lookups, keyed by `Chave` (the state code or the IBGE code), followed by the two
// codes.
TConsultaCodigo ConsultaUF(const QString& Chave, const QStringList& Colunas) {
    TConsultaCodigo c;
    c.Tabela = QStringLiteral("tab_fuf u");
    c.Chave = Chave;
    c.Descricao =
        Concatenar({QStringLiteral("u.cod_fuf"), Separador(), QStringLiteral("u.cod_uf_ibge"),
                    Separador(), QStringLiteral("u.nom_uf")});
    c.Colunas = Colunas;
    // Fixed for both keys, so a list keyed by IBGE code is still sorted by state code.
    c.Ordem = QStringLiteral("u.cod_fuf");
    return c;
}

TConsultaCodigo ConsultaSigla() {
    return ConsultaUF(QStringLiteral("u.cod_fuf"),
                      {QStringLiteral("u.cod_fuf"), QStringLiteral("u.cod_uf_ibge")});
}

TConsultaCodigo ConsultaIBGE() {
    return ConsultaUF(QStringLiteral("u.cod_uf_ibge"),
                      {QStringLiteral("u.cod_uf_ibge"), QStringLiteral("u.cod_fuf")});
}

}  // namespace

TUF::TUF(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

TUF::~TUF() = default;

void TUF::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    if (!DataSet)
        return;
    cod_fuf = DataSet->FieldByName(QStringLiteral("cod_fuf"))->AsString();
    nom_uf = DataSet->FieldByName(QStringLiteral("nom_uf"))->AsString();
    cod_uf_ibge = DataSet->FieldByName(QStringLiteral("cod_uf_ibge"))->AsInteger();
    const TField* area = DataSet->FieldByName(QStringLiteral("qtd_area_km2"));
    // A null column becomes an invalid QVariant, which keeps "unknown" apart from a real 0.0.
    qtd_area_km2 = area->IsNull() ? QVariant() : QVariant(area->AsFloat());
    // SQLListaCadastro does not select this column, so its absence is accepted, and cod_fuf_gia
    // then keeps the value it had.
    if (const TField* gia = DataSet->FindField(QStringLiteral("cod_fuf_gia")))
        cod_fuf_gia = gia->AsString();
}

void TUF::AcertaValorDefault(TField* Campo) {
    // Returning before the base call is what leaves the area untouched; a null Campo still goes to
    // the base.
    if (Campo != nullptr &&
        Campo->FieldName().compare(QLatin1String("qtd_area_km2"), Qt::CaseInsensitive) == 0)
        return;
    TClasseNegocio::AcertaValorDefault(Campo);
}

QString TUF::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("COD_FUF"))
        return QStringLiteral("UF");
    if (n == QLatin1String("NOM_UF"))
        return QStringLiteral("Nome");
    if (n == QLatin1String("COD_UF_IBGE"))
        return QStringLiteral("Código");
    // The area and cod_fuf_gia fall through to here and have an empty label.
    return QString();
}

QString TUF::SQLListaCadastro() {
    return QStringLiteral(
        "select u.cod_fuf, u.nom_uf, u.cod_uf_ibge, u.qtd_area_km2 from tab_fuf u");
}

QString TUF::SQLComboUF(const QString& Valor) {
    return SQLPesquisa(ConsultaSigla(), Valor);
}

QString TUF::SQLComboUF(const QString& Valor, const QString& ListaEx) {
    // ListaEx is parsed into codes first and the condition is built from them, rather than pasting
    // the text into the SQL as received.
    return SQLPesquisa(
        ConsultaSigla(), Valor,
        CodigoForaDaLista(QStringLiteral("u.cod_fuf"), CodigosListaExclusao(ListaEx)));
}

QString TUF::SQLComboUFChave(const QString& Valor) {
    return SQLCodigo(ConsultaSigla(), CodigoIgualTexto(QStringLiteral("u.cod_fuf"), Valor));
}

QString TUF::SQLCOMBOCOD_UF_IBGE(const QString& Valor) {
    return SQLPesquisa(ConsultaIBGE(), Valor);
}

QString TUF::SQLCOMBOCOD_UF_IBGE(qint64 Valor) {
    return SQLCodigo(ConsultaIBGE(), CodigoIgualInteiro(QStringLiteral("u.cod_uf_ibge"), Valor));
}

QString TUF::SQLComboCod_UF_IBGE(const QString& Valor, const QString& ListaEx) {
    // The key is numeric here, hence the integer parser for the list and the integer form of the
    // condition.
    return SQLPesquisa(
        ConsultaIBGE(), Valor,
        CodigoForaDaListaInteiros(QStringLiteral("u.cod_uf_ibge"), InteirosListaExclusao(ListaEx)));
}
