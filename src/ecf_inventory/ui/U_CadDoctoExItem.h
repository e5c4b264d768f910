#pragma once

#include <QDate>
#include <QHash>
#include <functional>

#include "U_CadastroFilhoPadrao.h"

class TDBComboBoxVorstal;
class TDBEditVorstal;
class TLookupComboVorstal;

// The editor of one item of an other document. A new row takes the document's key, the next
// item number (after the highest in the list) and the taxpayer's PIS/COFINS rates at the
// document date (sale rates for an own-issue consumer note, entry rates otherwise). The editors
// follow the document's kind and bookkeeping period: in a period that is no longer active only
// the fields the kind does not use stay open, and the PIS/COFINS or ICMS ones while their book
// may still be written. Leaving a PIS or COFINS base or value completes base, rate and value;
// the PIS tax situation sets the COFINS one; choosing a product fills its data into the row.
class TF_CadDoctoExItem : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadDoctoExItem(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                  TClasseNegocio* ObjetoPai);
    ~TF_CadDoctoExItem() override;

    void ConfigurarFormulario() override;
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;

    // The editors by document kind and bookkeeping state.
    void ConfigurarCamposTipoDocumento(const QString& Tipo);
    // The taxpayer's rate of the code ("PIS_E", "PIS_S", "COFINS_E", "COFINS_S") in force at
    // the date; 0 without a rate row or for another code.
    static double RetornarAliquotaPISCOFINS(const QString& Contribuinte, TConexaoServidor* Conexao,
                                            const QString& Codigo, const QDate& Data);
    // Base (item less discount when 0), rate and value completed from each other.
    void CalculaPisPasep();
    void CalculaCofins();

    // --- Event handlers ---
    void FormShowItem();
    void CB_ProdutoCloseUp();
    void CB_CSTPISCloseUp();
    void CB_CSTPISExit() { CB_CSTPISCloseUp(); }
    void CB_NatBaseCloseUp();

    TDBEditVorstal* E_Item = nullptr;
    TLookupComboVorstal* CB_Produto = nullptr;
    TDBEditVorstal* E_Des_Complementar = nullptr;
    TLookupComboVorstal* LC_NCM = nullptr;
    TLookupComboVorstal* CB_Unidade = nullptr;
    TDBEditVorstal* E_Qtde = nullptr;
    TDBEditVorstal* E_ValorProd = nullptr;
    TDBEditVorstal* E_ValorDesc = nullptr;
    TDBComboBoxVorstal* CB_flgBNatFrete = nullptr;
    TLookupComboVorstal* CB_NatBase = nullptr;
    TDBComboBoxVorstal* CB_Origem = nullptr;
    TDBEditVorstal* CB_NatOper = nullptr;
    TLookupComboVorstal* CB_OperPrest = nullptr;
    TLookupComboVorstal* CB_CSTICMS = nullptr;
    TDBEditVorstal* E_BaseICMS = nullptr;
    TDBEditVorstal* E_ICMS = nullptr;
    TDBEditVorstal* E_ValICMS = nullptr;
    TDBEditVorstal* E_RedBCICMS = nullptr;
    TDBEditVorstal* E_BaseICMSST = nullptr;
    TDBEditVorstal* E_ICMSST = nullptr;
    TDBEditVorstal* E_ValICMSST = nullptr;
    TDBEditVorstal* E_BaseICMSUF = nullptr;
    TDBEditVorstal* E_ValICMSUF = nullptr;
    TLookupComboVorstal* CB_CSTPIS = nullptr;
    TDBEditVorstal* E_BasePIS = nullptr;
    TDBEditVorstal* E_PIS = nullptr;
    TDBEditVorstal* E_ValPIS = nullptr;
    TDBEditVorstal* E_Nat_Rec_Pis = nullptr;
    TLookupComboVorstal* CB_CSTCOFINS = nullptr;
    TDBEditVorstal* E_BaseCOFINS = nullptr;
    TDBEditVorstal* E_COFINS = nullptr;
    TDBEditVorstal* E_ValCOFINS = nullptr;
    TDBEditVorstal* E_CentroCusto = nullptr;
    TDBEditVorstal* E_CodOBS = nullptr;
    TLookupComboVorstal* LC_COD_FCCONTABIL = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

  private:
    void MontarEditores();
    void LigarLookups();
    void AoSair(QWidget* Editor, std::function<void()> Acao);
    TClientDataSet* Linha() const;
    QString TipoDocumento() const;
    // The NCM search genre: the row's NCM, else the chosen product's genre.
    QString GeneroNCM() const;
    // The document's accounting year (0 without one).
    qint64 ExercicioDocumento() const;
    void Calcular(const char* Base, const char* Aliquota, const char* Valor);

    QHash<QObject*, std::function<void()>> saidas_;
};
