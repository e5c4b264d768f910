/*
 * Holds a template, named datasets and print hooks until Preparar passes them to a layout object
 * made for that run. A template must be set first; datasets and hooks may be changed between runs.
 */
#include "U_Relatorio.h"

#include "U_DiagramacaoRelatorio.h"
#include "U_VorstalException.h"

void TRelatorio::LoadFromFile(const QString& caminho) {
    // When reading raises, DefinirModelo is not reached and the earlier template stays.
    DefinirModelo(TModeloRelatorio::CarregarArquivo(caminho));
}

void TRelatorio::DefinirModelo(TModeloRelatorio modelo) {
    modelo_ = std::move(modelo);
    carregado_ = true;
}

void TRelatorio::VincularDataSet(const QString& nome, const TClientDataSet* dataSet,
                                 const QStringList& camposOcultos) {
    for (TDataSetRelatorio& d : dataSets_) {
        if (d.Nome.compare(nome, Qt::CaseInsensitive) == 0) {
            d.DataSet = dataSet;
            // Rebinding replaces the hidden fields too; omitting them clears the earlier list.
            d.CamposOcultos = camposOcultos;
            return;
        }
    }
    dataSets_.push_back(TDataSetRelatorio{nome, dataSet, camposOcultos});
}

TRelatorioPreparado TRelatorio::Preparar() const {
    if (!carregado_)
        throw EVorstalError(QStringLiteral("Nenhum modelo de relatório foi carregado."));
    TDiagramacaoRelatorio diagramacao(modelo_, dataSets_, OnGetValue);
    diagramacao.DefinirEventosImpressao(OnBeforePrint, OnAfterPrint);
    return diagramacao.Executar();
}
