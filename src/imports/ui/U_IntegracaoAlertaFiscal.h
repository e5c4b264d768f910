#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TDBGridVorstal;
class TDataSource;
class TProcessaAlertaFiscal;

// The tax-classification tool: reads the XML of a store association's ICMS classifications,
// lists the updates of the ERP's products and writes them as a script (TProcessaAlertaFiscal).
// Opened modally; freed when closed.
class TF_IntegracaoAlertaFiscal : public QDialog {
    Q_OBJECT
  public:
    explicit TF_IntegracaoAlertaFiscal(QWidget* parent = nullptr);
    ~TF_IntegracaoAlertaFiscal() override;

    QLineEdit* RzEdit1 = nullptr;
    QLineEdit* RzEdit2 = nullptr;
    QLineEdit* RzEdit3 = nullptr;
    QPushButton* RzButton1 = nullptr;
    QPushButton* RzButton2 = nullptr;
    TDBGridVorstal* DBGrid1 = nullptr;
    TDBGridVorstal* DBGrid2 = nullptr;
    TDataSource* DS_TRIBUTAC = nullptr;
    TDataSource* DS_UpdateProdut = nullptr;

    // The tool's work (nullptr without a connection).
    TProcessaAlertaFiscal* Processo() const { return processo_; }

    // "PROCESSAR XML": reads the XML and builds the list of updates.
    void RzButton1Click();
    // "Gerar Arquivo de Script Oracle": writes the script file.
    void RzButton2Click();

  private:
    void Montar();
    TProcessaAlertaFiscal* Exigir() const;

    TProcessaAlertaFiscal* processo_ = nullptr;
};
