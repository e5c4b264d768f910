/*
 * Lays out the chart report from two borrowed datasets and the values in FParamRel. The caller
 * fills FParamRel and calls DefinirDataSets before Preparar, which reads both while the template
 * is laid out.
 */
#include "U_RelViewPlanoContasDiario.h"

#include "U_Relatorio.h"

TF_RelViewPlanoContasDiario::TF_RelViewPlanoContasDiario(QObject* parent) : QObject(parent) {}

TF_RelViewPlanoContasDiario::~TF_RelViewPlanoContasDiario() = default;

void TF_RelViewPlanoContasDiario::DefinirDataSets(const TClientDataSet* PlanoContas,
                                                  const TClientDataSet* DadosContribuinte) {
    FPlanoContas = PlanoContas;
    FDadosContribuinte = DadosContribuinte;
}

QVariant TF_RelViewPlanoContasDiario::RPT_PlanoContasGetValue(const QString& VarName) const {
    // The comparison is case-sensitive, so a template has to spell the names in capitals.
    if (VarName == QLatin1String("NUM_FOLHA"))
        return FParamRel.NUM_FOLHA;
    if (VarName == QLatin1String("DTA_EMISSAO"))
        return FParamRel.DTA_EMISSAO;
    if (VarName == QLatin1String("MES_ANO"))
        return FParamRel.MES_ANO;
    return QVariant();
}

TRelatorioPreparado TF_RelViewPlanoContasDiario::Preparar(const QString& Modelo) const {
    TRelatorio relatorio;
    relatorio.LoadFromFile(Modelo);
    relatorio.VincularDataSet(QStringLiteral("RDS_PlanoContas"), FPlanoContas);
    relatorio.VincularDataSet(QStringLiteral("RDS_DadosContribuinte"), FDadosContribuinte);
    relatorio.OnGetValue = [this](const QString& Nome, QVariant& Valor) {
        // An invalid QVariant means the name is not one of the three; Valor is then left as the
        // engine passed it.
        const QVariant v = RPT_PlanoContasGetValue(Nome);
        if (v.isValid())
            Valor = v;
    };
    return relatorio.Preparar();
}
