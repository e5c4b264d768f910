/*
 * Binds the shared federal parameter classes to the COFINS tables, columns and captions. The
 * header and its three item classes carry no logic of their own: they hand the descriptor to their
 * bases, which read every name from it.
 */
#include "U_ParamCofins.h"

const TFamiliaParamFederal& FamiliaParamCofins() {
    // A function-local static, so it is ready whenever a constructor first asks for it and
    // outlives the objects that refer to it. The list order is the index order of
    // TTipoListaParamFederal: Listas[tlServico], index 2, must stay the entry of
    // tab_param_cofins_servico.
    static const TFamiliaParamFederal familia = {
        QStringLiteral("COFINS"),
        &TParamCofins::staticMetaObject,
        QStringLiteral("tab_param_cofins"),
        QStringLiteral("alq_cofins"),
        QStringLiteral("percentual_base_cofins"),
        QStringLiteral("Aliquota Cofins"),
        QStringLiteral("Base Cofins"),
        {
            {&TParamCofinsDevolucao::staticMetaObject, QStringLiteral("tab_param_cofins_devolucao"),
             QStringLiteral("cod_cfop_cofins_devolucao"),
             QStringLiteral("ListaParamCofinsDevolucao")},
            {&TParamCofinsVenda::staticMetaObject, QStringLiteral("tab_param_cofins_venda"),
             QStringLiteral("cod_cfop_cofins_venda"), QStringLiteral("ListaParamCofinsVenda")},
            {&TParamCOFINSServico::staticMetaObject, QStringLiteral("tab_param_cofins_servico"),
             QStringLiteral("cod_cfop_cofins_servico"), QStringLiteral("ListaParamCofinsServico")},
        },
    };
    return familia;
}

TParamCofins::TParamCofins(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TParamFederal(ConexaoServidor, FamiliaParamCofins(), parent) {}

// The kind given here must agree with the class, since the table and code column are looked up by
// it.
TParamCofinsDevolucao::TParamCofinsDevolucao(TConexaoServidor* ConexaoServidor,
                                             TClasseNegocio* ObjetoPai, QObject* parent)
    : TParamFederalItem(ConexaoServidor, ObjetoPai, FamiliaParamCofins(), tlDevolucao, parent) {}

TParamCofinsVenda::TParamCofinsVenda(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                     QObject* parent)
    : TParamFederalItem(ConexaoServidor, ObjetoPai, FamiliaParamCofins(), tlVenda, parent) {}

TParamCOFINSServico::TParamCOFINSServico(TConexaoServidor* ConexaoServidor,
                                         TClasseNegocio* ObjetoPai, QObject* parent)
    : TParamFederalItem(ConexaoServidor, ObjetoPai, FamiliaParamCofins(), tlServico, parent) {}
