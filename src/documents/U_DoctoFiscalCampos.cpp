// Captions and display formats of the document's columns.

#include <QStringList>
#include <utility>

#include "U_DoctoFiscal.h"
#include "U_DoctoFiscalItem.h"
#include "U_Field.h"

namespace {

// In list order: the first name that matches (case aside) gives the caption.
const std::pair<const char*, const char*> kDescricoesDocumento[] = {
    {"cod_fcontribuinte", "Contribuinte"},
    {"cod_festabelecimento", "Estabelecimento"},
    {"cod_fdocto_fiscal", "Cód. Docto."},
    {"flg_docto_fiscal", "Tipo Docto."},
    {"flg_emitente", "Tipo Emitente"},
    {"cod_fparticipante", "Participante"},
    {"cod_fmodelo", "Cód. Modelo"},
    {"cod_fsituacao", "Situação"},
    {"num_serie", "Série"},
    {"num_sub_serie", "Sub-Série"},
    {"num_docto_fiscal", "Nº Docto."},
    {"chv_nfe", "Chave NFe"},
    {"dta_docto_fiscal", "Data do Docto."},
    {"dta_ent_sai_exec_serv", "Data Entrada/Saida"},
    {"vlr_docto_fiscal", "Valor do Docto."},
    {"flg_pagto", "Tipo Pagto."},
    {"vlr_desconto", "Valor do Desc."},
    {"vlr_abatimento", "Valor do Abatimento"},
    {"vlr_merc_serv", "Valor de Mercado/Serviço"},
    {"flg_frete", "Tipo do Frete"},
    {"vlr_frete", "Valor do Frete"},
    {"vlr_seguro", "Valor do Seguro"},
    {"vlr_outras_despesas", "Valor Outras Despesas"},
    {"vlr_base_calc_icms", "Valor BC. ICMS"},
    {"vlr_icms", "Valor ICMS"},
    {"vlr_base_calc_icms_st", "Valor BC. ICMS ST"},
    {"vlr_icms_st", "Valor ICMS ST"},
    {"vlr_ipi", "Valor IPI"},
    {"vlr_base_calc_pis", "Valor BC. PIS"},
    {"vlr_pis", "Valor PIS"},
    {"vlr_base_calc_cofins", "Valor BC. COFINS"},
    {"vlr_cofins", "Valor COFINS"},
    {"vlr_pis_st_ret", "Valor PIS ST Ret."},
    {"vlr_cofins_st_ret", "Valor COFINS ST Ret."},
    {"vlr_iss", "Valor ISS"},
    {"flg_docto_extemporaneo", "Extemporâneo?"},
    {"dta_docto_extemporaneo", "Data Extemporânea"},
    {"FLG_STATUS_REG", "Status"},
    {"COD_FSISTEMA", "Origem"},
    {"COD_FCFOP", "CFOP"},
    {"VLR_ICMS_OUTROS", "Valor Outros"},
    {"VLR_ICMS_ISENTOS", "Valor Isentos"},
    {"COD_FCST_ICMS", "CST ICMS"},
    {"VLR_ITEM", "Valor Produto"},
    {"VLR_ITEM_REAL", "Valor Contabil"},
    {"COD_FUF", "UF"},
    {"ALQ_ICMS", "Aliq. ICMS"},
    {"COD_FCST_IPI", "CST IPI"},
    {"VLR_BASE_CALC_IPI", "Valor BC. IPI"},
    {"COD_FCST_PIS", "CST PIS"},
    {"COD_FCST_COFINS", "CST COFINS"},
    {"DES_MODELO", "Modelo"},
    {"DES_DOCTO_FISCAL", "Descrição Docto Fiscal"},
    {"DES_FLG_EMITENTE", "Tipo Emissão"},
    {"DES_STATUS_REG", "Situação Registro"},
    {"COD_FATURA_NF", "Nro Fatura NF"},
    {"CHV_ESCRITA", "Chave Escrita"},
    {"COD_SISTEMA_FATURA", "Sistema Origem Fatura"},
    {"DES_FLG_DOCTO_FISCAL", "Tipo Docto"},
    {"CHV_ESCRITA_FATURA", "Chave Escrita Fatura"},
    {"REG_EXPORTACAO", "Registro Exportação"},
    {"ORIGEM", "Origem"},
    {"UF_PARTICIPANTE", "UF Participante"},
    {"MUN_PARTICIPANTE", "Municipio Participante"},
    {"TOTAL_ITEM", "Total Itens"},
    {"FLG_CONSUMIDOR_FINAL", "Consumidor Final"},
    {"COD_FMUNICIPIO_EST", "Município do Estabelecimento"},
    {"COD_FMUNICIPIO_PART", "Município do Participante"},
    {"VALOR_CONTABIL", "Valor Contábil"},
    {"TOTAL_ITENS", "Total Ítens"},
    {"VLR_FCP", "Total FCP"},
    {"VLR_FCPST", "Total FCP ST"},
    {"VLR_FCPSTRET", "Total FCP ST RET"},
    {"VLR_ICMSDESON", "Total ICMS Deson"},
};

}  // namespace

// Gives the caption of a document column, whatever the case of the name: "vlr_icms" and "VLR_ICMS"
// both give "Valor ICMS". The document's own table is asked before the item's, so a column known
// to both shows the document's caption.
QString TDoctoFiscal::DescricaoCampo(const QString& NomeCampo) {
    // Names are compared whole, not by prefix, so the earlier entry "vlr_icms" does not catch
    // VLR_ICMS_OUTROS, which gives "Valor Outros". The captions hold accented letters and must be
    // read as UTF-8; the names are plain ASCII, for which Latin-1 is enough.
    for (const auto& [nome, descricao] : kDescricoesDocumento)
        if (NomeCampo.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(descricao);
    // A name with no entry above, an empty one included, is left to the item's captions.
    return TDoctoFiscalItem::DescricaoCampo(NomeCampo);
}

// Forwards to DescricaoCampo so that both ways of asking give the same caption; a caption is
// changed in the table, not here.
QString TDoctoFiscal::RetornarDescCampo(const QString& NomeCampo) {
    return DescricaoCampo(NomeCampo);
}

// Sets the display and edit formats of one field by its column name. A column not named here keeps
// what the base class gave it.
void TDoctoFiscal::FormatarCampoDataSet(TField* Campo) {
    // The base class goes first, so that the formats set below replace its own.
    TClasseNegocioEscrita::FormatarCampoDataSet(Campo);
    if (Campo == nullptr)
        return;
    // Built on the first call and kept for the later ones. The names must be in capitals, because
    // the lookup is case-sensitive and the field's name is capitalised before it. Amounts missing
    // here, such as VLR_ICMS_OUTROS or VLR_FCP, get no format from this method.
    static const QStringList kValores = {QStringLiteral("VLR_DOCTO_FISCAL"),
                                         QStringLiteral("VLR_DESCONTO"),
                                         QStringLiteral("VLR_ABATIMENTO"),
                                         QStringLiteral("VLR_MERC_SERV"),
                                         QStringLiteral("VLR_FRETE"),
                                         QStringLiteral("VLR_SEGURO"),
                                         QStringLiteral("VLR_OUTRAS_DESPESAS"),
                                         QStringLiteral("VLR_BASE_CALC_ICMS"),
                                         QStringLiteral("VLR_ICMS"),
                                         QStringLiteral("VLR_BASE_CALC_ICMS_ST"),
                                         QStringLiteral("VLR_ICMS_ST"),
                                         QStringLiteral("VLR_IPI"),
                                         QStringLiteral("VLR_BASE_CALC_PIS"),
                                         QStringLiteral("VLR_PIS"),
                                         QStringLiteral("VLR_BASE_CALC_COFINS"),
                                         QStringLiteral("VLR_COFINS"),
                                         QStringLiteral("VLR_PIS_ST_RET"),
                                         QStringLiteral("VLR_COFINS_ST_RET"),
                                         QStringLiteral("VLR_ISS")};
    // Queries may return the column in either case; capitals make it comparable with the list.
    const QString n = Campo->FieldName().toUpper();
    if (kValores.contains(n)) {
        // Groups the thousands and shows two decimals, so zero still reads as 0.00 and not as a
        // blank.
        Campo->SetDisplayFormat(QStringLiteral("#,##0.00"));
        // No grouping while editing: 1234.5 is offered as 1234.50, without a thousands separator
        // in the text being typed.
        Campo->SetEditFormat(QStringLiteral("0.00"));
    } else if (n == QLatin1String("DTA_DOCTO_EXTEMPORANEO")) {
        // Day first with a four-digit year, so 5 March 2024 reads 05/03/2024. The other date
        // columns of the document are not touched here.
        Campo->SetDisplayFormat(QStringLiteral("DD/MM/YYYY"));
    }
}
