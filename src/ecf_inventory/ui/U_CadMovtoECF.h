#pragma once

#include <QHash>
#include <functional>

#include "U_CadastroFilhoPadrao.h"

class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TDBEditVorstal;
class TLookupComboVorstal;

// The editor of one coupon item of a Z reduction or of a daily summary map: a new item takes the
// parent's key, day, selected coupon and the next item number; choosing a product fills its bar
// code, NCM, activity type and unit; the PIS, COFINS and ICMS editors complete base, rate and
// value; the PIS tax situation drives the rate editors, the revenue nature and the COFINS one.
class TF_CadMovtoECF : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadMovtoECF(QWidget* owner, TConexaoServidor* ConexaoServidor,
                               TClasseNegocio* ObjetoPai);
    ~TF_CadMovtoECF() override;

    void ConfigurarFormulario() override;
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;

    // --- Handlers ---
    void E_ProdutoCloseUp();
    // Base, rate and value of PIS (COFINS, ICMS) completed; DaAliquota: the user left the rate,
    // and a rate of 0 then clears the value.
    void CalcularAliqValorPIS(bool DaAliquota = false);
    void CalcularAlqValorCOFINS(bool DaAliquota = false);
    // A zero base becomes the item less its not-taxed and exempt values.
    void CalcularAlqValorICMS();
    void lcc_CodSitTribPisCloseUp();
    void lcc_CodSitTribCofinsCloseUp();
    void Atualiza_MC_NCM_EX();
    void btbICMSClick();
    // The editor was entered or left (focus); runs what is bound to it.
    void EditorEntrou(QWidget* Editor);
    void EditorDeixado(QWidget* Editor);

    TLookupComboVorstal* E_Produto = nullptr;
    TDBEditVorstal* E_GTIN = nullptr;
    TLookupComboVorstal* LC_NCM = nullptr;
    QPlainTextEdit* MC_NCM_EX = nullptr;
    TLookupComboVorstal* LC_Unidade = nullptr;
    TDBEditVorstal* E_Quantidade = nullptr;
    TDBEditVorstal* E_ValorItem = nullptr;
    TDBEditVorstal* E_Desconto = nullptr;
    TDBEditVorstal* E_Acrescimo = nullptr;
    TLookupComboVorstal* CB_OperPrest = nullptr;
    TDBEditVorstal* E_TTZ = nullptr;
    TDBEditVorstal* E_Trib = nullptr;
    TDBEditVorstal* E_Cupom = nullptr;
    TDBEditVorstal* E_Estabelecimento = nullptr;
    TDBEditVorstal* E_Data = nullptr;
    TDBEditVorstal* E_Caixa = nullptr;
    TDBEditVorstal* E_Sistema = nullptr;
    QLineEdit* edtRDZ = nullptr;
    TDBEditVorstal* E_CpfCnpj = nullptr;
    TDBEditVorstal* E_Nome = nullptr;
    TDBEditVorstal* E_QtdCancelada = nullptr;
    TDBEditVorstal* E_VlrCancelado = nullptr;
    TDBEditVorstal* E_Nat_Rec = nullptr;
    QWidget* TS_PisCofins = nullptr;
    TDBEditVorstal* E_BaseCalcPis = nullptr;
    TDBEditVorstal* E_AliqPis = nullptr;
    TDBEditVorstal* E_ValorPis = nullptr;
    TLookupComboVorstal* lcc_CodSitTribPis = nullptr;
    TDBEditVorstal* E_BaseCalcCofins = nullptr;
    TDBEditVorstal* E_AliqCofins = nullptr;
    TDBEditVorstal* E_ValorCofins = nullptr;
    TLookupComboVorstal* lcc_CodSitTribCofins = nullptr;
    QToolButton* btbICMS = nullptr;
    QWidget* TS_ICMS = nullptr;
    TDBEditVorstal* E_ValorIcmsSt = nullptr;
    TDBEditVorstal* E_BaseCalcIcms = nullptr;
    TDBEditVorstal* E_AliqIcms = nullptr;
    TDBEditVorstal* E_ValorIcms = nullptr;
    TDBEditVorstal* E_ValorIcmsOutras = nullptr;
    TDBEditVorstal* E_ValorIcmsIsento = nullptr;
    TLookupComboVorstal* CB_CSTICMS = nullptr;
    QWidget* TS_Contabil = nullptr;
    TLookupComboVorstal* LC_ContaContabil = nullptr;

  protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

  private:
    void MontarPrincipal();
    void MontarPisCofins();
    void MontarIcms();
    void MontarContabil();
    void LigarLookups();
    // The parent is a daily summary map rather than a Z reduction.
    bool PaiEhMapaResumo() const;
    // The parent's column (by name), or null.
    QVariant DoPai(const char* Coluna) const;
    QString ContribuintePai() const;
    TClientDataSet* Linha() const;
    TField* Campo(const char* Nome) const;
    void Editar();
    void Calcular(const char* Base, const char* Aliquota, const char* Valor, const char* BaseSeZero,
                  bool DaAliquota);
    void AoSair(QWidget* Editor, std::function<void()> Acao);
    void AoEntrar(QWidget* Editor, std::function<void()> Acao);

    QHash<QObject*, std::function<void()>> saidas_;
    QHash<QObject*, std::function<void()>> entradas_;
};
