#pragma once

#include <QDate>
#include <QString>

#include "U_CadastroFilhoPadrao.h"

class TDBMemoVorstal;
class TLookupComboVorstal;

// The editor of one rule of a fiscal observation: CFOP, origin and destination states (stored
// as their IBGE codes, which the rule list joins), NCM groups and the adjustment code, offered
// by the observation's kind. A rule always carries its observation's key and kind.
class TF_CadObservacaoFiscalRegra : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadObservacaoFiscalRegra(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                            TClasseNegocio* ObjetoPai);

    void ConfigurarFormulario() override;
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;

    // The adjustment-code lookup of an observation kind ("00" ICMS, "01" ICMS-ST, "02" IPI, "03"
    // the PIS/COFINS codes valid on Data, the observation's validity); empty for another kind.
    static QString SQLAjuste(const QString& TipoObservacao, const QString& Valor,
                             const QString& Contribuinte, const QDate& Data);

    TLookupComboVorstal* LC_Cfop = nullptr;
    TLookupComboVorstal* LC_UFOrigem = nullptr;
    TLookupComboVorstal* LC_UFDestino = nullptr;
    TLookupComboVorstal* LC_Ajuste = nullptr;
    TDBMemoVorstal* M_GrupoNcm = nullptr;
    TDBMemoVorstal* M_GrupoNcmEx = nullptr;

  private:
    TLookupComboVorstal* NovoLookup(const QString& Nome, const QString& Campo);
    // Close-up of a state lookup: the chosen row's letters into the shown column.
    void UFEscolhida(TLookupComboVorstal* Combo, const char* CampoDescricao);
};
