#include "U_RelViewPISCOFINSNC.h"

#include "U_Aplicacao.h"
#include "U_ExportacaoRelatorio.h"
#include "U_MascaraEdicao.h"
#include "U_Relatorio.h"
#include "U_RelatorioPreview.h"

TF_RelViewPISCOFINSNC::TF_RelViewPISCOFINSNC(const TParamRelPISCOFINSNC& Parametros,
                                             QObject* parent)
    : QObject(parent), FParamRel(Parametros) {}

TF_RelViewPISCOFINSNC::~TF_RelViewPISCOFINSNC() = default;

QString TF_RelViewPISCOFINSNC::CaminhoModelo() {
    return Aplicacao::Pasta() + QStringLiteral("Relatorios/Ledravon/Rel_CalcContribPISCOFINS.fr3");
}

void TF_RelViewPISCOFINSNC::VincularDataSet(const QString& Nome, const TClientDataSet* DataSet) {
    FDataSets.append({Nome, DataSet});
}

void TF_RelViewPISCOFINSNC::RPT_CALCCONTRIBGetValue(const QString& VarName, QVariant& Value) const {
    if (VarName == QLatin1String("COMPETENCIA"))
        Value = FParamRel.COMPETENCIA;
    else if (VarName == QLatin1String("CONTRIBUINTE"))
        Value = FParamRel.CONTRIBUINTE;
    else if (VarName == QLatin1String("CNPJ"))
        Value = FormatMaskText(QStringLiteral("99.999.999/9999-99;0"), FParamRel.CNPJ);
}

TRelatorioPreparado TF_RelViewPISCOFINSNC::Preparar() const {
    TRelatorio relatorio;
    relatorio.LoadFromFile(CaminhoModelo());
    for (const auto& [nome, dataSet] : FDataSets)
        relatorio.VincularDataSet(nome, dataSet);
    relatorio.OnGetValue = [this](const QString& Nome, QVariant& Valor) {
        RPT_CALCCONTRIBGetValue(Nome, Valor);
    };
    return relatorio.Preparar();
}

void TF_RelViewPISCOFINSNC::Mostrar() const {
    TF_RelatorioPreview::Apresentar(
        Preparar(),
        TDadosPreview{QStringLiteral("Cálculo das Contribuições PIS/COFINS"), {fexPDF, fexRTF}});
}
