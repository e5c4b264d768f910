/*
 * Loads, checks and lists ICMS rates. Four dataset columns are copied into the attributes, and the
 * pre-validation then judges those attributes, whether they came from a dataset or were set
 * through the properties.
 */
#include "U_AliqICMS.h"

#include "U_Field.h"
#include "U_VorstalException.h"

TAliqICMS::TAliqICMS(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

TAliqICMS::~TAliqICMS() = default;

void TAliqICMS::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    if (!DataSet)
        return;
    cod_origem = DataSet->FieldByName(QStringLiteral("cod_origem"))->AsString();
    cod_destino = DataSet->FieldByName(QStringLiteral("cod_destino"))->AsString();
    cod_tipo = DataSet->FieldByName(QStringLiteral("cod_tipo"))->AsInteger();
    vlr_alq = DataSet->FieldByName(QStringLiteral("vlr_alq"))->AsFloat();
}

// Stops at the first missing value, so the user gets one message at a time. Zero is the starting
// value of kind and rate and counts as not filled in, so a rate of 0 is refused too.
void TAliqICMS::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    // Text made only of spaces counts as empty; the attribute itself is not trimmed.
    if (cod_origem.trimmed().isEmpty())
        throw EVorstalAlert(
            QStringLiteral("O código da UF de Origem é de preenchimento obrigatório !"));
    if (cod_destino.trimmed().isEmpty())
        throw EVorstalAlert(
            QStringLiteral("A código da UF de Destino é de preenchimento obrigatório !"));
    if (cod_tipo == 0)
        throw EVorstalAlert(QStringLiteral("Escolha um Tipo de Aliquota !"));
    if (vlr_alq == 0.0)
        throw EVorstalAlert(QStringLiteral("O Valor da Alíquota deve ser Definido !"));
}

// Upper-casing makes the match ignore case; an unknown field gives an empty caption.
QString TAliqICMS::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("COD_ORIGEM"))
        return QStringLiteral("UF de Origem");
    if (n == QLatin1String("COD_DESTINO"))
        return QStringLiteral("UF de Destino");
    if (n == QLatin1String("COD_TIPO"))
        return QStringLiteral("Tipo de Alíquota");
    if (n == QLatin1String("VLR_ALQ"))
        return QStringLiteral("Alíquota");
    return QString();
}

QString TAliqICMS::SQLListaCadastro() {
    return QStringLiteral(
        "select distinct a.cod_origem, a.cod_destino, a.cod_tipo, a.vlr_alq from tab_alqicms a "
        "order by a.cod_origem, a.cod_destino");
}
