#pragma once

#include "U_CadastroFilhoPadrao.h"

class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TLookupComboVorstal;

// The editor of one document behind an ICMS adjustment entry: participant, product, model,
// number, series, sub-series, date and the item's share. A new document takes the entry's key.
class TF_CadComplementoAjusteICMS : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadComplementoAjusteICMS(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                            TClasseNegocio* ObjetoPai);

    void ConfigurarFormulario() override;
    // On include, the entry's taxpayer, establishment, code and date.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;
    // The chosen product's activity type.
    void ProdutoEscolhido();

    TLookupComboVorstal* LC_Participante = nullptr;
    TLookupComboVorstal* LC_Produto = nullptr;
    TLookupComboVorstal* LC_Modelo = nullptr;
    TDBEditVorstal* E_NumeroDocto = nullptr;
    TDBEditVorstal* E_Serie = nullptr;
    TDBEditVorstal* E_SubSerie = nullptr;
    TDBDateTimeEditVorstal* DTE_DataDocto = nullptr;
    TDBEditVorstal* E_Valor = nullptr;

  private:
    TLookupComboVorstal* NovoLookup(const QString& Nome, const QString& Campo, int Minimo);
    TDBEditVorstal* NovoEdit(const QString& Nome, const QString& Campo);
};
