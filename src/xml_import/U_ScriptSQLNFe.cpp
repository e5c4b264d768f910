#include "U_ScriptSQLNFe.h"

#include "U_LayOutsNfe.h"

TProcessamentoScript::TProcessamentoScript(TConexaoServidor* /*ConexaoServidor*/, QObject* parent)
    : TClasseBasica(parent) {
    FLayOuts.reserve(49);
    Adicionar(TLayoutBase::Criar<TLayOutNFEA>());
    Adicionar(TLayoutBase::Criar<TLayOutNFEB>());
    Adicionar(TLayoutBase::Criar<TLayOutNFEC>());
    Adicionar(TLayoutBase::Criar<TLayOutNFED>());
    Adicionar(TLayoutBase::Criar<TLayOutNFEE>());
    Adicionar(TLayoutBase::Criar<TLayOutNFEF>());
    Adicionar(TLayoutBase::Criar<TLayOutNFEG>());
    Adicionar(TLayoutBase::Criar<TLayOutNFEH>());
    Adicionar(TLayoutBase::Criar<TLayOutNFEI>());
    Adicionar(TLayoutBase::Criar<TLayOutNFEJ>());
    Adicionar(TLayoutBase::Criar<TLayOutNFEK>());
    Adicionar(TLayoutBase::Criar<TLayOutNFEL>());
    Adicionar(TLayoutBase::Criar<TLayOutNFEL1>());
    Adicionar(TLayoutBase::Criar<TLayOutNFEM>());
    Adicionar(TLayoutBase::Criar<TLayOutNFENICMS00>());
    Adicionar(TLayoutBase::Criar<TLayOutNFENICMS10>());
    Adicionar(TLayoutBase::Criar<TLayOutNFENICMS20>());
    Adicionar(TLayoutBase::Criar<TLayOutNFENICMS30>());
    Adicionar(TLayoutBase::Criar<TLayOutNFENICMS40>());
    Adicionar(TLayoutBase::Criar<TLayOutNFENICMS41>());
    Adicionar(TLayoutBase::Criar<TLayOutNFENICMS50>());
    Adicionar(TLayoutBase::Criar<TLayOutNFENICMS51>());
    Adicionar(TLayoutBase::Criar<TLayOutNFENICMS60>());
    Adicionar(TLayoutBase::Criar<TLayOutNFENICMS70>());
    Adicionar(TLayoutBase::Criar<TLayOutNFENICMS90>());
    Adicionar(TLayoutBase::Criar<TLayOutNFENICMSPart>());
    Adicionar(TLayoutBase::Criar<TLayOutNFENICMS101>());
    Adicionar(TLayoutBase::Criar<TLayOutNFENICMS102>());
    Adicionar(TLayoutBase::Criar<TLayOutNFENICMS103>());
    Adicionar(TLayoutBase::Criar<TLayOutNFENICMS201>());
    Adicionar(TLayoutBase::Criar<TLayOutNFENICMS202>());
    Adicionar(TLayoutBase::Criar<TLayOutNFENICMS203>());
    Adicionar(TLayoutBase::Criar<TLayOutNFENICMS300>());
    Adicionar(TLayoutBase::Criar<TLayOutNFENICMS400>());
    Adicionar(TLayoutBase::Criar<TLayOutNFENICMS500>());
    Adicionar(TLayoutBase::Criar<TLayOutNFENICMS900>());
    Adicionar(TLayoutBase::Criar<TLayOutNFENICMSST>());
    Adicionar(TLayoutBase::Criar<TLayOutNFEO>());
    Adicionar(TLayoutBase::Criar<TLayOutNFEP>());
    Adicionar(TLayoutBase::Criar<TLayOutNFEQ>());
    Adicionar(TLayoutBase::Criar<TLayOutNFER>());
    Adicionar(TLayoutBase::Criar<TLayOutNFES>());
    Adicionar(TLayoutBase::Criar<TLayOutNFET>());
    Adicionar(TLayoutBase::Criar<TLayOutNFEU>());
    Adicionar(TLayoutBase::Criar<TLayOutNFEW>());
    Adicionar(TLayoutBase::Criar<TLayOutNFEX>());
    Adicionar(TLayoutBase::Criar<TLayOutNFEY>());
    Adicionar(TLayoutBase::Criar<TLayOutNFEZ>());
    Adicionar(TLayoutBase::Criar<TLayOutNFEZA>());
}

TProcessamentoScript::~TProcessamentoScript() = default;

void TProcessamentoScript::Processar() {
    for (const std::unique_ptr<TLayOutNfeBase>& l : FLayOuts)
        l->SalvarScriptSQLClasseLayOut();
}
