#include "U_FundamentoLegal.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_SessaoAjustes.h"
#include "U_VorstalException.h"

namespace {

// The text shown and searched: code, the first 50 characters of the occurrence, legal text.
const QString kTextoFLegal =
    QStringLiteral("concat(COD_FLEGAL, '  -  ', substr(OCORRENCIA, 1, 50), ' - ', FLEGAL)");

// Only the three ledgers (0 ICMS, 1 ICMS ST, 2 ICMS DIFAL) find rows; any other text, typed
// or not, selects nothing and never reaches the statement.
QString Selecao(const QString& propriast) {
    const QString ledger = propriast.trimmed();
    const bool valido = ledger == QLatin1String("0") || ledger == QLatin1String("1") ||
                        ledger == QLatin1String("2");
    return QStringLiteral(" SELECT COD_FLEGAL AS CHAVE_COMBO, ") + kTextoFLegal +
           QStringLiteral(
               " AS DESC_COMBO, ocorrencia, flegal, propria_st FROM TAB_FUNDAMENTO_LEGAL WHERE ") +
           (valido ? QStringLiteral("PROPRIA_ST = ") + ledger : QStringLiteral("1 = 0"));
}

}  // namespace

TFundamentoLegal::TFundamentoLegal(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent),
      cod_fcontribuinte(SessaoAjustes::ContribuinteLogado()) {}

void TFundamentoLegal::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    if (FTipoOperacao == toExclusao)
        return;
    if (cod_fcontribuinte.isEmpty())
        throw EVorstalError(
            QStringLiteral("O campo código do contribuinte é de preenchimento obrigatório."));
}

QString TFundamentoLegal::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("COD_FLEGAL"))
        return QStringLiteral("Cód. Fundamento Legal (SubItem GIA)");
    if (n == QLatin1String("OCORRENCIA"))
        return QStringLiteral("Ocorrência");
    if (n == QLatin1String("FLEGAL"))
        return QStringLiteral("Fundamentação Legal");
    if (n == QLatin1String("PROPRIA_ST"))
        return QStringLiteral("Própria/ST");
    return TClasseNegocio::RetornarDescCampo(NomeCampo);
}

QString TFundamentoLegal::SQLListaCadastro() {
    return QStringLiteral("select * from  ") + PegarNomeTabelaSQL();
}

void TFundamentoLegal::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    const auto texto = [DataSet](const char* nome) {
        const TField* f = DataSet->FindField(QString::fromLatin1(nome));
        return f != nullptr ? f->AsString() : QString();
    };
    cod_fcontribuinte = texto("Cod_FContribuinte");
    cod_flegal = texto("Cod_Flegal");
    ocorrencia = texto("ocorrencia");
    flegal = texto("flegal");
    if (const TField* f = DataSet->FindField(QStringLiteral("propria_st")))
        propria_st = f->AsInteger();
}

QString TFundamentoLegal::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    throw EVorstalException(
        QStringLiteral("Método TFundamentoLegal.MontarSQLInclusaoIntegracao, não implementado."));
}

QString TFundamentoLegal::SQLComboFLegal(const QString& valor, const QString& propriast) {
    const QString padrao =
        (valor.contains(QLatin1Char('%')) ? valor
                                          : QStringLiteral("%") + valor + QStringLiteral("%"))
            .trimmed();
    // Case-sensitive: the typed text is compared as it stands.
    return Selecao(propriast) + QStringLiteral(" and ") + kTextoFLegal + QStringLiteral(" LIKE ") +
           PesquisaTabelaCodigo::Texto(padrao);
}

QString TFundamentoLegal::SQLComboFLegalChave(const QString& valor, const QString& propriast) {
    return Selecao(propriast) + QStringLiteral(" and COD_FLEGAL = ") +
           TConexaoServidor::Texto(valor.trimmed());
}
