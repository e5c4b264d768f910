/*
 * Holds one IPI ledger book, joining three bound datasets with header texts that a callback
 * supplies by name. The caller fills FParamRelIPI and binds the datasets before Preparar.
 */
#include "U_RelViewLivroApuracaoIPI.h"

#include "U_ModeloLivro.h"

TF_RelViewLivroApuracaoIPI::TF_RelViewLivroApuracaoIPI(QObject* parent) : TClasseBasica(parent) {
    // The lambda captures this; the report is a member, so the callback cannot outlive the holder.
    RPT_APURACAO.OnGetValue = [this](const QString& Nome, QVariant& Valor) {
        RPT_APURACAOGetValue(Nome, Valor);
    };
}

void TF_RelViewLivroApuracaoIPI::VincularDataSets(const TClientDataSet* Entradas,
                                                  const TClientDataSet* Saidas,
                                                  const TClientDataSet* Apuracao) {
    // The report does not own the datasets, so they must stay alive until it is laid out.
    RPT_APURACAO.VincularDataSet(QStringLiteral("RDS_Entradas"), Entradas);
    RPT_APURACAO.VincularDataSet(QStringLiteral("RDS_Saidas"), Saidas);
    RPT_APURACAO.VincularDataSet(QStringLiteral("RDS_Apuracao"), Apuracao);
}

void TF_RelViewLivroApuracaoIPI::RPT_APURACAOGetValue(const QString& VarName,
                                                      QVariant& Value) const {
    if (VarName == QLatin1String("COMPETENCIA"))
        Value = FParamRelIPI.COMPETENCIA;
    else if (VarName == QLatin1String("CONTRIBUINTE"))
        Value = FParamRelIPI.CONTRIBUINTE;
    else if (VarName == QLatin1String("CNPJ"))
        Value = FParamRelIPI.CNPJ;
}

std::optional<TRelatorioPreparado> TF_RelViewLivroApuracaoIPI::Preparar() {
    // Stopping here keeps a report without its template from being laid out.
    if (!ModeloLivro::Carregar(RPT_APURACAO, NomeModelo(), *this))
        return std::nullopt;
    return RPT_APURACAO.Preparar();
}
