#pragma once

#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "U_RelViewLivroInventario.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TClientDataSet;
class TComboBoxVorstal;
class TComboValores;
class TDBGridVorstal;
class TDataSource;

// The parameters of the inventory book (Livro de Registro de Inventário): the stored inventory
// of one establishment in a month, optionally of one reason and one activity type, the taxes
// shown and the first page number. "Pesquisar" reads the detail; "Visualizar / I&mprimir" reads
// the summaries and shows the book.
class TF_ViewParamRelInventario : public QWidget {
    Q_OBJECT
  public:
    explicit TF_ViewParamRelInventario(QWidget* parent = nullptr);
    ~TF_ViewParamRelInventario() override;

    // Chooses the establishment of that code (when it is listed).
    void EscolherEstabelecimento(const QString& Codigo);
    // Fills the inventory combo with the inventories of the chosen month (and reason).
    void CarregarInventarios();
    // Chooses an inventory entry: its date becomes the book date.
    void InventarioEscolhido();
    // "0000" form of the first page; empty or 0: "0002".
    void FormatarPagina();

    void BB_PesquisarClick();
    void BB_LimparClick();
    void BB_ImprimirClick();

    // The viewer made by the last print (owned by this window).
    TF_RelViewLivroInventario* UltimoViewer() const { return FViewer; }

    QDate FdtPeriodo;
    QString MotivoInventario;
    QString TipoProduto;

    TComboValores* CB_Motivo = nullptr;
    TComboValores* CB_Estabelecimento = nullptr;
    TComboValores* CB_MesApuracao = nullptr;
    QSpinBox* SE_AnoApuracao = nullptr;
    TComboValores* CB_TipoProduto = nullptr;
    QLineEdit* E_pagina = nullptr;
    TComboBoxVorstal* CB_Inventario = nullptr;
    QGroupBox* G_Impostos = nullptr;
    QCheckBox* CK_ICMS = nullptr;
    QCheckBox* CK_PIS = nullptr;
    QCheckBox* CK_COFINS = nullptr;
    QPushButton* BB_Pesquisar = nullptr;
    QPushButton* BB_Limpar = nullptr;
    QPushButton* BB_Imprimir = nullptr;
    QPushButton* BB_Sair = nullptr;
    TDBGridVorstal* DBG_Inventario = nullptr;
    TClientDataSet* CDS_RelInventario = nullptr;
    TClientDataSet* CDS_RelInventarioResumo = nullptr;
    TClientDataSet* CDS_RelInventarioPropriedade = nullptr;

  private:
    QString Contribuinte() const;
    QString Estabelecimento() const;
    // The last day of the chosen month and year; invalid without a month.
    QDate FimDoMes() const;
    bool InventarioSelecionado() const;

    TDataSource* DS_RelInventario = nullptr;
    QPointer<TF_RelViewLivroInventario> FViewer;
};
