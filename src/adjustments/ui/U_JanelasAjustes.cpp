#include "U_JanelasAjustes.h"

#include "U_CadCCreditoControle.h"
#include "U_CadCEST.h"
#include "U_CadContribuicoesRecolhimento.h"
#include "U_CadDeducaoDiversa.h"
#include "U_CadIcmsRecolhimento.h"
#include "U_CadInformacaoFiscal.h"
#include "U_CadMovAjusteContribuicoes.h"
#include "U_CadMovAjusteICMS.h"
#include "U_CadMovAjusteIPI.h"
#include "U_CadNatRec_CST.h"
#include "U_CadObservacaoFiscal.h"
#include "U_CadProcessoRef.h"
#include "U_CadRegistrosContribuicoes.h"
#include "U_CadRetencaoFonte.h"
#include "U_CadTipoAjusteContribuicoes.h"
#include "U_CadTipoAjusteICMS.h"
#include "U_CadTipoAjusteIPI.h"
#include "U_CadTipoCredito.h"
#include "U_MapeadorNatRec.h"
#include "U_ProcMapaTipoCredito.h"
#include "U_RegistroJanelas.h"

void RegistrarJanelasAjustes() {
    RegistroJanelas::RegistrarCriada<TF_CadTipoAjusteICMS>(QStringLiteral("TF_CadTipoAjusteICMS"));
    RegistroJanelas::RegistrarCriada<TF_CadTipoAjusteIPI>(QStringLiteral("TF_CadTipoAjusteIPI"));
    RegistroJanelas::RegistrarCriada<TF_CadProcessoRef>(QStringLiteral("TF_CadProcessoRef"));
    RegistroJanelas::RegistrarCriada<TF_CadMovAjusteICMS>(QStringLiteral("TF_CadMovAjusteICMS"));
    RegistroJanelas::RegistrarCriada<TF_CadMovAjusteIPI>(QStringLiteral("TF_CadMovAjusteIPI"));
    RegistroJanelas::RegistrarCriada<TF_CadIcmsRecolhimento>(
        QStringLiteral("TF_CadIcmsRecolhimento"));
    RegistroJanelas::RegistrarCriada<TF_CadCEST>(QStringLiteral("TF_CadCEST"));
    RegistroJanelas::RegistrarCriada<TF_CadObservacaoFiscal>(
        QStringLiteral("TF_CadObservacaoFiscal"));
    RegistroJanelas::RegistrarCriada<TF_CadInformacaoFiscal>(
        QStringLiteral("TF_CadInformacaoFiscal"));
    RegistroJanelas::RegistrarCriada<TF_CadTipoAjusteContribuicoes>(
        QStringLiteral("TF_CadTipoAjusteContribuicoes"));
    RegistroJanelas::RegistrarCriada<TF_CadMovAjusteContribuicoes>(
        QStringLiteral("TF_CadMovAjusteContribuicoes"));
    RegistroJanelas::RegistrarCriada<TF_CadContribuicoesRecolhimento>(
        QStringLiteral("TF_CadContribuicoesRecolhimento"));
    RegistroJanelas::RegistrarCriada<TF_CadCCreditoControle>(
        QStringLiteral("TF_CadCCreditoControle"));
    RegistroJanelas::RegistrarCriada<TF_CadRetencaoFonte>(QStringLiteral("TF_CadRetencaoFonte"));
    RegistroJanelas::RegistrarCriada<TF_CadControleRetencao>(
        QStringLiteral("TF_CadControleRetencao"));
    RegistroJanelas::RegistrarCriada<TF_CadDeducaoDiversa>(QStringLiteral("TF_CadDeducaoDiversa"));
    RegistroJanelas::RegistrarCriada<TF_CadBem>(QStringLiteral("TF_CadBem"));
    RegistroJanelas::RegistrarCriada<TF_CadBemAmortDeprec>(QStringLiteral("TF_CadBemAmortDeprec"));
    RegistroJanelas::RegistrarCriada<TF_CadEstoqueAbertura>(
        QStringLiteral("TF_CadEstoqueAbertura"));
    RegistroJanelas::RegistrarCriada<TF_CadEventoSucessao>(QStringLiteral("TF_CadEventoSucessao"));
    RegistroJanelas::RegistrarCriada<TF_CadContribSocialExtemp>(
        QStringLiteral("TF_CadContribSocialExtemp"));
    RegistroJanelas::RegistrarCriada<TF_CadNatRec_CST>(QStringLiteral("TF_CadNatRec_CST"));
    RegistroJanelas::Registrar(QStringLiteral("TF_MapeadorNatRec"),
                               [](QWidget* Owner, const QString&) -> QWidget* {
                                   return TF_ProcessamentoPadrao::Criar<TF_MapeadorNatRec>(Owner);
                               });
    RegistroJanelas::RegistrarCriada<TF_CadTipoCredito>(QStringLiteral("TF_CadTipoCredito"));
    RegistroJanelas::RegistrarCriada<TF_ProcMapaTipoCredito>(
        QStringLiteral("TF_ProcMapaTipoCredito"));
}
