#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <memory>

class QCheckBox;
class QGroupBox;
class QPushButton;
class TClientDataSet;
class TComboBoxVorstal;
class TConexaoServidor;
class TDBGridVorstal;
class TDataSource;
class TFiltroEnter;
class TParamContabil;

// "View de Parâmetros da Integração Contábil": the accounting parameters of the logged taxpayer
// for one accounting year, as four lists (participants, CFOP, service types, fiscal result) of
// which the ticked options are searched; the grid shows the participants, the printout all four
// under the header of the taxpayer's own-code establishment.
class TF_ViewParamContabil : public QWidget {
    Q_OBJECT
  public:
    explicit TF_ViewParamContabil(QWidget* parent = nullptr);
    ~TF_ViewParamContabil() override;

    // The template beside the program.
    static QString CaminhoModelo();

    TClientDataSet* CDS_DadosContribuinte() const { return FDadosContribuinte.get(); }
    TClientDataSet* CDS_Participante() const { return FListas[0].get(); }
    TClientDataSet* CDS_CFOP() const { return FListas[1].get(); }
    TClientDataSet* CDS_Servicos() const { return FListas[2].get(); }
    TClientDataSet* CDS_ResultadoFiscal() const { return FListas[3].get(); }

    TComboBoxVorstal* CB_Exercicio = nullptr;
    TComboBoxVorstal* CB_Estabelecimento = nullptr;
    QGroupBox* CKG_Opcao = nullptr;
    // The options, in list order: "Participantes", "CFOP", "Serviços", "Resultado Fiscal".
    QList<QCheckBox*> Opcoes;
    QPushButton* BB_Pesquisar = nullptr;
    QPushButton* BB_Limpar = nullptr;
    QPushButton* BB_Sair = nullptr;
    QPushButton* BB_Imprimir = nullptr;
    QPushButton* BB_Ajuda = nullptr;
    TDBGridVorstal* DBG_Dados = nullptr;

    void FormShow();
    void BB_PesquisarClick();
    void BB_LimparClick();
    void BB_ImprimirClick();

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void Montar();
    void CarregarCombos();
    QString Contribuinte() const;
    bool AlgumaLinha() const;

    TConexaoServidor* FConexao = nullptr;
    std::unique_ptr<TParamContabil> FObjetoNegocio;
    std::unique_ptr<TClientDataSet> FDadosContribuinte;
    std::unique_ptr<TClientDataSet> FListas[4];
    TDataSource* FFonte = nullptr;
    TFiltroEnter* FFiltroEnter = nullptr;
    bool FMostrada = false;
};
