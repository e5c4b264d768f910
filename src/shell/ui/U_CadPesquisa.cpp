#include "U_CadPesquisa.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "U_CadPesquisaCriterio.h"
#include "U_CadPesquisaOrdem.h"
#include "U_CadastroPadraoSuporte.h"
#include "U_ClientDataSet.h"
#include "U_DBEditVorstal.h"
#include "U_FrameBase.h"
#include "U_FuncoesVisuais.h"
#include "U_ListaFilhos.h"
#include "U_MensagemPadrao.h"
#include "U_Pesquisa.h"
#include "U_PesquisaCriterio.h"
#include "U_PesquisaOrdem.h"

namespace {

QLabel* Rotulo(const QString& nome, const QString& texto, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    return l;
}

}  // namespace

TF_CadPesquisa::TF_CadPesquisa(TF_CadastroPadrao* AOwner, const QString& ALicence, qint64 AUser)
    : TF_CadastroPadrao(nullptr),
      FOwner(AOwner),
      Fchmpesquisa(AOwner != nullptr ? AOwner->windowTitle() : QString()),
      FLicence(ALicence),
      FUser(AUser) {
    setObjectName(QStringLiteral("F_CadPesquisa"));
    MontarComponentes();
}

TF_CadPesquisa::~TF_CadPesquisa() = default;

void TF_CadPesquisa::MontarComponentes() {
    // List page: where the filters come from.
    auto* origem = new QGroupBox(QStringLiteral("Dados de Origem da Pesquisa:"), TS_Lista());
    origem->setObjectName(QStringLiteral("GB_Origem"));
    auto* lo = new QHBoxLayout(origem);
    lo->addWidget(Rotulo(QStringLiteral("L_Modulo"), QStringLiteral("Módulo:"), origem));
    spFormulario_ = Rotulo(QStringLiteral("SP_Formulario"), Fchmpesquisa, origem);
    lo->addWidget(spFormulario_, 1);
    lo->addWidget(Rotulo(QStringLiteral("L_Usuario"), QStringLiteral("Usuário:"), origem));
    spUsuario_ = Rotulo(QStringLiteral("SP_Usuario"), QStringLiteral("..."), origem);
    lo->addWidget(spUsuario_, 1);
    btbSQL_ = new QPushButton(QStringLiteral("&Show SQL"), origem);
    btbSQL_->setObjectName(QStringLiteral("btbSQL"));
    btbSQL_->setEnabled(false);
    btbSQL_->hide();
    lo->addWidget(btbSQL_);
    if (auto* l = qobject_cast<QVBoxLayout*>(TS_Lista()->layout()))
        l->insertWidget(0, origem);
    if (auto* filtro = findChild<QWidget*>(QStringLiteral("GB_Filtro")))
        filtro->hide();
    BB_Imprimir()->hide();

    // Record page: number, description, criteria and orderings.
    auto* l = new QFormLayout(P_Dados());
    dbeIDPesquisa_ = new TDBEditVorstal(P_Dados());
    dbeIDPesquisa_->setObjectName(QStringLiteral("dbeIDPesquisa"));
    dbeIDPesquisa_->SetDataSource(DS_Dados());
    dbeIDPesquisa_->SetDataField(QStringLiteral("NUM_PESQUISA"));
    l->addRow(QStringLiteral("ID Pesquisa"), dbeIDPesquisa_);
    dbeDesPesquisa_ = new TDBEditVorstal(P_Dados());
    dbeDesPesquisa_->setObjectName(QStringLiteral("dbeDesPesquisa"));
    dbeDesPesquisa_->SetDataSource(DS_Dados());
    dbeDesPesquisa_->SetDataField(QStringLiteral("DES_PESQUISA"));
    l->addRow(QStringLiteral("Descrição"), dbeDesPesquisa_);
    fmPesquisaCriterio_ = new TF_FrameBase(P_Dados());
    fmPesquisaCriterio_->setObjectName(QStringLiteral("FM_PesquisaCriterio"));
    fmPesquisaCriterio_->L_TituloFilho()->setText(QStringLiteral("Critérios da Pesquisa"));
    l->addRow(fmPesquisaCriterio_);
    fmPesquisaOrdem_ = new TF_FrameBase(P_Dados());
    fmPesquisaOrdem_->setObjectName(QStringLiteral("FM_PesquisaOrdem"));
    fmPesquisaOrdem_->L_TituloFilho()->setText(QStringLiteral("Classificação da Pesquisa"));
    l->addRow(fmPesquisaOrdem_);

    // "Excluir" of both grids goes through this window.
    QObject::disconnect(fmPesquisaCriterio_->TB_Excluir(), nullptr, fmPesquisaCriterio_, nullptr);
    QObject::disconnect(fmPesquisaOrdem_->TB_Excluir(), nullptr, fmPesquisaOrdem_, nullptr);
    connect(fmPesquisaCriterio_->TB_Excluir(), &QToolButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { FM_PesquisaCriterioExcluirClick(); }); });
    connect(fmPesquisaOrdem_->TB_Excluir(), &QToolButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { FM_PesquisaOrdemExcluirClick(); }); });
    connect(btbSQL_, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { btbSQLClick(); }); });
}

void TF_CadPesquisa::ConfigurarFormulario() {
    TF_CadastroPadrao::ConfigurarFormulario();
    FClasseObjeto = &TPesquisa::staticMetaObject;
    FTituloFormulario = QStringLiteral("Pesquisas do ") + Fchmpesquisa;
    FTipoOperacao = toBrowser;
    FHelpContext = QStringLiteral("Pesquisa");
}

void TF_CadPesquisa::ConfigurarObjetoNegocio(TClasseNegocio* Objeto) {
    auto* pesquisa = qobject_cast<TPesquisa*>(Objeto);
    if (pesquisa == nullptr)
        return;
    pesquisa->Setcnpj_licenca(FLicence);
    pesquisa->Setcod_usuario(FUser);
    TF_CadastroPadrao* chamador = FOwner.data();
    pesquisa->chv_pesquisa = chamador != nullptr ? chamador->objectName() : QString();
    pesquisa->SetClasseObjetoReferencia(chamador != nullptr ? chamador->ClasseNegocioFormulario()
                                                            : nullptr);
    pesquisa->SetObjetoReferencia(chamador != nullptr ? chamador->ObjetoNegocioFormulario()
                                                      : nullptr);
}

void TF_CadPesquisa::FormatarCamposLista(TField* Campo) {
    TF_CadastroPadrao::FormatarCamposLista(Campo);
    if (Campo == nullptr)
        return;
    for (const char* nome :
         {"CNPJ_LICENCA", "COD_USUARIO", "CHV_PESQUISA", "NOM_USUARIO", "NOM_LICENCA"})
        if (CampoExiste(Campo, QString::fromLatin1(nome)))
            Campo->SetVisible(false);
}

void TF_CadPesquisa::ParametrizarListaObjetosFilhos() {
    auto* pesquisa = qobject_cast<TPesquisa*>(ObjetoNegocioFormulario());
    if (pesquisa == nullptr)
        return;
    struct TGrade {
        TF_FrameBase* Frame;
        TListaFilhos* Lista;
        TClasseObjetoFilho Classe;
        TClasseFormFilho Editor;
    };
    const TGrade grades[] = {
        {fmPesquisaCriterio_, pesquisa->ListaPesquisaCriterio(),
         &TPesquisaCriterio::staticMetaObject, &TF_CadPesquisaCriterio::staticMetaObject},
        {fmPesquisaOrdem_, pesquisa->ListaPesquisaOrdem(), &TPesquisaOrdem::staticMetaObject,
         &TF_CadPesquisaOrdem::staticMetaObject},
    };
    for (const TGrade& g : grades) {
        g.Lista->LerFilhos();
        g.Frame->SetObjetoNegocioPai(pesquisa);
        g.Frame->SetListaFilhos(g.Lista);
        g.Frame->SetClasseObjetoFilho(g.Classe);
        g.Frame->SetClasseFormularioFilho(g.Editor);
        g.Frame->AtualizarFrame();
        if (g.Lista->DataSetControle()->Active())
            g.Lista->DataSetControle()->First();
    }
}

void TF_CadPesquisa::BB_IncluirClick() {
    TF_CadastroPadrao::BB_IncluirClick();
    auto* pesquisa = qobject_cast<TPesquisa*>(ObjetoNegocioFormulario());
    if (pesquisa == nullptr)
        return;
    TClientDataSet* ds = CDS_Dados();
    ds->FieldByName(QStringLiteral("CNPJ_LICENCA"))->SetAsString(pesquisa->cnpj_licenca());
    ds->FieldByName(QStringLiteral("COD_USUARIO"))->SetAsInteger(pesquisa->cod_usuario());
    ds->FieldByName(QStringLiteral("CHV_PESQUISA"))->SetAsString(pesquisa->chv_pesquisa);
    ds->FieldByName(QStringLiteral("NUM_PESQUISA"))
        ->SetAsInteger(pesquisa->PegarProximoSequencial());
    dbeIDPesquisa_->setEnabled(false);
    if (dbeDesPesquisa_->isVisible() && dbeDesPesquisa_->isEnabled())
        dbeDesPesquisa_->setFocus();
}

void TF_CadPesquisa::btbSQLClick() {
    auto* pesquisa = qobject_cast<TPesquisa*>(ObjetoNegocioFormulario());
    TClientDataSet* ds = CDS_Dados();
    if (pesquisa == nullptr || !ds->Active() || ds->IsEmpty())
        return;
    pesquisa->DataSetToAtributo(ds);
    TMensagemPadrao::mensagem(
        pesquisa->RetornarSQLPesquisa(pesquisa->cnpj_licenca(), pesquisa->cod_usuario(),
                                      pesquisa->chv_pesquisa, pesquisa->num_pesquisa),
        QString(), tmpInformacao);
}

void TF_CadPesquisa::ExcluirUltimo(TF_FrameBase* Frame, const QString& Pergunta) {
    TListaFilhos* lista = Frame->ListaFilhos();
    TClientDataSet* ds = lista != nullptr ? lista->DataSetControle() : nullptr;
    if (ds == nullptr || !ds->Active() || ds->IsEmpty())
        return;
    if (TMensagemPadrao::mensagem(Pergunta, QString(), tmpConfirmacao) != trmConfirmar)
        return;
    const TField* status = ds->FieldByName(QStringLiteral("FLG_STATUS_MANUTENCAO"));
    ds->Last();
    while (status->AsString() == QLatin1String("E") && ds->RecNo() > 1)
        ds->Prior();
    Frame->TB_ExcluirClick();
}

void TF_CadPesquisa::FM_PesquisaCriterioExcluirClick() {
    ExcluirUltimo(fmPesquisaCriterio_,
                  QStringLiteral("A exclusão de critérios é executada a partir do último "
                                 "critério. Confirma exclusão?"));
}

void TF_CadPesquisa::FM_PesquisaOrdemExcluirClick() {
    ExcluirUltimo(fmPesquisaOrdem_,
                  QStringLiteral("A exclusão da classificação é executada a partir da última "
                                 "classificação. Confirma exclusão?"));
}
