#include "U_ParamPis.h"

const TFamiliaParamFederal& FamiliaParamPis() {
    static const TFamiliaParamFederal familia = {
        QStringLiteral("PIS"),
        &TParamPis::staticMetaObject,
        QStringLiteral("tab_param_pis"),
        QStringLiteral("alq_pis"),
        QStringLiteral("percentual_base_pis"),
        QStringLiteral("Aliquota PIS"),
        QStringLiteral("Base PIS"),
        {
            {&TParamPisDevolucao::staticMetaObject, QStringLiteral("tab_param_pis_devolucao"),
             QStringLiteral("cod_cfop_pis_devolucao"), QStringLiteral("ListaParamPisDevolucao")},
            {&TParamPisVenda::staticMetaObject, QStringLiteral("tab_param_pis_venda"),
             QStringLiteral("cod_cfop_pis_venda"), QStringLiteral("ListaParamPisVenda")},
            {&TParamPisServico::staticMetaObject, QStringLiteral("tab_param_pis_servico"),
             QStringLiteral("cod_cfop_pis_servico"), QStringLiteral("ListaParamPisServico")},
        },
    };
    return familia;
}

TParamPis::TParamPis(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TParamFederal(ConexaoServidor, FamiliaParamPis(), parent) {}

TParamPisDevolucao::TParamPisDevolucao(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                       QObject* parent)
    : TParamFederalItem(ConexaoServidor, ObjetoPai, FamiliaParamPis(), tlDevolucao, parent) {}

TParamPisVenda::TParamPisVenda(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                               QObject* parent)
    : TParamFederalItem(ConexaoServidor, ObjetoPai, FamiliaParamPis(), tlVenda, parent) {}

TParamPisServico::TParamPisServico(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                   QObject* parent)
    : TParamFederalItem(ConexaoServidor, ObjetoPai, FamiliaParamPis(), tlServico, parent) {}
