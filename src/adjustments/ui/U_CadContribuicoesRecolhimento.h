#pragma once

#include "U_CadTabelaCodigo.h"

class QLineEdit;
class TDBComboBoxVorstal;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TLookupComboVorstal;

// The register of the logged taxpayer's PIS and COFINS amounts to collect (records M205 and
// M605). A new row starts as PIS; changing its type empties the revenue code, whose lookup
// follows the type. The key (type, field, revenue code, competence) is not changed by editing.
class TF_CadContribuicoesRecolhimento : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadContribuicoesRecolhimento(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;

    QLineEdit* E_CodContribuinte = nullptr;
    QLineEdit* E_DescContribuinte = nullptr;
    TDBComboBoxVorstal* LCB_TipoRecolhimento = nullptr;
    TDBComboBoxVorstal* CB_NumCampoM200 = nullptr;
    TLookupComboVorstal* LCC_CodReceita = nullptr;
    TDBDateTimeEditVorstal* E_Competencia = nullptr;
    TDBDateTimeEditVorstal* E_Pagamento = nullptr;
    TDBEditVorstal* E_ValorRecolhimento = nullptr;

  private:
    // The revenue-code lookup of the record's type ("Tipo de Recolhimento Inexistente ou
    // Inválido!..." for another type).
    QString SQLCodigoReceita(const QString& Valor) const;
    void TipoAlterado();
    void MostrarContribuinte();
};
