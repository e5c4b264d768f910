#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class QCheckBox;
class QDateEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class TClientDataSet;
class TComboBoxVorstal;
class TComboValores;
class TConexaoServidor;
class TDataSetTableModel;
class TPlanoContasDiario;

// "View de Plano de Contas - Diário": searches the chart of one accounting year of the logged
// taxpayer (whole or one branch) and prints it plain or in the journal-binding layout, from a
// first sheet number and with an issue date.
class TF_ViewPlanoContasDiario : public QWidget {
    Q_OBJECT
  public:
    explicit TF_ViewPlanoContasDiario(QWidget* parent = nullptr);
    ~TF_ViewPlanoContasDiario() override;

    // The plain and the binding templates beside the program.
    static QString CaminhoModelo(bool Encadernacao);

    TClientDataSet* CDS_PlanoContas() const { return FPlanoContas.get(); }
    TClientDataSet* CDS_DadosContribuinte() const { return FDadosContribuinte.get(); }

    TComboValores* CB_Estabelecimento = nullptr;
    TComboValores* CB_Exercicio = nullptr;
    TComboBoxVorstal* CB_Conta = nullptr;
    QSpinBox* E_Folha = nullptr;
    QDateEdit* E_DataEmissao = nullptr;
    QCheckBox* CK_OrdemAlfabetica = nullptr;
    QCheckBox* CK_Encadernacao = nullptr;
    QPushButton* BB_Pesquisar = nullptr;
    QPushButton* BB_Limpar = nullptr;
    QPushButton* BB_Sair = nullptr;
    QPushButton* BB_Imprimir = nullptr;
    QPushButton* BB_Ajuda = nullptr;
    QTableView* DBG_Dados = nullptr;

    void FormShow();
    void BB_PesquisarClick();
    void BB_LimparClick();
    void BB_ImprimirClick();
    void Imprimir(const QString& Tipo);

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void Montar();
    void CarregarCombos();
    QString Contribuinte() const;

    TConexaoServidor* FConexao = nullptr;
    std::unique_ptr<TPlanoContasDiario> FPlanoContasDiario;
    std::unique_ptr<TClientDataSet> FPlanoContas;
    std::unique_ptr<TClientDataSet> FDadosContribuinte;
    TDataSetTableModel* FModelo = nullptr;
    bool FMostrada = false;
};
