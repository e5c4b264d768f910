#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>

#include "U_RelatorioPreparado.h"

class TClientDataSet;

namespace U_RelViewPlanoContasDiario {

// What the chart report prints besides its rows.
struct TParamRel {
    qint64 NUM_FOLHA = 1;   // the sheet number of the first page
    QDateTime DTA_EMISSAO;  // the issue date
    QString MES_ANO;        // the issue month and year ("Março/2024")
};

}  // namespace U_RelViewPlanoContasDiario

// The chart-of-accounts report over the accounts (RDS_PlanoContas) and the header
// (RDS_DadosContribuinte). Page n carries the sheet NUM_FOLHA + n - 1: the template names
// NUM_FOLHA as its first page and prints [PAGINA#|0000], so that every rendering of the same
// report (preview, zoom, print) numbers its sheets alike.
class TF_RelViewPlanoContasDiario : public QObject {
    Q_OBJECT
  public:
    explicit TF_RelViewPlanoContasDiario(QObject* parent = nullptr);
    ~TF_RelViewPlanoContasDiario() override;

    U_RelViewPlanoContasDiario::TParamRel FParamRel;

    void DefinirDataSets(const TClientDataSet* PlanoContas,
                         const TClientDataSet* DadosContribuinte);
    // The value of a template variable; null for a variable left to the engine.
    QVariant RPT_PlanoContasGetValue(const QString& VarName) const;
    // Loads the template and lays the report out.
    TRelatorioPreparado Preparar(const QString& Modelo) const;

  private:
    const TClientDataSet* FPlanoContas = nullptr;
    const TClientDataSet* FDadosContribuinte = nullptr;
};
