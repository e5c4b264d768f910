#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QTableView>

class TClientDataSet;
class TDataSetTableModel;
class TDataSource;
class TDBGridVorstal;
class TField;

enum TTipoColuna { tcNormal, tcCheck, tcImage };

// How the grid shows and edits the column of one field. A check column shows a text field with
// two values as a check box and flips it on a click or Space; an image column shows the picture
// of ImageList whose index is the position of the field's text in ValuesList.
class TCheckColumn : public QObject {
    Q_OBJECT
  public:
    TCheckColumn(TDBGridVorstal* grid, const QString& fieldName);

    const QString& FieldName() const { return fieldName_; }
    TTipoColuna ColumnType() const { return columnType_; }
    void SetColumnType(TTipoColuna v) { columnType_ = v; }
    // Text of the checked state ("T"); for toggling it may list several texts separated by ";".
    const QString& ValueChecked() const { return valueChecked_; }
    void SetValueChecked(const QString& v);
    // Text of the unchecked state ("F"); the first item of a ";" list is the one written.
    const QString& ValueUnchecked() const { return valueUnchecked_; }
    void SetValueUnchecked(const QString& v);
    // Image columns: the field texts whose position is the picture's index.
    QStringList& ValuesList() { return valuesList_; }
    const QStringList& ValuesList() const { return valuesList_; }
    // The column's own read-only setting (the grid's and the field's apply too).
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }

  private:
    TDBGridVorstal* grid_;
    QString fieldName_;
    TTipoColuna columnType_ = tcNormal;
    QString valueChecked_ = QStringLiteral("T");
    QString valueUnchecked_ = QStringLiteral("F");
    QStringList valuesList_;
    bool readOnly_ = false;
};

// The data grid of every list and child-row window: a table view over the dataset of a data
// source (one column per visible field, as wide as the field's DisplayWidth when it has one),
// with check-box and image columns. Return moves to the next column (from the last back to the
// first); Down on the last row adds no row; a title click is announced (TitleClick) for the
// windows' sorting.
class TDBGridVorstal : public QTableView {
    Q_OBJECT
  public:
    explicit TDBGridVorstal(QWidget* parent = nullptr);
    ~TDBGridVorstal() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* fonte);
    TClientDataSet* DataSet() const;
    TDataSetTableModel* Modelo() const { return modelo_; }

    // The Down key at the end of the data may add a row (false after construction).
    bool AllowAppend() const { return allowAppend_; }
    void SetAllowAppend(bool v) { allowAppend_ = v; }
    // No cell of the grid may be changed.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v);
    // Pictures of the image columns.
    const QList<QPixmap>& ImageList() const { return imageList_; }
    void SetImageList(const QList<QPixmap>& imagens);

    // The column settings of a field (created on first use, also before the dataset opens).
    TCheckColumn* ColunaDoCampo(const QString& nomeCampo);
    // The settings of the column shown at `coluna`; nullptr out of range.
    TCheckColumn* Columns(int coluna);
    // The field shown at `coluna`, or nullptr.
    TField* CampoDaColuna(int coluna) const;
    // The selected column (-1 without one) and its field.
    int SelectedIndex() const;
    void SetSelectedIndex(int coluna);
    TField* SelectedField() const;

    // A check column's cell counts as checked (the field's text equals ValueChecked exactly).
    bool CelulaMarcada(const QModelIndex& indice);
    // The settings of a column when they were ever asked for (painting uses it), or nullptr.
    TCheckColumn* ColunaExistente(int coluna) const;
    // The column may not change: its own setting, the grid's, the field's or the dataset's.
    bool ColunaSomenteLeitura(int coluna);
    // Pixels of a column that shows `caracteres` characters in the grid's font.
    int LarguraCaracteres(int caracteres) const;
    // The grid never gets shorter than its titles, that many rows and a horizontal scroll bar
    // (0, the default: no such floor), so a window's layout keeps a year's months or a list's
    // first rows in view. Such a grid's rows are one line of its font high.
    int LinhasVisiveis() const { return linhasVisiveis_; }
    void SetLinhasVisiveis(int linhas);
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

  signals:
    // A column title was clicked.
    void TitleClick(int coluna);
    // A cell was clicked (after a check cell was flipped).
    void CellClick(int coluna);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void Clicou(const QModelIndex& indice);
    // Flips the selected check cell: edit, write, post. Errors propagate.
    void AlternarCheck();
    void AlternarCheckProtegido();
    // Down on the last row: true when the key was handled here.
    bool TratarBaixoNoFim();
    void ProximaColuna();
    // Sizes the columns whose field has a display width. After a reset every such column; on a
    // change of captions only those whose width changed since it was last applied, so a column
    // the user widened stays so when the list is read again.
    void AplicarLarguras(bool todas);
    // The rows' height for a floor of visible rows, and the layout told of the new floor.
    void AjustarLinhasVisiveis();

    TDataSetTableModel* modelo_;
    QHash<QString, TCheckColumn*> colunas_;  // by upper-case field name
    QHash<QString, int> larguras_;           // display width last applied, by upper-case name
    QList<QPixmap> imageList_;
    bool allowAppend_ = false;
    bool readOnly_ = false;
    int linhasVisiveis_ = 0;
};
