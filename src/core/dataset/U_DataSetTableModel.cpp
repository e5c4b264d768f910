/*
 * Shows a dataset's rows and visible fields as a Qt table, reading each cell in place when a view
 * asks. A nested link hears the data source's events and turns them into Qt's begin/end row
 * signals or a reset, while the model keeps a cached row count and a list of shown fields that
 * must change only between such a pair. The cursor and the view's selection follow each other, and
 * a shared flag, sincronizando_, stops one from answering a move the other caused. Edits go back
 * through the dataset's own move, edit and post steps, and their errors leave as a signal.
 */
#include "U_DataSetTableModel.h"

#include <QItemSelectionModel>
#include <algorithm>

#include "U_ClientDataSet.h"
#include "U_VorstalException.h"

// Passes the data source's events to the model as Qt's row signals. Each "about to" opens one
// change that the next event closes; a change the cached row count cannot explain becomes a
// reset.
class TDataSetTableModel::TLink : public TDataLink {
  public:
    explicit TLink(TDataSetTableModel* m) : m_(m) {}

    TClientDataSet* DataSetAtivo() const { return Active() ? DataSet() : nullptr; }

    void ActiveChanged() override { m_->Reiniciar(); }

    // A model that keeps its columns waits for the change to learn whether its columns stay.
    void DataSetAboutToChange() override {
        if (m_->manterColunas_ && aberta_ == Nenhuma)
            aberta_ = Pendente;
        else
            AbrirReset();
    }
    void DataSetChanged() override {
        if (aberta_ == Reset) {
            FecharReset();
            return;
        }
        if (aberta_ == Pendente)
            aberta_ = Nenhuma;
        m_->Reiniciar();
    }

    // An insertion may also go just past the end: with 5 rows, 0 to 5 are accepted and 6 becomes a
    // reset.
    void RowAboutToBeInserted(int linha) override {
        if (aberta_ != Nenhuma || linha < 0 || linha > m_->linhas_)
            return AbrirReset();
        // Raised before the begin signal because a selection model may shift its current index
        // while rows change, and that must not move the dataset's cursor.
        m_->sincronizando_ = true;
        m_->beginInsertRows(QModelIndex(), linha, linha);
        aberta_ = Insercao;
    }
    void RowInserted() override {
        if (aberta_ == Insercao) {
            // The count changes between begin and end, so that views asking rowCount on the end
            // signal get the new number.
            ++m_->linhas_;
            m_->endInsertRows();
            aberta_ = Nenhuma;
            m_->sincronizando_ = false;
        } else {
            FecharReset();
        }
        // Comes after the flag is lowered; while it is raised, the selection would be left
        // untouched.
        m_->SincronizarSelecao();
    }

    // Only an existing row can go: with 5 rows, 0 to 4 are accepted.
    void RowAboutToBeRemoved(int linha) override {
        if (aberta_ != Nenhuma || linha < 0 || linha >= m_->linhas_)
            return AbrirReset();
        m_->sincronizando_ = true;
        m_->beginRemoveRows(QModelIndex(), linha, linha);
        aberta_ = Remocao;
    }
    void RowRemoved() override {
        if (aberta_ == Remocao) {
            --m_->linhas_;
            m_->endRemoveRows();
            aberta_ = Nenhuma;
            m_->sincronizando_ = false;
        } else {
            FecharReset();
        }
        m_->SincronizarSelecao();
    }

    void RowAboutToBeMoved(int de, int para) override {
        if (aberta_ != Nenhuma || de < 0 || de >= m_->linhas_ || para < 0 || para >= m_->linhas_ ||
            de == para)
            return AbrirReset();
        // Qt names the destination by the row it goes before, counted before the move.
        const int destino = para > de ? para + 1 : para;
        // With the numbering above, moving row 1 to 3 gives destination 4, and moving row 3 to 1
        // gives 1.
        m_->sincronizando_ = true;
        // Qt answers false, without having begun anything, when it finds the move invalid; the
        // flag is then taken back and a reset covers the change.
        if (!m_->beginMoveRows(QModelIndex(), de, de, QModelIndex(), destino)) {
            m_->sincronizando_ = false;
            return AbrirReset();
        }
        aberta_ = Movimento;
    }
    void RowMoved() override {
        if (aberta_ == Movimento) {
            // A move keeps the number of rows, so linhas_ stays as it is.
            m_->endMoveRows();
            aberta_ = Nenhuma;
            m_->sincronizando_ = false;
        } else {
            FecharReset();
        }
        m_->SincronizarSelecao();
    }

    void RecordChanged(TField* campo) override {
        TClientDataSet* ds = DataSetAtivo();
        if (!ds)
            return;
        const int linha = ds->LinhaAtualVisao();
        if (linha < 0 || linha >= m_->linhas_ || m_->colunas_.empty())
            return;
        if (campo) {
            // Looked up by name among the shown columns; a hidden field gives -1 and no signal.
            const int c = m_->ColunaDoCampo(campo->FieldName());
            if (c >= 0)
                emit m_->dataChanged(m_->index(linha, c), m_->index(linha, c));
        } else {
            emit m_->dataChanged(m_->index(linha, 0),
                                 m_->index(linha, int(m_->colunas_.size()) - 1));
        }
    }

    void DataSetScrolled() override { m_->SincronizarSelecao(); }

  private:
    // At most one change is open at a time. Pendente has sent no begin signal yet; the other
    // states except Nenhuma owe Qt the matching end signal.
    enum Mudanca { Nenhuma, Reset, Insercao, Remocao, Movimento, Pendente };

    // Repeated calls open a single reset, so several events may ask for one before it is closed.
    void AbrirReset() {
        if (aberta_ == Reset)
            return;
        m_->sincronizando_ = true;
        m_->beginResetModel();
        aberta_ = Reset;
    }
    // Opens the reset itself when none is open, so that columns and row count are always replaced
    // between Qt's begin and end.
    void FecharReset() {
        if (aberta_ != Reset)
            AbrirReset();
        m_->RecalcularColunas();
        TClientDataSet* ds = DataSetAtivo();
        m_->linhas_ = ds ? ds->LinhasVisao() : 0;
        m_->endResetModel();
        aberta_ = Nenhuma;
        m_->sincronizando_ = false;
        m_->SincronizarSelecao();
    }

    friend class TDataSetTableModel;
    TDataSetTableModel* m_;
    Mudanca aberta_ = Nenhuma;
};

TDataSetTableModel::TDataSetTableModel(QObject* parent)
    : QAbstractTableModel(parent), link_(std::make_unique<TLink>(this)) {}

TDataSetTableModel::~TDataSetTableModel() {
    // Leave the source before it may go, so no event reaches a model being destroyed.
    link_.reset();
}

void TDataSetTableModel::SetDataSource(TDataSource* fonte) {
    link_->SetDataSource(fonte);
    // The link has left the model's own source by now, so it can be freed; passing that same
    // source in keeps it.
    if (fonte != fontePropria_.get())
        fontePropria_.reset();
}

TDataSource* TDataSetTableModel::DataSource() const {
    return link_->DataSource();
}

// The model's own source is made on first use and kept; later calls only change its dataset, and
// the link stays attached.
void TDataSetTableModel::SetDataSet(TClientDataSet* ds) {
    if (!fontePropria_) {
        fontePropria_ = std::make_unique<TDataSource>();
        fontePropria_->SetDataSet(ds);
        link_->SetDataSource(fontePropria_.get());
    } else {
        fontePropria_->SetDataSet(ds);
    }
}

// Translates a column to a field through colunas_, which skips hidden fields: with fields 0, 1, 2
// and 1 hidden, column 1 is field 2.
TField* TDataSetTableModel::CampoDaColuna(int coluna) const {
    TClientDataSet* ds = link_->DataSetAtivo();
    if (!ds || coluna < 0 || coluna >= int(colunas_.size()))
        return nullptr;
    const int i = colunas_[std::size_t(coluna)];
    // The fields may have changed since colunas_ was built, so the stored position is checked
    // against the present count.
    return i < ds->FieldCount() ? ds->Fields(i) : nullptr;
}

int TDataSetTableModel::ColunaDoCampo(const QString& nomeCampo) const {
    for (int c = 0; c < int(colunas_.size()); ++c) {
        const TField* f = CampoDaColuna(c);
        if (f && f->FieldName().compare(nomeCampo, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

int TDataSetTableModel::LinhaAtual() const {
    TClientDataSet* ds = link_->DataSetAtivo();
    return ds ? ds->LinhaAtualVisao() : -1;
}

void TDataSetTableModel::VincularSelecao(QItemSelectionModel* selecao) {
    // Cuts the former selection model off, or its moves would still drive the cursor.
    if (selecao_)
        disconnect(selecao_, nullptr, this, nullptr);
    selecao_ = selecao;
    if (!selecao)
        return;
    connect(selecao, &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual, const QModelIndex&) {
                if (!sincronizando_ && atual.isValid())
                    IrParaLinha(atual.row());
            });
    SincronizarSelecao();
}

int TDataSetTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : linhas_;
}

int TDataSetTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(colunas_.size());
}

QVariant TDataSetTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= linhas_)
        return QVariant();
    const TField* campo = CampoDaColuna(index.column());
    if (!campo)
        return QVariant();
    const TClientDataSet* ds = campo->DataSet();
    // While a change is under way the dataset may already have fewer rows than the cached count.
    if (index.row() >= ds->LinhasVisao())
        return QVariant();
    const QVariant& valor = ds->ValorVisao(index.row(), campo->Index());
    switch (role) {
        case Qt::DisplayRole:
            return campo->TextoExibicao(valor);
        case Qt::EditRole:
            return campo->TextoEdicao(valor);
        case ValorRole:
            return valor;
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignVCenter) | campo->Alignment());
        default:
            return QVariant();
    }
}

QVariant TDataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        const TField* campo = CampoDaColuna(section);
        return campo ? QVariant(campo->DisplayLabel()) : QVariant();
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TDataSetTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const TField* campo = CampoDaColuna(index.column());
    if (campo && !campo->DataSet()->ReadOnly() && !campo->ReadOnly() && campo->DataType() != ftBlob)
        f |= Qt::ItemIsEditable;
    return f;
}

// Moves the cursor to the row, writes the cell and posts at once. A failure returns false, with
// the message sent through ErroEdicao.
bool TDataSetTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole && role != ValorRole)
        return false;
    if (!index.isValid() || index.row() >= linhas_)
        return false;
    TField* campo = CampoDaColuna(index.column());
    if (!campo)
        return false;
    TClientDataSet* ds = campo->DataSet();
    // Text typed in an editor goes through the field's text conversion; other values, and strings
    // given under ValorRole, are set as they are.
    const bool comoTexto =
        role == Qt::EditRole && value.metaType() == QMetaType::fromType<QString>();
    const QVariant& atual = ds->ValorVisao(index.row(), campo->Index());
    // An editor closed without a change does not edit the row.
    if (comoTexto ? value.toString() == campo->TextoEdicao(atual) : value == atual)
        return true;
    try {
        ds->IrParaLinhaVisao(index.row());
        // Leaving a pending row posts or cancels it, which can shift rows; if the cursor did not
        // end on the asked row, nothing is written.
        if (ds->LinhaAtualVisao() != index.row())
            return false;
        // Taken before Edit, which changes the state: only in browse is the edit ours to cancel.
        // In a row being inserted, a failure puts back this one value and keeps the others typed
        // so far.
        const bool iniciou = ds->State() == dsBrowse;
        const QVariant antigo = campo->Value();
        ds->Edit();
        try {
            if (comoTexto)
                campo->SetText(value.toString());
            else
                campo->SetValue(value);
            ds->Post();
        } catch (...) {
            // Leave the row as it was: drop an edit we began, or restore the value in a row the
            // dataset was already editing.
            if (iniciou) {
                ds->Cancel();
            } else {
                // A failure while restoring is swallowed, so that the first error is the one
                // rethrown and reported.
                try {
                    campo->SetValue(antigo);
                } catch (...) {
                }
            }
            throw;
        }
    } catch (const EVorstalException& e) {
        ReportarErro(e.Message);
        return false;
    } catch (const std::exception& e) {
        ReportarErro(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

void TDataSetTableModel::IrParaLinha(int linha) {
    TClientDataSet* ds = link_->DataSetAtivo();
    if (!ds)
        return;
    try {
        ds->IrParaLinhaVisao(linha);
    } catch (const EVorstalException& e) {
        ReportarErro(e.Message);
    } catch (const std::exception& e) {
        ReportarErro(QString::fromUtf8(e.what()));
    }
    // Runs after a failed move too, bringing the selection back to the row the dataset is really
    // on.
    SincronizarSelecao();
}

// Reads columns and rows anew. A reset already open is simply closed, since closing it does the
// same reading.
void TDataSetTableModel::Reiniciar() {
    if (link_->aberta_ == TLink::Reset) {
        link_->FecharReset();
        return;
    }
    if (link_->aberta_ == TLink::Pendente)
        link_->aberta_ = TLink::Nenhuma;
    TClientDataSet* ds = link_->DataSetAtivo();
    std::vector<int> colunas;
    if (ds)
        for (int i = 0; i < ds->FieldCount(); ++i)
            if (ds->Fields(i)->Visible())
                colunas.push_back(i);
    sincronizando_ = true;
    // Columns count as the same when the visible field positions match, in order. A non-empty list
    // also means there is an active dataset.
    if (manterColunas_ && !colunas.empty() && colunas == colunas_) {
        // The same columns: the views keep theirs (sections, widths, delegates); only the rows
        // and what the cells and captions show change.
        const int linhas = ds->LinhasVisao();
        // Only the tail grows or shrinks: going from 10 rows to 7 removes 7 to 9, and from 7 to 10
        // inserts 7 to 9. The rows are not matched one by one, so all cells are then announced as
        // changed.
        if (linhas < linhas_) {
            beginRemoveRows(QModelIndex(), linhas, linhas_ - 1);
            linhas_ = linhas;
            endRemoveRows();
        } else if (linhas > linhas_) {
            beginInsertRows(QModelIndex(), linhas_, linhas - 1);
            linhas_ = linhas;
            endInsertRows();
        }
        const int ultima = int(colunas_.size()) - 1;
        if (linhas_ > 0)
            emit dataChanged(index(0, 0), index(linhas_ - 1, ultima));
        emit headerDataChanged(Qt::Horizontal, 0, ultima);
    } else {
        beginResetModel();
        colunas_ = std::move(colunas);
        linhas_ = ds ? ds->LinhasVisao() : 0;
        endResetModel();
    }
    sincronizando_ = false;
    SincronizarSelecao();
}

void TDataSetTableModel::RecalcularColunas() {
    colunas_.clear();
    TClientDataSet* ds = link_->DataSetAtivo();
    if (!ds)
        return;
    for (int i = 0; i < ds->FieldCount(); ++i)
        if (ds->Fields(i)->Visible())
            colunas_.push_back(i);
}

// Brings the selection to the dataset's row and announces that row when it differs from the last
// one announced. Without a current row the selection stays as it is.
void TDataSetTableModel::SincronizarSelecao() {
    const int linha = LinhaAtual();
    if (selecao_ && !sincronizando_) {
        const QModelIndex atual = selecao_->currentIndex();
        if (linha >= 0 && linha < linhas_ && !colunas_.empty()) {
            if (!atual.isValid() || atual.row() != linha) {
                // Keeps the column the user was in, limited to those present: column 6 becomes 3
                // when only 4 remain.
                const int coluna =
                    atual.isValid() ? std::min(atual.column(), columnCount() - 1) : 0;
                sincronizando_ = true;
                selecao_->setCurrentIndex(index(linha, coluna),
                                          QItemSelectionModel::ClearAndSelect);
                sincronizando_ = false;
            }
        }
    }
    // Independent of the selection, so listeners hear of the row even with no selection model
    // linked. The new row is stored before the signal, so a nested call does not announce it
    // twice.
    if (linha != ultimaLinha_) {
        ultimaLinha_ = linha;
        emit LinhaAtualMudou(linha);
    }
}

void TDataSetTableModel::ReportarErro(const QString& mensagem) {
    emit ErroEdicao(mensagem);
}
