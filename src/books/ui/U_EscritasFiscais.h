#pragma once

#include <QString>

#include "U_ProcessamentoPadrao.h"

class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QSpinBox;
class QVBoxLayout;
class TClientDataSet;
class TComboValores;
class TControleEscritaFiscal;
class TDBGridVorstal;
class TDataSource;

// The period list of the ICMS/IPI bookkeeping (book "F") shared by the control panel and the
// book views: the logged taxpayer's establishments, the exercise year, the twelve months with
// their status, the receipt entry of a closed month and the printing of the ledger books.
class TF_EscritasFiscais : public TF_ProcessamentoPadrao {
    Q_OBJECT
  public:
    explicit TF_EscritasFiscais(QWidget* parent = nullptr);
    ~TF_EscritasFiscais() override;

    void ConfigurarFormulario() override;
    void FormCreate();
    void FormShow();

    TControleEscritaFiscal* Escrita() const;
    // The period list (never null once created).
    TClientDataSet* DataSetEscrita() const;

    QSpinBox* sedExercicio = nullptr;
    TComboValores* CB_Estabelecimento = nullptr;
    TDBGridVorstal* dbgEscritas = nullptr;
    TDataSource* DS_Dados = nullptr;
    QGroupBox* G_Escrituracao = nullptr;
    QPushButton* btbimprimir = nullptr;
    QPushButton* btbAlterar = nullptr;
    QPushButton* btbSair = nullptr;
    QPushButton* BB_Ajuda = nullptr;

    void CarregarEstabelecimentos();
    void PegarAno();
    void CarregarEscritas();
    void DS_DadosDataChange();
    void DS_DadosStateChange();
    // The receipt of the file sent, for a closed month.
    void btbAlterarClick();
    void dbgEscritasDblClick();

  protected:
    void showEvent(QShowEvent* event) override;
    // The grid's columns: field and caption.
    virtual QList<QPair<QString, QString>> Colunas() const;
    // The period actions' buttons follow the list (Habilitar) or are held off while one runs.
    virtual void HabilitarBotoes(bool Habilitar);
    // The current row's ledgers (the list is open with a row).
    virtual void CarregarApuracoes() {}
    virtual void FecharApuracoes() {}
    // A non-empty choice other than "Nenhum".
    bool EstabelecimentoEscolhido() const;
    void AtualizarBotoes();
    // Prints the ICMS or the IPI ledger book of the current month from the given ledger.
    void ImprimirICMS(const TClientDataSet* CDS_ICMS);
    void ImprimirIPI(const TClientDataSet* CDS_IPI);
    // The month number "01" to "12" of the current row.
    QString MesEscrita() const;

    QVBoxLayout* FCorpo = nullptr;
    QHBoxLayout* FBarra = nullptr;
    // While a period action runs nothing else starts.
    bool FOcupado = false;

  private:
    void Montar();
    bool FMostrado = false;
};
