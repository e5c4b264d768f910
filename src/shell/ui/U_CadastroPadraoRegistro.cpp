// The record page of the standard register window: the operation buttons and saving.

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

#include "U_ArquivoIni.h"
#include "U_CadastroPadrao.h"
#include "U_CadastroPadraoSuporte.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_FocoCampo.h"
#include "U_ImpressaoCadastro.h"
#include "U_MensagemPadrao.h"
#include "U_VorstalException.h"

namespace {

const QString kSucesso = QStringLiteral("Operação Efetuada com Sucesso.");
const QString kCampoEstabelecimento = QStringLiteral("COD_FESTABELECIMENTO");

}  // namespace

void TF_CadastroPadrao::BB_IncluirClick() {
    FTipoOperacao = toInclusao;
    FTipoOperacaoAnterior = toInclusao;
    GuardarPosicaoGrid();
    ConfigurarTela();
    PC_Dados()->setCurrentWidget(TS_DadosPrincipais());
    RecriarObjetoNegocio();
    if (!FNomeCampoAutoInc.isEmpty())
        CDS_Dados()
            ->FieldByName(FNomeCampoAutoInc)
            ->SetAsInteger(FObjetoNegocio->PegarProximoSequencial());
    ParametrizarListaObjetosFilhos();
    AcertarValoresDefault();
    if (TField* f = CDS_Dados()->FindField(kCampoEstabelecimento)) {
        if (DM_Dados != nullptr && DM_Dados->ArquivoIni() != nullptr) {
            DM_Dados->ArquivoIni()->LerArquivoIni();
            f->SetAsString(DM_Dados->ArquivoIni()->ParametroPadrao().Cod_FEstabelecimento);
        }
    }
}

void TF_CadastroPadrao::BB_AlterarClick() {
    FTipoOperacao = toAlteracao;
    FTipoOperacaoAnterior = toAlteracao;
    GuardarPosicaoGrid();
    ConfigurarTela();
    PC_Dados()->setCurrentWidget(TS_DadosPrincipais());
    ParametrizarListaObjetosFilhos();
    AcertarValoresDefault();
}

void TF_CadastroPadrao::BB_ExcluirClick() {
    FTipoOperacao = toExclusao;
    FTipoOperacaoAnterior = toExclusao;
    GuardarPosicaoGrid();
    ConfigurarTela();
    PC_Dados()->setCurrentWidget(TS_DadosPrincipais());
    ParametrizarListaObjetosFilhos();
}

void TF_CadastroPadrao::BB_ImprimirClick() {
    FTipoOperacao = toBrowser;
    FTipoOperacaoAnterior = toBrowser;
    ConfigurarTela();
    if (!FNomeRelatorio.isEmpty())
        ImprimirListaCadastro(*this, FNomeRelatorio);
}

void TF_CadastroPadrao::DBG_DadosDblClick() {
    if (CDS_Dados()->Active() && !CDS_Dados()->IsEmpty())
        BB_AlterarClick();
}

TTipoOperacao TF_CadastroPadrao::GravarOperacao() {
    TClientDataSet* ds = CDS_Dados();
    const auto editando = [ds] { return ds->State() == dsInsert || ds->State() == dsEdit; };
    if (FTipoOperacao == toInclusao || FTipoOperacao == toAlteracao) {
        if (TField* f = ds->FindField(kCampoEstabelecimento)) {
            if (DM_Dados != nullptr && DM_Dados->ArquivoIni() != nullptr) {
                TArquivoIni* ini = DM_Dados->ArquivoIni();
                TParametroPadrao p = ini->ParametroPadrao();
                p.Cod_FEstabelecimento = f->AsString();
                ini->SetParametroPadrao(p);
                ini->GravarArquivoIni();
            }
        }
    }
    const QString tenant = DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString();
    switch (FTipoOperacao) {
        case toInclusao:
            FObjetoNegocio->DataSetToAtributo(ds);
            FObjetoNegocio->SetarValorAtributo(QStringLiteral("CNPJ_LICENCA"), tenant);
            FObjetoNegocio->Incluir();
            if (editando())
                ds->Post();
            TMensagemPadrao::mensagem(kSucesso, QString(), tmpInformacao);
            return toBrowser;
        case toAlteracao:
            if (editando())
                ds->Post();
            FObjetoNegocio->DataSetToAtributo(ds);
            FObjetoNegocio->Alterar();
            TMensagemPadrao::mensagem(kSucesso, QString(), tmpInformacao);
            return toBrowser;
        case toPesquisa:
            FObjetoNegocio->DataSetToAtributo(ds);
            return toBrowser;
        case toExclusao:
            if (TMensagemPadrao::mensagem(
                    QStringLiteral("Você tem certeza que pretende continuar com a operação de "
                                   "exclusão?") +
                        QStringLiteral("\r\n") +
                        QStringLiteral(" Após esta operação o registro não poderá ser "
                                       "recuperado."),
                    QString(), tmpConfirmacao) != trmConfirmar)
                return toExclusao;
            FObjetoNegocio->DataSetToAtributo(ds);
            FObjetoNegocio->Excluir();
            TMensagemPadrao::mensagem(kSucesso, QString(), tmpInformacao);
            return toBrowser;
        default:
            return FTipoOperacao;
    }
}

void TF_CadastroPadrao::BB_GravarClick() {
    if (TDBEditVorstal::RecusarTextoPendente(this))
        return;
    try {
        ValidarDadosFormulario();
        const TTipoOperacao resultado = GravarOperacao();
        // A declined deletion leaves the record page on the row being deleted: reloading the
        // list would put its first row there, and the next confirmation would delete that one.
        const bool exclusaoRecusada = FTipoOperacao == toExclusao && resultado == toExclusao;
        if (!exclusaoRecusada) {
            if (resultado != toPreview)
                CarregarListaRegistros();
            FTipoOperacao = resultado;
            ConfigurarTela();
            RestaurarPosicaoGrid();
            if (FTipoOperacaoAnterior == toInclusao && FTipoOperacao == toBrowser &&
                CB_AutoIncluir()->isChecked())
                BB_Incluir()->click();
        }
    } catch (...) {
        FocoCampo::MostrarExcecaoAtual(this);
    }
    if (FCreateAutoUpdate)
        close();
}

void TF_CadastroPadrao::BB_FecharClick() {
    if (FCreateAutoUpdate) {
        close();
        return;
    }
    try {
        if (FTipoOperacao == toBrowser) {
            if (CB_PeriodoAuto()->isChecked())
                GravarPeriodoIni();
            close();
            return;
        }
        TClientDataSet* ds = CDS_Dados();
        if (ds->State() == dsInsert || ds->State() == dsEdit)
            ds->Cancel();
        CarregarListaRegistros();
        FTipoOperacao = toBrowser;
        ConfigurarTela();
        RestaurarPosicaoGrid();
    } catch (...) {
        CadastroPadraoSuporte::MostrarExcecaoAtual();
    }
}

void TF_CadastroPadrao::BB_AjudaClick() {
    CadastroPadraoSuporte::AbrirAjudaOnline(FHelpContext);
}
