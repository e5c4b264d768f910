#include "U_LayOutSPEDBlocoC180.h"

namespace {

const TCampoSPED kC180[] = {
    {"REG", "REG", tclString, 4, 0, "C180", true, "", opEsquerda},
    {"COD_MOD", "COD_MOD", tclString, 2, 0, "", true, "", opEsquerda},
    {"DT_DOC_INI", "DT_DOC_INI", tclString, 8, 0, "", true, "0", opEsquerda},
    {"DT_DOC_FIN", "DT_DOC_FIN", tclString, 8, 0, "", true, "0", opEsquerda},
    {"COD_ITEM", "COD_ITEM", tclString, 60, 0, "", true, "", opEsquerda},
    {"COD_NCM", "COD_NCM", tclString, 8, 0, "", false, "", opEsquerda},
    {"EX_IPI", "EX_IPI", tclString, 3, 0, "", false, "", opEsquerda},
    {"VL_TOT_ITEM", "VL_TOT_ITEM", tclCurrency, 15, 2, "0,00", true, "", opEsquerda},
    {"PAI_ITEM", "PAI_ITEM", tclCampoDataSet, 60, 0, "", true, "", opEsquerda},
};
const TCampoSPED kC181[] = {
    {"REG", "REG", tclString, 4, 0, "C181", true, "", opEsquerda},
    {"CST_PIS", "CST_PIS", tclInteger, 2, 0, "", true, "0", opEsquerda},
    {"CFOP", "CFOP", tclInteger, 4, 0, "", true, "0", opEsquerda},
    {"VL_ITEM", "VL_ITEM", tclCurrency, 15, 2, "0,00", true, "", opEsquerda},
    {"VL_DESC", "VL_DESC", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_BC_PIS", "VL_BC_PIS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"ALIQ_PIS", "ALIQ_PIS", tclCurrency, 8, 4, "", false, "", opEsquerda},
    {"QUANT_BC_PIS", "QUANT_BC_PIS", tclDouble, 15, 3, "", false, "", opEsquerda},
    {"ALIQ_PIS_QUANT", "ALIQ_PIS_QUANT", tclCurrency, 15, 4, "", false, "", opEsquerda},
    {"VL_PIS", "VL_PIS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"COD_CTA", "COD_CTA", tclString, 60, 0, "", false, "", opEsquerda},
    {"PAI_ITEM", "PAI_ITEM", tclCampoDataSet, 60, 0, "", true, "", opEsquerda},
};
const TCampoSPED kC185[] = {
    {"REG", "REG", tclString, 4, 0, "C185", true, "", opEsquerda},
    {"CST_COFINS", "CST_COFINS", tclInteger, 2, 0, "", true, "0", opEsquerda},
    {"CFOP", "CFOP", tclInteger, 4, 0, "", true, "0", opEsquerda},
    {"VL_ITEM", "VL_ITEM", tclCurrency, 15, 2, "0,00", true, "", opEsquerda},
    {"VL_DESC", "VL_DESC", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_BC_COFINS", "VL_BC_COFINS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"ALIQ_COFINS", "ALIQ_COFINS", tclCurrency, 8, 4, "", false, "", opEsquerda},
    {"QUANT_BC_COFINS", "QUANT_BC_COFINS", tclDouble, 15, 3, "", false, "", opEsquerda},
    {"ALIQ_COFINS_QUANT", "ALIQ_COFINS_QUANT", tclCurrency, 15, 4, "", false, "", opEsquerda},
    {"VL_COFINS", "VL_COFINS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"COD_CTA", "COD_CTA", tclString, 60, 0, "", false, "", opEsquerda},
    {"PAI_ITEM", "PAI_ITEM", tclCampoDataSet, 60, 0, "", true, "", opEsquerda},
};

}  // namespace

bool TLayOutSPEDC180::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins;
}

void TLayOutSPEDC180::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar(kC180);
}

bool TLayOutSPEDC181::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins;
}

void TLayOutSPEDC181::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar(kC181);
}

bool TLayOutSPEDC185::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins;
}

void TLayOutSPEDC185::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar(kC185);
}
