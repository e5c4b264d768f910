#pragma once

#include "U_CadastroFilhoPadrao.h"

class TDBComboBoxVorstal;
class TDBEditVorstal;
class TLookupComboVorstal;

// The editor of one document an ICMS obligation refers to: establishment, obligation number,
// participant, system, kind, number and share. A new note takes the obligation's key. It has no
// field for the bookkeeping key: notes with their key come from the GARE path.
class TF_CadNotaRecolhimento : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadNotaRecolhimento(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                       TClasseNegocio* ObjetoPai);

    void ConfigurarFormulario() override;
    // On include, the obligation's taxpayer, establishment and number.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;

    TLookupComboVorstal* LC_Estabelecimento = nullptr;
    TDBEditVorstal* E_NumRecolhimento = nullptr;
    TLookupComboVorstal* LC_Participante = nullptr;
    TLookupComboVorstal* LC_Sistema = nullptr;
    TDBComboBoxVorstal* CB_TipoDocto = nullptr;
    TDBEditVorstal* E_NumeroDocto = nullptr;
    TDBEditVorstal* E_Valor = nullptr;

  private:
    TLookupComboVorstal* NovoLookup(const QString& Nome, const QString& Campo);
    TDBEditVorstal* NovoEdit(const QString& Nome, const QString& Campo);
};
