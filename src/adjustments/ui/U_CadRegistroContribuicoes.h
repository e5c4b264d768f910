#pragma once

#include <QString>
#include <QStringList>

#include "U_CadTabelaCodigo.h"

class TDBCheckBoxVorstal;
class TDBComboBoxVorstal;
class TDBDateTimeEditVorstal;
class TLookupComboVorstal;

// The register windows of the EFD Contribuições blocks F and 1: the logged taxpayer's rows,
// the establishment lookup with the remembered establishment, fixed-option combos of the
// fiscal enumerations and the rule of the extemporaneous date.
class TF_CadRegistroContribuicoes : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadRegistroContribuicoes(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;

  protected:
    using TMontarCombo = void (*)(QStringList&, QStringList&);

    // "Estabelecimento": the logged taxpayer's establishments, listed on any typed text.
    TLookupComboVorstal* NovoEstabelecimento();
    // A participant of the logged taxpayer, searched from the fourth character typed.
    TLookupComboVorstal* NovoParticipante(const QString& Nome, const QString& Rotulo);
    TDBComboBoxVorstal* NovoComboFiscal(const QString& Nome, const QString& Campo,
                                        const QString& Rotulo, TMontarCombo Montar);
    // An integer-coded lookup (nature of the credit base, CSTs) listing on any typed text.
    TLookupComboVorstal* NovoLookupInteiro(const QString& Nome, const QString& Campo,
                                           const QString& Rotulo,
                                           QString (*PorTexto)(const QString&),
                                           QString (*PorCodigo)(qint64));
    // The check box "Extemporâneo?" and its date: the date is editable only while ticked and
    // is emptied when the box is unticked during an inclusion or alteration.
    void NovoExtemporaneo(const QString& CampoIndicador, const QString& CampoData);
    void AplicarRegraExtemporanea();

    void Definir(const QString& Campo, const QVariant& Valor);
    // What "&Incluir" sets beside the standard inclusion: the logged taxpayer, and (when
    // FComSistema) status 1 and the source system.
    bool FComSistema = true;
    // The column numbered from the table's sequence when an inclusion starts (empty: none).
    QString FCampoNumero;

  public:
    TLookupComboVorstal* LC_Estabelecimento = nullptr;
    TDBCheckBoxVorstal* CB_Extemporaneo = nullptr;
    TDBDateTimeEditVorstal* DTE_Extemporanea = nullptr;

  private:
    QString FCampoExtemporaneo;
    QString FCampoDataExtemporanea;
};
