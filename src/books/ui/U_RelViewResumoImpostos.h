#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include "U_ClasseBasica.h"
#include "U_Relatorio.h"

class TClientDataSet;

namespace ResumoImpostos {
// The range of the summary and whether it covers every establishment.
struct TParamRel {
    QDate DTA_INICIAL;
    QDate DTA_FINAL;
    bool IMPRIMIR_CONSOLIDADO = false;
};
}  // namespace ResumoImpostos

// The printing form of the tax summaries: a summary template over RDS_Entradas, RDS_Saidas and
// RDS_DadosContribuinte (not owned) with the variables DTA_INICIAL, DTA_FINAL and CONSOLIDADO,
// shown in the preview with PDF and RTF exports.
class TF_RelViewResumoImpostos : public TClasseBasica {
    Q_OBJECT
  public:
    explicit TF_RelViewResumoImpostos(QObject* parent = nullptr);

    ResumoImpostos::TParamRel ParamRelatorio;
    TRelatorio RPT_Resumos;

    void Vincular(const TClientDataSet* Entradas, const TClientDataSet* Saidas,
                  const TClientDataSet* DadosContribuinte);
    void RPT_ResumosGetValue(const QString& VarName, QVariant& Value) const;
    // Loads the template from the books' folder and shows it; a missing template shows nothing
    // (one alert line in the day log). False when nothing was shown.
    bool Mostrar(const QString& NomeModelo, const QString& Titulo);
};
