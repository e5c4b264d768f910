#pragma once

#include <QDate>

#include "U_ProcessamentoPadrao.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TComboBoxVorstal;
class TComboValores;
class TDBGridVorstal;
class TImportaInventarioAjustado;

// The adjusted-inventory generator's window (administrator tools): establishment (a store of the
// ERP), reason, target value and closing month; "Gerar Inventário Ajustado" previews the rows the
// ERP values, "&Processar Arquivo" stores them in place of the stored inventory with the total
// adjusted to the target, and "&Exportal CSV / Excel" writes the stored inventory to a file.
// Without the ERP's objects in the database the window only says so.
class TF_ImportaInventarioAjustado : public TF_ProcessamentoPadrao {
    Q_OBJECT
  public:
    explicit TF_ImportaInventarioAjustado(QWidget* parent = nullptr);
    ~TF_ImportaInventarioAjustado() override;

    void ConfigurarFormulario() override;
    TImportaInventarioAjustado* Gerador() const;

    // The parameters into the business object (the date: the last day of the chosen month).
    void CopiarParametros();
    void BB_GerarClick();
    void BB_ProcessarClick();
    void BB_ExportarClick();
    // The establishments that are stores of the ERP (typed text; empty: all) into the combo.
    void CarregarEstabelecimentos(const QString& Valor);
    // The chosen store's association and code.
    void EstabelecimentoEscolhido();
    // The target value typed ("1.234,56"); 0 when it is not a number.
    double ValorAjustado() const;

    TComboBoxVorstal* CB_Estabelecimento = nullptr;
    TComboValores* CB_Motivo = nullptr;
    QLineEdit* E_ValorInventario = nullptr;
    TComboValores* CB_Mes = nullptr;
    QSpinBox* SE_Ano = nullptr;
    QPushButton* BB_Gerar = nullptr;
    QPushButton* BB_Processar = nullptr;
    QPushButton* BB_Sair = nullptr;
    QPushButton* BB_Ajuda = nullptr;
    TDBGridVorstal* DBG_Inventario = nullptr;
    QLabel* L_ValorTotal = nullptr;
    QPushButton* BB_Exportar = nullptr;
    QLineEdit* E_Diretorio = nullptr;
    QPushButton* BB_Diretorio = nullptr;
    QLineEdit* E_NomeArquivo = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // False (after saying so) when the ERP's objects are not in the database.
    bool ERPPresente();
    void MostrarTotal(double Total);

    qint64 FAssociacao = 0;
    qint64 FLoja = 0;
    bool mostrado_ = false;
};
