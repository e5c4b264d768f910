#include "U_ContribCredAj.h"

#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

using namespace PesquisaTabelaCodigo;

namespace {

const QString kCodigo = QStringLiteral("trim(c.cod_fcontrib_cred_aj)");

TConsultaCodigo Consulta() {
    TConsultaCodigo c;
    c.Tabela = QStringLiteral("tab_fcontrib_cred_aj c");
    c.Chave = kCodigo;
    c.Descricao = Concatenar({kCodigo, Separador(), QStringLiteral("c.des_contrib_cred_aj")});
    c.Ordem = kCodigo;
    return c;
}

}  // namespace

TContribCredAj::TContribCredAj(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

void TContribCredAj::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    if (cod_fcontrib_cred_aj.trimmed().isEmpty())
        throw EVorstalError(QStringLiteral("O Código do Ajuste é de preenchimento obrigatório."));
    if (des_contrib_cred_aj.trimmed().isEmpty())
        throw EVorstalError(
            QStringLiteral("O Descrição do Ajuste é de preenchimento obrigatório."));
}

QString TContribCredAj::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("COD_FCONTRIB_CRED_AJ"))
        return QStringLiteral("Cod.Aj.");
    if (n == QLatin1String("DES_CONTRIB_CRED_AJ"))
        return QStringLiteral("Descrição de Ajuste de Contribuição ou Crédito");
    if (n == QLatin1String("DTA_INI"))
        return QStringLiteral("Dt.Inicial");
    if (n == QLatin1String("DTA_FIN"))
        return QStringLiteral("Dt.Final.");
    return n;
}

QString TContribCredAj::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    throw EVorstalException(
        QStringLiteral("Método TContribCredAj.MontarSQLInclusaoIntegracao, não implementado."));
}

QString TContribCredAj::SQLComboTipoAjusteContribuicoes(const QString& Valor) {
    return SQLPesquisa(Consulta(), Valor.trimmed());
}

QString TContribCredAj::SQLComboTipoAjusteContribuicoesVigentes(const QString& Valor,
                                                                const QDate& Data) {
    if (!Data.isValid())
        return SQLComboTipoAjusteContribuicoes(Valor);
    const QString dia =
        QStringLiteral("date '") + Data.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
    return SQLPesquisa(Consulta(), Valor.trimmed(),
                       QStringLiteral("coalesce(c.dta_ini, %1) <= %1 and coalesce(c.dta_fin, %1) "
                                      ">= %1")
                           .arg(dia));
}

QString TContribCredAj::SQLComboTipoAjusteContribuicoesChave(const QString& Valor) {
    return SQLCodigo(Consulta(), QStringLiteral("upper(") + kCodigo + QStringLiteral(") = ") +
                                     Texto(Valor.trimmed().toUpper()));
}
