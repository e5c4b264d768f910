// Captions, display formats and the typed copies of the coupon items.

#include <utility>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_MovtoECF.h"

namespace {

// Captions of the coupon-item columns: those the class writes, those other subsystems fill,
// the display columns of the lists and the log columns.
constexpr std::pair<const char*, const char*> kDescricoesMovtoECF[] = {
    {"COD_FCONTRIBUINTE", "Contribuinte"},
    {"COD_FESTABELECIMENTO", "Estabelecimento"},
    {"NUM_ECF", "ECF"},
    {"DTA_MOVTO_ECF", "Data"},
    {"NR_SEQ_OPER", "ZQ_Cupom"},
    {"NUM_FMOVTO_ECF", "Nro ECF"},
    {"COD_FPRODUTO", "Produto"},
    {"COD_FTIPO_ATIV_ITEM", "Flg Tipo Item"},
    {"COD_FBARRAS", "GTIN"},
    {"UND_MVTO_ECF", "Unidade"},
    {"QTD_ITEM", "Quant."},
    {"VLR_ITEM", "Vlr.Item"},
    {"VLR_DESCONTO", "Vlr Desconto"},
    {"VLR_ACRESCIMO", "Vlr Acrescimo"},
    {"QTD_CANCELADO", "Qtd. Cancelado"},
    {"VLR_CANCELADO", "Vlr. Cancelado"},
    {"COD_FCST_PIS", "CST.PIS"},
    {"VLR_BC_PIS", "Vlr.BC.PIS"},
    {"ALQ_PIS", "Aliq. PIS/PASEP"},
    {"QTD_BASE_CALC_PIS", "Qtd. BC. PIS"},
    {"ALQ_PIS_QTD", "Alq. PIS Qtd."},
    {"VLR_PIS", "Vlr PIS"},
    {"COD_FCST_COFINS", "CST COFINS"},
    {"VLR_BC_COFINS", "Vlr.BC.COFINS"},
    {"ALQ_COFINS", "Aliq. COFINS"},
    {"QTD_BASE_CALC_COFINS", "Qtd. BC. COFINS"},
    {"ALQ_COFINS_QTD", "Alq. COFINS Qtd."},
    {"VLR_COFINS", "Vlr COFINS"},
    {"COD_FCST_ICMS", "CST ICMS"},
    {"VLR_BC_ICMS", "Vlr. BC. ICMS"},
    {"ALQ_ICMS", "Alq. ICMS"},
    {"VLR_ICMS", "Vlr. ICMS"},
    {"VLR_ICMS_ISENTO", "Vlr. ICMS Isento"},
    {"VLR_ICMS_NT_NI", "Vlr. ICMS NT NI"},
    {"VLR_ICMS_ST", "Vlr. ICMS ST"},
    {"COD_FCFOP", "CFOP"},
    {"NUM_TOT_ECF", "Nro. Totaliz. ECF"},
    {"FLG_IND_TRIB", "Ind. Trib."},
    {"COD_FNAT_REC", "Nat. Rec."},
    {"COD_FNCM", "NCM"},
    {"COD_FTIPI", "TIPI"},
    {"COD_FCONTABIL", "Conta Contábil"},
    {"COD_FPARTICIPANTE", "CPF Participante"},
    {"NOM_PARTICIPANTE", "Nome Participante"},
    {"COD_FMODELO", "Modelo NF"},
    {"CHV_CFE", "Chave CFE"},
    {"LJ_ASSOCIACAO", "ZQ_Associação"},
    {"LJ_CODIG", "ZQ_Loja"},
    {"ECF_NUMERO", "ZQ_ECF"},
    {"PR_CODINT", "ZQ_Produto"},
    {"PR_CBARRA", "ZQ_GTIN"},
    {"COD_FSISTEMA", "Origem"},
    {"FLG_STATUS_REG", "Status"},
    {"NUM_CUPOM", "Nro. Cupom"},
    {"HRA_MOVTO_ECF", "Hora"},
    {"NUM_CRO", "Num CRO"},
    {"NUM_CRZ", "Num CRZ"},
    {"QTD_ITEM_CANC", "Qtd. Item Canc."},
    {"VLR_ICMS_NT", "Vlr. ICMS NT"},
    {"VLR_RATEIO_DESCONTO", "Vlr. Rateio Desc."},
    {"NR_SEQ_OPER_CANCELAMENTO", "Num Seq. Oper. Canc."},
    {"FLG_CUPOM_CANCELADO", "Cupom Cancelado"},
    {"QTD_CANCELADO_TMP", "Qtd. Cancelado Tmp"},
    {"FLG_CHAVELEITURA", "Chave Leitura"},
    {"FLG_PENDENTE_DEVOLUCAO", "Pend. Devolução"},
    {"FLG_NF_DEVOLUCAO", "NF. Devolução"},
    {"NUM_CPF_CNPJ", "CPF Convênio"},
    {"NOM_ADQUIRENTE", "Nome Adquirente Convênio"},
    {"COD_FSITUACAO", "Situação NF"},
    {"COD_FNAT_CONT_REC", "Nat. Contrib. Recol."},
    {"DES_PRODUTO", "Descrição Produto"},
    {"DES_TIPO_ATIV_ITEM", "Descrição Tipo Item"},
    {"DES_CST_PIS", "Descrição CST PIS/COFINS"},
    {"DES_CFOP", "Descrição CFOP"},
    {"DES_CST_ICMS", "Descrição CST ICMS"},
    {"DES_NCM", "Decrição NCM/TIPI"},
    {"DES_MODELO", "Descrição Modelo NF"},
    {"DES_SITUACAO_DOCTO", "Descrição Situação NF"},
    {"DES_IND_TRIB", "Descrição Ind. Trib."},
    {"DES_NAT_CONT_REC", "Descrição Nat. Contrib. Recol."},
    {"QTD_CANCELADO_ITEM", "Qtd. Canc. Item"},
    {"VLR_CANCELADO_ITEM", "Vlr. Canc. Item"},
    {"VLR_ICMS_ST_ITEM", "Vlr. ICMS ST Item"},
    {"VLR_ICMS_ISENTO_ITEM", "Vlr. ICMS Isento Item"},
    {"VLR_ICMS_NT_ITEM", "Vlr. ICMS Não Tributado Item"},
    {"LOG_ID", "Log ID"},
    {"LOG_DATA", "Log Data"},
    {"LOG_MSG", "Log Msg"},
};

bool ValorMonetarioMovto(const QString& n) {
    return n.startsWith(QLatin1String("VLR_"));
}

bool QuantidadeMovto(const QString& n) {
    return n.startsWith(QLatin1String("QTD_")) || n.startsWith(QLatin1String("ALQ_"));
}

}  // namespace

QString TMovtoECF::DescricaoCampo(const QString& NomeCampo) {
    for (const auto& [nome, descricao] : kDescricoesMovtoECF)
        if (NomeCampo.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(descricao);
    return QLatin1Char('_') + NomeCampo.toUpper();
}

QString TMovtoECF::RetornarDescCampo(const QString& NomeCampo) {
    return DescricaoCampo(NomeCampo);
}

void TMovtoECF::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioFilho::FormatarCampoDataSet(Campo);
    if (Campo == nullptr)
        return;
    const QString n = Campo->FieldName().toUpper();
    if (n == QLatin1String("DTA_MOVTO_ECF"))
        Campo->SetDisplayFormat(QStringLiteral("DD/MM/YYYY"));
    else if (ValorMonetarioMovto(n))
        Campo->SetDisplayFormat(QStringLiteral("#,##0.00"));
    else if (QuantidadeMovto(n))
        Campo->SetDisplayFormat(QStringLiteral("#,##0.0000"));
}

void TMovtoECF::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocioFilho::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    const auto campo = [DataSet](const char* nome) {
        return DataSet->FieldByName(QString::fromLatin1(nome));
    };
    const auto texto = [&campo](const char* nome) { return campo(nome)->AsString(); };
    const auto inteiro = [&campo](const char* nome) { return qint64(campo(nome)->AsInteger()); };
    const auto numero = [&campo](const char* nome) { return campo(nome)->AsFloat(); };
    cod_fcontribuinte = texto("COD_FCONTRIBUINTE");
    cod_festabelecimento = texto("COD_FESTABELECIMENTO");
    num_ecf = inteiro("NUM_ECF");
    dta_movto_ecf = campo("DTA_MOVTO_ECF")->AsDateTime().date();
    nr_seq_oper = texto("NR_SEQ_OPER");
    num_fmovto_ecf = inteiro("NUM_FMOVTO_ECF");
    cod_fproduto = texto("COD_FPRODUTO");
    cod_ftipo_ativ_item = inteiro("COD_FTIPO_ATIV_ITEM");
    cod_fbarras = texto("COD_FBARRAS");
    und_mvto_ecf = texto("UND_MVTO_ECF");
    qtd_item = numero("QTD_ITEM");
    vlr_item = numero("VLR_ITEM");
    vlr_desconto = numero("VLR_DESCONTO");
    vlr_acrescimo = numero("VLR_ACRESCIMO");
    qtd_cancelado = numero("QTD_CANCELADO");
    vlr_cancelado = numero("VLR_CANCELADO");
    cod_fcst_pis = inteiro("COD_FCST_PIS");
    vlr_bc_pis = numero("VLR_BC_PIS");
    alq_pis = numero("ALQ_PIS");
    qtd_base_calc_pis = numero("QTD_BASE_CALC_PIS");
    alq_pis_qtd = numero("ALQ_PIS_QTD");
    vlr_pis = numero("VLR_PIS");
    cod_fcst_cofins = inteiro("COD_FCST_COFINS");
    vlr_bc_cofins = numero("VLR_BC_COFINS");
    alq_cofins = numero("ALQ_COFINS");
    qtd_base_calc_cofins = numero("QTD_BASE_CALC_COFINS");
    alq_cofins_qtd = numero("ALQ_COFINS_QTD");
    vlr_cofins = numero("VLR_COFINS");
    cod_fcst_icms = texto("COD_FCST_ICMS");
    vlr_bc_icms = numero("VLR_BC_ICMS");
    alq_icms = numero("ALQ_ICMS");
    vlr_icms = numero("VLR_ICMS");
    vlr_icms_isento = numero("VLR_ICMS_ISENTO");
    vlr_icms_nt_ni = numero("VLR_ICMS_NT_NI");
    vlr_icms_st = numero("VLR_ICMS_ST");
    cod_fcfop = inteiro("COD_FCFOP");
    num_tot_ecf = inteiro("NUM_TOT_ECF");
    flg_ind_trib = texto("FLG_IND_TRIB");
    cod_fnat_rec = texto("COD_FNAT_REC");
    cod_fncm = texto("COD_FNCM");
    cod_ftipi = inteiro("COD_FTIPI");
    cod_fcontabil = texto("COD_FCONTABIL");
    cod_fparticipante = texto("COD_FPARTICIPANTE");
    nom_participante = texto("NOM_PARTICIPANTE");
    cod_fmodelo = texto("COD_FMODELO");
    chv_cfe = texto("CHV_CFE");
    lj_associacao = inteiro("LJ_ASSOCIACAO");
    lj_codig = inteiro("LJ_CODIG");
    ecf_numero = texto("ECF_NUMERO");
    pr_codint = inteiro("PR_CODINT");
    pr_cbarra = texto("PR_CBARRA");
    cod_fsistema = texto("COD_FSISTEMA");
    Fflg_status_reg = inteiro("FLG_STATUS_REG");
}
