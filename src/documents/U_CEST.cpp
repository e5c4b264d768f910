/*
 * Checks CEST records and builds the SELECT texts for their register and combos. The validation
 * demands both fields, and the queries are returned as text for the caller to run. Both combo
 * queries start from kColunasCombo and differ in the condition they add.
 */
#include "U_CEST.h"

#include "U_ConexaoServidor.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

namespace {

// Ends in WHERE, so whoever uses it must add a condition next.
const QString kColunasCombo = QStringLiteral(
    "SELECT anx.cod_CEST AS chave_combo, concat(anx.cod_CEST, ' - ', anx.des_CEST) AS "
    "desc_combo FROM tab_CEST anx WHERE ");

}  // namespace

TCEST::TCEST(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

void TCEST::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    // The first missing field throws, so a missing code is reported before a missing description.
    if (cod_CEST.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("O código do CEST é obrigatório!"));
    if (des_CEST.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("A Descrição do CEST é obrigatória!"));
}

QString TCEST::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("COD_CEST"))
        return QStringLiteral("Código");
    if (n == QLatin1String("DES_CEST"))
        return QStringLiteral("CEST");
    return QString();
}

QString TCEST::SQLListaCadastro() {
    return QStringLiteral("SELECT cod_CEST,       des_CEST  FROM tab_CEST ORDER BY cod_CEST");
}

QString TCEST::SQLListaCEST() {
    return QStringLiteral("SELECT cod_CEST, des_CEST FROM ") + PegarNomeTabelaSQL();
}

QString TCEST::SQLComboCEST(const QString& valor) {
    // Both sides are compared in upper case: leite becomes %LEITE%, while a typed 01% is kept and
    // matches only from the start.
    const QString padrao =
        (valor.contains(QLatin1Char('%')) ? valor
                                          : QStringLiteral("%") + valor + QStringLiteral("%"))
            .toUpper();
    return kColunasCombo +
           QStringLiteral("upper(concat(anx.cod_CEST, ' - ', anx.des_CEST)) like ") +
           TConexaoServidor::Texto(padrao) + QStringLiteral(" ORDER BY anx.cod_CEST ");
}

QString TCEST::SQLComboCEST(qint64 valor) {
    return kColunasCombo +
           PesquisaTabelaCodigo::CodigoTextoIgualInteiro(QStringLiteral("anx.cod_CEST"), valor) +
           QStringLiteral(" ORDER BY anx.cod_CEST ");
}
