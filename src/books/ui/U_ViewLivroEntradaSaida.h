#pragma once

#include <QDate>
#include <QString>

#include "U_EscritasFiscais.h"
#include "U_RelViewLivroRegistrosEntSai.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QTabWidget;
class TComboBoxVorstal;

// The period list of the EFD Fiscal with the register books of the current month: the entry
// book (Registro de Entradas) and the exit book (Registro de Saídas), filtered by dates, CFOP,
// state and participant, from a first sheet number. No period actions.
class TF_ViewLivroEntradaSaida : public TF_EscritasFiscais {
    Q_OBJECT
  public:
    explicit TF_ViewLivroEntradaSaida(QWidget* parent = nullptr);
    ~TF_ViewLivroEntradaSaida() override;

    void ConfigurarFormulario() override;

    QTabWidget* PC_Livro = nullptr;
    QLineEdit* ED_FOLHAINI = nullptr;
    QCheckBox* CHK_Datas = nullptr;
    QGroupBox* G_Datas = nullptr;
    QLineEdit* DT_DataInicial = nullptr;
    QLineEdit* DT_DataFinal = nullptr;
    QCheckBox* CHK_FILTROCFOP = nullptr;
    QGroupBox* G_CFOP = nullptr;
    QLineEdit* ED_CFOP = nullptr;
    QComboBox* CB_UF = nullptr;
    TComboBoxVorstal* LC_PARTICIPANTE = nullptr;
    QAction* MI_LivroRegistroEntradas = nullptr;
    QAction* MI_LivroRegistroSaidas = nullptr;
    QGroupBox* G_Progresso = nullptr;
    QProgressBar* PS_Progresso = nullptr;

    // The last book's header and filters, as handed to the preview.
    const TParamRelEnt& ParametrosUltimoLivro() const { return FParamRelEnt; }

    void dbgEscritasMouseUp();
    void CHK_DatasClick();
    void CHK_FILTROCFOPClick();
    void DT_DataInicialExit();
    void MI_LivroRegistroEntradasClick();
    void MI_LivroRegistroSaidasClick();

  protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

  private:
    void Montar();
    // Loads the book (Entradas: the entry book) and shows it.
    void Imprimir(bool Entradas);
    void Progresso(int Percentual);
    // The first day of the current row's month.
    QDate PrimeiroDiaMes() const;

    TParamRelEnt FParamRelEnt;
};
