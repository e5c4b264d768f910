#pragma once

#include "U_CadastroFilhoPadrao.h"

class TDBComboValores;
class TDBEditVorstal;
class TLookupComboVorstal;

// The editor of one ICMS complement row of an inventory position: origin of the goods, ICMS tax
// situation of that origin, base and value. A new row takes the position's key; establishment,
// product and date are shown and locked.
class TF_CadInventarioComplemento : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadInventarioComplemento(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                            TClasseNegocio* ObjetoPai);
    ~TF_CadInventarioComplemento() override;

    void ConfigurarFormulario() override;
    // On include, the position's seven key values.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;
    // A new origin empties the tax situation.
    void OrigemAlterada();

    TLookupComboVorstal* E_Estabelecimento = nullptr;
    TLookupComboVorstal* E_Produto = nullptr;
    TDBEditVorstal* E_DataEntradaSaida = nullptr;
    TDBComboValores* CB_OrigemCredito = nullptr;
    TLookupComboVorstal* CB_CSTICMS = nullptr;
    TDBEditVorstal* E_BaseCalculoICMS = nullptr;
    TDBEditVorstal* E_ValorICMS = nullptr;

  protected:
    // The origin list; the establishment's lookup row.
    void showEvent(QShowEvent* event) override;

  private:
    TLookupComboVorstal* NovoLookup(const QString& Nome, const QString& Campo);
    TDBEditVorstal* NovoEdit(const QString& Nome, const QString& Campo);
    QString Origem() const;

    bool origensCarregadas_ = false;
};
