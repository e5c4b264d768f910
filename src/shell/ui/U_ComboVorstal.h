#pragma once

#include <QComboBox>
#include <QString>
#include <QStringList>
#include <functional>

#include "U_FieldDataLink.h"

class TDataSource;
class TField;

// The combo every own combo derives from: item texts (Items) with a parallel value list (Values)
// kept in each item's data, and the current Value. When its list closes it takes the selected
// item (or clears itself when none is selected), tells the window (CloseUp) and moves the focus
// to the next control in tab order.
class TComboValores : public QComboBox {
    Q_OBJECT
  public:
    // Characters the combo shows at its narrowest, whatever its items.
    static constexpr int kCaracteresMinimos = 10;

    explicit TComboValores(QWidget* parent = nullptr);
    ~TComboValores() override;

    QStringList Items() const;
    QStringList Values() const;
    void AddItemValue(const QString& item, const QString& valor);
    // Clears the item texts and the values.
    void LimparItensValores();

    // The value of the selected item; "" with none.
    QString Value() const;
    // Selects the item of that value; no item has it: nothing is selected (and the text of an
    // editable combo is cleared). Does not write a bound field.
    void SetValue(const QString& valor);
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int i) { setCurrentIndex(i); }
    QString Text() const { return currentText(); }
    // The edit text (editable combos).
    void SetText(const QString& texto);
    // The list is open.
    bool ListaAberta() const { return listaAberta_; }

    void showPopup() override;
    void hidePopup() override;

  signals:
    // The list closed (after the selection was taken, before the focus moves on).
    void CloseUp();

  protected:
    // Sets the text and Value to those of the selected item; data-aware combos also write the
    // bound field.
    virtual void TomarSelecao();
    // Sets the text and Value to empty; data-aware combos also empty the bound field.
    virtual void LimparSelecao();
    // The list closed without an item being chosen.
    virtual void SelecaoSemEscolha();
    // Moves the focus to the next control of the window, as Tab does.
    void MoverFocoProximo();

  private:
    void ListaFechada();

    bool listaAberta_ = false;
    bool escolhaFeita_ = false;
};

// A combo bound to a field of a data source: shows the item whose value the field holds and
// writes the value of an item the user chooses into the field.
class TDBComboValores : public TComboValores {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
  public:
    explicit TDBComboValores(QWidget* parent = nullptr);
    ~TDBComboValores() override;

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* fonte) { link_.SetDataSource(fonte); }
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& nome) { link_.SetFieldName(nome); }
    // The bound field of the open dataset, or nullptr.
    TField* Field() const { return link_.Field(); }
    // Shows the field's value again (selects its item); the filling routines call it after
    // adding options, so a value bound before the options existed shows.
    void MostrarCampo();

  protected:
    void TomarSelecao() override;
    void LimparSelecao() override;
    // Writes a value into the bound field (putting the dataset in edit state) when it differs.
    void GravarCampo(const QString& valor);
    TFieldDataLink& Link() { return link_; }

  private:
    TFieldDataLink link_;
    bool gravando_ = false;
};

// A data-aware combo over a fixed option list (fiscal enumerations, filled by
// FuncoesVisuais::MontarDBComboBox). Enter opens its list and a second Enter closes it, after
// which the focus moves on.
class TDBComboBoxVorstal : public TDBComboValores {
    Q_OBJECT
  public:
    explicit TDBComboBoxVorstal(QWidget* parent = nullptr);

    void hidePopup() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

    // The list was opened by the Enter key.
    bool FDDLAberto = false;
};
