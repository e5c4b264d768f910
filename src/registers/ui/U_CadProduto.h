#pragma once

#include "U_CadTabelaCodigo.h"

class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class TClientDataSet;
class TComboBoxVorstal;
class TConfirmacaoDescarte;
class TDBEditVorstal;
class TDBGridVorstal;
class TDataSource;
class TF_FrameBase;
class TLookupComboVorstal;

// The register window of the logged taxpayer's products: the product's data, its GTIN bar codes
// (edited with TF_CadGTIN and written with the product) and its last entries and exits in an
// establishment. Service type and Simples Nacional annex are open to services (item type 9)
// only, whose NCM is not typed.
class TF_CadProduto : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadProduto(QWidget* parent = nullptr);
    ~TF_CadProduto() override;

    void ConfigurarFormulario() override;
    // The GTIN rows of the current product into the frame.
    void ParametrizarListaObjetosFilhos() override;
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;
    void BB_ExcluirClick() override;
    // "Cancelar" asks before what was typed is thrown away.
    void BB_FecharClick() override;

    // An item type chosen: service type and annex open (and cleared) for "9" only; the NCM
    // closed for "9".
    void LC_TipoAtivItemEscolhido();
    // The NCM lookup closed: its current row's description, EX and genre.
    void LC_NCMFechado();
    // An NCM chosen: the row of the typed NCM.EX, or the typed text upper-cased.
    void LC_NCMEscolhido();
    // Last entries and exits of the product in the chosen establishment (none: the one bearing
    // the taxpayer's code), 360 days back.
    void BB_ConsultarClick();

    TDBEditVorstal* E_COD_FPRODUTO = nullptr;
    TDBEditVorstal* E_DES_PRODUTO = nullptr;
    TLookupComboVorstal* LC_COD_FSISTEMA = nullptr;
    TDBEditVorstal* E_COD_BARRAS = nullptr;
    TDBEditVorstal* E_COD_ANTERIOR = nullptr;
    TLookupComboVorstal* LC_UND_PRODUTO = nullptr;
    TLookupComboVorstal* LC_COD_FTIPO_ATIV_ITEM = nullptr;
    TLookupComboVorstal* LC_COD_FNCM = nullptr;
    QPlainTextEdit* M_NCM = nullptr;
    TDBEditVorstal* E_ALQ_ICMS = nullptr;
    TDBEditVorstal* E_EMB_PRODUTO = nullptr;
    TLookupComboVorstal* LC_COD_FTP_SERVICO = nullptr;
    QPlainTextEdit* M_TP_SERVICO = nullptr;
    TLookupComboVorstal* LC_COD_TIPO_ANEXO_SN = nullptr;
    QPlainTextEdit* M_ANEXO = nullptr;
    QWidget* TS_GTIN = nullptr;
    TF_FrameBase* FM_GTIN = nullptr;
    QWidget* TS_Movimentos = nullptr;
    QGroupBox* G_Pesquisa = nullptr;
    TComboBoxVorstal* CB_Estabelecimento = nullptr;
    QPushButton* BB_Consultar = nullptr;
    TClientDataSet* CDS_Entradas = nullptr;
    TClientDataSet* CDS_Saidas = nullptr;
    TDBGridVorstal* DBG_Entradas = nullptr;
    TDBGridVorstal* DBG_Saidas = nullptr;

  protected:
    // The taxpayer's establishments, the INI file's default one chosen when it is among them.
    void showEvent(QShowEvent* event) override;

  private:
    QPlainTextEdit* NovoMemo(const QString& Nome);
    void MostrarMovimentos(bool Mostrar);
    void AtualizarMemos();
    QString TipoAtivItem() const;
    void MostrarEstabelecimentos();

    TDataSource* DS_Entradas = nullptr;
    TDataSource* DS_Saidas = nullptr;
    bool estabelecimentosMostrados_ = false;
    TConfirmacaoDescarte* FDescarte = nullptr;
};
