#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include "U_ClasseBasica.h"
#include "U_RelatorioPreparado.h"

class TClientDataSet;
class TF_CadIcmsRecolhimento;

// The report holder of the DIFAL listing and of the GARE: a template read from a file, the
// datasets RDS_AjustesDiferencial and RDS_InfGare (not owned) and the values the GARE prints.
// Shown in the preview with PDF and RTF exports.
class TF_RelViewAjustesFiscaisDiferencial : public TClasseBasica {
    Q_OBJECT
  public:
    explicit TF_RelViewAjustesFiscaisDiferencial(QObject* parent = nullptr);
    ~TF_RelViewAjustesFiscaisDiferencial() override;

    // The executable's folder + "Relatorios/Ledravon/" + the template's name.
    static QString CaminhoModelo(const QString& NomeModelo);

    // COMPETENCIA and DATAREL: DataRel; DATAVENC: DataVenc (both as dates); VALORGARE, MULTA,
    // JUROS, HONOR_ADV, ACRESCIMO: their values; TOTALGARE: their sum, the form's total; other
    // names unanswered.
    void RPT_RelatorioGetValue(const QString& VarName, QVariant& Value) const;
    // Lays the template out over the two datasets; a template that cannot be read raises.
    TRelatorioPreparado Preparar(const QString& NomeModelo) const;
    // Shows the template in the preview. A missing template writes one forced alert line naming
    // its path in the day log, shows nothing and answers false.
    bool Mostrar(const QString& NomeModelo);

    const TClientDataSet* RDS_AjustesDiferencial = nullptr;
    const TClientDataSet* RDS_InfGare = nullptr;
    QDateTime DataRel;
    QDateTime DataVenc;
    double ValorGare = 0;
    double Multa = 0;
    double Juros = 0;
    double Honor_Adv = 0;
    double Acrescimo = 0;
};

namespace ImpressaoGare {

// The revenue code, without any blank, that prints a GARE.
bool ImprimeGare(const QString& CodReceita);
// The GARE of the window's current obligation, when its revenue code is "063-2": the header of
// the logged taxpayer and of the establishment shown in the window, the obligation's values,
// the template Rel_AjustesDiferencialGARE.fr3. False when nothing was shown.
bool ImprimirGare(TF_CadIcmsRecolhimento* Janela);

}  // namespace ImpressaoGare
