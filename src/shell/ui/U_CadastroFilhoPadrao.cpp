/*
 * Provides the modal editor for one child row of a parent business object, which concrete editors
 * specialise through virtual methods. Criar constructs the editor and then runs Inicializar; the
 * row arrives through SetDataSetFilho, and showing the dialog runs FormShow, which prepares the
 * row and remembers its values. Confirming validates and posts the row, then closes or moves on to
 * another new row. Closing compares the row with the remembered values, asks before discarding
 * typed data and cancels the edit.
 */
#include "U_CadastroFilhoPadrao.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "U_AjusteTela.h"
#include "U_CadastroPadraoSuporte.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DBEditVorstal.h"
#include "U_DataSource.h"
#include "U_Field.h"
#include "U_FiltroEnter.h"
#include "U_FocoCampo.h"
#include "U_FrameBase.h"
#include "U_ListaFilhos.h"
#include "U_MensagemPadrao.h"
#include "U_VorstalException.h"

// Only the common screen is built here. Virtual calls in a constructor do not reach the derived
// class, so the configuration waits for Inicializar.
TF_CadastroFilhoPadrao::TF_CadastroFilhoPadrao(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                               TClasseNegocio* ObjetoPai)
    : QDialog(owner), FConexaoServidor(ConexaoServidor), FObjetoNegocioPai(ObjetoPai) {
    setObjectName(QStringLiteral("F_CadastroFilhoPadrao"));
    setWindowTitle(QStringLiteral("Módulo de Cadastro Filho Padrão"));
    setModal(true);
    MontarTela();
    filtroEnter_ = new TFiltroEnter(this);
}

TF_CadastroFilhoPadrao::~TF_CadastroFilhoPadrao() {
    // The filter goes while the widgets of the screen still exist; Qt deletes those later, in the
    // base destructors.
    delete filtroEnter_;
}

TF_CadastroFilhoPadrao* TF_CadastroFilhoPadrao::Criar(TClasseFormFilho Classe, QWidget* owner,
                                                      TConexaoServidor* ConexaoServidor,
                                                      TClasseNegocio* ObjetoPai) {
    // newInstance finds only a constructor marked Q_INVOKABLE with exactly these parameter types,
    // so each concrete editor has to declare one; otherwise the result is null and the error below
    // is raised.
    QObject* objeto =
        Classe == nullptr
            ? nullptr
            : Classe->newInstance(Q_ARG(QWidget*, owner), Q_ARG(TConexaoServidor*, ConexaoServidor),
                                  Q_ARG(TClasseNegocio*, ObjetoPai));
    auto* f = qobject_cast<TF_CadastroFilhoPadrao*>(objeto);
    if (f == nullptr) {
        // The object may exist but be of another class, in which case it is released here;
        // deleting null does nothing.
        delete objeto;
        throw EVorstalError(
            QStringLiteral("Atenção Programador: o formulário filho \"%1\" não pode ser criado.")
                .arg(Classe != nullptr ? QString::fromLatin1(Classe->className()) : QString()));
    }
    // A half-configured editor is destroyed before the exception goes on, so the caller receives
    // either a ready editor or none.
    try {
        f->Inicializar();
    } catch (...) {
        delete f;
        throw;
    }
    return f;
}

// The order is fixed: ConfigurarFormulario chooses FClasseObjeto, the child object is created from
// it, and only then can ConfigurarObjetoNegocio adjust that object. With no class there is no
// child object, and ValidarFilho does nothing.
void TF_CadastroFilhoPadrao::Inicializar() {
    ConfigurarFormulario();
    if (FClasseObjeto != nullptr)
        FObjetoNegocioFilho =
            TClasseNegocioFilho::CriarFilho(FClasseObjeto, FConexaoServidor, FObjetoNegocioPai);
    ConfigurarObjetoNegocio();
}

void TF_CadastroFilhoPadrao::MontarTela() {
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    dsDados_ = new TDataSource(this);
    dsDados_->setObjectName(QStringLiteral("DS_Dados"));

    auto* raiz = new QVBoxLayout(this);
    auto* titulo = new QWidget(this);
    titulo->setObjectName(QStringLiteral("RzPanel1"));
    auto* lt = new QHBoxLayout(titulo);
    iStatus_ = new QLabel(titulo);
    iStatus_->setObjectName(QStringLiteral("I_Status"));
    lTituloForm_ = new QLabel(titulo);
    lTituloForm_->setObjectName(QStringLiteral("L_TituloForm"));
    lTituloForm_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lt->addWidget(iStatus_);
    lt->addWidget(lTituloForm_, 1);
    raiz->addWidget(titulo);

    auto* corpo = new QHBoxLayout();
    raiz->addLayout(corpo, 1);
    auto* grupos = new QWidget(this);
    grupos->setObjectName(QStringLiteral("GB_Configuracao"));
    auto* lg = new QVBoxLayout(grupos);
    auto* gAcoes = new QGroupBox(QStringLiteral("Ações:"), grupos);
    gAcoes->setObjectName(QStringLiteral("G_Acoes"));
    auto* la = new QVBoxLayout(gAcoes);
    bbConfirmar_ = new QPushButton(QStringLiteral("&Confirmar"), gAcoes);
    bbConfirmar_->setObjectName(QStringLiteral("BB_Confirmar"));
    bbFechar_ = new QPushButton(QStringLiteral("&Fechar"), gAcoes);
    bbFechar_->setObjectName(QStringLiteral("BB_Fechar"));
    bbAjuda_ = new QPushButton(QStringLiteral("A&juda"), gAcoes);
    bbAjuda_->setObjectName(QStringLiteral("BB_Ajuda"));
    for (QPushButton* b : {bbConfirmar_, bbFechar_, bbAjuda_}) {
        // Push buttons in a QDialog are auto-default, so Enter in an edit would press one of them;
        // this turns that off.
        b->setAutoDefault(false);
        la->addWidget(b);
    }
    lg->addWidget(gAcoes);
    gOpcoes_ = new QGroupBox(QStringLiteral("Opções:"), grupos);
    gOpcoes_->setObjectName(QStringLiteral("G_Opcoes"));
    auto* lo = new QVBoxLayout(gOpcoes_);
    cbAutoIncluir_ = new QCheckBox(QStringLiteral("&Auto Incluir?"), gOpcoes_);
    cbAutoIncluir_->setObjectName(QStringLiteral("CB_AutoIncluir"));
    lo->addWidget(cbAutoIncluir_);
    lg->addWidget(gOpcoes_);
    lg->addStretch(1);
    corpo->addWidget(grupos);

    pcDados_ = new QTabWidget(this);
    pcDados_->setObjectName(QStringLiteral("PC_Dados"));
    tsDadosPrincipais_ = new QWidget(pcDados_);
    tsDadosPrincipais_->setObjectName(QStringLiteral("TS_DadosPrincipais"));
    auto* lp = new QVBoxLayout(tsDadosPrincipais_);
    pDados_ = new QWidget(tsDadosPrincipais_);
    pDados_->setObjectName(QStringLiteral("P_Dados"));
    lp->addWidget(pDados_, 1);
    pcDados_->addTab(tsDadosPrincipais_, QStringLiteral("Dados Principais"));
    corpo->addWidget(pcDados_, 1);

    // Going through a lambda keeps the call virtual, so a derived editor's BB_ConfirmarClick runs
    // first and can complete the row.
    connect(bbConfirmar_, &QPushButton::clicked, this, [this] { BB_ConfirmarClick(); });
    connect(bbFechar_, &QPushButton::clicked, this, [this] { BB_FecharClick(); });
    connect(bbAjuda_, &QPushButton::clicked, this, [this] { BB_AjudaClick(); });
    bbAjuda_->setEnabled(!CadastroPadraoSuporte::EnderecoAjudaOnline().isEmpty());
}

// Defaults for the derived versions, which call this first and then replace what they need.
void TF_CadastroFilhoPadrao::ConfigurarFormulario() {
    FClasseObjeto = nullptr;
    FTituloFormulario = QStringLiteral("Módulo de Cadastro Padrão (Filho)");
    FTipoOperacao = toBrowser;
    FNomeCampoAutoInc.clear();
}

// The caption gets the plain title, while the label adds the operation in brackets. The text is
// composed once, so FTipoOperacao must already be set when this is called.
void TF_CadastroFilhoPadrao::SetTituloFormulario(const QString& Valor) {
    FTituloFormulario = Valor;
    setWindowTitle(Valor);
    lTituloForm_->setText(Valor + QStringLiteral(" (") +
                          TClasseNegocio::TipoOperacaoToDescricao(FTipoOperacao) +
                          QStringLiteral(")"));
}

// The pointer and the data source must name the same dataset: MostrarStatus reads the first, while
// validation, posting and cancelling go through the second.
void TF_CadastroFilhoPadrao::SetDataSetFilho(TClientDataSet* Valor) {
    FDataSetFilho = Valor;
    dsDados_->SetDataSet(Valor);
}

void TF_CadastroFilhoPadrao::ValidarFilho() {
    if (FObjetoNegocioFilho == nullptr)
        return;
    // The validation runs on the object and not on the dataset, so the row is copied into it
    // first.
    FObjetoNegocioFilho->DataSetToAtributo(dsDados_->DataSet());
    FObjetoNegocioFilho->EfetuarPreValidacao();
}

QVariant TF_CadastroFilhoPadrao::LerPropriedadeComponente(const QString& NomePropriedade,
                                                          QObject* Componente) {
    return CadastroPadraoSuporte::LerPropriedadeComponente(NomePropriedade, Componente,
                                                           FObjetoNegocioFilho.get());
}

void TF_CadastroFilhoPadrao::BloquearCamposChave() {
    CadastroPadraoSuporte::ParaCadaControleVinculado(this, [this](QWidget* w, const QString& c) {
        // The empty-name test matters: without it a control with an empty column name would equal
        // an empty FNomeCampoAutoInc and be locked.
        if ((!FNomeCampoAutoInc.isEmpty() &&
             c.compare(FNomeCampoAutoInc, Qt::CaseInsensitive) == 0) ||
            CadastroPadraoSuporte::CampoNaLista(c, FListaCamposPK))
            w->setEnabled(false);
    });
}

void TF_CadastroFilhoPadrao::HabilitarCampos(const QString& Campos, bool Habilitar, bool Limpar) {
    CadastroPadraoSuporte::HabilitarControlesVinculados(this, dsDados_->DataSet(), Campos,
                                                        Habilitar, Limpar);
}

// The index stays -1 for a missing or closed dataset, a missing column or a null value. A value
// outside the picture list is kept in indiceStatus_, but the label is cleared.
void TF_CadastroFilhoPadrao::MostrarStatus() {
    indiceStatus_ = -1;
    if (FDataSetFilho != nullptr && FDataSetFilho->Active())
        if (TField* f = FDataSetFilho->FindField(QStringLiteral("FLG_IMG_STATUS_MANUTENCAO")))
            indiceStatus_ = f->IsNull() ? -1 : int(f->AsInteger());
    iStatus_->setPixmap(indiceStatus_ >= 0 && indiceStatus_ < ImagensStatusFilho().size()
                            ? ImagensStatusFilho().at(indiceStatus_)
                            : QPixmap());
}

void TF_CadastroFilhoPadrao::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // An editor larger than the screen scrolls its pages.
    AjusteTela::CaberNaTela(this, pcDados_);
    // Exceptions must not cross Qt's event handling, so a failed preparation is shown to the user
    // here.
    try {
        FormShow();
    } catch (...) {
        CadastroPadraoSuporte::MostrarExcecaoAtual();
    }
}

void TF_CadastroFilhoPadrao::FormShow() {
    CadastroPadraoSuporte::EsquecerListasEdicao(this);
    MostrarStatus();
    // Fills lists and default values, so it must come before GuardarLinhaMostrada; otherwise the
    // values set by the program would count as typed by the user.
    AcertarChaveObjetoFilho(FObjetoNegocioPai, FDataSetFilho);
    SetTituloFormulario(FTituloFormulario);
    gOpcoes_->show();
    cbAutoIncluir_->setChecked(false);
    // "Auto Incluir" makes sense only for new rows. The key list has to be loaded before
    // BloquearCamposChave, which looks the columns up in it.
    if (FTipoOperacao == toAlteracao) {
        gOpcoes_->hide();
        cbAutoIncluir_->setChecked(false);
        if (FObjetoNegocioFilho != nullptr)
            FListaCamposPK = FObjetoNegocioFilho->RetornaListaCamposPK();
        BloquearCamposChave();
    }
    GuardarLinhaMostrada();
}

// Keeps a copy of the values in field order for HaDadosDigitados. Without an open dataset the copy
// is left empty.
void TF_CadastroFilhoPadrao::GuardarLinhaMostrada() {
    linhaMostrada_.clear();
    const TClientDataSet* ds = dsDados_->DataSet();
    if (ds == nullptr || !ds->Active())
        return;
    for (int i = 0; i < ds->FieldCount(); ++i)
        linhaMostrada_.append(ds->Fields(i)->Value());
}

// Compares values instead of trusting the editing state: a field changed from "A" to "B" and back
// to "A" does not count as typed data.
bool TF_CadastroFilhoPadrao::HaDadosDigitados() const {
    const TClientDataSet* ds = dsDados_->DataSet();
    if (ds == nullptr || !(ds->State() == dsInsert || ds->State() == dsEdit))
        return false;
    // Text still pending in an edit is looked for first, because the field comparison below would
    // not show it.
    if (TDBEditVorstal::ComTextoPendente(this) != nullptr)
        return true;
    // A copy of another size cannot be compared field by field, for example one taken while the
    // dataset was closed, so the dataset's own flag answers.
    if (linhaMostrada_.size() != ds->FieldCount())
        return ds->Modified();
    for (int i = 0; i < ds->FieldCount(); ++i)
        if (ds->Fields(i)->Value() != linhaMostrada_.at(i))
            return true;
    return false;
}

// Pending text stops the confirmation before anything else. Validation comes before Post, so a
// refused row is still being edited, and accept is not reached when a step throws.
void TF_CadastroFilhoPadrao::BB_ConfirmarClick() {
    if (TDBEditVorstal::RecusarTextoPendente(this))
        return;
    try {
        ValidarFilho();
        TClientDataSet* ds = dsDados_->DataSet();
        if (ds != nullptr && (ds->State() == dsInsert || ds->State() == dsEdit))
            ds->Post();
        if (cbAutoIncluir_->isChecked() && FListaFilhos != nullptr) {
            // The next row gets the same preparation as in FormShow, including a new copy of its
            // values, and the dialog stays open.
            FListaFilhos->IncluirFilho();
            AcertarChaveObjetoFilho(FObjetoNegocioPai, dsDados_->DataSet());
            MostrarStatus();
            pcDados_->setCurrentWidget(tsDadosPrincipais_);
            tsDadosPrincipais_->setFocus();
            GuardarLinhaMostrada();
            return;
        }
        accept();
    } catch (...) {
        FocoCampo::MostrarExcecaoAtual(this);
    }
}

void TF_CadastroFilhoPadrao::BB_FecharClick() {
    reject();
}

// Escape and the window's close button also arrive here through QDialog, so they ask the same
// question as "Fechar".
void TF_CadastroFilhoPadrao::reject() {
    // Escape meant for a list that pops up over the editor closes that list alone.
    if (QWidget* lista = QApplication::activePopupWidget()) {
        lista->close();
        return;
    }
    // The question appears only when something was typed, and any answer but trmConfirmar keeps
    // the editor open.
    if (HaDadosDigitados() &&
        TMensagemPadrao::mensagem(QStringLiteral("Descartar os dados digitados?"),
                                  QStringLiteral("Os dados ainda não foram gravados."),
                                  tmpConfirmacao) != trmConfirmar)
        return;
    Descartar();
}

void TF_CadastroFilhoPadrao::Descartar() {
    TClientDataSet* ds = dsDados_->DataSet();
    if (ds != nullptr && (ds->State() == dsInsert || ds->State() == dsEdit))
        ds->Cancel();
    // The qualified call closes the dialog directly; the overridden reject would start the discard
    // check again.
    QDialog::reject();
}

void TF_CadastroFilhoPadrao::BB_AjudaClick() {
    CadastroPadraoSuporte::AbrirAjudaOnline(FHelpContext);
}
