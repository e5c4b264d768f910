/*
 * Builds the SELECT texts that look up a taxpayer's accounts, by part of the display text or by
 * account code, across the years or within one. Each statement gives the account table the alias
 * c, because the shared pieces (kDescricaoConta and the condition helpers) name their columns
 * through it. Each also carries the taxpayer condition with the licence filter and orders by
 * account number.
 */
#include "U_ContaContabil.h"

#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_FiltroLicenca.h"

namespace {

// Masked number, description, reduced number and code joined by " - " (concat: a missing part
// leaves the others).
const QString kDescricaoConta = QStringLiteral(
    "concat(FNC_CONTA_FORMATADA_POR_TIPO(c.des_num_conta_contabil, c.cod_exercicio_contabil, "
    "c.cod_fcontribuinte, 'tmContaContabil'), ' - ', c.des_conta_contabil, ' - ', "
    "c.des_num_reduzido, ' - ', c.cod_conta_contabil)");

// A null DM_Dados gives a null QString as the licence instead of being dereferenced.
QString LicencaDoLogin() {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString();
}

// Starts without a connective, so callers write " and " before it; the text of FiltroLicenca
// follows straight after the closing parenthesis.
QString CondicaoContribuinte(const QString& Contribuinte) {
    return QStringLiteral("(c.cod_fcontribuinte = ") + TConexaoServidor::Texto(Contribuinte) +
           QStringLiteral(")") + FiltroLicenca(LicencaDoLogin(), QStringLiteral("c"));
}

// Unlike the taxpayer condition it brings its own " and ", so it can be appended or left out. 0 is
// compared like any other year.
QString CondicaoExercicio(qint64 Exercicio) {
    return QStringLiteral(" and (c.cod_exercicio_contabil = ") + QString::number(Exercicio) +
           QStringLiteral(")");
}

// The lookup row of the taxpayer's account of that code (a code that is not a number finds no
// row), under the extra condition given.
QString SQLContaPorCodigo(const QString& Valor, const QString& Contribuinte,
                          const QString& Condicao) {
    // The parsed number goes into the SQL, not the typed text: " 42 " gives cod_conta_contabil =
    // 42, while 12a or an empty text gives 1 = 0, a valid statement with the same columns and no
    // rows.
    bool ok = false;
    const qint64 codigo = Valor.trimmed().toLongLong(&ok);
    const QString condicaoCodigo = ok ? QStringLiteral("(c.cod_conta_contabil = ") +
                                            QString::number(codigo) + QStringLiteral(")")
                                      : QStringLiteral("(1 = 0)");
    return QStringLiteral("select c.cod_conta_contabil as chave_combo, ") + kDescricaoConta +
           QStringLiteral(" as DESC_Combo from tab_conta_contabil c where ") + condicaoCodigo +
           QStringLiteral(" and ") + CondicaoContribuinte(Contribuinte) + Condicao +
           QStringLiteral(" order by c.des_num_conta_contabil");
}

}  // namespace

TContaContabil::TContaContabil(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {
    SetCamposControladosPorMascara(QStringLiteral("DES_NUM_CONTA_CONTABIL;"));
    // Extends the list read back from CamposSetNULL, so entries already there are passed on along
    // with COD_CONTA_REF.
    SetCamposSetNULL(CamposSetNULL() + QStringLiteral("COD_CONTA_REF;"));
}

QString TContaContabil::SQLComboContaContabil(const QString& Valor, const QString& Contribuinte) {
    // A typed % replaces the added ones: caixa is searched as %CAIXA%, anywhere, and 1.1% only at
    // the start of the display text.
    const QString padrao = Valor.contains(QLatin1Char('%'))
                               ? Valor
                               : QStringLiteral("%") + Valor + QStringLiteral("%");
    return QStringLiteral("select c.cod_conta_contabil as chave_combo, ") + kDescricaoConta +
           QStringLiteral(
               " as DESC_Combo from tab_conta_contabil c left join tab_exercicio_contabil e on "
               "(c.cod_fcontribuinte = e.cod_fcontribuinte) and (c.cod_exercicio_contabil = "
               "e.cod_exercicio_contabil) where (upper(") +
           kDescricaoConta + QStringLiteral(") like upper(") +
           TConexaoServidor::Texto(padrao.toUpper()) + QStringLiteral(")) and ") +
           CondicaoContribuinte(Contribuinte) +
           QStringLiteral(" order by c.des_num_conta_contabil");
}

QString TContaContabil::SQLComboContaContabil(const QString& Valor, const QString& Contribuinte,
                                              qint64 Exercicio) {
    const QString padrao = Valor.contains(QLatin1Char('%'))
                               ? Valor
                               : QStringLiteral("%") + Valor + QStringLiteral("%");
    // kDescricaoConta is repeated in the condition because standard SQL does not let a WHERE
    // clause use the alias DESC_Combo.
    return QStringLiteral("select c.cod_conta_contabil as chave_combo, ") + kDescricaoConta +
           QStringLiteral(" as DESC_Combo from tab_conta_contabil c where (upper(") +
           kDescricaoConta + QStringLiteral(") like upper(") +
           TConexaoServidor::Texto(padrao.toUpper()) + QStringLiteral(")) and ") +
           CondicaoContribuinte(Contribuinte) + CondicaoExercicio(Exercicio) +
           QStringLiteral(" order by c.des_num_conta_contabil");
}

QString TContaContabil::SQLComboContaContabilChave(const QString& Valor,
                                                   const QString& Contribuinte, qint64 Exercicio) {
    return SQLContaPorCodigo(Valor, Contribuinte, CondicaoExercicio(Exercicio));
}

QString TContaContabil::SQLComboContaContabilChave(const QString& Valor,
                                                   const QString& Contribuinte) {
    // The empty condition leaves the year open, so the code is looked up in every year.
    return SQLContaPorCodigo(Valor, Contribuinte, QString());
}
