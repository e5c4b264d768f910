#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <memory>
#include <vector>

#include "U_DataSource.h"

class QItemSelectionModel;

// Shows a dataset in a grid: rows in the dataset's current order, filter and master range (the
// row being inserted included), columns the visible fields with their DisplayLabel as headers.
// Cells are read in place from the dataset. Display role: the field's DisplayText; edit role:
// the field's Brazilian edit text (so the plain line editor edits every kind); ValorRole: the
// value as stored; alignment: the field's. Editing a cell runs Edit, set, Post; a refused value
// or post leaves the row as it was and is reported through ErroEdicao. The grid sizes a column
// from its field's DisplayWidth.
class TDataSetTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Papeis { ValorRole = Qt::UserRole + 1 };

    explicit TDataSetTableModel(QObject* parent = nullptr);
    ~TDataSetTableModel() override;

    // The model follows the source (its dataset may change); not owned.
    void SetDataSource(TDataSource* fonte);
    TDataSource* DataSource() const;
    // Shortcut: the model over a dataset through a data source of its own.
    void SetDataSet(TClientDataSet* ds);

    // The field shown in a column, nullptr when out of range.
    TField* CampoDaColuna(int coluna) const;
    // The column of a field, -1 when the field is not shown.
    int ColunaDoCampo(const QString& nomeCampo) const;
    // The view row that is the dataset's current row, -1 without one.
    int LinhaAtual() const;

    // With true, a whole change of the rows that leaves the shown columns as they were (a list
    // read anew, another dataset of the same fields) keeps the views' columns: the rows are
    // removed or inserted and every cell and caption announced as changed, instead of a reset
    // of the model. False (the default): every whole change is a reset.
    void SetManterColunas(bool v) { manterColunas_ = v; }
    bool ManterColunas() const { return manterColunas_; }

    // Makes a view's current row and the dataset's cursor follow each other.
    void VincularSelecao(QItemSelectionModel* selecao);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  public slots:
    // Moves the dataset's cursor to a row (posting a pending row first; a refusal is reported).
    void IrParaLinha(int linha);

  signals:
    void LinhaAtualMudou(int linha);
    // A value or a post was refused; the row stays as it was.
    void ErroEdicao(const QString& mensagem);

  private:
    class TLink;
    friend class TLink;

    void Reiniciar();
    void RecalcularColunas();
    void SincronizarSelecao();
    void ReportarErro(const QString& mensagem);

    std::unique_ptr<TLink> link_;
    std::unique_ptr<TDataSource> fontePropria_;
    std::vector<int> colunas_;  // field index of each column
    int linhas_ = 0;            // rows as last announced to the views
    QPointer<QItemSelectionModel> selecao_;
    bool sincronizando_ = false;
    bool manterColunas_ = false;
    int ultimaLinha_ = -1;
};
