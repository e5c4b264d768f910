#pragma once

#include <QString>

#include "U_CadTabelaCodigo.h"

struct TFamiliaTipoReceita;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;

// What tells one revenue-type window from another.
struct TJanelaTipoReceita {
    const TFamiliaTipoReceita* Familia = nullptr;
    TClasseObjeto Classe = nullptr;
    QString Nome;    // "TF_CadTipoReceitaIRPJ"
    QString Titulo;  // "Módulo de Cadastro de Tipo de Receita do IRPJ"
    QString Ajuda;   // "TipoReceitaIRPJ"
};

// The register window of one tax's revenue types. It opens on the types registered in the month
// the settings propose (the automatic period filter on the registration date is on); a new type
// is dated with the server's date, which cannot be edited. The five windows
// (TF_CadTipoReceitaIRPJ...) only name their descriptor.
class TF_CadTipoReceita : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    TF_CadTipoReceita(QWidget* parent, const TJanelaTipoReceita& Janela);

    const TJanelaTipoReceita& Janela() const { return FJanela; }

    void ConfigurarFormulario() override;

    TDBEditVorstal* E_Codigo = nullptr;
    TDBEditVorstal* E_Descricao = nullptr;
    TDBDateTimeEditVorstal* DTE_Data = nullptr;

  private:
    const TJanelaTipoReceita& FJanela;
};
