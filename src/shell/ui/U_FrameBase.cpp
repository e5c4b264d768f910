/*
 * Builds a child-row grid with its buttons and runs the insert, alter, delete and clear actions on
 * a child list set from outside. AtualizarFrame needs the list, the parent object and the child
 * class to be set first; it reads the rows if there are none, ties the list's control dataset to
 * the grid through dsDados_ and sets the captions. The button handlers then work on that same
 * dataset, and insert and alter open a modal editor through AbrirEditor. The list and the parent
 * object are borrowed pointers that the frame does not delete.
 */
#include "U_FrameBase.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "U_CadastroPadrao.h"
#include "U_CadastroPadraoSuporte.h"
#include "U_ClientDataSet.h"
#include "U_DBGridVorstal.h"
#include "U_DataSetTableModel.h"
#include "U_DataSource.h"
#include "U_FuncoesVisuais.h"
#include "U_ListaFilhos.h"
#include "U_MensagemPadrao.h"
#include "U_ProcessamentoPadrao.h"
#include "U_VorstalException.h"

namespace {

QToolButton* BotaoFilho(const QString& nome, const QString& texto, QWidget* pai) {
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolTip(texto);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

const QString kProgramador =
    QStringLiteral("Atenção Programador: O Atributo (%1) é de preenchimento obrigatório.");

}  // namespace

TF_FrameBase::TF_FrameBase(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("F_FrameBase"));
    dsDados_ = new TDataSource(this);
    dsDados_->setObjectName(QStringLiteral("DS_Dados"));

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* pTitulo = new QWidget(this);
    pTitulo->setObjectName(QStringLiteral("P_TituloFilho"));
    auto* lt = new QHBoxLayout(pTitulo);
    lTituloFilho_ = new QLabel(QStringLiteral("Título Cadastro Filho"), pTitulo);
    lTituloFilho_->setObjectName(QStringLiteral("L_TituloFilho"));
    lt->addWidget(lTituloFilho_, 1);
    raiz->addWidget(pTitulo);

    auto* tb = new QWidget(this);
    tb->setObjectName(QStringLiteral("TB_Filho"));
    auto* lb = new QHBoxLayout(tb);
    tbExcluir_ = BotaoFilho(QStringLiteral("TB_Excluir"), QStringLiteral("Excluir"), tb);
    tbAlterar_ = BotaoFilho(QStringLiteral("TB_Alterar"), QStringLiteral("Alterar"), tb);
    tbIncluir_ = BotaoFilho(QStringLiteral("TB_Incluir"), QStringLiteral("Incluir"), tb);
    tbLimpar_ = BotaoFilho(QStringLiteral("TB_Limpar"), QStringLiteral("Limpar"), tb);
    // Hidden from the start, but its click is connected below like the others, so a window that
    // wants it only has to show it through TB_Limpar().
    tbLimpar_->hide();
    for (QToolButton* b : {tbExcluir_, tbAlterar_, tbIncluir_, tbLimpar_})
        lb->addWidget(b);
    lb->addStretch(1);
    raiz->addWidget(tb);

    dbgFilho_ = new TDBGridVorstal(this);
    dbgFilho_->setObjectName(QStringLiteral("DBG_Filho"));
    dbgFilho_->SetReadOnly(true);
    dbgFilho_->SetAllowAppend(false);
    // A child list read anew keeps the grid's columns, widths and cell kinds.
    dbgFilho_->Modelo()->SetManterColunas(true);
    dbgFilho_->SetImageList(ImagensStatusFilho());
    TCheckColumn* status = dbgFilho_->ColunaDoCampo(QStringLiteral("FLG_IMG_STATUS_MANUTENCAO"));
    status->SetColumnType(tcImage);
    // Five values for the five pictures of ImagensStatusFilho, in the same order; a new status
    // needs an entry in both places.
    status->ValuesList() =
        QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                    QStringLiteral("3"), QStringLiteral("4")};
    dbgFilho_->SetDataSource(dsDados_);
    raiz->addWidget(dbgFilho_, 1);

    // The lambdas call the virtual handlers at click time, so an override in a derived frame takes
    // effect although the connection is made in this constructor.
    connect(tbIncluir_, &QToolButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { TB_IncluirClick(); }); });
    connect(tbAlterar_, &QToolButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { TB_AlterarClick(); }); });
    connect(tbExcluir_, &QToolButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { TB_ExcluirClick(); }); });
    connect(tbLimpar_, &QToolButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { TB_LimparClick(); }); });
    connect(dbgFilho_, &QAbstractItemView::doubleClicked, this,
            [this] { FuncoesVisuais::Protegido([this] { DBG_FilhoDblClick(); }); });
    connect(dbgFilho_, &TDBGridVorstal::CellClick, this,
            [this] { FuncoesVisuais::Protegido([this] { DBG_FilhoCellClick(); }); });
}

TF_FrameBase::~TF_FrameBase() = default;

void TF_FrameBase::ConfigurarFormulario() {
    FClasseObjetoFilho = nullptr;
    FTipoOperacao = toInclusao;
}

void TF_FrameBase::AtualizarFrame() {
    if (FListaFilhos == nullptr)
        throw EVorstalError(kProgramador.arg(QStringLiteral("ListaFilhos")));
    if (FObjetoNegocioPai == nullptr)
        throw EVorstalError(kProgramador.arg(QStringLiteral("ObjetoNegocioPai")));
    if (FClasseObjetoFilho == nullptr)
        throw EVorstalError(kProgramador.arg(QStringLiteral("ClasseObjetoFilho")));
    TClientDataSet* ds = FListaFilhos->DataSetControle();
    // A list that already holds rows is shown as it stands, without another read; one that is
    // closed or empty is read at each call.
    if (ds == nullptr || !ds->Active() || ds->IsEmpty())
        FListaFilhos->LerFilhos();
    // Asked for again, because the pointer taken before LerFilhos can be null or out of date. If
    // it is still null, the grid is left without data and there are no captions to set.
    ds = FListaFilhos->DataSetControle();
    dsDados_->SetDataSet(ds);
    if (ds == nullptr)
        return;
    // The captions come from the child class.
    TClasseNegocioFilho* filho = FListaFilhos->ObjetoFilho();
    TNegocioPtr<TClasseNegocioFilho> proprio;
    // The list's own child object serves only when its class is exactly FClasseObjetoFilho, since
    // comparing meta-objects does not accept a derived class. Otherwise a temporary child is
    // created, and proprio keeps it alive until the captions are set.
    if (filho == nullptr || filho->metaObject() != FClasseObjetoFilho) {
        proprio = TClasseNegocioFilho::CriarFilho(
            FClasseObjetoFilho, FListaFilhos->ConexaoServidor(), FObjetoNegocioPai);
        filho = proprio.get();
    }
    for (int i = 0; i < ds->FieldCount(); ++i) {
        TField* f = ds->Fields(i);
        f->SetDisplayLabel(filho->RetornarDescCampo(f->FieldName()));
        // Upper case makes the comparison ignore case, so a field called "idx" is hidden just like
        // "IDX". The picture column stays visible with a blank caption.
        const QString n = f->FieldName().toUpper();
        if (n == QLatin1String("FLG_IMG_STATUS_MANUTENCAO"))
            f->SetDisplayLabel(QStringLiteral("  "));
        else if (n == QLatin1String("IDX") || n == QLatin1String("IDXMESTRE") ||
                 n == QLatin1String("FLG_STATUS_MANUTENCAO") ||
                 n == QLatin1String("FLG_STATUS_PERSISTENTE"))
            f->SetVisible(false);
    }
}

// Climbs from pParent and stops at the nearest processing or register window. When there is none
// above, the parent object keeps the values it had.
void TF_FrameBase::CarregarDatasetPai(QWidget* pParent) {
    if (FObjetoNegocioPai == nullptr)
        return;
    for (QWidget* w = pParent; w != nullptr; w = w->parentWidget()) {
        if (auto* p = qobject_cast<TF_ProcessamentoPadrao*>(w)) {
            FObjetoNegocioPai->DataSetToAtributo(p->CDS_Dados());
            return;
        }
        if (auto* c = qobject_cast<TF_CadastroPadrao*>(w)) {
            FObjetoNegocioPai->DataSetToAtributo(c->CDS_Dados());
            return;
        }
    }
}

void TF_FrameBase::MarcarInconsistencia() {
    if (FListaFilhos != nullptr)
        FListaFilhos->MarcarInconsistencia();
}

bool TF_FrameBase::TemLinhas() const {
    if (FListaFilhos == nullptr)
        return false;
    TClientDataSet* ds = FListaFilhos->DataSetControle();
    return ds != nullptr && ds->Active() && !ds->IsEmpty();
}

void TF_FrameBase::AbrirEditor(TTipoOperacao Operacao, bool ComLista) {
    TClientDataSet* ds = FListaFilhos->DataSetControle();
    // Owned by the window around the frame, the editor opens over it, on its screen.
    std::unique_ptr<TF_CadastroFilhoPadrao> editor(TF_CadastroFilhoPadrao::Criar(
        FClasseFormularioFilho, window(), FListaFilhos->ConexaoServidor(), FObjetoNegocioPai));
    editor->SetTipoOperacao(Operacao);
    editor->SetDataSetFilho(ds);
    if (ComLista)
        editor->SetListaFilhos(FListaFilhos);
    // Blocks until the editor closes. The unique_ptr then deletes it, also when an exception
    // leaves exec, and the deletion takes it out of its parent's children, so the window does not
    // delete it a second time.
    editor->exec();
}

void TF_FrameBase::TB_IncluirClick() {
    if (FListaFilhos == nullptr)
        return;
    // The parent object must hold the window's current values before IncluirFilho runs and before
    // the editor receives that object.
    CarregarDatasetPai(parentWidget());
    TClientDataSet* ds = FListaFilhos->DataSetControle();
    try {
        FListaFilhos->IncluirFilho();
        AbrirEditor(toInclusao, true);
    } catch (const EVorstalDBAlert& e) {
        // The error can come before the dataset enters insert state or after the row has left it,
        // so Cancel runs only while the new row is still open. The two alert kinds end here with a
        // message; any other exception is rethrown after the same cleanup.
        if (ds->State() == dsInsert)
            ds->Cancel();
        TMensagemPadrao::mensagem(e.Message, e.Message2, tmpAlerta);
    } catch (const EVorstalAlert& e) {
        if (ds->State() == dsInsert)
            ds->Cancel();
        TMensagemPadrao::mensagem(e.Message, e.Message2, tmpAlerta);
    } catch (...) {
        if (ds->State() == dsInsert)
            ds->Cancel();
        throw;
    }
}

void TF_FrameBase::TB_AlterarClick() {
    if (!TemLinhas())
        return;
    TClientDataSet* ds = FListaFilhos->DataSetControle();
    // Runs before the try, so an exception from AlterarFilho goes straight to the caller; the
    // catch below deals only with a failure of the editor.
    FListaFilhos->AlterarFilho();
    try {
        AbrirEditor(toAlteracao, false);
    } catch (...) {
        if (ds->State() == dsEdit)
            ds->Cancel();
        throw;
    }
}

void TF_FrameBase::TB_ExcluirClick() {
    if (TemLinhas())
        FListaFilhos->ExcluirFilho();
}

void TF_FrameBase::TB_LimparClick() {
    if (TemLinhas())
        FListaFilhos->LimparFilho();
}

// Double-click obeys the state of the Alterar button, so a window that disables the button also
// blocks this way into the editor.
void TF_FrameBase::DBG_FilhoDblClick() {
    if (tbAlterar_->isEnabled())
        TB_AlterarClick();
}

// The pictures are drawn once, at the first call, which must come after the QApplication exists
// because QPixmap needs it. The position in the list is the status number: 0 green, 1 blue, 2 red,
// 3 grey, 4 orange.
const QList<QPixmap>& ImagensStatusFilho() {
    static const QList<QPixmap> imagens = [] {
        static const QColor cores[] = {QColor(0, 160, 0), QColor(0, 90, 200), QColor(200, 0, 0),
                                       QColor(150, 150, 150), QColor(240, 160, 0)};
        QList<QPixmap> l;
        for (const QColor& cor : cores) {
            QPixmap p(16, 16);
            p.fill(Qt::transparent);
            QPainter pintor(&p);
            pintor.setRenderHint(QPainter::Antialiasing);
            pintor.setBrush(cor);
            pintor.setPen(Qt::NoPen);
            // A circle 12 pixels wide that starts at 2 leaves a margin of 2 on each side of the
            // 16-pixel picture.
            pintor.drawEllipse(2, 2, 12, 12);
            l.append(p);
        }
        return l;
    }();
    return imagens;
}
