#pragma once

#include "U_CadastroFilhoPadrao.h"

class TLookupComboVorstal;

// The supplier and customer accounts of one participant under an accounting-parameter header.
// A new row takes the participant the header window was opened for, when there is one.
class TF_CadParametroParticipante : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadParametroParticipante(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                            TClasseNegocio* ObjetoPai);

    void ConfigurarFormulario() override;
    // Only for a new row: the header's taxpayer, participant and accounting year.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;
    // Leaving the participant lookup: the row takes the chosen participant.
    void LC_COD_FPARTICIPANTEExit();

    TLookupComboVorstal* LC_COD_FPARTICIPANTE = nullptr;
    TLookupComboVorstal* LC_COD_CTA_DEB = nullptr;
    TLookupComboVorstal* LC_COD_CTA_CRED = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;
};
