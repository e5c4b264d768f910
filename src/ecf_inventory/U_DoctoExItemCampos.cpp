// Captions and formats of the other documents' items.

#include <QHash>

#include "U_DoctoExItem.h"
#include "U_Field.h"

// Looks the caption up in a fixed table and never returns an empty text, so a grid heading or
// message built from it has something to show. A column outside the table comes back in capitals
// behind an underscore: vlr_item gives "Valor do Item", while xyz gives "_XYZ". The values of the
// item play no part in the answer.
QString TDoctoExItem::DescricaoCampo(const QString& NomeCampo) {
    // The table is built once, on the first call, and later calls share it. Its keys must be
    // written in capitals, because the name is upper-cased before the lookup; a key with a
    // lower-case letter would never be found. If a key is entered twice, the later caption wins.
    static const QHash<QString, QString> legendas = {
        {QStringLiteral("COD_FCONTRIBUINTE"), QStringLiteral("Contribuinte")},
        {QStringLiteral("COD_FESTABELECIMENTO"), QStringLiteral("Estabelecimento")},
        {QStringLiteral("COD_FDOCTO_EX"), QStringLiteral("Documento")},
        {QStringLiteral("FLG_DOCTO_EX"), QStringLiteral("Tipo Doc")},
        {QStringLiteral("COD_FPARTICIPANTE"), QStringLiteral("Cd. Participante")},
        {QStringLiteral("COD_FDOCTO_EX_ITEM"), QStringLiteral("Item")},
        {QStringLiteral("COD_FTIPO_ATIV_ITEM"), QStringLiteral("Flag Tipo Item")},
        {QStringLiteral("COD_FPRODUTO"), QStringLiteral("Cód.Produto")},
        {QStringLiteral("DES_COMPLEMENTAR"), QStringLiteral("Desc.Complementar")},
        {QStringLiteral("QTD_ITEM"), QStringLiteral("Quantidade")},
        {QStringLiteral("UND_ITEM"), QStringLiteral("Unidade")},
        {QStringLiteral("VLR_ITEM"), QStringLiteral("Valor do Item")},
        {QStringLiteral("VLR_DESCONTO"), QStringLiteral("Valor Desconto")},
        {QStringLiteral("COD_FNAT_BC_CRED"), QStringLiteral("Cod.Nat.BC.Cred.")},
        {QStringLiteral("FLG_ORIG_CRED"), QStringLiteral("Origem Cred.")},
        {QStringLiteral("COD_FNATUREZA_OPERACAO"), QStringLiteral("Cód.Nat.Op.")},
        {QStringLiteral("COD_FCFOP"), QStringLiteral("CFOP")},
        {QStringLiteral("COD_FCST_ICMS"), QStringLiteral("CST ICMS")},
        {QStringLiteral("VLR_BASE_CALC_ICMS"), QStringLiteral("Valor Base Calc.")},
        {QStringLiteral("ALQ_ICMS"), QStringLiteral("Alq. ICMS")},
        {QStringLiteral("VLR_ICMS"), QStringLiteral("Valor ICMS")},
        {QStringLiteral("VLR_BASE_CALC_ICMS_ST"), QStringLiteral("BC.ICMS ST")},
        {QStringLiteral("ALQ_ICMS_ST"), QStringLiteral("Alq. ICMS ST")},
        {QStringLiteral("VLR_ICMS_ST"), QStringLiteral("Valor ICMS ST")},
        {QStringLiteral("COD_FCST_PIS"), QStringLiteral("CST PIS")},
        {QStringLiteral("VLR_BASE_CALC_PIS"), QStringLiteral("Base Calc. PIS")},
        {QStringLiteral("ALQ_PIS"), QStringLiteral("Alq. PIS")},
        {QStringLiteral("VLR_PIS"), QStringLiteral("Valor PIS")},
        {QStringLiteral("COD_FCST_COFINS"), QStringLiteral("CST COFINS")},
        {QStringLiteral("VLR_BASE_CALC_COFINS"), QStringLiteral("Base Calc. COFINS")},
        {QStringLiteral("ALQ_COFINS"), QStringLiteral("Alq. COFINS")},
        {QStringLiteral("VLR_COFINS"), QStringLiteral("Valor COFINS")},
        {QStringLiteral("COD_FCCONTABIL"), QStringLiteral("Conta Contábil")},
        {QStringLiteral("COD_FCENTRO_CUSTO"), QStringLiteral("Centro de Custos")},
        {QStringLiteral("COD_FSISTEMA"), QStringLiteral("Sistema")},
        {QStringLiteral("FLG_STATUS_REG"), QStringLiteral("Status")},
        {QStringLiteral("FLG_NAT_FRETE"), QStringLiteral("Indicador de Frete")},
        {QStringLiteral("COD_FNCM"), QStringLiteral("NCM")},
        {QStringLiteral("COD_FTIPI"), QStringLiteral("EX")},
        {QStringLiteral("COD_FNAT_REC_PIS"), QStringLiteral("Nat.Rec.Pis")},
        {QStringLiteral("COD_FNAT_REC_COFINS"), QStringLiteral("Nat.Rec.Cofins")},
        {QStringLiteral("VLR_RED_BC_ICMS"), QStringLiteral("Vlr.Red.BC.ICMS")},
        {QStringLiteral("VL_BC_ICMS_UF"), QStringLiteral("Vlr.BC.ICMS.UF")},
        {QStringLiteral("VL_ICMS_UF"), QStringLiteral("Vlr.ICMS.UF")},
        {QStringLiteral("COD_FOBS"), QStringLiteral("Cod.Observações")},
        {QStringLiteral("COD_FCCONTABIL_AUX"), QStringLiteral("C.Contábil Aux.")},
        {QStringLiteral("COD_FCCUSTO_AUX"), QStringLiteral("Centro Custos Aux.")},
        {QStringLiteral("COD_FNAT_CONT_REC"), QStringLiteral("Cod.Nat.Contrib.Recol.")},
        {QStringLiteral("DES_TIPO_ATIV_ITEM"), QStringLiteral("Descrição Tipo Item")},
        {QStringLiteral("DES_PRODUTO"), QStringLiteral("Descrição.Produto")},
        {QStringLiteral("DES_NAT_BC_CRED"), QStringLiteral("Des.Nat.BC.Crédito")},
        {QStringLiteral("VLR_BASE_CALC_ICMS_ITEM"), QStringLiteral("Vlr BC ICMS Item")},
        {QStringLiteral("VLR_ICMS_ITEM"), QStringLiteral("Vlr ICMS Item")},
        {QStringLiteral("VLR_BASE_CALC_ICMS_ST_ITEM"), QStringLiteral("BC.ICMS ST Item")},
        {QStringLiteral("VLR_ICMS_ST_ITEM"), QStringLiteral("Vlr ICMS ST Item")},
        {QStringLiteral("VLR_BASE_CALC_PIS_ITEM"), QStringLiteral("BC.PIS Item")},
        {QStringLiteral("VLR_PIS_ITEM"), QStringLiteral("Vlr PIS Item")},
        {QStringLiteral("VLR_BASE_CALC_COFINS_ITEM"), QStringLiteral("BC.COFINS Item")},
        {QStringLiteral("VLR_COFINS_ITEM"), QStringLiteral("Vlr COFINS Item")},
        {QStringLiteral("COD_FCCONTABIL_ITEM"), QStringLiteral("C.Contábil Item")},
        {QStringLiteral("COD_FCENTRO_CUSTO_ITEM"), QStringLiteral("Centro Custos Item")}};
    // The upper-cased copy serves both the lookup and the fallback text, so the case in which the
    // caller writes the column makes no difference to the result.
    const QString nome = NomeCampo.toUpper();
    // constFind tells a missing key apart from a stored caption, which lets the fallback depend on
    // the key alone.
    const auto it = legendas.constFind(nome);
    // The leading underscore makes a column without a caption easy to spot on screen. An empty
    // name ends here too and gives just "_".
    return it != legendas.constEnd() ? it.value() : QStringLiteral("_") + nome;
}

// Gives the same answer as DescricaoCampo for the same name, fallback included; a new caption
// belongs in the table there, not here.
QString TDoctoExItem::RetornarDescCampo(const QString& NomeCampo) {
    return DescricaoCampo(NomeCampo);
}

// Chooses the masks by column name alone, whatever the data type of the field. A column named in
// neither branch, such as QTD_ITEM, leaves with the masks it came with.
void TDoctoExItem::FormatarCampo(TField* Campo) {
    // A caller may pass the result of a failed field search; without this test the FieldName call
    // below would dereference null.
    if (Campo == nullptr)
        return;
    // Amounts and the ICMS rates take two decimals. The comparison is on the whole name, so
    // VLR_ICMS being here does not cover VLR_ICMS_ITEM, which needs an entry of its own to be
    // formatted. As in the caption table, entries must be in capitals.
    static const QStringList kDuasCasas = {QStringLiteral("VLR_ITEM"),
                                           QStringLiteral("VLR_DESCONTO"),
                                           QStringLiteral("VLR_BASE_CALC_ICMS"),
                                           QStringLiteral("ALQ_ICMS"),
                                           QStringLiteral("VLR_ICMS"),
                                           QStringLiteral("VLR_BASE_CALC_ICMS_ST"),
                                           QStringLiteral("ALQ_ICMS_ST"),
                                           QStringLiteral("VLR_ICMS_ST"),
                                           QStringLiteral("VLR_BASE_CALC_PIS"),
                                           QStringLiteral("VLR_PIS"),
                                           QStringLiteral("VLR_BASE_CALC_COFINS"),
                                           QStringLiteral("VLR_COFINS"),
                                           QStringLiteral("VLR_RED_BC_ICMS"),
                                           QStringLiteral("VL_BC_ICMS_UF"),
                                           QStringLiteral("VL_ICMS_UF")};
    const QString nome = Campo->FieldName().toUpper();
    if (kDuasCasas.contains(nome)) {
        // The display mask groups the thousands and, through its fixed zeros, shows both decimals
        // even for a round amount.
        Campo->SetDisplayFormat(QStringLiteral("#,##0.00"));
        // The edit mask drops the thousands grouping, so no separator gets in the way while a
        // value is typed.
        Campo->SetEditFormat(QStringLiteral("0.00"));
    } else if (nome == QLatin1String("ALQ_PIS") || nome == QLatin1String("ALQ_COFINS")) {
        // The PIS and COFINS rates need four decimals: with the two-decimal mask a rate of 1.6525
        // would read as 1.65.
        Campo->SetDisplayFormat(QStringLiteral("#,##0.0000"));
        Campo->SetEditFormat(QStringLiteral("0.0000"));
    }
}

// Lets code that walks the columns of a dataset apply the same masks as the item; a null field is
// accepted here as well, since FormatarCampo tests for it.
void TDoctoExItem::FormatarCampoDataSet(TField* Campo) {
    FormatarCampo(Campo);
}
