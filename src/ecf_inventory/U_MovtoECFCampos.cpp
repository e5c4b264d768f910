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

// The test is case-sensitive and looks only at the prefix, so the caller must pass an upper-cased
// name. VLR_BC_PIS and VLR_ICMS_ST qualify, while vlr_item in lower case would not.
bool ValorMonetarioMovto(const QString& n) {
    return n.startsWith(QLatin1String("VLR_"));
}

// Rates share this test with quantities because both get the same format: QTD_ITEM and ALQ_PIS
// each end up with four decimals. The same upper-case precondition applies.
bool QuantidadeMovto(const QString& n) {
    return n.startsWith(QLatin1String("QTD_")) || n.startsWith(QLatin1String("ALQ_"));
}

}  // namespace

// Scans the caption table from the top and returns the first entry whose name matches in any case,
// so qtd_item gives "Quant.". The table is small and unsorted; a second entry for the same column
// would never be reached.
QString TMovtoECF::DescricaoCampo(const QString& NomeCampo) {
    // Column names are plain ASCII and compare as Latin-1, but captions hold accented letters and
    // must be decoded as UTF-8, or "Situação NF" would come out garbled.
    for (const auto& [nome, descricao] : kDescricoesMovtoECF)
        if (NomeCampo.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(descricao);
    // A column without a caption is not reported as empty: the underscore and upper-cased name
    // make it recognisable, so foo_bar gives "_FOO_BAR".
    return QLatin1Char('_') + NomeCampo.toUpper();
}

// Delegates so that both lookups give the same caption, including the underscore fallback.
QString TMovtoECF::RetornarDescCampo(const QString& NomeCampo) {
    return DescricaoCampo(NomeCampo);
}

// The base class formats the field first, so a format set below replaces the one it chose. A
// column that matches none of the three branches keeps what the base class left.
void TMovtoECF::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioFilho::FormatarCampoDataSet(Campo);
    // Ends here for a null field, because the next step reads the field's name.
    if (Campo == nullptr)
        return;
    // Upper-casing is what allows the case-sensitive comparisons and prefix tests below to work
    // for a dataset that names its columns in lower case.
    const QString n = Campo->FieldName().toUpper();
    // The date is matched by its whole name, so another date column such as LOG_DATA is not
    // touched here. Of the rest, VLR_ICMS takes two decimals and ALQ_ICMS four.
    if (n == QLatin1String("DTA_MOVTO_ECF"))
        Campo->SetDisplayFormat(QStringLiteral("DD/MM/YYYY"));
    else if (ValorMonetarioMovto(n))
        Campo->SetDisplayFormat(QStringLiteral("#,##0.00"));
    else if (QuantidadeMovto(n))
        Campo->SetDisplayFormat(QStringLiteral("#,##0.0000"));
}

// Copies the dataset's current row into the typed members after the base class has taken its own
// part. Only columns listed here get a typed copy: HRA_MOVTO_ECF and DES_PRODUTO have captions
// above but no line in this method. A new column needs a line whose helper fits the type of its
// member.
void TMovtoECF::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocioFilho::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    // A column the dataset lacks (a record that does not carry it) leaves its property as it is.
    const auto campo = [DataSet](const char* nome) {
        return DataSet->FindField(QString::fromLatin1(nome));
    };
    // The target is passed by reference, so the helper assigns the member itself. A column that is
    // present overwrites the value held before; the null test covers the one that is absent.
    const auto texto = [&campo](const char* nome, QString& alvo) {
        if (const TField* f = campo(nome))
            alvo = f->AsString();
    };
    // The target's type is left open so that integer members need not all share one type: the
    // value is cast to qint64 and then converted by the assignment to the member's own type.
    const auto inteiro = [&campo](const char* nome, auto& alvo) {
        if (const TField* f = campo(nome))
            alvo = qint64(f->AsInteger());
    };
    // Here the target must be a double, so passing a member of another type fails to compile
    // instead of converting silently.
    const auto numero = [&campo](const char* nome, double& alvo) {
        if (const TField* f = campo(nome))
            alvo = f->AsFloat();
    };
    texto("COD_FCONTRIBUINTE", cod_fcontribuinte);
    texto("COD_FESTABELECIMENTO", cod_festabelecimento);
    inteiro("NUM_ECF", num_ecf);
    // Handled outside the helpers because it is the one date copied here. The time of day is
    // dropped: 5 March at 14:30 becomes 5 March.
    if (const TField* f = campo("DTA_MOVTO_ECF"))
        dta_movto_ecf = f->AsDateTime().date();
    // This and the coupon number are copied as text, unlike NUM_ECF, so leading zeros in the
    // field's text survive.
    texto("NR_SEQ_OPER", nr_seq_oper);
    texto("NUM_CUPOM", num_cupom);
    inteiro("NUM_FMOVTO_ECF", num_fmovto_ecf);
    texto("COD_FPRODUTO", cod_fproduto);
    inteiro("COD_FTIPO_ATIV_ITEM", cod_ftipo_ativ_item);
    texto("COD_FBARRAS", cod_fbarras);
    texto("UND_MVTO_ECF", und_mvto_ecf);
    numero("QTD_ITEM", qtd_item);
    numero("VLR_ITEM", vlr_item);
    numero("VLR_DESCONTO", vlr_desconto);
    numero("VLR_ACRESCIMO", vlr_acrescimo);
    numero("QTD_CANCELADO", qtd_cancelado);
    numero("VLR_CANCELADO", vlr_cancelado);
    inteiro("COD_FCST_PIS", cod_fcst_pis);
    numero("VLR_BC_PIS", vlr_bc_pis);
    numero("ALQ_PIS", alq_pis);
    numero("QTD_BASE_CALC_PIS", qtd_base_calc_pis);
    numero("ALQ_PIS_QTD", alq_pis_qtd);
    numero("VLR_PIS", vlr_pis);
    inteiro("COD_FCST_COFINS", cod_fcst_cofins);
    numero("VLR_BC_COFINS", vlr_bc_cofins);
    numero("ALQ_COFINS", alq_cofins);
    numero("QTD_BASE_CALC_COFINS", qtd_base_calc_cofins);
    numero("ALQ_COFINS_QTD", alq_cofins_qtd);
    numero("VLR_COFINS", vlr_cofins);
    // The ICMS code is text while the PIS and COFINS codes are integers. A value such as 060
    // therefore keeps its leading zero, which the integer helper would reduce to 60.
    texto("COD_FCST_ICMS", cod_fcst_icms);
    numero("VLR_BC_ICMS", vlr_bc_icms);
    numero("ALQ_ICMS", alq_icms);
    numero("VLR_ICMS", vlr_icms);
    numero("VLR_ICMS_ISENTO", vlr_icms_isento);
    numero("VLR_ICMS_NT_NI", vlr_icms_nt_ni);
    numero("VLR_ICMS_ST", vlr_icms_st);
    inteiro("COD_FCFOP", cod_fcfop);
    inteiro("NUM_TOT_ECF", num_tot_ecf);
    texto("FLG_IND_TRIB", flg_ind_trib);
    texto("COD_FNAT_REC", cod_fnat_rec);
    texto("COD_FNCM", cod_fncm);
    inteiro("COD_FTIPI", cod_ftipi);
    texto("COD_FCONTABIL", cod_fcontabil);
    texto("COD_FPARTICIPANTE", cod_fparticipante);
    texto("NOM_PARTICIPANTE", nom_participante);
    texto("COD_FMODELO", cod_fmodelo);
    texto("CHV_CFE", chv_cfe);
    inteiro("LJ_ASSOCIACAO", lj_associacao);
    inteiro("LJ_CODIG", lj_codig);
    texto("ECF_NUMERO", ecf_numero);
    inteiro("PR_CODINT", pr_codint);
    texto("PR_CBARRA", pr_cbarra);
    texto("COD_FSISTEMA", cod_fsistema);
    // Assigns the member directly through the reference, so no setter runs for the record status.
    inteiro("FLG_STATUS_REG", Fflg_status_reg);
}
