/*
 * Prints a tax summary from an entries dataset, an exits dataset and the taxpayer's data. The
 * caller fills ParamRelatorio and calls Vincular before Mostrar, which loads the template, lays it
 * out and opens the preview. During the layout the report asks RPT_ResumosGetValue for its
 * variables.
 */
#include "U_RelViewResumoImpostos.h"

#include "U_ModeloLivro.h"
#include "U_RelatorioPreview.h"

TF_RelViewResumoImpostos::TF_RelViewResumoImpostos(QObject* parent) : TClasseBasica(parent) {
    RPT_Resumos.OnGetValue = [this](const QString& Nome, QVariant& Valor) {
        RPT_ResumosGetValue(Nome, Valor);
    };
}

void TF_RelViewResumoImpostos::Vincular(const TClientDataSet* Entradas,
                                        const TClientDataSet* Saidas,
                                        const TClientDataSet* DadosContribuinte) {
    // These names are the link to the template, so a change here needs the same change there.
    RPT_Resumos.VincularDataSet(QStringLiteral("RDS_Entradas"), Entradas);
    RPT_Resumos.VincularDataSet(QStringLiteral("RDS_Saidas"), Saidas);
    RPT_Resumos.VincularDataSet(QStringLiteral("RDS_DadosContribuinte"), DadosContribuinte);
}

// CONSOLIDADO gives an empty text when the flag is off; names not listed leave Value untouched.
void TF_RelViewResumoImpostos::RPT_ResumosGetValue(const QString& VarName, QVariant& Value) const {
    if (VarName == QLatin1String("DTA_INICIAL"))
        Value = ParamRelatorio.DTA_INICIAL;
    else if (VarName == QLatin1String("DTA_FINAL"))
        Value = ParamRelatorio.DTA_FINAL;
    else if (VarName == QLatin1String("CONSOLIDADO"))
        Value = ParamRelatorio.IMPRIMIR_CONSOLIDADO ? QStringLiteral("( Consolidado )") : QString();
}

bool TF_RelViewResumoImpostos::Mostrar(const QString& NomeModelo, const QString& Titulo) {
    if (!ModeloLivro::Carregar(RPT_Resumos, NomeModelo, *this))
        return false;
    TF_RelatorioPreview::Apresentar(RPT_Resumos.Preparar(),
                                    TDadosPreview{Titulo, {fexPDF, fexRTF}});
    return true;
}
