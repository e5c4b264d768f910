/*
 * Declares the columns of the totals table. Its records hang directly on REGA: unlike the tables
 * of taxes per item there is no ID_REGH or ID_REGM, because the totals belong to the whole
 * document. The groups ICMSTot, ISSQNtot and retTrib of the XML are laid flat side by side in one
 * record, and no column depends on the version.
 */
#include "U_LayOutNFEW.h"

void TLayOutNFEW::DefinirCampos() {
    TLayOutNfeBase::DefinirCampos();
    // Columns 3 to 16 take the totals of products and their taxes, 17 and 18 those of services,
    // and 19 to 25 the amounts withheld. All the amounts have size 15 with 2 decimals and default
    // "0", so a group left out of the document can stand as zeros.
    static constexpr TCampoNfe Campos[] = {
        {1, "ID_REGW", "Identificador do Registro REGW Chave Primária", tclInteger, 0, 0, "0",
         true},
        {2, "ID_REGA", "Identificador do Registro REGA Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {3, "VLR_BASE_CALCULO", "(vBC)-Base de Cálculo do ICMS", tclCurrency, 15, 2, "0", false},
        {4, "VLR_ICMS", "(vICMS)-Valor Total do ICMS", tclCurrency, 15, 2, "0", false},
        {5, "VLR_BASE_CALCULO_ST", "(vBCST)-Base de Cálculo do ICMS ST", tclCurrency, 15, 2, "0",
         false},
        {6, "VLR_ICMS_ST", "(vST)-Valor Total do ICMS ST", tclCurrency, 15, 2, "0", false},
        {7, "VLR_PRODUTO", "(vProd)-Valor Total dos produtos e serviços", tclCurrency, 15, 2, "0",
         false},
        {8, "VLR_FRETE", "(vFrete)-Valor Total do Frete", tclCurrency, 15, 2, "0", false},
        {9, "VLR_SEGURO", "(vSeg)-Valor Total do Seguro", tclCurrency, 15, 2, "0", false},
        {10, "VLR_Desc", "(vDesc)-Valor Total do Desconto", tclCurrency, 15, 2, "0", false},
        {11, "VLR_IMPOSTO_IMPORTACAO", "(vII)-Valor Total do II", tclCurrency, 15, 2, "0", false},
        {12, "VLR_IPI", "(vIPI)-Valor Total do IPI", tclCurrency, 15, 2, "0", false},
        {13, "VLR_PIS", "(vPIS)-Valor do PIS", tclCurrency, 15, 2, "0", false},
        {14, "VLR_COFINS", "(vCOFINS)-Valor do COFINS", tclCurrency, 15, 2, "0", false},
        {15, "VLR_OUTRAS_DESPESAS", "(vOutro)-Outras Despesas acessórias", tclCurrency, 15, 2, "0",
         false},
        {16, "VLR_NOTA_FISCAL", "(vNF)-Valor Total da NF-e", tclCurrency, 15, 2, "0", false},
        {17, "VLR_SERVICOS", "(vServ)-Valor Total dos Serviços", tclCurrency, 15, 2, "0", false},
        {18, "VLR_ISS", "(vISS)-Valor Total do ISS", tclCurrency, 15, 2, "0", false},
        {19, "VLR_RETIDO_PIS", "(vRetPIS)-Valor Retido de PIS", tclCurrency, 15, 2, "0", false},
        {20, "VLR_REDITO_COFINS", "(vRetCOFINS)-Valor Retido de COFINS", tclCurrency, 15, 2, "0",
         false},
        {21, "VLR_RETIDO_CSLL", "(vRetCSLL)-Valor Retido de CSLL", tclCurrency, 15, 2, "0", false},
        {22, "VLR_BASE_CALCULO_IRRF", "(vBCIRRF)-Base de Cálculo do IRRF", tclCurrency, 15, 2, "0",
         false},
        {23, "VLR_RETIDO_IRRF", "(vIRRF)-Valor Retido do IRRF", tclCurrency, 15, 2, "0", false},
        {24, "VLR_BC_RETENCAO_PREV", "(vBCRetPrev)-Base de Cálculo da Ret Previd Soc", tclCurrency,
         15, 2, "0", false},
        {25, "VLR_RETENCAO_PREV_SOCIAL", "(vRetPrev)-Valor da Retenção da Prev Social", tclCurrency,
         15, 2, "0", false},
    };
    // The names go to the layout exactly as spelled in the rows, VLR_Desc in mixed case and
    // VLR_REDITO_COFINS included, so code that uses a column must use the same text.
    AdicionarCampos(Campos);
}
