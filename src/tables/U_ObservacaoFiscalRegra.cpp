/*
 * Ties a rule to its fiscal observation and lists the rules of one observation. The parent's
 * taxpayer, code, start of validity and kind are copied into the rule at construction, and
 * AntesDeGravar adds the rule's own number just before it is written. The listing reads the same
 * four values from the parent directly.
 */
#include "U_ObservacaoFiscalRegra.h"

#include "U_ConexaoServidor.h"
#include "U_ObservacaoFiscal.h"

TObservacaoFiscalRegra::TObservacaoFiscalRegra(TConexaoServidor* ConexaoServidor,
                                               TClasseNegocio* ObjetoPai, QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    AcertarChaveObjetoFilho(ObjetoPai);
}

TObservacaoFiscalRegra::~TObservacaoFiscalRegra() = default;

void TObservacaoFiscalRegra::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    // A parent of another class, or none, leaves the key untouched. The values are copies, so a
    // later change to the observation reaches the rule only when this method runs again.
    const auto* obs = qobject_cast<const TObservacaoFiscal*>(ObjetoPai);
    if (obs == nullptr)
        return;
    cod_fcontribuinte = obs->cod_fcontribuinte;
    cod_observacao_fiscal = obs->cod_observacao_fiscal;
    dta_vigencia_observacao = obs->dta_vigencia_observacao;
    flg_tipo_observacao = obs->flg_tipo_observacao;
}

void TObservacaoFiscalRegra::AntesDeGravar() {
    TClasseNegocioFilho::AntesDeGravar();
    // Only a new rule without a number draws one from the sequence; a number already set is kept,
    // and an altered rule keeps its own.
    if (FTipoOperacao == toInclusao && cod_observacao_fiscal_regra == 0)
        cod_observacao_fiscal_regra = PegarProximoSequencial();
}

// Without an observation as parent there is no key to filter by, and the result is an empty text.
// The inner joins drop a rule whose origin or destination state has no row in tab_fuf.
QString TObservacaoFiscalRegra::SQLListarFilhos() {
    const auto* obs = qobject_cast<const TObservacaoFiscal*>(FObjetoNegocioPai);
    if (obs == nullptr)
        return QString();
    // The states' IBGE codes are numbers, the rule's states texts.
    return QStringLiteral(
               "select po.*, uf1.cod_fuf as des_uf_origem, uf2.cod_fuf as des_uf_destino from ") +
           PegarNomeTabelaSQL() +
           QStringLiteral(
               " po  inner join tab_fuf uf1 on (uf1.cod_uf_ibge::text = po.UF_Origem)  inner "
               "join tab_fuf uf2 on (uf2.cod_uf_ibge::text = po.UF_Destino)  where "
               "po.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(obs->cod_fcontribuinte) +
           QStringLiteral("    and po.cod_observacao_fiscal  = ") +
           QString::number(obs->cod_observacao_fiscal) +
           QStringLiteral("    and po.dta_vigencia_observacao = ") +
           FConexaoServidor->DataToSQL(obs->dta_vigencia_observacao) +
           QStringLiteral("    and po.flg_tipo_observacao = ") +
           TConexaoServidor::Texto(obs->flg_tipo_observacao);
}
