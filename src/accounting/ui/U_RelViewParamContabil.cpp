/*
 * Lays out a report from a template file and five datasets that belong to the caller.
 * DefinirDataSets comes first and stores the pointers; Preparar then binds each one under its RDS_
 * name on a report object that lives only for that call.
 */
#include "U_RelViewParamContabil.h"

#include "U_Relatorio.h"

TF_RelViewParamContabil::TF_RelViewParamContabil(QObject* parent) : QObject(parent) {}

TF_RelViewParamContabil::~TF_RelViewParamContabil() = default;

void TF_RelViewParamContabil::DefinirDataSets(const TClientDataSet* DadosContribuinte,
                                              const TClientDataSet* Participante,
                                              const TClientDataSet* CFOP,
                                              const TClientDataSet* Servicos,
                                              const TClientDataSet* ResultadoFiscal) {
    // Only pointers are kept, so the datasets must stay alive until Preparar has run; a second
    // call replaces all five.
    FDadosContribuinte = DadosContribuinte;
    FParticipante = Participante;
    FCFOP = CFOP;
    FServicos = Servicos;
    FResultadoFiscal = ResultadoFiscal;
}

TRelatorioPreparado TF_RelViewParamContabil::Preparar(const QString& Modelo) const {
    TRelatorio relatorio;
    relatorio.LoadFromFile(Modelo);
    relatorio.VincularDataSet(QStringLiteral("RDS_DadosContribuinte"), FDadosContribuinte);
    relatorio.VincularDataSet(QStringLiteral("RDS_Participante"), FParticipante);
    relatorio.VincularDataSet(QStringLiteral("RDS_CFOP"), FCFOP);
    relatorio.VincularDataSet(QStringLiteral("RDS_Servicos"), FServicos);
    relatorio.VincularDataSet(QStringLiteral("RDS_ResultadoFiscal"), FResultadoFiscal);
    return relatorio.Preparar();
}
