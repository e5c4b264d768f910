/*
 * Builds the SQL that lists and looks up referential accounts, and checks a record's required
 * fields. The two lookups share one select prefix and differ only in the condition appended to it,
 * so both return the same two columns. Mask arithmetic is handed on to TContaContabil, so both
 * kinds of account number follow one set of rules.
 */
#include "U_ContaRef.h"

#include <QHash>

#include "U_ContaContabil.h"
#include "U_Field.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

namespace {

// Number, description and code joined by " - " (concat: a missing part leaves the others).
const QString kDescricaoContaRef =
    QStringLiteral("concat(c.des_num_conta_ref, ' - ', c.des_descricao, ' - ', c.cod_conta_ref)");

// Uses kDescricaoContaRef, which must stay above it: constants of one source file are initialised
// in order of definition. The text ends in "where ", so whoever uses it has to append a condition.
const QString kSelectContaRef = QStringLiteral("select c.cod_conta_ref as chave_combo, ") +
                                kDescricaoContaRef +
                                QStringLiteral(" as desc_combo from tab_conta_ref c where ");

}  // namespace

TContaRef::TContaRef(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {
    SetCamposControladosPorMascara(QStringLiteral("DES_NUM_CONTA_REF;"));
}

// The base checks run first, and operations other than inclusion and alteration end there. Each
// failed check throws, so only the first missing field is reported.
void TContaRef::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    if (TipoOperacao() != toInclusao && TipoOperacao() != toAlteracao)
        return;
    if (des_descricao.trimmed().isEmpty())
        throw EVorstalAlert(
            QStringLiteral("A Descrição da Conta Referencial é de preenchimento obrigatório !"));
    if (des_num_conta_ref.isEmpty())
        throw EVorstalAlert(QStringLiteral("A Conta Referencial é de preenchimento obrigatório !"));
}

QString TContaRef::SQLListaCadastro() {
    // The case has no else, so a type other than 'A' or 'S' comes back as null.
    return QStringLiteral(
        "select c.des_num_conta_ref, c.des_descricao, c.dta_inicio_validade, "
        "c.dta_fim_validade, case c.des_tipo when 'A' then 'Analítico' when 'S' then "
        "'Sintético' end as des_tipo, c.cod_conta_ref from tab_conta_ref c "
        "order by c.des_num_conta_ref");
}

QString TContaRef::RetornarDescCampo(const QString& NomeCampo) {
    static const QHash<QString, QString> descricoes = {
        {QStringLiteral("COD_CONTA_REF"), QStringLiteral("Código")},
        {QStringLiteral("DES_NUM_CONTA_REF"), QStringLiteral("Conta Referencial")},
        {QStringLiteral("DES_DESCRICAO"), QStringLiteral("Descrição")},
        {QStringLiteral("DTA_INICIO_VALIDADE"), QStringLiteral("Início Validade")},
        {QStringLiteral("DTA_FIM_VALIDADE"), QStringLiteral("Fim Validade")},
        {QStringLiteral("DES_TIPO"), QStringLiteral("Tipo")},
    };
    return descricoes.value(NomeCampo.toUpper());
}

void TContaRef::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocio::FormatarCampoDataSet(Campo);
    // The code is hidden, not dropped: it stays in the row for whoever needs the key.
    if (Campo != nullptr)
        Campo->SetVisible(Campo->FieldName().toUpper() != QLatin1String("COD_CONTA_REF"));
}

QString TContaRef::SQLComboContaRef(const QString& Valor, const QString& /*Contribuinte*/) {
    return kSelectContaRef + PesquisaTabelaCodigo::CondicaoPesquisa(kDescricaoContaRef, Valor) +
           QStringLiteral(" order by c.des_num_conta_ref");
}

QString TContaRef::SQLComboContaRefChave(const QString& Valor, const QString& /*Contribuinte*/) {
    bool ok = false;
    const qint64 codigo = Valor.trimmed().toLongLong(&ok);
    // " 12 " is trimmed and looks up code 12, while "12a" or an empty text gives "1 = 0". That
    // keeps the statement valid, with the same columns and no rows.
    return kSelectContaRef +
           (ok ? PesquisaTabelaCodigo::CodigoIgualInteiro(QStringLiteral("c.cod_conta_ref"), codigo)
               : QStringLiteral("1 = 0")) +
           QStringLiteral(" order by c.des_num_conta_ref");
}

int TContaRef::ConteudoDoNivel(const QString& Conta, const QString& Mascara, int Nivel) const {
    return TContaContabil::ConteudoDoNivel(Conta, Mascara, Nivel);
}

QString TContaRef::CompletarComZeros(const QString& Conta, const QString& Mascara,
                                     const QString& Posicao) {
    return TContaContabil::CompletarComZeros(Conta, Mascara, Posicao);
}
