/*
 * Prints a register window's list by loading a report view, preparing the report and showing it in
 * the preview. The short form passes the window's own dataset to the long one, which checks the
 * data, fills header and parameters, binds the rows, loads the template and only then prepares the
 * pages.
 */
#include "U_ImpressaoCadastro.h"

#include <QString>
#include <memory>

#include "U_CadastroPadrao.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_FuncoesVisuais.h"
#include "U_RelView.h"
#include "U_RelatorioPreparado.h"
#include "U_RelatorioPreview.h"

bool ImprimirListaCadastro(TF_CadastroPadrao& janela, const QString& nomeRelatorio) {
    return ImprimirListaCadastro(janela, nomeRelatorio, janela.CDS_Dados());
}

bool ImprimirListaCadastro(TF_CadastroPadrao& janela, const QString& nomeRelatorio,
                           const TClientDataSet* dados) {
    if (nomeRelatorio.trimmed().isEmpty())
        return false;
    const TClientDataSet* lista = janela.CDS_Dados();
    // The window's list must hold rows even when other data is printed; `dados` itself is tested
    // only for null.
    if (lista == nullptr || !lista->Active() || lista->IsEmpty() || dados == nullptr) {
        FuncoesVisuais::mensagem(QStringLiteral("Nenhum registro encontrado!"), QString(),
                                 tmpInformacao);
        return false;
    }
    // The data module's connection is preferred, and the window's serves when there is no data
    // module. It may still be null, so the issue date below is set only with a connection.
    TConexaoServidor* conexao =
        DM_Dados != nullptr ? DM_Dados->ConexaoServidor() : janela.ConexaoServidor();
    // The view belongs to the window for this click only and goes with it, also on errors.
    std::unique_ptr<TF_RelView> view = TF_RelView::Criar(nomeRelatorio, conexao, &janela);
    // The head office: the establishment whose code is the taxpayer's own.
    view->CarregarDadosContribuinte(DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte
                                                        : QString());
    view->ParamRelatorio.NUM_FOLHA = 1;
    if (conexao != nullptr)
        view->ParamRelatorio.DTA_EMISSAO = conexao->PegarDataServidorBD();
    view->VincularDados(dados);
    if (!view->CarregarModelo())
        return false;
    const TRelatorioPreparado relatorio = view->Preparar();
    TF_RelatorioPreview::Apresentar(*view, relatorio);
    return true;
}
