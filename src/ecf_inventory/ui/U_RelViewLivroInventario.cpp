/*
 * Turns datasets read elsewhere into the printed inventory book. The caller gives the parameters
 * to the constructor, binds the four datasets with DefinirDataSets and then calls Mostrar, which
 * runs Preparar and opens the preview on its result. Variables the report asks for are answered by
 * Variavel from the parameter record. Only pointers to the datasets are kept, so they must stay
 * alive while the book is prepared.
 */
#include "U_RelViewLivroInventario.h"

#include "U_Aplicacao.h"
#include "U_ExportacaoRelatorio.h"
#include "U_Relatorio.h"
#include "U_RelatorioPreview.h"

TF_RelViewLivroInventario::TF_RelViewLivroInventario(const TParamRelInventario& Parametros,
                                                     QObject* parent)
    : QObject(parent), FParametros(Parametros) {}

TF_RelViewLivroInventario::~TF_RelViewLivroInventario() = default;

QString TF_RelViewLivroInventario::CaminhoModelo() {
    return Aplicacao::Pasta() +
           QStringLiteral("Relatorios/Ledravon/Rel_LivroRegistroInventario.fr3");
}

void TF_RelViewLivroInventario::DefinirDataSets(const TClientDataSet* Inventario,
                                                const TClientDataSet* Resumo,
                                                const TClientDataSet* Estabelecimento,
                                                const TClientDataSet* Propriedade) {
    FInventario = Inventario;
    FResumo = Resumo;
    FEstabelecimento = Estabelecimento;
    FPropriedade = Propriedade;
}

QVariant TF_RelViewLivroInventario::Variavel(const QString& Nome) const {
    if (Nome == QLatin1String("DATA_INV"))
        return FParametros.DATA_INV;
    if (Nome == QLatin1String("INC_TRIB"))
        return FParametros.INC_TRIB;
    if (Nome == QLatin1String("FOLHAINI"))
        return FParametros.FOLHAINI;
    if (Nome == QLatin1String("MOTIVO"))
        return FParametros.MOTIVO;
    if (Nome == QLatin1String("EXIBEICMS"))
        return FParametros.EXIBEICMS;
    if (Nome == QLatin1String("EXIBEPIS"))
        return FParametros.EXIBEPIS;
    if (Nome == QLatin1String("EXIBECOFINS"))
        return FParametros.EXIBECOFINS;
    return QVariant();
}

TRelatorioPreparado TF_RelViewLivroInventario::Preparar() const {
    TRelatorio relatorio;
    relatorio.LoadFromFile(CaminhoModelo());
    // The RDS_ names tie each dataset to the template, so renaming one here means changing the
    // .fr3 file too.
    relatorio.VincularDataSet(QStringLiteral("RDS_INVENTARIO"), FInventario);
    relatorio.VincularDataSet(QStringLiteral("RDS_INVENTARIORESUMO"), FResumo);
    relatorio.VincularDataSet(QStringLiteral("RDS_ESTABELECIMENTO"), FEstabelecimento);
    relatorio.VincularDataSet(QStringLiteral("RDS_INVENTARIOPROPRIEDADE"), FPropriedade);
    // Valor is overwritten only for a known name; for another one it keeps what it held. A blank
    // date or an empty MOTIVO still makes a valid QVariant and is passed on as it is.
    relatorio.OnGetValue = [this](const QString& Nome, QVariant& Valor) {
        const QVariant v = Variavel(Nome);
        if (v.isValid())
            Valor = v;
    };
    return relatorio.Preparar();
}

void TF_RelViewLivroInventario::Mostrar() const {
    const TRelatorioPreparado preparado = Preparar();
    TF_RelatorioPreview::Apresentar(
        preparado,
        TDadosPreview{QStringLiteral("Livro de Registro de Inventário"), {fexPDF, fexRTF}});
}
