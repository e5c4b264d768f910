#pragma once

#include "U_ProcessamentoPadrao.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TComboBoxVorstal;
class TComboValores;
class TCorrigeNota;
class TDBGridVorstal;

// The header correction's window: the user picks the document kind, the month and the
// establishment; "&Verificar" lists the documents whose header differs from the sums of their
// items, "&Processar" rewrites those headers from the items one document at a time (each in its
// own transaction) and "&Cancelar" stops the run before the next document.
class TF_ProcCorrecaoCabecalho : public TF_ProcessamentoPadrao {
    Q_OBJECT
  public:
    static const QString kConfirmacao;

    explicit TF_ProcCorrecaoCabecalho(QWidget* parent = nullptr);
    ~TF_ProcCorrecaoCabecalho() override;

    void ConfigurarFormulario() override;
    TCorrigeNota* Corretor() const;

    void btnVerificarClick();
    void btnProcessarClick();
    void btnCancelarProcessoClick();
    // "&Verificar" only while a month and an establishment are chosen.
    void CB_EstabelecimentoChange();
    void CB_MesChange();
    // The page "Resumo" shows the current row's values.
    void AtualizarResumo();

    QGroupBox* GB_TipoDocto = nullptr;
    QRadioButton* RB_DocumentosFiscais = nullptr;
    QRadioButton* RB_DemaisDocumentos = nullptr;
    TComboValores* CB_Mes = nullptr;
    QSpinBox* SPE_Ano = nullptr;
    QPushButton* btnProcessar = nullptr;
    QPushButton* btnVerificar = nullptr;
    QPushButton* btnCancelarProcesso = nullptr;
    QPushButton* BB_Ajuda = nullptr;
    QGroupBox* GB_Status = nullptr;
    QLabel* L_PontoProc = nullptr;
    QProgressBar* PS_Processamento = nullptr;
    TComboBoxVorstal* CB_Estabelecimento = nullptr;
    TDBGridVorstal* DBG_Notas = nullptr;
    QTabWidget* PC_Resumo = nullptr;
    // The value editors of the page "Resumo", by field.
    QList<QPair<QString, QLineEdit*>> EditoresResumo;

  private:
    // The radio group's index: 0 invoices, 1 other documents.
    int TipoDocto() const;
    // The end of a run, completed, cancelled or failed.
    void EncerrarProcesso();
    void FormatarLista();
    void AtualizarVerificar();
};
