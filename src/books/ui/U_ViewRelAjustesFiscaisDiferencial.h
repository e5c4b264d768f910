#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class QButtonGroup;
class QComboBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TAjustesFiscaisDiferencial;
class TClientDataSet;
class TComboBoxVorstal;
class TConexaoServidor;
class TDBGridVorstal;
class TDataSource;
class TF_CadIcmsRecolhimento;

// "View de Ajustes Fiscais para Diferencial de Alíquota": the items of an establishment's month
// on which DIFAL is owed, per item (printed as a listing) or per document (ticked documents
// prepare an ICMS obligation to pay, with one note per document, in the obligation window).
class TF_ViewAjustesFiscaisDiferencial : public QWidget {
    Q_OBJECT
  public:
    explicit TF_ViewAjustesFiscaisDiferencial(QWidget* parent = nullptr);
    ~TF_ViewAjustesFiscaisDiferencial() override;

    TAjustesFiscaisDiferencial* ObjetoNegocio() const { return FObjetoNegocio.get(); }
    TClientDataSet* cds_infGARE() const { return Fcds_infGARE; }
    TClientDataSet* cds_ajustes() const { return Fcds_ajustes; }
    // The obligation window of the last per-document print (owned by this window).
    TF_CadIcmsRecolhimento* JanelaRecolhimento() const;
    // 0 per item, 1 per document.
    int Agrupamento() const;

    TComboBoxVorstal* cb_estabelecimento = nullptr;
    QRadioButton* R_AgrupamentoItem = nullptr;
    QRadioButton* R_AgrupamentoNF = nullptr;
    QComboBox* CB_Mes = nullptr;
    QSpinBox* SPE_Ano = nullptr;
    QPushButton* BB_Pesquisar = nullptr;
    QPushButton* BB_Limpar = nullptr;
    QPushButton* BB_Imprimir = nullptr;
    QPushButton* BB_Sair = nullptr;
    QPushButton* BB_Ajuda = nullptr;
    TDBGridVorstal* DBG_Dados = nullptr;

    void BB_PesquisarClick();
    void BB_LimparClick();
    void BB_ImprimirClick();
    // A click on a cell of the column.
    void DBG_DadosCellClick(int Coluna);

  private:
    void Montar();
    void CarregarCombo();
    void AjustarColunas();
    void ImprimirPorItem();
    void PrepararGare();
    QString Contribuinte() const;

    TConexaoServidor* FConexao = nullptr;
    std::unique_ptr<TAjustesFiscaisDiferencial> FObjetoNegocio;
    TClientDataSet* Fcds_infGARE = nullptr;
    TClientDataSet* Fcds_ajustes = nullptr;
    TDataSource* DS_Ajustes = nullptr;
    QPointer<QWidget> FJanelaRecolhimento;
    // The grouping of the last search.
    int FAgrupamentoPesquisa = 0;
};
