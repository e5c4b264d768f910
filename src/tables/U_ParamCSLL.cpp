/*
 * Supplies the names that turn the shared federal parameter classes into the CSLL ones. Each
 * constructor passes the same descriptor to its base, and the item classes add the list kind that
 * selects their entry in it.
 */
#include "U_ParamCSLL.h"

const TFamiliaParamFederal& FamiliaParamCSLL() {
    // Built once, on the first call, and kept until the program ends, because the objects hold a
    // reference to it and not a copy. The values are positional, and the three lists must follow
    // TTipoListaParamFederal: tlVenda is 1, so the second entry must be the sale list.
    static const TFamiliaParamFederal familia = {
        QStringLiteral("CSLL"),
        &TParamCSLL::staticMetaObject,
        QStringLiteral("tab_param_CSLL"),
        QStringLiteral("alq_CSLL"),
        QStringLiteral("percentual_base_CSLL"),
        QStringLiteral("Aliquota CSLL"),
        QStringLiteral("Base CSLL"),
        {
            {&TParamCSLLDevolucao::staticMetaObject, QStringLiteral("tab_param_CSLL_devolucao"),
             QStringLiteral("cod_cfop_CSLL_devolucao"), QStringLiteral("ListaParamCSLLDevolucao")},
            {&TParamCSLLVenda::staticMetaObject, QStringLiteral("tab_param_CSLL_venda"),
             QStringLiteral("cod_cfop_CSLL_venda"), QStringLiteral("ListaParamCSLLVenda")},
            {&TParamCSLLServico::staticMetaObject, QStringLiteral("tab_param_CSLL_servico"),
             QStringLiteral("cod_cfop_CSLL_servico"), QStringLiteral("ListaParamCSLLServico")},
        },
    };
    return familia;
}

TParamCSLL::TParamCSLL(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TParamFederal(ConexaoServidor, FamiliaParamCSLL(), parent) {}

TParamCSLLDevolucao::TParamCSLLDevolucao(TConexaoServidor* ConexaoServidor,
                                         TClasseNegocio* ObjetoPai, QObject* parent)
    : TParamFederalItem(ConexaoServidor, ObjetoPai, FamiliaParamCSLL(), tlDevolucao, parent) {}

TParamCSLLVenda::TParamCSLLVenda(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                 QObject* parent)
    : TParamFederalItem(ConexaoServidor, ObjetoPai, FamiliaParamCSLL(), tlVenda, parent) {}

// tlServico selects the third entry, whose code is an integer service type and not a CFOP text.
TParamCSLLServico::TParamCSLLServico(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                     QObject* parent)
    : TParamFederalItem(ConexaoServidor, ObjetoPai, FamiliaParamCSLL(), tlServico, parent) {}
