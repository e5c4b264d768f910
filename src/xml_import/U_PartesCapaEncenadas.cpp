#include "U_PartesCapaEncenadas.h"

#include <QStringList>

#include "U_EDoctoFiscalChave.h"
#include "U_InstrucaoMontada.h"

namespace {

// The statement's condition stands in the text in place of this mark.
const QString kMarca = QStringLiteral("/*documentos*/");

// The join with the condition Documentos over the staged documents (alias cpd).
QString JuncaoCom(const QString& Item, const QString& Alias, const QString& Documentos) {
    // Only the documents with a discount, freight, insurance or other expenses on their header:
    // most have none.
    const QString condicao =
        QStringLiteral(
            "(%1) and (cpd.vlr_desconto <> 0 or cpd.vlr_frete <> 0 or cpd.vlr_seguro "
            "<> 0 or cpd.vlr_outras_despesas <> 0)")
            .arg(Documentos);
    QStringList chave;
    for (const char* c : {"cod_fcontribuinte", "cod_festabelecimento", "flg_docto_fiscal",
                          "cod_fparticipante", "chv_escrita"})
        chave << QStringLiteral("%1.%3 = %2.%3").arg(Alias, Item, QLatin1String(c));
    chave << QStringLiteral("%1.cod_fdocto_fiscal = %2.cod_edocto_fiscal").arg(Alias, Item);
    chave
        << QStringLiteral("%1.cod_fdocto_fiscal_item = %2.cod_edocto_fiscal_item").arg(Alias, Item);
    return QStringLiteral(" left join (%1) %2 on %3")
        .arg(ValorContabilItem::PartesCapa(condicao, QStringLiteral("cpd"),
                                           PartesCapaEncenadas::Fontes()),
             Alias, chave.join(QStringLiteral(" and ")));
}

}  // namespace

namespace PartesCapaEncenadas {

ValorContabilItem::TFontes Fontes() {
    ValorContabilItem::TFontes fontes;
    fontes.Documentos = QStringLiteral(
        "(select cod_fcontribuinte, cod_festabelecimento, flg_docto_fiscal, cod_fparticipante, "
        "cod_fsistema, chv_escrita, cod_edocto_fiscal as cod_fdocto_fiscal, cod_edocto_fiscal, "
        "vlr_desconto, vlr_abatimento, vlr_frete, vlr_seguro, vlr_outras_despesas, vlr_fcpst, "
        "cnpj_licenca from tab_edocto_fiscal)");
    fontes.Itens = QStringLiteral(
        "(select d.cod_fcontribuinte, d.cod_festabelecimento, d.flg_docto_fiscal, "
        "d.cod_fparticipante, d.cod_fsistema, d.chv_escrita, d.cod_edocto_fiscal as "
        "cod_fdocto_fiscal, x.cod_edocto_fiscal_item as cod_fdocto_fiscal_item, x.vlr_item, "
        "x.vlr_desconto, x.vlr_abatimento, x.vlr_frete, x.vlr_seguro, x.vlr_outras_despesas, "
        "x.vlr_fcpst, null::numeric as vlr_ii, x.vlr_icms_st_dif, x.vlr_icms_st, x.vlr_ipi_dif, "
        "x.vlr_ipi, x.cod_fcst_icms, x.vlr_base_calc_icms from tab_edocto_fiscal_item x join "
        "tab_edocto_fiscal d on x.cod_fcontribuinte = d.cod_fcontribuinte and "
        "x.cod_festabelecimento = d.cod_festabelecimento and x.flg_docto_fiscal = "
        "d.flg_docto_fiscal and x.cod_fparticipante = d.cod_fparticipante and x.chv_escrita = "
        "d.chv_escrita and x.cod_edocto_fiscal = d.cod_edocto_fiscal and x.cnpj_licenca is not "
        "distinct from d.cnpj_licenca)");
    return fontes;
}

QString Juncao(const QString& Item, const QString& Alias, const QString& Documentos) {
    return JuncaoCom(Item, Alias, Documentos);
}

void Juncao(TInstrucaoMontada& Instrucao, const TEDoctoFiscal* Docto, const QString& Item,
            const QString& Alias) {
    // The document's key written where the mark stands, its source system included: the
    // header is found by its whole primary key, and through it the header the items' join
    // reads. Without the system the server may sweep every staged header for the one row, on
    // each document of a run that leaves the table full of dead headers.
    const QStringList partes = JuncaoCom(Item, Alias, kMarca).split(kMarca);
    Instrucao.Sql(partes.at(0));
    EDoctoFiscalChave::Filtro(Instrucao, Docto, QStringLiteral("cpd"),
                              EDoctoFiscalChave::TFiltroChave::ComSistema);
    Instrucao.Sql(partes.at(1));
}

}  // namespace PartesCapaEncenadas
