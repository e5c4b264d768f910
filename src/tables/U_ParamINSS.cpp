#include "U_ParamINSS.h"

const TFamiliaParamFederal& FamiliaParamINSS() {
    static const TFamiliaParamFederal familia = {
        QStringLiteral("INSS"),
        &TParamINSS::staticMetaObject,
        QStringLiteral("tab_param_inss"),
        QStringLiteral("alq_inss"),
        QStringLiteral("percentual_base_inss"),
        QStringLiteral("Aliquota INSS"),
        QStringLiteral("Base INSS"),
        {
            {&TParamINSSDevolucao::staticMetaObject, QStringLiteral("tab_param_inss_devolucao"),
             QStringLiteral("cod_cfop_inss_devolucao"), QStringLiteral("ListaParamINSSDevolucao")},
            {&TParamINSSVenda::staticMetaObject, QStringLiteral("tab_param_inss_venda"),
             QStringLiteral("cod_cfop_inss_venda"), QStringLiteral("ListaParamINSSVenda")},
            {&TParamINSSServico::staticMetaObject, QStringLiteral("tab_param_inss_servico"),
             QStringLiteral("cod_cfop_inss_servico"), QStringLiteral("ListaParamINSSServico")},
        },
    };
    return familia;
}

TParamINSS::TParamINSS(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TParamFederal(ConexaoServidor, FamiliaParamINSS(), parent) {}

TParamINSSDevolucao::TParamINSSDevolucao(TConexaoServidor* ConexaoServidor,
                                         TClasseNegocio* ObjetoPai, QObject* parent)
    : TParamFederalItem(ConexaoServidor, ObjetoPai, FamiliaParamINSS(), tlDevolucao, parent) {}

TParamINSSVenda::TParamINSSVenda(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                 QObject* parent)
    : TParamFederalItem(ConexaoServidor, ObjetoPai, FamiliaParamINSS(), tlVenda, parent) {}

TParamINSSServico::TParamINSSServico(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                     QObject* parent)
    : TParamFederalItem(ConexaoServidor, ObjetoPai, FamiliaParamINSS(), tlServico, parent) {}
