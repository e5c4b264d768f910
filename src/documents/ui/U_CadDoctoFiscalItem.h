#pragma once

#include <QHash>
#include <functional>

#include "U_CadastroFilhoPadrao.h"

class QGroupBox;
class QLabel;
class TDBComboBoxVorstal;
class TDBEditVorstal;
class TDoctoFiscal;
class TLookupComboVorstal;

// The editor of one goods item of a fiscal document: a new row takes the document's key and the
// next item number; choosing a product fills NCM, EX, activity type, description, ICMS rate and
// unit; leaving a base or rate editor completes that tax (only when the column changed); the
// PIS tax situation switches between rate and quantity editors and drives the COFINS one;
// the DIFAL shares and poverty fund follow their editors; columns of a closed bookkeeping are
// locked in alteration; confirming adjusts the document's consumer-final flag first.
class TF_CadDoctoFiscalItem : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadDoctoFiscalItem(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                      TClasseNegocio* ObjetoPai);
    ~TF_CadDoctoFiscalItem() override;

    void ConfigurarFormulario() override;
    // On include, the document's key, the next item number and the period key.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;
    void BB_ConfirmarClick() override;

    // --- Event handlers ---
    // The page of the NF-e taxation, the states' labels, "&Confirmar" and the locks.
    void FormShowItem();
    void E_ProdutoCloseUp();
    void lcc_CodSitTribPisCloseUp();
    void lcc_CodSitTribPisExit();
    void lcc_CodSitTribCofinsCloseUp();
    // The user left the editor: the calculator or DIFAL rule bound to it runs when its column
    // changed.
    void EditorDeixado(QWidget* Editor);

    // --- Own operations ---
    void CalcularAlqValorICMS();
    void CalcularAlqValorIPI();
    void CalcularAliqValorPIS();
    void CalcularAlqValorCOFINS();
    void CalcularAlqValorFCP();
    void CalcularAlqValorFCPST();
    void CalcularAlqValorFCPSTRET();
    void AjustarFlagConsumidorFinal();

    TDoctoFiscal* Documento() const;
    QString UF_Estabelecimento;
    QString UF_Participante;

    // Why the item cannot be changed (its month computed) and where the month is reopened;
    // hidden while both books accept writes.
    QLabel* L_SomenteLeitura = nullptr;

    // Header
    TLookupComboVorstal* E_Estabelecimento = nullptr;
    TLookupComboVorstal* cb_Participante = nullptr;
    TLookupComboVorstal* LBC_Sistema = nullptr;
    TDBComboBoxVorstal* cb_IndDocto = nullptr;
    TDBEditVorstal* E_CodDocto = nullptr;
    // Main panel
    TDBEditVorstal* E_Item = nullptr;
    TLookupComboVorstal* E_Produto = nullptr;
    TDBEditVorstal* E_DescricaoCompl = nullptr;
    TLookupComboVorstal* LC_NCM = nullptr;
    TLookupComboVorstal* LC_Cest = nullptr;
    TLookupComboVorstal* lcc_Unidade = nullptr;
    TDBEditVorstal* E_Quantidade = nullptr;
    TDBEditVorstal* E_ValorUnitario = nullptr;
    TDBEditVorstal* E_ValorDesconto = nullptr;
    TDBEditVorstal* edtVLR_FRETE = nullptr;
    TDBEditVorstal* edtVLR_SEGURO = nullptr;
    TDBEditVorstal* edtVLR_OUTRAS_DESPESAS = nullptr;
    TDBComboBoxVorstal* cb_TipoMovto = nullptr;
    TLookupComboVorstal* CB_OperPrest = nullptr;
    // ICMS
    QWidget* TS_ICMS = nullptr;
    TLookupComboVorstal* CB_CSTICMS = nullptr;
    TDBEditVorstal* E_BaseCalcIcms = nullptr;
    TDBEditVorstal* E_AliqIcms = nullptr;
    TDBEditVorstal* E_ValorIcms = nullptr;
    TDBEditVorstal* E_ValorIcmsOutros = nullptr;
    TDBEditVorstal* E_ValorIcmsIsentos = nullptr;
    TDBEditVorstal* E_BaseCalcIcmsSt = nullptr;
    TDBEditVorstal* E_AliqIcmsSt = nullptr;
    TDBEditVorstal* E_ValorIcmsSt = nullptr;
    // IPI
    QWidget* TS_IPI = nullptr;
    TDBEditVorstal* E_BaseCalcIpi = nullptr;
    TDBEditVorstal* E_AliqIpi = nullptr;
    TDBEditVorstal* E_ValorIpi = nullptr;
    TDBComboBoxVorstal* cb_TipoApurIpi = nullptr;
    TLookupComboVorstal* lcc_CodSitTrib = nullptr;
    TLookupComboVorstal* lcc_CodEnquadramento = nullptr;
    // PIS/COFINS
    QWidget* TS_PisCofins = nullptr;
    TDBEditVorstal* E_BaseCalcPis = nullptr;
    TDBEditVorstal* E_AliqPis = nullptr;
    TDBEditVorstal* E_ValorPis = nullptr;
    TDBEditVorstal* E_QtdBaseCalcPis = nullptr;
    TDBEditVorstal* E_AliqPisQtd = nullptr;
    TLookupComboVorstal* lcc_CodSitTribPis = nullptr;
    TDBEditVorstal* E_Nat_Rec_Pis = nullptr;
    TDBEditVorstal* E_BaseCalcCofins = nullptr;
    TDBEditVorstal* E_AliqCofins = nullptr;
    TDBEditVorstal* E_ValorCofins = nullptr;
    TDBEditVorstal* E_QtdBaseCalcCofins = nullptr;
    TDBEditVorstal* E_AliqCofinsQtd = nullptr;
    TLookupComboVorstal* lcc_CodSitTribCofins = nullptr;
    TDBEditVorstal* E_Nat_Rec_cofins = nullptr;
    // Accounting
    QWidget* TS_Contabil = nullptr;
    TLookupComboVorstal* LC_cod_fplano_contas = nullptr;
    // The NF-e's own taxation, read only
    QWidget* TS_TributacaoNFe = nullptr;
    // DIFAL
    QWidget* TS_Difal = nullptr;
    TDBEditVorstal* E_AliqFundoPobreza = nullptr;
    TDBEditVorstal* E_ValorFundoPobreza = nullptr;
    TDBEditVorstal* E_BaseCalcDifal = nullptr;
    TDBEditVorstal* E_AliqIcmsDifal = nullptr;
    TDBEditVorstal* E_AliqIcmsDestino = nullptr;
    TDBEditVorstal* E_AliqRecolhimentoOrigem = nullptr;
    TDBEditVorstal* E_ValorDifalOrigem = nullptr;
    TDBEditVorstal* E_AliqRecolhimentoDestino = nullptr;
    TDBEditVorstal* E_ValorDifalDestino = nullptr;
    QLabel* L_AliqEstabelecimento = nullptr;
    QLabel* L_AliqParticipante = nullptr;
    QGroupBox* GB_Origem = nullptr;
    QGroupBox* GB_Destino = nullptr;
    // FCP
    QWidget* TS_FCP = nullptr;
    TDBEditVorstal* E_BaseFcp = nullptr;
    TDBEditVorstal* E_AliqFcp = nullptr;
    TDBEditVorstal* E_ValorFcp = nullptr;
    TDBEditVorstal* E_BaseFcpSt = nullptr;
    TDBEditVorstal* E_AliqFcpSt = nullptr;
    TDBEditVorstal* E_ValorFcpSt = nullptr;
    TDBEditVorstal* E_BaseFcpStRet = nullptr;
    TDBEditVorstal* E_AliqFcpStRet = nullptr;
    TDBEditVorstal* E_ValorFcpStRet = nullptr;
    // ICMS relief
    QWidget* TS_IcmsDesonerado = nullptr;
    TDBEditVorstal* E_ValorIcmsDeson = nullptr;
    TDBComboBoxVorstal* cb_tipoDesoneacaoICMS = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

  private:
    void MontarCabecalho();
    void MontarPrincipal();
    void MontarIcmsIpi();
    void MontarPisCofins();
    void MontarNFe();
    void MontarDifalFcp();
    void LigarLookups();
    // Runs Acao when the user leaves the editor.
    void AoSair(QWidget* Editor, std::function<void()> Acao);
    // Runs the calculator when the editor's column changed.
    void AoSairCalcular(TDBEditVorstal* Editor, void (TF_CadDoctoFiscalItem::*Calculo)());
    // Rate/value versus quantity editors of PIS or COFINS after the situation row's flags.
    void AplicarSituacao(TClientDataSet* Linha, bool Pis);
    // COD_FCST_COFINS := the key; the COFINS lookup primed with that situation.
    void SeguirSituacaoPis(const QString& Chave);
    TClientDataSet* Linha() const;
    TField* Campo(const char* Nome) const;
    void Calcular(const char* Base, const char* Aliquota, const char* Valor,
                  const char* BaseSeZero = nullptr);

    QHash<QObject*, std::function<void()>> saidas_;
};
