#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include "U_ClasseBasica.h"
#include "U_Relatorio.h"

class TClientDataSet;

namespace ResumoDIFAL {
// What the DIFAL templates print besides the datasets.
struct TParamRel {
    QDate DTA_INICIAL;
    QDate DTA_FINAL;
    QString UF;
    bool EXIBIRDETALHE = false;
    QDate DTA_EMISSAO;
    QString TITULO;
};
}  // namespace ResumoDIFAL

// The report viewer of the DIFAL summary: a template over RDS_DadosContribuinte, RDS_Sintetico,
// RDS_Analitico, RDS_Item and RDS_Produto (not owned) with the variables of FParamRel, shown in
// the preview with PDF export. For the analytic template the item lines and the two sets of
// totals are shown or hidden, before the report is laid out, by EXIBIRDETALHE.
class TF_RelViewResumoDIFAL : public TClasseBasica {
    Q_OBJECT
  public:
    explicit TF_RelViewResumoDIFAL(QObject* parent = nullptr);

    ResumoDIFAL::TParamRel FParamRel;
    bool ExibirBandaDetalhe = false;
    TRelatorio RPT_Resumos;

    void VincularDataSet(const QString& Nome, const TClientDataSet* DataSet);
    // DTA_INICIAL, DTA_FINAL, DTA_EMISSAO, UF and TITULO; EXIBIRDETALHE only takes the flag into
    // ExibirBandaDetalhe and leaves the value unset.
    void RPT_ResumosGetValue(const QString& VarName, QVariant& Value);
    // Only for the analytic template: the item lines and their totals, or the invoice totals.
    void RPT_ResumosBeforePrint(TBandaImpressa& Banda) const;
    // Loads the template from the books' folder, lays it out and shows it; a missing template
    // shows nothing (one alert line in the day log). False when nothing was shown.
    bool Mostrar(const QString& NomeModelo);

  private:
    QString FModelo;
};
