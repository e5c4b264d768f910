#include "U_DBGridVorstal.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "U_ClientDataSet.h"
#include "U_DataSetTableModel.h"
#include "U_FuncoesVisuais.h"

namespace {

QStringList Itens(const QString& lista) {
    QStringList itens = lista.split(QLatin1Char(';'));
    for (QString& i : itens)
        i = i.trimmed();
    return itens;
}

// The field's text of a cell, read in place.
QString TextoCelula(const TField& campo, const QModelIndex& indice) {
    return campo.TextoEdicao(indice.data(TDataSetTableModel::ValorRole));
}

// Draws check and image columns; check columns get no in-place editor, nor do read-only ones.
class TDelegateGridVorstal : public QStyledItemDelegate {
  public:
    explicit TDelegateGridVorstal(TDBGridVorstal* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        TCheckColumn* coluna = grid_->ColunaExistente(index.column());
        const TClientDataSet* ds = grid_->DataSet();
        if (!coluna || coluna->ColumnType() == tcNormal || !ds || ds->IsEmpty())
            return;
        const TField* campo = grid_->CampoDaColuna(index.column());
        if (!campo)
            return;
        painter->save();
        painter->fillRect(option.rect, Qt::white);
        if (coluna->ColumnType() == tcCheck) {
            QStyleOptionButton caixa;
            caixa.rect = option.rect;
            caixa.state = QStyle::State_Enabled |
                          (grid_->CelulaMarcada(index) ? QStyle::State_On : QStyle::State_Off);
            QStyle* estilo = option.widget ? option.widget->style() : QApplication::style();
            estilo->drawPrimitive(QStyle::PE_IndicatorCheckBox, &caixa, painter, option.widget);
        } else {
            const int i = coluna->ValuesList().indexOf(TextoCelula(*campo, index));
            if (i >= 0 && i < grid_->ImageList().size())
                painter->drawPixmap(option.rect.left() + 5, option.rect.top() + 1,
                                    grid_->ImageList().at(i));
        }
        painter->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const TCheckColumn* coluna = grid_->ColunaExistente(index.column());
        if ((coluna && coluna->ColumnType() == tcCheck) ||
            grid_->ColunaSomenteLeitura(index.column()))
            return nullptr;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

  private:
    TDBGridVorstal* grid_;
};

const QAbstractItemView::EditTriggers kEdicao = QAbstractItemView::DoubleClicked |
                                                QAbstractItemView::EditKeyPressed |
                                                QAbstractItemView::AnyKeyPressed;

}  // namespace

// ---- TCheckColumn ------------------------------------------------------------------------------

TCheckColumn::TCheckColumn(TDBGridVorstal* grid, const QString& fieldName)
    : QObject(grid), grid_(grid), fieldName_(fieldName) {}

void TCheckColumn::SetValueChecked(const QString& v) {
    valueChecked_ = v;
    grid_->viewport()->update();
}

void TCheckColumn::SetValueUnchecked(const QString& v) {
    valueUnchecked_ = v;
    grid_->viewport()->update();
}

// ---- TDBGridVorstal ----------------------------------------------------------------------------

TDBGridVorstal::TDBGridVorstal(QWidget* parent)
    : QTableView(parent), modelo_(new TDataSetTableModel(this)) {
    setModel(modelo_);
    modelo_->VincularSelecao(selectionModel());
    setItemDelegate(new TDelegateGridVorstal(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(kEdicao);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TDBGridVorstal::TitleClick);
    connect(this, &QAbstractItemView::clicked, this, &TDBGridVorstal::Clicou);
    connect(modelo_, &QAbstractItemModel::modelReset, this, [this] {
        AplicarLarguras(true);
        AjustarLinhasVisiveis();
    });
    connect(modelo_, &QAbstractItemModel::headerDataChanged, this,
            [this] { AplicarLarguras(false); });
    connect(modelo_, &TDataSetTableModel::ErroEdicao, this,
            [](const QString& mensagem) { FuncoesVisuais::mensagem(mensagem, {}, tmpErro); });
}

TDBGridVorstal::~TDBGridVorstal() = default;

void TDBGridVorstal::SetLinhasVisiveis(int linhas) {
    linhasVisiveis_ = qMax(0, linhas);
    AjustarLinhasVisiveis();
}

void TDBGridVorstal::AjustarLinhasVisiveis() {
    if (linhasVisiveis_ <= 0)
        return;
    QHeaderView* linhas = verticalHeader();
    linhas->setMinimumSectionSize(0);
    linhas->setDefaultSectionSize(fontMetrics().height() + 4);
    updateGeometry();
    // Also while the grid is being shown (when updateGeometry stops at the grid), every
    // layout above it learns the new floor.
    for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget())
        if (w->layout() != nullptr)
            w->layout()->invalidate();
}

bool TDBGridVorstal::event(QEvent* event) {
    const bool r = QTableView::event(event);
    // The style and the font decide the titles' and the rows' heights.
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::FontChange)
        AjustarLinhasVisiveis();
    return r;
}

QSize TDBGridVorstal::minimumSizeHint() const {
    QSize s = QTableView::minimumSizeHint();
    if (linhasVisiveis_ > 0) {
        // Titles without columns yet are as high as a row; the columns tell their own height
        // when they come (AjustarLinhasVisiveis on a reset).
        const int titulos = !horizontalHeader()->isVisibleTo(this)
                                ? 0
                                : qMax(horizontalHeader()->sizeHint().height(),
                                       verticalHeader()->defaultSectionSize());
        const int barra = horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                              ? 0
                              : horizontalScrollBar()->sizeHint().height();
        s.setHeight(qMax(s.height(), 2 * frameWidth() + titulos + barra +
                                         linhasVisiveis_ * verticalHeader()->defaultSectionSize()));
    }
    return s;
}

QSize TDBGridVorstal::sizeHint() const {
    return QTableView::sizeHint().expandedTo(minimumSizeHint());
}

TDataSource* TDBGridVorstal::DataSource() const {
    return modelo_->DataSource();
}

void TDBGridVorstal::SetDataSource(TDataSource* fonte) {
    modelo_->SetDataSource(fonte);
}

TClientDataSet* TDBGridVorstal::DataSet() const {
    TDataSource* fonte = modelo_->DataSource();
    TClientDataSet* ds = fonte ? fonte->DataSet() : nullptr;
    return ds && ds->Active() ? ds : nullptr;
}

void TDBGridVorstal::SetReadOnly(bool v) {
    readOnly_ = v;
    setEditTriggers(v ? QAbstractItemView::NoEditTriggers : kEdicao);
}

void TDBGridVorstal::SetImageList(const QList<QPixmap>& imagens) {
    imageList_ = imagens;
    viewport()->update();
}

TCheckColumn* TDBGridVorstal::ColunaDoCampo(const QString& nomeCampo) {
    const QString chave = nomeCampo.toUpper();
    TCheckColumn*& coluna = colunas_[chave];
    if (!coluna)
        coluna = new TCheckColumn(this, nomeCampo);
    return coluna;
}

TCheckColumn* TDBGridVorstal::Columns(int coluna) {
    const TField* campo = CampoDaColuna(coluna);
    return campo ? ColunaDoCampo(campo->FieldName()) : nullptr;
}

TCheckColumn* TDBGridVorstal::ColunaExistente(int coluna) const {
    const TField* campo = CampoDaColuna(coluna);
    return campo ? colunas_.value(campo->FieldName().toUpper()) : nullptr;
}

TField* TDBGridVorstal::CampoDaColuna(int coluna) const {
    return modelo_->CampoDaColuna(coluna);
}

int TDBGridVorstal::SelectedIndex() const {
    const QModelIndex atual = currentIndex();
    return atual.isValid() ? atual.column() : -1;
}

void TDBGridVorstal::SetSelectedIndex(int coluna) {
    const QModelIndex atual = currentIndex();
    const int linha = atual.isValid() ? atual.row() : modelo_->LinhaAtual();
    if (linha < 0 || coluna < 0 || coluna >= modelo_->columnCount())
        return;
    setCurrentIndex(modelo_->index(linha, coluna));
}

TField* TDBGridVorstal::SelectedField() const {
    return CampoDaColuna(SelectedIndex());
}

bool TDBGridVorstal::CelulaMarcada(const QModelIndex& indice) {
    const TCheckColumn* coluna = ColunaExistente(indice.column());
    const TField* campo = CampoDaColuna(indice.column());
    if (!coluna || !campo)
        return false;
    if (campo->DataType() == ftBoolean)
        return indice.data(TDataSetTableModel::ValorRole).toBool();
    return TextoCelula(*campo, indice) == coluna->ValueChecked();
}

bool TDBGridVorstal::ColunaSomenteLeitura(int coluna) {
    const TCheckColumn* c = ColunaExistente(coluna);
    const TField* campo = CampoDaColuna(coluna);
    return readOnly_ || !campo || campo->ReadOnly() || campo->DataSet()->ReadOnly() ||
           (c && c->ReadOnly());
}

int TDBGridVorstal::LarguraCaracteres(int caracteres) const {
    const int margem = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return fontMetrics().horizontalAdvance(QString(caracteres, QLatin1Char('0'))) + 2 * margem;
}

void TDBGridVorstal::AplicarLarguras(bool todas) {
    if (todas)
        larguras_.clear();
    for (int c = 0; c < modelo_->columnCount(); ++c) {
        const TField* campo = CampoDaColuna(c);
        const int largura = campo != nullptr ? campo->DisplayWidth() : 0;
        if (largura <= 0)
            continue;
        const QString nome = campo->FieldName().toUpper();
        if (larguras_.value(nome) == largura)
            continue;
        larguras_.insert(nome, largura);
        setColumnWidth(c, LarguraCaracteres(largura));
    }
}

void TDBGridVorstal::AlternarCheck() {
    const int indice = SelectedIndex();
    const TCheckColumn* coluna = ColunaExistente(indice);
    TField* campo = CampoDaColuna(indice);
    if (!coluna || coluna->ColumnType() != tcCheck || !campo || ColunaSomenteLeitura(indice))
        return;
    TClientDataSet* ds = campo->DataSet();
    const int linha = currentIndex().row();
    if (linha != ds->LinhaAtualVisao())
        ds->IrParaLinhaVisao(linha);
    ds->Edit();
    if (campo->DataType() == ftBoolean) {
        campo->SetAsBoolean(!campo->AsBoolean());
    } else {
        const bool marcado =
            Itens(coluna->ValueChecked()).contains(campo->AsString(), Qt::CaseInsensitive);
        campo->SetAsString(
            Itens(marcado ? coluna->ValueUnchecked() : coluna->ValueChecked()).value(0));
    }
    ds->Post();
}

void TDBGridVorstal::AlternarCheckProtegido() {
    FuncoesVisuais::Protegido([this] { AlternarCheck(); });
}

void TDBGridVorstal::Clicou(const QModelIndex& indice) {
    if (indice.isValid()) {
        AlternarCheckProtegido();
        emit CellClick(indice.column());
    }
}

void TDBGridVorstal::ProximaColuna() {
    const int total = modelo_->columnCount();
    const int atual = SelectedIndex();
    if (total == 0 || atual < 0)
        return;
    for (int passo = 1; passo <= total; ++passo) {
        const int c = (atual + passo) % total;
        if (!isColumnHidden(c)) {
            SetSelectedIndex(c);
            return;
        }
    }
}

bool TDBGridVorstal::TratarBaixoNoFim() {
    TClientDataSet* ds = DataSet();
    const QModelIndex atual = currentIndex();
    if (!ds || !atual.isValid() || atual.row() < modelo_->rowCount() - 1)
        return false;
    if (!allowAppend_) {
        // Nothing below the last row: an empty pending row goes away.
        if (ds->State() == dsInsert && !ds->Modified())
            ds->Cancel();
        return true;
    }
    if (!readOnly_ && !ds->ReadOnly()) {
        ds->CheckBrowseMode();
        ds->Append();
    }
    return true;
}

void TDBGridVorstal::keyPressEvent(QKeyEvent* event) {
    const bool semModificador = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        state() != QAbstractItemView::EditingState) {
        ProximaColuna();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Down && semModificador) {
        bool tratado = false;
        try {
            tratado = TratarBaixoNoFim();
        } catch (const std::exception&) {
            FuncoesVisuais::MostrarExcecao(std::current_exception());
            tratado = true;
        }
        if (tratado) {
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
    if (event->key() == Qt::Key_Space && semModificador)
        AlternarCheckProtegido();
}
