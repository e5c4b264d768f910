#pragma once

#include <QObject>
#include <QString>

#include "U_RelatorioPreparado.h"

class TClientDataSet;

// The accounting-parameter report over its five datasets: the header (RDS_DadosContribuinte)
// and the participant, CFOP, service-type and fiscal-result lists (RDS_Participante, RDS_CFOP,
// RDS_Servicos, RDS_ResultadoFiscal). The template reads the datasets only: no variable is
// answered.
class TF_RelViewParamContabil : public QObject {
    Q_OBJECT
  public:
    explicit TF_RelViewParamContabil(QObject* parent = nullptr);
    ~TF_RelViewParamContabil() override;

    void DefinirDataSets(const TClientDataSet* DadosContribuinte,
                         const TClientDataSet* Participante, const TClientDataSet* CFOP,
                         const TClientDataSet* Servicos, const TClientDataSet* ResultadoFiscal);
    // Loads the template and lays the report out.
    TRelatorioPreparado Preparar(const QString& Modelo) const;

  private:
    const TClientDataSet* FDadosContribuinte = nullptr;
    const TClientDataSet* FParticipante = nullptr;
    const TClientDataSet* FCFOP = nullptr;
    const TClientDataSet* FServicos = nullptr;
    const TClientDataSet* FResultadoFiscal = nullptr;
};
