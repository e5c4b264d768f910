/*
 * Holds one ICMS ledger book: the bound dataset feeds the report and a callback answers its
 * requests for the two dates. FParamRel and the dataset are set before Preparar.
 */
#include "U_RelViewApuracaoImpostos.h"

#include "U_ModeloLivro.h"

TF_RelViewApuracaoImpostos::TF_RelViewApuracaoImpostos(QObject* parent) : TClasseBasica(parent) {
    RPT_APURACAO.OnGetValue = [this](const QString& Nome, QVariant& Valor) {
        RPT_APURACAOGetValue(Nome, Valor);
    };
}

void TF_RelViewApuracaoImpostos::VincularICMS(const TClientDataSet* DataSet) {
    RPT_APURACAO.VincularDataSet(QStringLiteral("RDS_ICMS"), DataSet);
}

void TF_RelViewApuracaoImpostos::RPT_APURACAOGetValue(const QString& VarName,
                                                      QVariant& Value) const {
    // Only the date part is handed over; an unknown name leaves Value as the report passed it.
    if (VarName == QLatin1String("DTA_INICIAL"))
        Value = FParamRel.DTA_INICIAL.date();
    else if (VarName == QLatin1String("DTA_FINAL"))
        Value = FParamRel.DTA_FINAL.date();
}

std::optional<TRelatorioPreparado> TF_RelViewApuracaoImpostos::Preparar() {
    if (!ModeloLivro::Carregar(RPT_APURACAO, NomeModelo(), *this))
        return std::nullopt;
    return RPT_APURACAO.Preparar();
}
