#pragma once

#include <QObject>
#include <vector>

#include "U_Field.h"

class TClientDataSet;
class TDataSource;

// A consumer of a data source's events (grids, data-aware controls, a detail dataset's link
// to its master). Rows are numbered as views show them (RecNo - 1); while a row is being
// inserted it has a row number of its own, so views show it before it is posted.
// "AboutTo" calls come before the dataset changes, their partners after it.
class TDataLink {
  public:
    TDataLink() = default;
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;
    virtual ~TDataLink();

    TDataSource* DataSource() const { return dataSource_; }
    void SetDataSource(TDataSource* fonte);
    // The source's dataset, or nullptr.
    TClientDataSet* DataSet() const;
    // A source that is enabled, over an open dataset.
    bool Active() const;

    // The dataset was opened or closed, the source enabled, disabled or pointed elsewhere.
    virtual void ActiveChanged() {}
    // Rows, order or structure may all have changed (also once after EnableControls).
    virtual void DataSetAboutToChange() {}
    virtual void DataSetChanged() {}
    // One row appears at `linha` (an append or insert being edited, or a posted row).
    virtual void RowAboutToBeInserted(int linha) { (void)linha; }
    virtual void RowInserted() {}
    virtual void RowAboutToBeRemoved(int linha) { (void)linha; }
    virtual void RowRemoved() {}
    // The row at `de` moves so that it ends up at `para` (indices after the move).
    virtual void RowAboutToBeMoved(int de, int para) {
        (void)de;
        (void)para;
    }
    virtual void RowMoved() {}
    // Values of the current row changed; `campo` is the one field, or nullptr for the whole row.
    virtual void RecordChanged(TField* campo) { (void)campo; }
    // The cursor moved to another row.
    virtual void DataSetScrolled() {}
    // Browse, edit or insert state changed.
    virtual void EditingChanged() {}

  private:
    friend class TDataSource;
    TDataSource* dataSource_ = nullptr;
};

// Links a dataset to its controls: passes the dataset's events on to its links and re-emits
// them as signals. A disabled source passes nothing on and its links see it as inactive.
class TDataSource : public QObject {
    Q_OBJECT
  public:
    explicit TDataSource(QObject* parent = nullptr);
    ~TDataSource() override;

    TClientDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TClientDataSet* ds);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    // The dataset's state, dsInactive without an open dataset.
    TDataSetState State() const;

  signals:
    // Browse/edit/insert state, opening and closing.
    void StateChange();
    // Data or position changed: `Field` is the one field changed in the current row, or nullptr
    // when the row, the cursor or the whole data changed.
    void DataChange(TField* Field);

  private:
    friend class TClientDataSet;
    friend class TDataLink;

    // Called by the dataset.
    void NotificarAtivo();
    void NotificarAntesMudancaGeral();
    void NotificarMudancaGeral();
    void NotificarAntesInserirLinha(int linha);
    void NotificarLinhaInserida();
    void NotificarAntesRemoverLinha(int linha);
    void NotificarLinhaRemovida();
    void NotificarAntesMoverLinha(int de, int para);
    void NotificarLinhaMovida();
    void NotificarRegistro(TField* campo);
    void NotificarRolagem();
    void NotificarEstado();
    void DataSetDestruido();

    void Vincular(TDataLink* link);
    void Desvincular(TDataLink* link);
    template <class F>
    void ParaCadaLink(F f);

    TClientDataSet* dataSet_ = nullptr;
    bool enabled_ = true;
    std::vector<TDataLink*> links_;
};
