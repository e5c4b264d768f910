// The saved filters of the standard register window: the window's filter object, the filter
// combo, applying a saved filter and the filter window "Manutenção de Filtros".

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>

#include "U_CadPesquisa.h"
#include "U_CadastroPadrao.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_JanelaMdi.h"
#include "U_LookupComboVorstal.h"
#include "U_Pesquisa.h"

namespace {

// The logged taxpayer and tenant on the business object, which its queries use.
void SetarContexto(TClasseNegocio* objeto) {
    // With no business object or no data module nothing is set and nothing is reported.
    if (objeto == nullptr || DM_Dados == nullptr)
        return;
    // The taxpayer attribute is set just where the business class declares it; the tenant
    // attribute after it is set without that check.
    if (objeto->AtributoExiste(QStringLiteral("COD_FCONTRIBUINTE")))
        objeto->SetarValorAtributo(QStringLiteral("COD_FCONTRIBUINTE"),
                                   DM_Dados->DadosLogin.cod_contribuinte);
    objeto->SetarValorAtributo(QStringLiteral("CNPJ_LICENCA"), DM_Dados->DadosLogin.chave_licenca);
}

QString LicencaLogada() {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString();
}

// The logged user's code; 0 when it is not a number.
qint64 UsuarioLogado() {
    if (DM_Dados == nullptr)
        return 0;
    // Surrounding blanks are tolerated: " 42 " gives 42, while an empty or non-numeric code gives
    // 0.
    bool ok = false;
    const qint64 codigo = DM_Dados->DadosLogin.cod_usuario.trimmed().toLongLong(&ok);
    return ok ? codigo : 0;
}

// The parts of a filter combo key "tenant.user.window.number".
struct TChaveFiltro {
    QString Licenca;
    qint64 Usuario = 0;
    QString Chamador;
    qint64 Numero = 0;
};

// Exactly four parts are required, so "T1.7.F_Lista.2" gives tenant T1, user 7, window F_Lista and
// number 2, and a window name holding a dot is refused. On false, chave may be partly filled and
// must not be used.
bool LerChaveFiltro(const QString& valor, TChaveFiltro& chave) {
    const QStringList partes = valor.split(QLatin1Char('.'));
    if (partes.size() != 4)
        return false;
    bool okUsuario = false;
    bool okNumero = false;
    chave.Licenca = partes[0].trimmed();
    chave.Usuario = partes[1].trimmed().toLongLong(&okUsuario);
    chave.Chamador = partes[2].trimmed();
    chave.Numero = partes[3].trimmed().toLongLong(&okNumero);
    return okUsuario && okNumero;
}

}  // namespace

// The filter object and the combo's handlers are made once; the user, tenant, window and business
// object are set again on every call. Without a business object or connection nothing is created.
void TF_CadastroPadrao::CriarPesquisaPadrao() {
    if (FObjetoNegocio == nullptr || FConexaoServidor == nullptr)
        return;
    if (FPesquisaPadrao == nullptr) {
        // release() gives up the smart pointer's ownership, so from here the window has to delete
        // the object.
        FPesquisaPadrao = TClasseNegocio::Novo<TPesquisa>(FConexaoServidor).release();
        // The query is built when the handler is called, not when it is registered, so it uses the
        // user and tenant set further down.
        const auto sql = [this](QString& SQLPesquisa, const QString& /*Valor*/) {
            SQLPesquisa = FPesquisaPadrao->SQLComboPesquisaPadrao();
        };
        CBL_SelecaoFiltro()->SetZQConector(DM_Dados != nullptr ? DM_Dados->ZQC_Dados() : nullptr);
        CBL_SelecaoFiltro()->SetOnCarregarListaOpcoes(sql);
        CBL_SelecaoFiltro()->SetOnCarregarListaOpcoesEdit(sql);
    }
    FPesquisaPadrao->Setcod_usuario(UsuarioLogado());
    FPesquisaPadrao->Setcnpj_licenca(LicencaLogada());
    // The object name is the window part of the filter key: renaming the window object makes keys
    // saved under the former name stop matching.
    FPesquisaPadrao->chv_pesquisa = objectName();
    FPesquisaPadrao->SetObjetoReferencia(FObjetoNegocio.get());
    FPesquisaPadrao->SetClasseObjetoReferencia(FClasseObjeto);
}

// The filter objects were handed a raw pointer that does not keep the business object alive, so
// this has to follow any replacement of FObjetoNegocio.
void TF_CadastroPadrao::AtualizarReferenciaPesquisa() {
    if (FPesquisaPadrao != nullptr)
        FPesquisaPadrao->TrocarObjetoReferencia(FObjetoNegocio.get());
    // A closed filter window leaves the QPointer null; the cast then yields null and the step is
    // skipped.
    if (const auto* janela = qobject_cast<TF_CadastroPadrao*>(FFormPesquisa.data()))
        if (auto* pesquisa = qobject_cast<TPesquisa*>(janela->ObjetoNegocioFormulario()))
            pesquisa->TrocarObjetoReferencia(FObjetoNegocio.get());
}

void TF_CadastroPadrao::ExecutarPesquisaPadrao() {
    // While this flag is set, CarregarListaRegistros comes back here, so a reload keeps the chosen
    // filter. An empty value or "0" goes to ExecutarPesquisaSimples, which clears the flag again.
    FFlgIsPesquisaPadrao = true;
    FFlgIsPesquisaSimples = false;
    const QString valor = CBL_SelecaoFiltro()->Value().trimmed();
    if (valor.isEmpty() || valor == QLatin1String("0")) {
        ExecutarPesquisaSimples();
        return;
    }
    if (FObjetoNegocio == nullptr)
        return;
    // The business object's own queries, embedded in the filter's, filter by these.
    SetarContexto(FObjetoNegocio.get());
    TChaveFiltro chave;
    // The order counts: LerChaveFiltro fills chave before its parts are compared, and FiltroExiste
    // is asked last, once tenant, user and window already match.
    const bool filtroDaJanela =
        FPesquisaPadrao != nullptr && LerChaveFiltro(valor, chave) &&
        chave.Licenca == FPesquisaPadrao->cnpj_licenca() &&
        chave.Usuario == FPesquisaPadrao->cod_usuario() &&
        chave.Chamador == FPesquisaPadrao->chv_pesquisa &&
        TPesquisa::FiltroExiste(FConexaoServidor, chave.Licenca, chave.Usuario, chave.Chamador,
                                chave.Numero);
    // A key that is not one of this window's filters lists nothing.
    const QString sql = filtroDaJanela
                            ? FPesquisaPadrao->RetornarSQLPesquisa(chave.Licenca, chave.Usuario,
                                                                   chave.Chamador, chave.Numero)
                            : TPesquisa::SQLListaVazia(FObjetoNegocio->SQLListaCadastro());
    AbrirLista(AplicarFiltroPeriodo(sql));
}

void TF_CadastroPadrao::CBL_SelecaoFiltroCloseUp() {
    ExecutarPesquisaPadrao();
    // During an insertion or another operation the list is reloaded but the screen state is left
    // alone.
    if (FTipoOperacao == toBrowser)
        ConfigurarTela();
}

void TF_CadastroPadrao::BB_PesquisarClick() {
    ConfigurarTela();
    // One filter window per register window: a second click brings the open one to the front.
    if (QWidget* aberta = FFormPesquisa.data()) {
        aberta->show();
        aberta->raise();
        aberta->activateWindow();
        return;
    }
    auto* janela = TF_CadastroPadrao::Criar<TF_CadPesquisa>(this, LicencaLogada(), UsuarioLogado());
    FFormPesquisa = janela;
    // A child window of the main window, beside this one; a window of its own otherwise.
    QMdiSubWindow* sub = nullptr;
    // Climbs the parent chain to the nearest MDI child window; sub stays null when this window is
    // not inside one.
    for (QWidget* w = parentWidget(); w != nullptr && sub == nullptr; w = w->parentWidget())
        sub = qobject_cast<QMdiSubWindow*>(w);
    if (sub != nullptr && sub->mdiArea() != nullptr) {
        QMdiSubWindow* novo = JanelaMdi::Adicionar(sub->mdiArea(), janela);
        janela->show();
        novo->show();
    } else {
        janela->show();
    }
}

void TF_CadastroPadrao::FecharFormPesquisa() {
    QWidget* janela = FFormPesquisa.data();
    // Cleared first, so that anything running during close() already sees no open filter window.
    FFormPesquisa.clear();
    if (janela == nullptr)
        return;
    // Looked up before close(), because a closed register window frees itself and could no longer
    // be asked for its parent.
    auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
    janela->close();
    if (sub != nullptr)
        sub->close();
}

void TF_CadastroPadrao::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // A close that was refused keeps the filter window open as well.
    if (event->isAccepted())
        FecharFormPesquisa();
}
