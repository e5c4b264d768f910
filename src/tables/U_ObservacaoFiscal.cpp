/*
 * Keeps a fiscal observation together with its rules and builds the lookups over a taxpayer's
 * observations. The rules live in a child list that exists between CriarObjetosFilhos and
 * DestruirObjetosFilhos; ProcessarFilhos hands them over for writing when the observation is
 * included or altered. The rules copy their key from this object, so its key fields must be filled
 * before a rule is created. Both lookups share Selecao and always filter by taxpayer, because the
 * observation code is unique only within one.
 */
#include "U_ObservacaoFiscal.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_ListaFilhos.h"
#include "U_ObservacaoFiscalRegra.h"
#include "U_VorstalException.h"

namespace {

// The alias is a parameter because the two lookups name the description column in different letter
// case. The text ends with a blank so that the callers can append their "where" directly.
QString Selecao(const char* AliasDescricao) {
    return QStringLiteral(
               "select trim(c.cod_observacao_fiscal::text) as chave_combo, "
               "concat(c.cod_observacao_fiscal, ' - ', c.des_observacao) as ") +
           QString::fromLatin1(AliasDescricao) +
           QStringLiteral(", c.dta_vigencia_observacao, c.flg_ativo from tab_observacao_fiscal c ");
}

}  // namespace

TObservacaoFiscal::TObservacaoFiscal(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

TObservacaoFiscal::~TObservacaoFiscal() = default;

void TObservacaoFiscal::CriarObjetosFilhos() {
    // The pointer is simply overwritten, so each call needs a DestruirObjetosFilhos before the
    // next one. The metaobject tells the list which class its children have.
    FListaObservacaoFiscalRegra = new TListaFilhos(
        FConexaoServidor, nullptr, &TObservacaoFiscalRegra::staticMetaObject, this, this);
}

void TObservacaoFiscal::DestruirObjetosFilhos() {
    delete FListaObservacaoFiscalRegra;
    // Clearing the pointer lets ProcessarFilhos see that there is no list, and makes a second call
    // delete nothing.
    FListaObservacaoFiscalRegra = nullptr;
}

void TObservacaoFiscal::ProcessarFilhos() {
    // The list may not exist if the children were never created. Any other operation, such as a
    // deletion, writes no rules.
    if (FListaObservacaoFiscalRegra != nullptr &&
        (FTipoOperacao == toInclusao || FTipoOperacao == toAlteracao))
        FListaObservacaoFiscalRegra->GravarFilhos();
}

void TObservacaoFiscal::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    // Columns absent from the dataset are skipped and their attributes stay as they were, so a
    // narrower query can also load the object. Each name must match both the column and the
    // attribute.
    for (const char* c : {"cod_fcontribuinte", "cod_observacao_fiscal", "des_observacao",
                          "des_legal", "flg_ativo", "dta_vigencia_observacao", "dta_inativacao",
                          "flg_aplicar_orgao_publico", "flg_tipo_observacao"})
        if (const TField* f = DataSet->FindField(QString::fromLatin1(c)))
            SetarValorAtributo(QString::fromLatin1(c), f->Value());
}

void TObservacaoFiscal::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    // A deletion still passes the base's check but none of those below, so an observation with
    // missing texts can be removed.
    if (FTipoOperacao == toExclusao)
        return;
    if (cod_fcontribuinte.isEmpty())
        throw EVorstalAlert(
            QStringLiteral("O campo código do contribuinte é de preenchimento obrigatório."));
    // The code starts at zero, which means not filled in; negative codes are refused as well.
    if (cod_observacao_fiscal <= 0)
        throw EVorstalAlert(
            QStringLiteral("O campo código da Observação é de preenchimento obrigatório."));
    if (des_observacao.isEmpty())
        throw EVorstalAlert(
            QStringLiteral("A descrição da Observação é de preenchimento obrigatório."));
    if (des_legal.isEmpty())
        throw EVorstalAlert(
            QStringLiteral("A descrição Legal da Observação é de preenchimento obrigatório."));
    if (dta_vigencia_observacao.Vazia())
        throw EVorstalAlert(
            QStringLiteral("A data de vigencia da Observação é de preenchimento obrigatório."));
}

QString TObservacaoFiscal::RetornarDescCampo(const QString& NomeCampo) {
    // The names must be entered in capitals, since the argument is upper-cased before the
    // comparison. The descriptions hold accented letters and are therefore read as UTF-8. A name
    // not in the table goes on to the base class.
    static const struct {
        const char* Campo;
        const char* Descricao;
    } kCampos[] = {
        {"COD_OBSERVACAO_FISCAL", "Cód. Obs. Fiscal"},
        {"DES_OBSERVACAO", "Desc. Resumida"},
        {"DES_LEGAL", "Desc. LEGAL"},
        {"FLG_ATIVO", "Ativo?"},
        {"DTA_VIGENCIA_OBSERVACAO", "Vigência"},
        {"DTA_INATIVACAO", "Inativação"},
        {"FLG_APLICAR_ORGAO_PUBLICO", "Org. Publico?"},
        {"FLG_TIPO_OBSERVACAO", "Tipo de Observação"},
    };
    const QString n = NomeCampo.toUpper();
    for (const auto& c : kCampos)
        if (n == QLatin1String(c.Campo))
            return QString::fromUtf8(c.Descricao);
    return TClasseNegocio::RetornarDescCampo(NomeCampo);
}

QString TObservacaoFiscal::SQLListaCadastro() {
    // The taxpayer is taken from this object, so cod_fcontribuinte has to be set before the list
    // is requested.
    return QStringLiteral("select * from ") + PegarNomeTabelaSQL() +
           QStringLiteral(" c  where c.COD_FCONTRIBUINTE = ") +
           TConexaoServidor::Texto(cod_fcontribuinte);
}

QString TObservacaoFiscal::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    throw EVorstalException(
        QStringLiteral("Método TObservacaoFiscal.MontarSQLInclusaoIntegracao, não implementado."));
}

QString TObservacaoFiscal::SQLComboObservacaoFiscal(const QString& valor,
                                                    const QString& Contribuinte,
                                                    bool /*flg_LancamentoManual*/) {
    // Both sides are upper-cased, so letter case does not matter. "icms" becomes "%ICMS%" and is
    // found anywhere in "code - text", while a typed "12%" stays as it is and finds only texts
    // beginning with 12. An empty value becomes "%%" and matches every observation of the
    // taxpayer. The empty escape in the SQL makes a typed backslash an ordinary character; an
    // underscore still stands for any single one.
    const QString v = valor.toUpper();
    const QString filtro =
        v.contains(QLatin1Char('%')) ? v : QLatin1Char('%') + v + QLatin1Char('%');
    return Selecao("DESC_Combo") +
           QStringLiteral(
               "where upper(concat(trim(c.cod_observacao_fiscal::text), ' - ', "
               "c.des_observacao)) like ") +
           TConexaoServidor::Texto(filtro) +
           QStringLiteral(" escape '' AND c.COD_FCONTRIBUINTE = ") +
           TConexaoServidor::Texto(Contribuinte) +
           QStringLiteral(" order by c.cod_observacao_fiscal ");
}

QString TObservacaoFiscal::SQLComboObservacaoFiscalChave(const QString& valor,
                                                         const QString& Contribuinte,
                                                         TTipoBD TipoDB,
                                                         const TDateTime& data_vigencia,
                                                         bool /*flg_LancamentoManual*/) {
    // The code must match whole and the date must equal the start of validity: a later day within
    // the period finds nothing. TipoDB picks the form of the date literal, since a static method
    // has no connection to ask.
    return Selecao("desc_combo") +
           QStringLiteral("where upper(trim(c.cod_observacao_fiscal::text))= ") +
           TConexaoServidor::Texto(valor.trimmed().toUpper()) +
           QStringLiteral(" AND c.dta_vigencia_observacao = ") +
           TDialetoSQL::DataToSQL(TipoDB, data_vigencia.ToQDate()) +
           QStringLiteral(" AND c.COD_FCONTRIBUINTE = ") + TConexaoServidor::Texto(Contribuinte) +
           QStringLiteral(" order by c.cod_observacao_fiscal ");
}
