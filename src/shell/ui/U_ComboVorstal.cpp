#include "U_ComboVorstal.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include "U_ClientDataSet.h"
#include "U_FuncoesVisuais.h"

// ---- TComboValores -----------------------------------------------------------------------------

TComboValores::TComboValores(QWidget* parent) : QComboBox(parent) {
    setInsertPolicy(QComboBox::NoInsert);
    // The least width a layout may give the combo does not follow its items: a long name read
    // from the database (an establishment, a participant) widens the combo while there is
    // room, never the window beyond its area.
    setMinimumContentsLength(kCaracteresMinimos);
    connect(this, &QComboBox::activated, this, [this](int) {
        escolhaFeita_ = true;
        FuncoesVisuais::Protegido([this] { TomarSelecao(); });
    });
}

TComboValores::~TComboValores() = default;

QStringList TComboValores::Items() const {
    QStringList itens;
    for (int i = 0; i < count(); ++i)
        itens.append(itemText(i));
    return itens;
}

QStringList TComboValores::Values() const {
    QStringList valores;
    for (int i = 0; i < count(); ++i)
        valores.append(itemData(i).toString());
    return valores;
}

void TComboValores::AddItemValue(const QString& item, const QString& valor) {
    // Adding to an empty combo selects the new item; the selection stays as it was.
    const int antes = currentIndex();
    const QString texto = isEditable() ? currentText() : QString();
    const bool bloqueado = blockSignals(true);
    addItem(item, valor);
    if (currentIndex() != antes) {
        setCurrentIndex(antes);
        if (isEditable())
            setEditText(texto);
    }
    blockSignals(bloqueado);
}

void TComboValores::LimparItensValores() {
    const QString texto = isEditable() ? currentText() : QString();
    const bool bloqueado = blockSignals(true);
    clear();
    if (isEditable())
        setEditText(texto);
    blockSignals(bloqueado);
}

QString TComboValores::Value() const {
    const int i = currentIndex();
    return i >= 0 ? itemData(i).toString() : QString();
}

void TComboValores::SetValue(const QString& valor) {
    const int i = valor.isEmpty() ? -1 : findData(valor);
    setCurrentIndex(i);
    if (i < 0 && isEditable())
        setEditText(QString());
}

void TComboValores::SetText(const QString& texto) {
    if (isEditable())
        setEditText(texto);
}

void TComboValores::showPopup() {
    // The list is as wide as its longest entry (within the screen), however narrow the box.
    int largura = 0;
    const QFontMetrics medida = view()->fontMetrics();
    for (int i = 0; i < count(); ++i)
        largura = qMax(largura, medida.horizontalAdvance(itemText(i)));
    largura += 2 * view()->frameWidth() + view()->verticalScrollBar()->sizeHint().width() +
               3 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
    if (const QScreen* tela = screen())
        largura = qMin(largura, tela->availableGeometry().width());
    view()->setMinimumWidth(largura);
    QComboBox::showPopup();
    listaAberta_ = view()->isVisible();
    escolhaFeita_ = false;
}

void TComboValores::hidePopup() {
    const bool estavaAberta = listaAberta_;
    listaAberta_ = false;
    QComboBox::hidePopup();
    // The item chosen in the list is handed over (activated) only after the list hides; what
    // follows the closing runs once that is done.
    if (estavaAberta)
        QMetaObject::invokeMethod(this, &TComboValores::ListaFechada, Qt::QueuedConnection);
}

void TComboValores::ListaFechada() {
    if (!escolhaFeita_)
        FuncoesVisuais::Protegido([this] { SelecaoSemEscolha(); });
    escolhaFeita_ = false;
    emit CloseUp();
    MoverFocoProximo();
}

void TComboValores::TomarSelecao() {
    const int i = currentIndex();
    if (i < 0)
        return;
    if (isEditable())
        setEditText(itemText(i));
}

void TComboValores::LimparSelecao() {
    setCurrentIndex(-1);
    if (isEditable())
        setEditText(QString());
}

void TComboValores::SelecaoSemEscolha() {
    if (count() > 0 && currentIndex() >= 0)
        TomarSelecao();
    else
        LimparSelecao();
}

void TComboValores::MoverFocoProximo() {
    focusNextChild();
}

// ---- TDBComboValores ---------------------------------------------------------------------------

TDBComboValores::TDBComboValores(QWidget* parent) : TComboValores(parent) {
    link_.OnDataChange = [this] {
        if (!gravando_)
            MostrarCampo();
    };
}

TDBComboValores::~TDBComboValores() {
    link_.OnDataChange = nullptr;
}

void TDBComboValores::MostrarCampo() {
    if (!link_.DataSource() || link_.FieldName().isEmpty())
        return;  // not bound: the combo keeps its own selection
    const TField* f = Field();
    const bool bloqueado = blockSignals(true);
    SetValue(f ? f->AsString() : QString());
    blockSignals(bloqueado);
}

void TDBComboValores::GravarCampo(const QString& valor) {
    TField* f = Field();
    if (!f || f->AsString() == valor)
        return;
    gravando_ = true;
    try {
        if (!link_.Edit()) {
            // A read-only field keeps its value, and the combo shows it again.
            gravando_ = false;
            MostrarCampo();
            return;
        }
        f->SetAsString(valor);
    } catch (...) {
        gravando_ = false;
        MostrarCampo();
        throw;
    }
    gravando_ = false;
}

void TDBComboValores::TomarSelecao() {
    TComboValores::TomarSelecao();
    if (currentIndex() >= 0)
        GravarCampo(Value());
}

void TDBComboValores::LimparSelecao() {
    TComboValores::LimparSelecao();
    GravarCampo(QString());
}

// ---- TDBComboBoxVorstal ------------------------------------------------------------------------

TDBComboBoxVorstal::TDBComboBoxVorstal(QWidget* parent) : TDBComboValores(parent) {}

void TDBComboBoxVorstal::hidePopup() {
    FDDLAberto = false;
    TDBComboValores::hidePopup();
}

void TDBComboBoxVorstal::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter) {
        TDBComboValores::keyPressEvent(event);
        return;
    }
    if (FDDLAberto) {
        hidePopup();
        event->accept();
    } else if (!ListaAberta()) {
        showPopup();
        FDDLAberto = ListaAberta();
        event->accept();
    } else {
        event->ignore();
    }
}
