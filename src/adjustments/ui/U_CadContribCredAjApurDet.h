#pragma once

#include "U_CadastroFilhoPadrao.h"

class TDBEditVorstal;
class TDBMemoVorstal;
class TLookupComboVorstal;

// The editor of one detail row of a PIS/COFINS ledger adjustment: nature, establishment,
// account of the accounting year in force at the adjustment's date, document, texts, and the
// PIS and COFINS CST, base, rate and value. Leaving a PIS (COFINS) edit with the value empty or
// zero computes it from base and rate; a value the user typed stays.
class TF_CadContribCredAjApurDet : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadContribCredAjApurDet(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                           TClasseNegocio* ObjetoPai);

    void ConfigurarFormulario() override;
    // On include, the adjustment's taxpayer and number.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;

    void E_BaseCalcPisExit();
    void E_BaseCalculoCofinsExit();
    // The taxpayer's accounting year in force at the adjustment's date (0 without one).
    qint64 ExercicioAjuste() const;

    TLookupComboVorstal* LookupComboVorstal1 = nullptr;
    TLookupComboVorstal* LookupComboVorstal2 = nullptr;
    TLookupComboVorstal* LookupComboVorstal3 = nullptr;
    TDBEditVorstal* RzDBEdit1 = nullptr;
    TDBEditVorstal* RzDBEdit2 = nullptr;
    TDBMemoVorstal* DBMemoVorstal1 = nullptr;
    TLookupComboVorstal* lcc_CodSitTribPis = nullptr;
    TDBEditVorstal* E_BaseCalcPis = nullptr;
    TDBEditVorstal* E_AliqPis = nullptr;
    TDBEditVorstal* E_ValorPis = nullptr;
    TLookupComboVorstal* LookupComboVorstal4 = nullptr;
    TDBEditVorstal* E_BaseCalculoCofins = nullptr;
    TDBEditVorstal* E_AliqCofins = nullptr;
    TDBEditVorstal* E_ValorCofins = nullptr;

  private:
    QString Contribuinte() const;
    TLookupComboVorstal* NovoLookup(const QString& Nome, const QString& Campo);
    TDBEditVorstal* NovoEdit(const QString& Nome, const QString& Campo);
    // Value := base x rate / 100 when the value is empty or zero, while the row is edited.
    void CalcularValor(const char* Base, const char* Aliquota, const char* Valor);
};
