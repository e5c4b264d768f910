/*
 * Declares a Qt window that ties three grids to three datasets through one data source each, with
 * two further datasets, for products and taxpayer data, that have no grid declared here. Widgets
 * and datasets are public, so other code can reach them directly, while the connection, the data
 * sources and the business object stay private. Widget, dataset and connection pointers start
 * null, so none of them may be used before it has been assigned.
 */
#pragma once

#include <QDate>
#include <QString>
#include <QWidget>
#include <memory>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TClientDataSet;
class TComboBoxVorstal;
class TConexaoServidor;
class TDBGridVorstal;
class TDataSource;
class TFiltroEnter;
class TResumoDIFAL;

// "View de Resumo DIFAL": the DIFAL ledger of a month per destination state, the invoices of
// the chosen state, the items of the chosen invoice and the products, with totals, printed in
// five layouts.
class TF_ViewResumoDIFAL : public QWidget {
    Q_OBJECT
  public:
    explicit TF_ViewResumoDIFAL(QWidget* parent = nullptr);
    // Defined outside the class because FObjetoNegocio is a unique_ptr to a type that is only
    // forward declared here; its deletion has to be compiled where TResumoDIFAL is complete.
    ~TF_ViewResumoDIFAL() override;

    // Lends the object without giving up ownership: the pointer is good while the window lives,
    // and callers must not delete it.
    TResumoDIFAL* ObjetoNegocio() const { return FObjetoNegocio.get(); }
    // Both dates start as null QDate values, for which isValid() is false, until something assigns
    // them.
    QDate DataInicial;
    QDate DataFinal;
    bool HabilitarCalculo = false;

    TClientDataSet* CDS_Sintetico = nullptr;
    TClientDataSet* CDS_Analitico = nullptr;
    TClientDataSet* CDS_Item = nullptr;
    TClientDataSet* CDS_Produto = nullptr;
    TClientDataSet* CDS_DadosContribuinte = nullptr;

    TComboBoxVorstal* CB_Estabelecimento = nullptr;
    QComboBox* CB_MesPeriodo = nullptr;
    QSpinBox* SE_AnoPeriodo = nullptr;
    QDateEdit* DT_EMISSAO = nullptr;
    QPushButton* BB_Pesquisar = nullptr;
    QPushButton* BB_LimparPesquisa = nullptr;
    QPushButton* BB_Imprimir = nullptr;
    QPushButton* btbSair = nullptr;
    QPushButton* BB_Ajuda = nullptr;
    QGroupBox* grbOpcao = nullptr;
    QRadioButton* rbtSintetico = nullptr;
    QRadioButton* rbtAnalitico = nullptr;
    QRadioButton* rbtDetalhado = nullptr;
    QRadioButton* rbtSoDetalhes = nullptr;
    QRadioButton* rbtProduto = nullptr;
    TDBGridVorstal* DBG_Sintetico = nullptr;
    TDBGridVorstal* DBG_Analitico = nullptr;
    TDBGridVorstal* DBG_Itens = nullptr;

    QLabel *lblTotDebito = nullptr, *lblTotAjusteDebito = nullptr, *lblTotFCPDeb = nullptr,
           *lblTotCredito = nullptr, *lblTotAjusteCredito = nullptr, *lblTotFCPCred = nullptr,
           *lblTotSdoDev = nullptr, *lblTotSdoCred = nullptr, *lblTotSdoAtual = nullptr;
    QLabel *lblICMSDestino = nullptr, *lblFCPDestino = nullptr, *lblICMSRemetente = nullptr,
           *lblRegistros = nullptr;

    // These handlers are ordinary methods, not Qt slots, so they need connecting through a lambda
    // or a method pointer; the string form of connect would not find them.
    void BB_PesquisarClick();
    void BB_LimparPesquisaClick();
    void BB_ImprimirClick();
    void DS_SinteticoDataChange();
    void DS_AnaliticoDataChange();

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void Montar();
    void CarregarCombo();
    void FormatarColunas(TClientDataSet* DataSet);
    void TotaisAnaliticos();
    void Parametros(bool Habilitados);
    QString UFSintetico() const;
    QString DocumentoAnalitico() const;
    QString Contribuinte() const;

    TConexaoServidor* FConexao = nullptr;
    std::unique_ptr<TResumoDIFAL> FObjetoNegocio;
    TDataSource* DS_Sintetico = nullptr;
    TDataSource* DS_Analitico = nullptr;
    TDataSource* DS_Item = nullptr;
    TFiltroEnter* FFiltroEnter = nullptr;
    int FCodRelatorio = 0;
    bool FMostrada = false;
};
