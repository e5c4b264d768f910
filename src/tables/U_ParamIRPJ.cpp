#include "U_ParamIRPJ.h"

const TFamiliaParamFederal& FamiliaParamIRPJ() {
    static const TFamiliaParamFederal familia = {
        QStringLiteral("IRPJ"),
        &TParamIRPJ::staticMetaObject,
        QStringLiteral("tab_param_irpj"),
        QStringLiteral("alq_irpj"),
        QStringLiteral("percentual_base_irpj"),
        QStringLiteral("Aliquota IRPJ"),
        QStringLiteral("Base IRPJ"),
        {
            {&TParamIRPJDevolucao::staticMetaObject, QStringLiteral("tab_param_irpj_devolucao"),
             QStringLiteral("cod_cfop_irpj_devolucao"), QStringLiteral("ListaParamIRPJDevolucao")},
            {&TParamIRPJVenda::staticMetaObject, QStringLiteral("tab_param_irpj_venda"),
             QStringLiteral("cod_cfop_irpj_venda"), QStringLiteral("ListaParamIRPJVenda")},
            {&TParamIRPJServico::staticMetaObject, QStringLiteral("tab_param_irpj_servico"),
             QStringLiteral("cod_cfop_irpj_servico"), QStringLiteral("ListaParamIRPJServico")},
        },
    };
    return familia;
}

TParamIRPJ::TParamIRPJ(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TParamFederal(ConexaoServidor, FamiliaParamIRPJ(), parent) {}

TParamIRPJDevolucao::TParamIRPJDevolucao(TConexaoServidor* ConexaoServidor,
                                         TClasseNegocio* ObjetoPai, QObject* parent)
    : TParamFederalItem(ConexaoServidor, ObjetoPai, FamiliaParamIRPJ(), tlDevolucao, parent) {}

TParamIRPJVenda::TParamIRPJVenda(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                 QObject* parent)
    : TParamFederalItem(ConexaoServidor, ObjetoPai, FamiliaParamIRPJ(), tlVenda, parent) {}

TParamIRPJServico::TParamIRPJServico(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                     QObject* parent)
    : TParamFederalItem(ConexaoServidor, ObjetoPai, FamiliaParamIRPJ(), tlServico, parent) {}
