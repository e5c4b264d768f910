#pragma once

#include <QGroupBox>
#include <QList>
#include <QString>
#include <functional>

#include "U_FieldDataLink.h"

class QRadioButton;
class TDataSource;
class TField;

// A group of radio buttons bound to a text field: each button stands for one value, the button
// of the field's value is checked (none for another value or null), and choosing a button writes
// its value (putting the dataset in edit state).
class TDBRadioGroupVorstal : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
  public:
    explicit TDBRadioGroupVorstal(const QString& Titulo, QWidget* parent = nullptr);
    ~TDBRadioGroupVorstal() override;

    void SetDataSource(TDataSource* fonte) { link_.SetDataSource(fonte); }
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& nome) { link_.SetFieldName(nome); }

    // Adds a button for the value with its caption.
    void AdicionarItem(const QString& Valor, const QString& Rotulo);
    // The value of the checked button; empty when none is.
    QString Valor() const;
    // Checks the button of the value, as the user does (the field takes it).
    void Escolher(const QString& Valor);
    QRadioButton* Botao(int Indice) const { return botoes_.value(Indice); }

    // After the user chose a button and the field took its value.
    std::function<void()> OnEscolha;

  private:
    void MostrarCampo();

    TFieldDataLink link_;
    QList<QRadioButton*> botoes_;
    QStringList valores_;
    bool gravando_ = false;
};
