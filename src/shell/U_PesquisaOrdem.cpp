/*
 * Ties an ordering column to its parent filter, lists the parent's orderings and checks the fields
 * of one. The key is copied from the parent TPesquisa at construction, but the listing reads the
 * parent's key at the time of the call. Without such a parent the copy does nothing and the
 * listing gives an empty string.
 */
#include "U_PesquisaOrdem.h"

#include "U_ConexaoServidor.h"
#include "U_Pesquisa.h"
#include "U_VorstalException.h"

TPesquisaOrdem::TPesquisaOrdem(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                               QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    // Has to run in this constructor: during the base constructor this class's override is not yet
    // in force.
    AcertarChaveObjetoFilho(ObjetoPai);
}

TPesquisaOrdem::~TPesquisaOrdem() = default;

void TPesquisaOrdem::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    const auto* pai = qobject_cast<const TPesquisa*>(ObjetoPai);
    if (pai == nullptr)
        return;
    Fcnpj_licenca = pai->cnpj_licenca();
    Fcod_usuario = pai->cod_usuario();
    chv_pesquisa = pai->chv_pesquisa;
    num_pesquisa = pai->num_pesquisa;
}

QString TPesquisaOrdem::SQLListarFilhos() {
    auto* pai = qobject_cast<TPesquisa*>(FObjetoNegocioPai);
    if (pai == nullptr)
        return QString();
    // The lookups come before po.* and are followed by no comma, so each fragment has to end with
    // one. They receive the alias "po" to qualify the column they translate, matching the table's
    // alias in the from clause.
    return QStringLiteral("select ") +
           pai->SQLLookupCase(QStringLiteral("po"), QStringLiteral("nom_campo"),
                              QStringLiteral("des_campo"), QString(), QStringLiteral("nom_campo"),
                              QStringLiteral("des_campo"), pai->DatasetCampo()) +
           pai->SQLLookupCase(QStringLiteral("po"), QStringLiteral("flg_ordem"),
                              QStringLiteral("des_ordem"), QStringLiteral("Desconhecido"),
                              QStringLiteral("codigo"), QStringLiteral("descricao"),
                              pai->DataSetOrdemConsulta()) +
           QStringLiteral(" po.* from tab_pesquisa_ordem po Where po.cnpj_licenca = ") +
           TConexaoServidor::Texto(pai->cnpj_licenca()) + QStringLiteral(" and po.cod_usuario = ") +
           QString::number(pai->cod_usuario()) + QStringLiteral(" and po.chv_pesquisa = ") +
           TConexaoServidor::Texto(pai->chv_pesquisa) + QStringLiteral(" and po.num_pesquisa = ") +
           QString::number(pai->num_pesquisa) + QStringLiteral(" order by po.num_ordem");
}

void TPesquisaOrdem::EfetuarPreValidacao() {
    TClasseNegocioFilho::EfetuarPreValidacao();
    // Zero, the initial value, means no position was given; flg_ordem below is text, so its code
    // "0" counts as filled.
    if (num_ordem == 0)
        throw EVorstalAlert(QStringLiteral("O Número de Ordem do deve ser informado!"));
    if (nom_campo.isEmpty())
        throw EVorstalAlert(QStringLiteral("O Campo de deve ser informado!"));
    if (flg_ordem.isEmpty())
        throw EVorstalAlert(QStringLiteral("O Tipo de Classificação deve ser informado!"));
}

// The empty string stands for no insert statement, whatever the data set holds.
QString TPesquisaOrdem::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    return QString();
}
