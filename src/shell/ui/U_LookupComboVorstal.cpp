/*
 * Two editable combos turn Enter or a left click into a search, which both delegate to a
 * TPesquisaOpcoesCombo they own. That helper gets two callbacks from each constructor, one to open
 * a SQL text and one to take the selection, so control returns to the combo's own methods. Input
 * handlers run the search through FuncoesVisuais::Protegido, which reports failure as false, while
 * the direct loading methods have no such guard. The data-bound combo also reloads the option of
 * the key stored in its field.
 */
#include "U_LookupComboVorstal.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "U_ClientDataSet.h"
#include "U_DataSource.h"
#include "U_FuncoesVisuais.h"

namespace {

bool EhEnter(const QKeyEvent* e) {
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

// What the empty search field and its tip tell the user: the search runs on Enter.
const char* const kDicaPesquisa =
    "Digite parte do código ou da descrição e tecle Enter para pesquisar";

// setEditable must come first, because a combo has no line edit before it. Without NoInsert, Qt
// would add the typed search text to the options on Enter.
void PrepararCombo(QComboBox& combo) {
    combo.setEditable(true);
    combo.setCompleter(nullptr);
    combo.setInsertPolicy(QComboBox::NoInsert);
    combo.lineEdit()->setPlaceholderText(QString::fromUtf8(kDicaPesquisa));
    combo.setToolTip(QString::fromUtf8(kDicaPesquisa));
}

}  // namespace

// ---- TLookupComboVorstal -----------------------------------------------------------------------

TLookupComboVorstal::TLookupComboVorstal(QWidget* parent)
    : TDBComboValores(parent),
      pesquisa_(std::make_unique<TPesquisaOpcoesCombo>(
          *this, [this](const QString& sql) { AbrirListaOpcoes(sql); },
          [this] { TomarSelecao(); })) {
    PrepararCombo(*this);
}

TLookupComboVorstal::~TLookupComboVorstal() = default;

// The constructor's callback calls this virtual method, so an override also receives the SQL that
// arrives through the search helper.
void TLookupComboVorstal::AbrirListaOpcoes(const QString& SQL) {
    pesquisa_->AbrirSQL(SQL);
}

void TLookupComboVorstal::SetarValorPadrao(const QString& SQL) {
    pesquisa_->SetarValorPadrao(SQL);
}

void TLookupComboVorstal::RecarregarListaEdicao() {
    const TDataSource* fonte = DataSource();
    const TClientDataSet* ds = fonte ? fonte->DataSet() : nullptr;
    // Only dsEdit passes: a dataset being browsed or inserted into leaves the list untouched.
    if (!ds || !ds->Active() || ds->State() != dsEdit)
        return;
    pesquisa_->MostrarChave(ds->FieldByName(DataField())->AsString());
}

// Applies the same conditions as RecarregarListaEdicao but loads nothing; a field that is not
// found also gives an empty string.
QString TLookupComboVorstal::SQLListaEdicao() const {
    const TDataSource* fonte = DataSource();
    const TClientDataSet* ds = fonte ? fonte->DataSet() : nullptr;
    if (!ds || !ds->Active() || ds->State() != dsEdit)
        return QString();
    const TField* campo = ds->FindField(DataField());
    return campo ? pesquisa_->SQLChavePendente(campo->AsString()) : QString();
}

void TLookupComboVorstal::keyPressEvent(QKeyEvent* event) {
    // With the list open, Enter belongs to the base class; it starts a search only while the list
    // is closed.
    if (!EhEnter(event) || ListaAberta()) {
        TDBComboValores::keyPressEvent(event);
        return;
    }
    bool pesquisou = false;
    if (!FuncoesVisuais::Protegido([&] { pesquisou = pesquisa_->Pesquisar(true); }))
        pesquisou = true;  // the error was shown: the key is spent
    // An ignored key event goes on to the parent widget, so an Enter that started no search can
    // still be handled there.
    if (pesquisou)
        event->accept();
    else
        event->ignore();
}

// A failed search swallows the press, so the base class does not react to it after the error. The
// result of Pesquisar is dropped: a press that searched nothing still reaches the base class.
void TLookupComboVorstal::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !ListaAberta() &&
        !FuncoesVisuais::Protegido([&] { pesquisa_->Pesquisar(false); }))
        return;
    TDBComboValores::mousePressEvent(event);
}

// The base class takes the selection first; then the lookup dataset is moved to the chosen row.
// Index -1 means no option, so there is no row to go to.
void TLookupComboVorstal::TomarSelecao() {
    TDBComboValores::TomarSelecao();
    if (currentIndex() >= 0)
        pesquisa_->PosicionarLookup(Value(), currentIndex());
}

// Keeps the current option only if the lookup is open and has one: with three options, index 0 is
// taken, while index -1 clears the selection.
void TLookupComboVorstal::SelecaoSemEscolha() {
    if (DataSetLookup()->Active() && count() > 0 && currentIndex() >= 0)
        TomarSelecao();
    else
        LimparSelecao();
}

// ---- TComboBoxVorstal --------------------------------------------------------------------------

TComboBoxVorstal::TComboBoxVorstal(QWidget* parent)
    : TComboValores(parent),
      pesquisa_(std::make_unique<TPesquisaOpcoesCombo>(
          *this, [this](const QString& sql) { AbrirListaOpcoes(sql); },
          [this] { TomarSelecao(); })) {
    PrepararCombo(*this);
    // The line edit exists only after PrepararCombo. It receives its own mouse presses, which the
    // combo's mousePressEvent would not see first.
    lineEdit()->installEventFilter(this);
}

TComboBoxVorstal::~TComboBoxVorstal() = default;

void TComboBoxVorstal::AbrirListaOpcoes(const QString& SQL) {
    pesquisa_->AbrirSQL(SQL);
}

void TComboBoxVorstal::keyPressEvent(QKeyEvent* event) {
    if (!EhEnter(event) || ListaAberta()) {
        TComboValores::keyPressEvent(event);
        return;
    }
    bool pesquisou = false;
    // An error counts as a handled key, so the same Enter does not travel on to the parent.
    if (!FuncoesVisuais::Protegido([&] { pesquisou = pesquisa_->Pesquisar(true); }))
        pesquisou = true;
    if (pesquisou)
        event->accept();
    else
        event->ignore();
}

// True means no error occurred, not that a search ran.
bool TComboBoxVorstal::PesquisarNoClique() {
    return FuncoesVisuais::Protegido([&] { pesquisa_->Pesquisar(false); });
}

void TComboBoxVorstal::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !ListaAberta() && !PesquisarNoClique())
        return;
    TComboValores::mousePressEvent(event);
}

// The search is the last operand, so it runs only for a left press on the edit with the list
// closed. Returning true stops the event before the line edit gets it.
bool TComboBoxVorstal::eventFilter(QObject* objeto, QEvent* event) {
    // Presses on the edit part search too.
    if (objeto == lineEdit() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !ListaAberta() &&
        !PesquisarNoClique())
        return true;
    return TComboValores::eventFilter(objeto, event);
}
