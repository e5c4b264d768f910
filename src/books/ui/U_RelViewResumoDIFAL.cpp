/*
 * Prints the DIFAL summary by feeding a template with variables and datasets and opening the
 * laid-out result in the preview. The caller fills FParamRel and binds the datasets first, then
 * calls Mostrar, which loads the template, records its path and prepares the report. The report
 * calls back into this object for variable values and before bands print. FModelo and
 * ExibirBandaDetalhe carry the choices made in Mostrar over to the band callback.
 */
#include "U_RelViewResumoDIFAL.h"

#include "U_ModeloLivro.h"
#include "U_RelatorioPreview.h"

namespace {

// The objects that print only with the item lines.
const char* const kComDetalhe[] = {"DD_Detalhe",
                                   "lblItem",
                                   "lblVlrItem",
                                   "lblAlqICMSOrigem",
                                   "lblAlqICMSDestino",
                                   "lblAlqDIFAL",
                                   "lblAlqFCP",
                                   "lblcod_fdocto_fiscal_item",
                                   "lblvlr_item",
                                   "lblalq_icms",
                                   "lblalq_icms_dif",
                                   "lblalq_diferencial",
                                   "lblvlr_difal_dest",
                                   "lblalq_fundo_pobreza",
                                   "lblvlr_fcp",
                                   "lblvlr_difal",
                                   "linQuebraDetalhe",
                                   "lblProduto",
                                   "lblDescricao",
                                   "TotalVlrItem",
                                   "TotalICMSDestino",
                                   "TotalFCP",
                                   "TotalICMSRemetente",
                                   "subTotalVlrItem",
                                   "subTotalICMSDestino",
                                   "subTotalFCP",
                                   "subTotalICMSRemetente"};
// The invoice totals, printed without the item lines.
const char* const kSemDetalhe[] = {"TotalDIFALDestino",   "TotalFCPDestino",
                                   "TotalDIFALRemetente", "subTotalDIFALDestino",
                                   "subTotalFCPDestino",  "subTotalDIFALRemetente"};

// The match is exact and case-sensitive, so an object renamed in the template drops out of its
// list and keeps the visibility the template gave it. N must be the length of Lista, which the
// callers take with std::size.
bool Contem(const char* const* Lista, std::size_t N, const QString& Nome) {
    for (std::size_t i = 0; i < N; ++i)
        if (Nome == QLatin1String(Lista[i]))
            return true;
    return false;
}

}  // namespace

TF_RelViewResumoDIFAL::TF_RelViewResumoDIFAL(QObject* parent) : TClasseBasica(parent) {
    RPT_Resumos.OnGetValue = [this](const QString& Nome, QVariant& Valor) {
        RPT_ResumosGetValue(Nome, Valor);
    };
    RPT_Resumos.OnBeforePrint = [this](TBandaImpressa& Banda) { RPT_ResumosBeforePrint(Banda); };
}

void TF_RelViewResumoDIFAL::VincularDataSet(const QString& Nome, const TClientDataSet* DataSet) {
    RPT_Resumos.VincularDataSet(Nome, DataSet);
}

// A name outside this chain leaves Value as it came in.
void TF_RelViewResumoDIFAL::RPT_ResumosGetValue(const QString& VarName, QVariant& Value) {
    if (VarName == QLatin1String("DTA_INICIAL"))
        Value = FParamRel.DTA_INICIAL;
    else if (VarName == QLatin1String("DTA_FINAL"))
        Value = FParamRel.DTA_FINAL;
    else if (VarName == QLatin1String("DTA_EMISSAO"))
        Value = FParamRel.DTA_EMISSAO;
    else if (VarName == QLatin1String("UF"))
        Value = FParamRel.UF;
    else if (VarName == QLatin1String("TITULO"))
        Value = FParamRel.TITULO;
    else if (VarName == QLatin1String("EXIBIRDETALHE"))
        ExibirBandaDetalhe = FParamRel.EXIBIRDETALHE;
}

// Works on the band handed in and relies on FModelo and ExibirBandaDetalhe, so both must be set
// before the layout starts. With the detail on, DD_Detalhe shows at height 12.5, grbMaster is 20
// high and TotalFCPDestino is hidden; with it off, DD_Detalhe is hidden, grbMaster is 10 high and
// TotalFCPDestino shows.
void TF_RelViewResumoDIFAL::RPT_ResumosBeforePrint(TBandaImpressa& Banda) const {
    if (!FModelo.contains(QLatin1String("Rel_ResumoDIFALAna.fr3")))
        return;
    // Names in neither list keep the visibility set in the template.
    const auto aplicar = [this](const QString& Nome, bool& Visivel) {
        if (Contem(kComDetalhe, std::size(kComDetalhe), Nome))
            Visivel = ExibirBandaDetalhe;
        else if (Contem(kSemDetalhe, std::size(kSemDetalhe), Nome))
            Visivel = !ExibirBandaDetalhe;
    };
    aplicar(Banda.Nome, Banda.Visivel);
    if (Banda.Nome == QLatin1String("DD_Detalhe") && ExibirBandaDetalhe)
        Banda.Altura = 12.5;
    else if (Banda.Nome == QLatin1String("grbMaster"))
        Banda.Altura = ExibirBandaDetalhe ? 20 : 10;
    // The same rule runs over the objects inside the band, because a band that stays visible can
    // hold totals of both kinds.
    for (TObjetoImpresso& o : Banda.Objetos)
        aplicar(o.Nome, o.Visivel);
}

bool TF_RelViewResumoDIFAL::Mostrar(const QString& NomeModelo) {
    if (!ModeloLivro::Carregar(RPT_Resumos, NomeModelo, *this))
        return false;
    // Set only after a successful load and before Preparar, since the band callback tests this
    // path to recognise the analytic template.
    FModelo = ModeloLivro::Caminho(NomeModelo);
    // The detail flag is taken before the layout, so that every band follows it.
    QVariant nada;
    RPT_ResumosGetValue(QStringLiteral("EXIBIRDETALHE"), nada);
    TF_RelatorioPreview::Apresentar(RPT_Resumos.Preparar(),
                                    TDadosPreview{FParamRel.TITULO, {fexPDF}});
    return true;
}
