/*
 * Describes the records C600, C601 and C605 column by column in constant tables and binds each
 * table to its layout class. Every class pairs two overrides: DeclaraPara admits only the
 * tpsPisCofins file type, and DefinirCampos runs TLayOutSPED's definition and then declares the
 * table. The classes keep no state of their own here, so a change to a record is a change to its
 * table. The three tables close with the same PAI_GRUPO column, whose name, type and width of 60
 * have to stay equal for children to find their parent.
 */
#include "U_LayOutSPEDBlocoC600.h"

namespace {

// Row order matters, since a SPED line is read by position. VL_DOC, VL_PIS and VL_COFINS are
// marked true and hold "0,00" in the position where REG holds its code; the other amounts are
// marked false and leave that text empty.
const TCampoSPED kC600[] = {
    {"REG", "REG", tclString, 4, 0, "C600", true, "", opEsquerda},
    {"COD_MOD", "COD_MOD", tclString, 2, 0, "", true, "", opEsquerda},
    {"COD_MUN", "COD_MUN", tclString, 7, 0, "", false, "", opEsquerda},
    {"SER", "SER", tclString, 4, 0, "", false, "", opEsquerda},
    {"SUB", "SUB", tclString, 3, 0, "", false, "", opEsquerda},
    {"COD_CONS", "COD_CONS", tclString, 2, 0, "", false, "", opEsquerda},
    {"QTD_CONS", "QTD_CONS", tclInteger, 9, 0, "", true, "", opEsquerda},
    {"QTD_CANC", "QTD_CANC", tclInteger, 9, 0, "", false, "", opEsquerda},
    {"DT_DOC", "DT_DOC", tclString, 8, 0, "", true, "0", opEsquerda},
    {"VL_DOC", "VL_DOC", tclCurrency, 15, 2, "0,00", true, "", opEsquerda},
    {"VL_DESC", "VL_DESC", tclCurrency, 15, 2, "", false, "", opEsquerda},
    // The consumption in kWh: no source in the database, written empty.
    {"CONS", "CONS", tclValorFixo, 15, 0, "", false, "", opEsquerda},
    {"VL_FORN", "VL_FORN", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_SERV_NT", "VL_SERV_NT", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_TERC", "VL_TERC", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_DA", "VL_DA", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_BC_ICMS", "VL_BC_ICMS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_ICMS", "VL_ICMS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_BC_ICMS_ST", "VL_BC_ICMS_ST", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_ICMS_ST", "VL_ICMS_ST", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_PIS", "VL_PIS", tclCurrency, 15, 2, "0,00", true, "", opEsquerda},
    {"VL_COFINS", "VL_COFINS", tclCurrency, 15, 2, "0,00", true, "", opEsquerda},
    {"PAI_GRUPO", "PAI_GRUPO", tclCampoDataSet, 60, 0, "", true, "", opEsquerda},
};
const TCampoSPED kC601[] = {
    {"REG", "REG", tclString, 4, 0, "C601", true, "", opEsquerda},
    {"CST_PIS", "CST_PIS", tclInteger, 2, 0, "", true, "0", opEsquerda},
    {"VL_ITEM", "VL_ITEM", tclCurrency, 15, 2, "0,00", true, "", opEsquerda},
    {"VL_BC_PIS", "VL_BC_PIS", tclCurrency, 15, 2, "0,00", true, "", opEsquerda},
    {"ALIQ_PIS", "ALIQ_PIS", tclCurrency, 8, 4, "0,0000", true, "", opEsquerda},
    {"VL_PIS", "VL_PIS", tclCurrency, 15, 2, "0,00", true, "", opEsquerda},
    {"COD_CTA", "COD_CTA", tclString, 60, 0, "", false, "", opEsquerda},
    {"PAI_GRUPO", "PAI_GRUPO", tclCampoDataSet, 60, 0, "", true, "", opEsquerda},
};
// Mirrors kC601 column by column with COFINS in place of PIS, so a change of width or order
// belongs in both. The zeros after the comma match the declared decimals: "0,00" for 2, "0,0000"
// for 4.
const TCampoSPED kC605[] = {
    {"REG", "REG", tclString, 4, 0, "C605", true, "", opEsquerda},
    {"CST_COFINS", "CST_COFINS", tclInteger, 2, 0, "", true, "0", opEsquerda},
    {"VL_ITEM", "VL_ITEM", tclCurrency, 15, 2, "0,00", true, "", opEsquerda},
    {"VL_BC_COFINS", "VL_BC_COFINS", tclCurrency, 15, 2, "0,00", true, "", opEsquerda},
    {"ALIQ_COFINS", "ALIQ_COFINS", tclCurrency, 8, 4, "0,0000", true, "", opEsquerda},
    {"VL_COFINS", "VL_COFINS", tclCurrency, 15, 2, "0,00", true, "", opEsquerda},
    {"COD_CTA", "COD_CTA", tclString, 60, 0, "", false, "", opEsquerda},
    {"PAI_GRUPO", "PAI_GRUPO", tclCampoDataSet, 60, 0, "", true, "", opEsquerda},
};

}  // namespace

bool TLayOutSPEDC600::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins;
}

void TLayOutSPEDC600::DefinirCampos() {
    // The qualified name calls TLayOutSPED's version directly, not that of the immediate base
    // TLayOutSPEDTabela.
    TLayOutSPED::DefinirCampos();
    Declarar(kC600);
}

bool TLayOutSPEDC601::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins;
}

void TLayOutSPEDC601::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar(kC601);
}

bool TLayOutSPEDC605::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins;
}

void TLayOutSPEDC605::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar(kC605);
}
