#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "U_ClasseNegocio.h"

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class TClientDataSet;
class TComboBoxVorstal;
class TConexaoServidor;
class TDBGridVorstal;
class TDoctoFiscal;
class TResumoImpostos;

// "View de Resumos Fiscais": the eighteen ICMS, IPI, PIS and COFINS summaries of a date range,
// entries and exits side by side with the tax totals of each side and their difference, and
// the print of the summary loaded last. A check on the movements, not the ledger.
class TF_ViewResumosFiscais : public QWidget {
    Q_OBJECT
  public:
    // The taxes of the pages, in page order.
    enum TImposto { impICMS, impIPI, impPIS, impCOFINS };

    explicit TF_ViewResumosFiscais(QWidget* parent = nullptr);
    ~TF_ViewResumosFiscais() override;

    TResumoImpostos* ObjetoNegocio() const { return FObjetoNegocio.get(); }
    int CodRelatorio() const { return FCodRelatorio; }
    QString EstabelecimentoSelecionado;

    // The template of a summary code (1 to 18); empty outside.
    static QString NomeModelo(int Codigo);
    // The button of a summary code (1 to 18).
    QPushButton* Botao(int Codigo) const;

    TClientDataSet* CDS_Entrada(TImposto Imposto) const;
    TClientDataSet* CDS_Saida(TImposto Imposto) const;
    TClientDataSet* CDS_DadosContribuinte() const { return FDadosContribuinte.get(); }
    // The three totals of a tax: entries, exits, difference.
    QLabel* Total(TImposto Imposto, int Qual) const;
    QLabel* Titulo(TImposto Imposto) const;

    TComboBoxVorstal* CB_Estabelecimento = nullptr;
    QDateEdit* DTE_DataInicial = nullptr;
    QDateEdit* DTE_DataFinal = nullptr;
    QCheckBox* CB_ListarServicos = nullptr;
    QStackedWidget* PG_Resumos = nullptr;
    QPushButton* btbSair = nullptr;
    QPushButton* BB_LimparPesquisa = nullptr;
    QPushButton* BB_Imprimir = nullptr;
    QPushButton* BB_Ajuda = nullptr;

    // Loads the summary of the code (1 to 18), as its button does.
    void CarregarResumo(int Codigo);
    void BB_LimparPesquisaClick();
    void BB_ImprimirClick();
    void DTE_DataInicialChange();
    // Leaving the end date: a start after it moves to it.
    void DTE_DataFinalExit();

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    struct TPagina;
    void Montar();
    void CarregarCombo();
    void PrepararDataSet(TClientDataSet* DataSet);
    void CalcularTotais(TImposto Imposto);
    void Travar(bool Travado);

    TConexaoServidor* FConexao = nullptr;
    std::unique_ptr<TResumoImpostos> FObjetoNegocio;
    TNegocioPtr<TDoctoFiscal> FDoctoFiscal;
    std::unique_ptr<TClientDataSet> FDadosContribuinte;
    std::vector<std::unique_ptr<TPagina>> FPaginas;
    std::vector<QPushButton*> FBotoes;  // by code - 1
    int FCodRelatorio = 0;
    bool FMostrada = false;
};
