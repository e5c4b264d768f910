// Captions and display formats of the goods item's columns.

#include <QStringList>
#include <utility>

#include "U_DoctoFiscalItem.h"
#include "U_Field.h"

namespace {

// In list order: the first name that matches (case aside) gives the caption.
const std::pair<const char*, const char*> kDescricoesItem[] = {
    {"COD_CEST", "CEST"},
    {"COD_FNCM", "NCM"},
    {"COD_FTIPI", "EX"},
    {"COD_FNAT_REC_PIS", "Natureza de Receita"},
    {"NUM_ITEM_ORIGINAL", "Item"},
    {"ALQ_ICMS", "Alíq.ICMS"},
    {"ALQ_IPI", "Alíq.IPI"},
    {"VLR_PIS", "Vlr PIS"},
    {"VLR_COFINS", "Vlr COFINS"},
    {"COD_FTIPO_ATIV_ITEM", "Tipo Item"},
    {"COD_FCONTRIBUINTE", "Contribuinte"},
    {"COD_FESTABELECIMENTO", "Estabelecimento"},
    {"COD_FDOCTO_FISCAL", "Nro.NF."},
    {"FLG_DOCTO_FISCAL", "Tipo NF."},
    {"COD_FDOCTO_FISCAL_ITEM", "Item"},
    {"COD_FPRODUTO", "Produto"},
    {"DES_PRODUTO", "Descrição do Produto"},
    {"DES_COMPLEMENTAR", "Desc. Complementar"},
    {"QTD_ITEM", "Quant.Item"},
    {"UND_ITEM", "Unid.Item"},
    {"VLR_ITEM", "Vlr Item"},
    {"VLR_DESCONTO", "Vlr. Desc. Item"},
    {"COD_FNAT_BC_CRED", "Nat. BC. Créd."},
    {"FLG_ORIG_CRED", "Origem Credito"},
    {"FLG_MOVTO", "Id.Movto"},
    {"COD_FCST_ICMS", "CST.ICMS"},
    {"COD_FCFOP", "CFOP"},
    {"COD_FNATUREZA_OPERACAO", "Natureza de Operacao"},
    {"VLR_BASE_CALC_ICMS", "Vlr.BC.ICMS"},
    {"VLR_ICMS", "Vlr.ICMS"},
    {"VLR_BASE_CALC_ICMS_ST", "Vlr.BC.ICMS.ST"},
    {"ALQ_ICMS_ST", "Alíq.ICMS.ST"},
    {"VLR_ICMS_ST", "Vlr.ICMS.ST"},
    {"FLG_APUR_IPI", "Apuração IPI"},
    {"COD_FCST_IPI", "CST.IPI"},
    {"COD_FENQUADRAMENTO", "Enquadramento IPI"},
    {"VLR_BASE_CALC_IPI", "Vlr.BC.IPI"},
    {"VLR_IPI", "Vlr.IPI"},
    {"COD_FCST_PIS", "CST.PIS"},
    {"VLR_BASE_CALC_PIS", "Vlr.BC.PIS"},
    {"ALQ_PIS", "Aliq. PIS"},
    {"QTD_BASE_CALC_PIS", "Qtd.BC.PIS"},
    {"ALQ_PIS_QTD", "Alíq.PIS.$"},
    {"COD_FCST_COFINS", "CST.COFINS"},
    {"VLR_BASE_CALC_COFINS", "Vlr.BC.COFINS"},
    {"ALQ_COFINS", "Aliq. COFINS"},
    {"QTD_BASE_CALC_COFINS", "Qtd.BC.COFINS"},
    {"ALQ_COFINS_QTD", "Alíq.COFINS.Qtd."},
    {"COD_FPLANO_CONTAS", "Conta Contábil"},
    {"COD_FCENTRO_CUSTO", "Centro de Custos"},
    {"FLG_STATUS_REG", "Situacao Registro"},
    {"COD_FPARTICIPANTE", "Participante"},
    {"COD_FSISTEMA", "Origem"},
    {"VLR_ICMS_OUTROS", "Vlr.ICMS.Outros"},
    {"VLR_ICMS_ISENTOS", "Vlr.ICMS.Isentos"},
    {"VLR_DESCONTO_ITEM", "Vlr Desconto Item"},
    {"VLR_BASE_CALC_ICMS_ITEM", "Vlr BC. ICMS Item"},
    {"VLR_ICMS_ITEM", "Vlr ICMS Item"},
    {"VLR_BASE_CALC_ICMS_ST_ITEM", "Vlr BC ICMS ST Item"},
    {"VLR_ICMS_ST_ITEM", "Vlr ICMS ST Item"},
    {"VLR_IPI_ITEM", "Vlr IPI Item "},
    {"VLR_BASE_CALC_PIS_ITEM", "Vlr BC. PIS Item"},
    {"VLR_PIS_ITEM", "Vlr PIS Item"},
    {"VLR_BASE_CALC_COFINS_ITEM", "VLR BC COFINS Item"},
    {"VLR_COFINS_ITEM", "Vlr COFINS Item"},
    {"COD_FTIPO_CREDITO", "Tipo Crédito"},
    {"COD_FNAT_CONT_REC", "Cód. Nat. Contrib. Recol."},
    {"VLR_ACRESCIMO", "Vlr Acrescimo"},
    {"COD_BARRAS", "Código Barras/GTIN"},
    {"NOM_PARTICIPANTE", "Nome Participante"},
    {"DES_SITUACAO_DOCTO", "Descrição Situação"},
    {"NOM_FSISTEMA", "Nome Sistema"},
    {"DES_NAT_BC_CRED", "Desc. Nat. BC. Crédito"},
    {"DES_CST_PIS", "Desc. CST PIS/COFINS"},
    {"DES_CST_IPI", "Desc. CST IPI"},
    {"DES_TIPO_ATIV_ITEM", "Desc. Tipo Atividade Item"},
    {"DES_TIPO_CREDITO", "Descrição Tipo Crédito"},
    {"DES_NAT_CONT_REC", "Desc. Nat. Contrib. Recol."},
    {"DES_NCM", "Descrição NCM/TIPI"},
    {"COD_FCST_ICMS_DIF", "CST.ICMS (NFe)"},
    {"COD_FCFOP_DIF", "CFOP (NFe)"},
    {"COD_FNATUREZA_OPERACAO_DIF", "CNO (NFe)"},
    {"VLR_BASE_CALC_ICMS_DIF", "Vlr.BC.ICMS (NFe)"},
    {"VLR_ICMS_DIF", "Vlr.ICMS (NFe)"},
    {"VLR_BASE_CALC_ICMS_ST_DIF", "Vlr.BC.ICMS.ST (NFe)"},
    {"ALQ_ICMS_ST_DIF", "Alíq.ICMS.ST (NFe)"},
    {"VLR_ICMS_ST_DIF", "Vlr.ICMS.ST (NFe)"},
    {"FLG_APUR_IPI_DIF", "IPA.IPI (NFe)"},
    {"COD_FCST_IPI_DIF", "CST.IPI (NFe)"},
    {"COD_FENQUADRAMENTO_DIF", "CE (NFe)"},
    {"VLR_BASE_CALC_IPI_DIF", "Vlr.BC.IPI (NFe)"},
    {"VLR_IPI_DIF", "Vlr.IPI (NFe)"},
    {"COD_FCST_PIS_DIF", "CST.PIS (NFe)"},
    {"VLR_BASE_CALC_PIS_DIF", "Vlr.BC.PIS (NFe)"},
    {"ALQ_PIS_DIF", "% PIS (NFe)"},
    {"QTD_BASE_CALC_PIS_DIF", "Qtd.BC.PIS (NFe)"},
    {"ALQ_PIS_QTD_DIF", "Alíq.PIS.$ (NFe)"},
    {"COD_FCST_COFINS_DIF", "CST.COFINS (NFe)"},
    {"VLR_BASE_CALC_COFINS_DIF", "Vlr.BC.COFINS (NFe)"},
    {"ALQ_COFINS_DIF", "% COFINS (NFe)"},
    {"QTD_BASE_CALC_COFINS_DIF", "Qtd.BC.COFINS (NFe)"},
    {"ALQ_COFINS_QTD_DIF", "Alíq.COFINS.$ (NFe)"},
    {"VLR_ICMS_OUTROS_DIF", "Vlr.ICMS.Outros (NFe)"},
    {"VLR_ICMS_ISENTOS_DIF", "Vlr.ICMS.Isentos (NFe)"},
    {"VLR_FRETE", "Vlr.Frete"},
    {"VLR_OUTRAS_DESPESAS", "Vlr.Outras Despesas"},
    {"VLR_SEGURO", "Vlr.Seguro"},
    {"VLR_ABATIMENTO", "Vlr.Abatimento"},
    {"VLR_II", "Vlr.Imposto Importação"},
};

struct TFormatoItem {
    QStringList Colunas;
    const char* Exibicao;
    const char* Edicao;
};

const QList<TFormatoItem>& FormatosItem() {
    static const QList<TFormatoItem> formatos = {
        {{QStringLiteral("QTD_ITEM")}, "#,##0.00000", "0.00000"},
        {{QStringLiteral("VLR_ITEM"),
          QStringLiteral("VLR_DESCONTO"),
          QStringLiteral("VLR_BASE_CALC_ICMS"),
          QStringLiteral("VLR_ICMS"),
          QStringLiteral("VLR_BASE_CALC_ICMS_ST"),
          QStringLiteral("VLR_ICMS_ST"),
          QStringLiteral("VLR_BASE_CALC_IPI"),
          QStringLiteral("VLR_IPI"),
          QStringLiteral("VLR_BASE_CALC_PIS"),
          QStringLiteral("VLR_PIS"),
          QStringLiteral("VLR_BASE_CALC_COFINS"),
          QStringLiteral("VLR_COFINS"),
          QStringLiteral("VLR_ICMS_OUTROS"),
          QStringLiteral("VLR_ICMS_ISENTOS"),
          QStringLiteral("VLR_BASE_CALC_ICMS_DIF"),
          QStringLiteral("VLR_ICMS_DIF"),
          QStringLiteral("VLR_BASE_CALC_ICMS_ST_DIF"),
          QStringLiteral("VLR_ICMS_ST_DIF"),
          QStringLiteral("VLR_BASE_CALC_IPI_DIF"),
          QStringLiteral("VLR_IPI_DIF"),
          QStringLiteral("VLR_BASE_CALC_PIS_DIF"),
          QStringLiteral("VLR_PIS_DIF"),
          QStringLiteral("VLR_BASE_CALC_COFINS_DIF"),
          QStringLiteral("VLR_COFINS_DIF"),
          QStringLiteral("VLR_ICMS_OUTROS_DIF"),
          QStringLiteral("VLR_ICMS_ISENTOS_DIF")},
         "#,##0.00",
         "0.00"},
        {{QStringLiteral("ALQ_ICMS"), QStringLiteral("ALQ_ICMS_ST"), QStringLiteral("ALQ_IPI"),
          QStringLiteral("ALQ_PIS"), QStringLiteral("ALQ_PIS_QTD"), QStringLiteral("ALQ_COFINS"),
          QStringLiteral("ALQ_COFINS_QTD"), QStringLiteral("ALQ_ICMS_DIF"),
          QStringLiteral("ALQ_ICMS_ST_DIF"), QStringLiteral("ALQ_IPI_DIF"),
          QStringLiteral("ALQ_PIS_DIF"), QStringLiteral("ALQ_PIS_QTD_DIF"),
          QStringLiteral("ALQ_COFINS_DIF"), QStringLiteral("ALQ_COFINS_QTD_DIF")},
         "#,##0.0000",
         "0.0000"},
        {{QStringLiteral("QTD_BASE_CALC_PIS"), QStringLiteral("QTD_BASE_CALC_COFINS"),
          QStringLiteral("QTD_BASE_CALC_PIS_DIF"), QStringLiteral("QTD_BASE_CALC_COFINS_DIF")},
         "#,##0.000",
         "0.000"},
        {{QStringLiteral("ALQ_RECOLHIMENTO_DIFAL"), QStringLiteral("ALQ_FUNDO_POBREZA"),
          QStringLiteral("VLR_FUNDO_POBREZA")},
         "##0.00",
         "0.00"},
        {{QStringLiteral("ALQ_RECOLHIMENTO_DIFAL_DEST")}, "#,##0.00", "0.00"},
        {{QStringLiteral("VLR_DIFAL"), QStringLiteral("VLR_DIFAL_DEST"),
          QStringLiteral("VLR_FRETE"), QStringLiteral("VLR_OUTRAS_DESPESAS"),
          QStringLiteral("VLR_SEGURO"), QStringLiteral("VLR_ABATIMENTO"), QStringLiteral("VLR_II"),
          QStringLiteral("ALQ_FCP"), QStringLiteral("ALQ_FCPST"), QStringLiteral("ALQ_FCPSTRET"),
          QStringLiteral("VLR_BCFCP"), QStringLiteral("VLR_BCFCPST"),
          QStringLiteral("VLR_BCFCPSTRET"), QStringLiteral("VLR_FCP"), QStringLiteral("VLR_FCPST"),
          QStringLiteral("VLR_FCPSTRET"), QStringLiteral("VLR_ICMSDESON")},
         "###,###,##0.00",
         "0.00"},
    };
    return formatos;
}

}  // namespace

QString TDoctoFiscalItem::DescricaoCampo(const QString& NomeCampo) {
    for (const auto& [nome, descricao] : kDescricoesItem)
        if (NomeCampo.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(descricao);
    return QStringLiteral("_") + NomeCampo.toUpper();
}

QString TDoctoFiscalItem::RetornarDescCampo(const QString& NomeCampo) {
    return DescricaoCampo(NomeCampo);
}

void TDoctoFiscalItem::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioFilho::FormatarCampoDataSet(Campo);
    if (Campo == nullptr)
        return;
    const QString n = Campo->FieldName().toUpper();
    for (const TFormatoItem& f : FormatosItem())
        if (f.Colunas.contains(n)) {
            Campo->SetDisplayFormat(QLatin1String(f.Exibicao));
            Campo->SetEditFormat(QLatin1String(f.Edicao));
            return;
        }
}
