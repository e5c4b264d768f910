#pragma once

#include <functional>
#include <memory>

#include "U_CadastroFilhoPadrao.h"

class QFormLayout;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TClientDataSet;
class TDBEditVorstal;
class TDataSource;
class TLookupComboVorstal;

// The editor of one item of a staged NF-e or CT-e: the item as the supplier issued it, the
// entry taxation the taxpayer books ("Trib. Entrada", editable) beside the NF-e's ("Tributos
// NFe", read-only), and the association with a product of the register. Leaving a tax field
// recomputes it through the item tax calculators; "&Ler Tributação" copies the last entry
// taxation booked for the product; confirming validates the item and gives every item of the
// document with the same supplier product code the same product and taxation.
class TF_GerDoctoFiscalItem : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_GerDoctoFiscalItem(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                      TClasseNegocio* ObjetoPai);
    ~TF_GerDoctoFiscalItem() override;

    void ConfigurarFormulario() override;
    // A new row: the staged key, the next item number.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;
    // The base confirmation, the item's validation (its message into the row), "Novo Produto",
    // then the replication to the items of the same supplier product.
    void BB_ConfirmarClick() override;

    // --- Event handlers ---
    // The IVA edit is enabled for the CSTs that carry a margin (10, 30, 101-103, 201-203, 300,
    // 400, 500, 900 read as integers).
    void CB_CSTICMSChange();
    // ICMS recomputation when the CST is set (leaving the CST, the rates or the IVA).
    void RecalcularICMS();
    // PIS on entering its base and leaving its rate (DaAliquota) or value.
    void CalcularAliqValorPIS(bool DaAliquota);
    void CalcularAlqValorCOFINS(bool DaAliquota);
    // IPI on leaving its base or value and its CST (CST "00" and "50" only).
    void CalcularAlqValorIPI();
    // Other IPI CSTs: value := rate ÷ 100 × base, two decimals.
    void E_AliqIpiExit();
    void lcc_CodSitTribPisCloseUp();
    void lcc_CodSitTribPisExit();
    void lcc_CodSitTribCofinsCloseUp();
    void AssociarOuCadastrar();
    void BB_TributarClick();
    // The NCM chosen: its full description in the memo, its TIPI code into the row.
    void LC_NCMCloseUp();

    QTabWidget* PC_Tributos = nullptr;
    QWidget* TS_TribEntrada = nullptr;
    TLookupComboVorstal* CB_OperPrest = nullptr;
    TLookupComboVorstal* CB_CSTICMS = nullptr;
    TDBEditVorstal* E_BaseCalcIcms = nullptr;
    TDBEditVorstal* E_AliqICMS = nullptr;
    TDBEditVorstal* E_ValorIcms = nullptr;
    TDBEditVorstal* E_BaseCalcIcmsSt = nullptr;
    TDBEditVorstal* E_AliquotaIcmsSt = nullptr;
    TDBEditVorstal* E_ValorIcmsSt = nullptr;
    TDBEditVorstal* E_AliqIVA = nullptr;
    TLookupComboVorstal* lcc_CodSitTrib = nullptr;
    TDBEditVorstal* E_BaseCalculoIpi = nullptr;
    TDBEditVorstal* E_AliqIpi = nullptr;
    TDBEditVorstal* E_ValorIpi = nullptr;
    TLookupComboVorstal* lcc_CodSitTribPis = nullptr;
    TDBEditVorstal* E_BaseCalcPis = nullptr;
    TDBEditVorstal* E_AliqPis = nullptr;
    TDBEditVorstal* E_ValorPis = nullptr;
    TDBEditVorstal* E_QtdBaseCalculoPis = nullptr;
    TDBEditVorstal* E_QtdAliPis = nullptr;
    TDBEditVorstal* E_Nat_Rec_Pis = nullptr;
    TLookupComboVorstal* lcc_CodSitTribCofins = nullptr;
    TDBEditVorstal* E_BaseCalcCofins = nullptr;
    TDBEditVorstal* E_AliqCofins = nullptr;
    TDBEditVorstal* E_ValorCofins = nullptr;
    TDBEditVorstal* E_QtdBaseCalculoCofins = nullptr;
    TDBEditVorstal* E_QtdAliCofins = nullptr;
    TDBEditVorstal* E_Nat_Rec_Cofins = nullptr;
    TLookupComboVorstal* E_ProdutoAssociado = nullptr;
    TDBEditVorstal* E_ProdutoNovo = nullptr;
    // "Tributos NFe": the item's taxation as the NF-e states it, read-only.
    QWidget* TS_TributosNFe = nullptr;
    // "Produto": the supplier's product as the NF-e names it.
    TDBEditVorstal* E_CodProdutoNFe = nullptr;
    TDBEditVorstal* E_DescricaoNFe = nullptr;
    TDBEditVorstal* E_GTINNFe = nullptr;
    TDBEditVorstal* E_UnidadeNFe = nullptr;
    TLookupComboVorstal* LC_UnidadeNFe = nullptr;
    TDBEditVorstal* E_EmbGTIN = nullptr;
    TLookupComboVorstal* LC_NCM = nullptr;
    QPlainTextEdit* M_NCM = nullptr;
    QRadioButton* RB_Associar = nullptr;
    QRadioButton* RB_NovoProduto = nullptr;
    QPushButton* BB_Tributar = nullptr;
    // The last entry found by "&Ler Tributação".
    TClientDataSet* CDS_EntradasNF() const { return FEntradas.get(); }

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

  private:
    // A lookup of the item row whose list comes from Lista and whose typed search from Busca
    // (Lista when not given).
    static TLookupComboVorstal* LookupItem(QFormLayout* l, TDataSource* Fonte, const QString& Nome,
                                           const QString& Campo, const QString& Rotulo,
                                           std::function<QString(const QString&)> Lista,
                                           std::function<QString(const QString&)> Busca = {});
    void MontarTributosNFe();
    void MontarProduto();
    // The supplier data and the NCM are edited for a new product; the associated product
    // otherwise.
    void HabilitarNovoProduto(bool Novo);
    // The memo shows the full description of the NCM's row in the NCM list (empty without).
    void MostrarNCM(const QString& NCM);
    // The current row in edit state; nullptr when the dataset is not open.
    TClientDataSet* Linha();
    QString Valor(const QString& Campo);
    void CstCloseUp(TLookupComboVorstal* Lista, const QString& Sufixo, TDBEditVorstal* Aliquota,
                    TDBEditVorstal* ValorEdit, TDBEditVorstal* QtdBase, TDBEditVorstal* QtdAliq,
                    TDBEditVorstal* NatRec);

    std::unique_ptr<TClientDataSet> FEntradas;
};
