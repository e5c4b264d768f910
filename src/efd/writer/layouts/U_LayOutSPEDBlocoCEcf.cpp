/*
 * Holds the column tables of the records for ECF coupons (C400 to C495), bills (C500 to C590),
 * CF-e (C800 to C890) and the documents of C395 and C396, and binds them to their layout classes.
 * DeclaraPara tells for which file types a record exists; DefinirCampos runs TLayOutSPED's
 * definition and then declares the columns. C470, C490, C495 and C500 choose their columns by
 * TipoProcessamentoSPED(), so their branches have to cover the same types as DeclaraPara. C500,
 * C501, C505 and C396 also correct values after the base class has formatted them.
 */
#include "U_LayOutSPEDBlocoCEcf.h"

#include "U_LayOutSPEDBlocoF.h"

namespace {

// ID_INTEG_REVERSA is carried with the row to tie records together and is no column of the SPED
// line, hence its type tclCampoDataSet and its place after the written columns. C405 refers to it
// through ID_INTEG_REVERSA_PAI. ECF_CX is 3 wide with "0" as its fill on the left, so register 7
// reads 007.
const TCampoSPED kC400[] = {
    {"REG", "REG", tclString, 4, 0, "C400", true, "", opEsquerda},
    {"COD_MOD", "COD_MOD", tclString, 2, 0, "", true, "", opEsquerda},
    {"ECF_MOD", "ECF_MOD", tclString, 20, 0, "", true, "", opEsquerda},
    {"ECF_FAB", "ECF_FAB", tclString, 20, 0, "", true, "", opEsquerda},
    {"ECF_CX", "ECF_CX", tclInteger, 3, 0, "", true, "0", opEsquerda},
    {"ID_INTEG_REVERSA", "ID_INTEG_REVERSA", tclCampoDataSet, 30, 0, "", true, "", opEsquerda},
};
// The middle link of the ECF chain, and so it carries two keys: ID_INTEG_REVERSA_PAI leads up to
// the equipment in C400, and ID_INTEG_REVERSA is what C420 and C460 point back to. Both are 30
// wide, like the key in kC400; the widths have to change together. DT_DOC is text with a "0" fill
// because a SPED date has eight digits, ddmmyyyy, and a day such as 5 needs its leading zero.
const TCampoSPED kC405[] = {
    {"REG", "REG", tclString, 4, 0, "C405", true, "", opEsquerda},
    {"DT_DOC", "DT_DOC", tclString, 8, 0, "0", true, "0", opEsquerda},
    {"CRO", "CRO", tclString, 3, 0, "", true, "", opEsquerda},
    {"CRZ", "CRZ", tclString, 6, 0, "", true, "", opEsquerda},
    {"NUM_COO_FIN", "NUM_COO_FIN", tclString, 6, 0, "", true, "", opEsquerda},
    {"GT_FIN", "GT_FIN", tclCurrency, 15, 2, "", true, "", opEsquerda},
    {"VL_BRT", "VL_BRT", tclCurrency, 15, 2, "", true, "", opEsquerda},
    {"ID_INTEG_REVERSA_PAI", "ID_INTEG_REVERSA_PAI", tclCampoDataSet, 30, 0, "", true, "",
     opEsquerda},
    {"ID_INTEG_REVERSA", "ID_INTEG_REVERSA", tclCampoDataSet, 30, 0, "", true, "", opEsquerda},
};
// Two amounts and no key column, unlike the neighbouring kC405 and kC420: the fields alone do not
// tell which day a row belongs to.
const TCampoSPED kC410[] = {
    {"REG", "REG", tclString, 4, 0, "C410", false, "", opEsquerda},
    {"VL_PIS", "VL_PIS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_COFINS", "VL_COFINS", tclCurrency, 15, 2, "", false, "", opEsquerda},
};
// Points up to its C405 through ID_INTEG_REVERSA_PAI, with the same type and width as the key
// there. It declares no key of its own.
const TCampoSPED kC420[] = {
    {"REG", "REG", tclString, 4, 0, "C420", false, "", opEsquerda},
    {"COD_TOT_PAR", "COD_TOT_PAR", tclString, 7, 0, "", false, "", opEsquerda},
    {"VLR_ACUM_TOT", "VLR_ACUM_TOT", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"NR_TOT", "NR_TOT", tclInteger, 2, 0, "", false, "", opEsquerda},
    {"DESCR_NR_TOT", "DESCR_NR_TOT", tclString, 254, 0, "", false, "", opEsquerda},
    {"ID_INTEG_REVERSA_PAI", "ID_INTEG_REVERSA_PAI", tclCampoDataSet, 30, 0, "", true, "",
     opEsquerda},
};
// Shows the decimals used throughout these tables: 3 for quantities, 2 for money. A quantity of
// one and a half is 1,500, and a value of ten is 10,00. Rates differ by tax: 2 decimals for ICMS,
// 4 for PIS and COFINS.
const TCampoSPED kC425[] = {
    {"REG", "REG", tclString, 4, 0, "C425", false, "", opEsquerda},
    {"COD_ITEM", "COD_ITEM", tclString, 60, 0, "", false, "", opEsquerda},
    {"QTD", "QTD", tclCurrency, 15, 3, "", false, "", opEsquerda},
    {"UNID", "UNID", tclString, 6, 0, "", false, "", opEsquerda},
    {"VL_ITEM", "VL_ITEM", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_PIS", "VL_PIS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_COFINS", "VL_COFINS", tclCurrency, 15, 2, "", false, "", opEsquerda},
};
// Like C405 it carries a key in each direction, up to the day and down to the items of C470.
// COD_SIT has a "0" fill at width 2, so situation 0 reads 00. CPF_CNPJ is 14 wide to fit the
// longer of its two contents, since a CNPJ has 14 digits and a CPF 11.
const TCampoSPED kC460[] = {
    {"REG", "REG", tclString, 4, 0, "C460", false, "", opEsquerda},
    {"COD_MOD", "COD_MOD", tclString, 2, 0, "", false, "0", opEsquerda},
    {"COD_SIT", "COD_SIT", tclInteger, 2, 0, "", false, "0", opEsquerda},
    {"NUM_DOC", "NUM_DOC", tclInteger, 6, 0, "", false, "", opEsquerda},
    {"DT_DOC", "DT_DOC", tclInteger, 8, 0, "0", false, "0", opEsquerda},
    {"VL_DOC", "VL_DOC", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_PIS", "VL_PIS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_COFINS", "VL_COFINS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"CPF_CNPJ", "CPF_CNPJ", tclInteger, 14, 0, "", false, "", opEsquerda},
    {"NOM_ADQ", "NOM_ADQ", tclString, 60, 0, "", false, "", opEsquerda},
    {"ID_INTEG_REVERSA_PAI", "ID_INTEG_REVERSA_PAI", tclCampoDataSet, 30, 0, "", true, "",
     opEsquerda},
    {"ID_INTEG_REVERSA", "ID_INTEG_REVERSA", tclCampoDataSet, 30, 0, "", true, "", opEsquerda},
};
// The item columns used for tpsIcmsIpi. CST_ICMS and CFOP take a "0" fill up to 3 and 4 digits, so
// a CST of 0 reads 000. The closing key ties the item to the coupon in C460.
const TCampoSPED kC470_ii[] = {
    {"REG", "REG", tclString, 4, 0, "C470", false, "", opEsquerda},
    {"COD_ITEM", "COD_ITEM", tclString, 60, 0, "", false, "", opEsquerda},
    {"QTD", "QTD", tclCurrency, 15, 3, "", false, "", opEsquerda},
    {"QTD_CANC", "QTD_CANC", tclCurrency, 15, 3, "", false, "", opEsquerda},
    {"UNID", "UNID", tclString, 6, 0, "", false, "", opEsquerda},
    {"VL_ITEM", "VL_ITEM", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"CST_ICMS", "CST_ICMS", tclInteger, 3, 0, "", false, "0", opEsquerda},
    {"CFOP", "CFOP", tclInteger, 4, 0, "", false, "0", opEsquerda},
    {"ALIQ_ICMS", "ALIQ_ICMS", tclCurrency, 6, 2, "", false, "", opEsquerda},
    {"VL_PIS", "VL_PIS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_COFINS", "VL_COFINS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"ID_INTEG_REVERSA_PAI", "ID_INTEG_REVERSA_PAI", tclCampoDataSet, 30, 0, "", true, "",
     opEsquerda},
};
// The item columns used for tpsContimatic. The first eleven have the names and order of kC470_ii,
// but not every setting: CFOP has no "0" fill here, and CST_ICMS holds a "0" that the other table
// leaves empty, so the two cannot simply be merged. After them come six columns for PIS and the
// same six for COFINS, then the account and IND_MOV. The tax amounts are not part of those groups,
// because VL_PIS and VL_COFINS already stand before them.
const TCampoSPED kC470_if[] = {
    {"REG", "REG", tclString, 4, 0, "C470", false, "", opEsquerda},
    {"COD_ITEM", "COD_ITEM", tclString, 60, 0, "", false, "", opEsquerda},
    {"QTD", "QTD", tclCurrency, 15, 3, "", false, "", opEsquerda},
    {"QTD_CANC", "QTD_CANC", tclCurrency, 15, 3, "", false, "", opEsquerda},
    {"UNID", "UNID", tclString, 6, 0, "", false, "", opEsquerda},
    {"VL_ITEM", "VL_ITEM", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"CST_ICMS", "CST_ICMS", tclInteger, 3, 0, "0", false, "0", opEsquerda},
    {"CFOP", "CFOP", tclInteger, 4, 0, "", false, "", opEsquerda},
    {"ALIQ_ICMS", "ALIQ_ICMS", tclCurrency, 6, 2, "", false, "", opEsquerda},
    {"VL_PIS", "VL_PIS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_COFINS", "VL_COFINS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"CST_PIS", "CST_PIS", tclInteger, 2, 0, "", true, "", opEsquerda},
    {"NAT_REC_PIS", "NAT_REC_PIS", tclString, 3, 0, "", false, "", opEsquerda},
    {"VL_BC_PIS", "VL_BC_PIS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"ALIQ_PIS", "ALIQ_PIS", tclCurrency, 8, 4, "", false, "", opEsquerda},
    {"QUANT_BC_PIS", "QUANT_BC_PIS", tclCurrency, 15, 3, "", false, "", opEsquerda},
    {"ALIQ_PIS_QUANT", "ALIQ_PIS_QUANT", tclCurrency, 15, 4, "", false, "", opEsquerda},
    {"CST_COFINS", "CST_COFINS", tclInteger, 2, 0, "", true, "", opEsquerda},
    {"NAT_REC_COFINS", "NAT_REC_COFINS", tclString, 3, 0, "", false, "", opEsquerda},
    {"VL_BC_COFINS", "VL_BC_COFINS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"ALIQ_COFINS", "ALIQ_COFINS", tclCurrency, 8, 4, "", false, "", opEsquerda},
    {"QUANT_BC_COFINS", "QUANT_BC_COFINS", tclCurrency, 15, 3, "", false, "", opEsquerda},
    {"ALIQ_COFINS_QUANT", "ALIQ_COFINS_QUANT", tclCurrency, 15, 4, "", false, "", opEsquerda},
    {"COD_CTA", "COD_CTA", tclString, 60, 0, "", false, "", opEsquerda},
    {"IND_MOV", "IND_MOV", tclString, 1, 0, "", true, "", opEsquerda},
};
// Room for both ways of charging PIS: a percentage of a value (VL_BC_PIS with ALIQ_PIS) or an
// amount per unit (QUANT_BC_PIS with ALIQ_PIS_QUANT). For example 100,00 at 1,6500 per cent gives
// 1,65, while 10,000 units at 0,0500 each give 0,50. All four columns are marked false, since a
// row normally needs one pair and not the other. Nothing is calculated here; VL_PIS is a column
// like the rest.
const TCampoSPED kC481[] = {
    {"REG", "REG", tclString, 4, 0, "C481", true, "", opEsquerda},
    {"CST_PIS", "CST_PIS", tclInteger, 2, 0, "", true, "0", opEsquerda},
    {"VL_ITEM", "VL_ITEM", tclCurrency, 15, 2, "", true, "", opEsquerda},
    {"VL_BC_PIS", "VL_BC_PIS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"ALIQ_PIS", "ALIQ_PIS", tclCurrency, 8, 4, "", false, "", opEsquerda},
    {"QUANT_BC_PIS", "QUANT_BC_PIS", tclCurrency, 15, 3, "", false, "", opEsquerda},
    {"ALIQ_PIS_QUANT", "ALIQ_PIS_QUANT", tclCurrency, 15, 4, "", false, "", opEsquerda},
    {"VL_PIS", "VL_PIS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"COD_ITEM", "COD_ITEM", tclString, 60, 0, "", false, "", opEsquerda},
    {"COD_CTA", "COD_CTA", tclString, 60, 0, "", false, "", opEsquerda},
};
// The COFINS twin of kC481, equal in order, widths and flags. C481 and C485 stay parallel only as
// long as both tables are edited together.
const TCampoSPED kC485[] = {
    {"REG", "REG", tclString, 4, 0, "C485", true, "", opEsquerda},
    {"CST_COFINS", "CST_COFINS", tclInteger, 2, 0, "", true, "0", opEsquerda},
    {"VL_ITEM", "VL_ITEM", tclCurrency, 15, 2, "", true, "", opEsquerda},
    {"VL_BC_COFINS", "VL_BC_COFINS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"ALIQ_COFINS", "ALIQ_COFINS", tclCurrency, 8, 4, "", false, "", opEsquerda},
    {"QUANT_BC_COFINS", "QUANT_BC_COFINS", tclCurrency, 15, 3, "", false, "", opEsquerda},
    {"ALIQ_COFINS_QUANT", "ALIQ_COFINS_QUANT", tclCurrency, 15, 4, "", false, "", opEsquerda},
    {"VL_COFINS", "VL_COFINS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"COD_ITEM", "COD_ITEM", tclString, 60, 0, "", false, "", opEsquerda},
    {"COD_CTA", "COD_CTA", tclString, 60, 0, "", false, "", opEsquerda},
};
// Totals by the combination of CST_ICMS, CFOP and ALIQ_ICMS. Sales with CST 000 and CFOP 5102 at
// 18,00 and at 12,00 therefore take two rows, each with its own VL_OPR, base and tax. Dropping one
// of the three columns would leave rows that cannot be told apart.
const TCampoSPED kC490_ii[] = {
    {"REG", "REG", tclString, 4, 0, "C490", false, "", opEsquerda},
    {"CST_ICMS", "CST_ICMS", tclInteger, 3, 0, "", false, "0", opEsquerda},
    {"CFOP", "CFOP", tclInteger, 4, 0, "", false, "0", opEsquerda},
    {"ALIQ_ICMS", "ALIQ_ICMS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_OPR", "VL_OPR", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_BC_ICMS", "VL_BC_ICMS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_ICMS", "VL_ICMS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"COD_OBS", "COD_OBS", tclString, 6, 0, "", false, "", opEsquerda},
};
// Shares only the record code with kC490_ii. In EFD Contribuições C490 is a heading with a period
// and a document model and holds no amounts; these stand in C491 for PIS and C495 for COFINS.
const TCampoSPED kC490_pc[] = {
    {"REG", "REG", tclString, 4, 0, "C490", true, "", opEsquerda},
    {"DT_DOC_INI", "DT_DOC_INI", tclString, 8, 0, "", true, "", opEsquerda},
    {"DT_DOC_FIN", "DT_DOC_FIN", tclString, 8, 0, "", true, "", opEsquerda},
    {"COD_MOD", "COD_MOD", tclString, 2, 0, "", true, "", opEsquerda},
};
// The PIS/PASEP (C491) and COFINS (C495) of an ECF consolidation in EFD Contribuições, after
// REG; "{T}" is the tax. The CFOP may be left empty, and then stays empty.
const TCampoSPED kC49x_pc[] = {
    {"COD_ITEM", "COD_ITEM", tclString, 60, 0, "", false, "", opEsquerda},
    {"CST_{T}", "CST_{T}", tclInteger, 2, 0, "", true, "0", opEsquerda},
    {"CFOP", "CFOP", tclInteger, 4, 0, "", false, "", opEsquerda},
    {"VL_ITEM", "VL_ITEM", tclCurrency, 15, 2, "", true, "", opEsquerda},
    {"VL_BC_{T}", "VL_BC_{T}", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"ALIQ_{T}", "ALIQ_{T}", tclCurrency, 8, 4, "", false, "", opEsquerda},
    {"QUANT_BC_{T}", "QUANT_BC_{T}", tclCurrency, 15, 3, "", false, "", opEsquerda},
    {"ALIQ_{T}_QUANT", "ALIQ_{T}_QUANT", tclCurrency, 15, 4, "", false, "", opEsquerda},
    {"VL_{T}", "VL_{T}", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"COD_CTA", "COD_CTA", tclString, 255, 0, "", false, "", opEsquerda},
};
// The monthly summary of ECF items of the ICMS/IPI file (C495 there).
const TCampoSPED kC495_ii[] = {
    {"REG", "REG", tclString, 4, 0, "C495", true, "", opEsquerda},
    {"ALIQ_ICMS", "ALIQ_ICMS", tclCurrency, 6, 2, "", false, "", opEsquerda},
    {"COD_ITEM", "COD_ITEM", tclString, 60, 0, "", true, "", opEsquerda},
    {"QTD", "QTD", tclCurrency, 15, 3, "", true, "", opEsquerda},
    {"QTD_CANC", "QTD_CANC", tclCurrency, 15, 3, "", false, "", opEsquerda},
    {"UNID", "UNID", tclString, 6, 0, "", true, "", opEsquerda},
    {"VL_ITEM", "VL_ITEM", tclCurrency, 15, 2, "", true, "", opEsquerda},
    {"VL_DESC", "VL_DESC", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_CANC", "VL_CANC", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_ACMO", "VL_ACMO", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_BC_ICMS", "VL_BC_ICMS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_ICMS", "VL_ICMS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_ISEN", "VL_ISEN", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_NT", "VL_NT", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_ICMS_ST", "VL_ICMS_ST", tclCurrency, 15, 2, "", false, "", opEsquerda},
};
// The number at the end of some rows is the layout version the column belongs to, 14 or 16; rows
// without one are not tied to a version. Six columns came with 014 and seven with 016, so a file
// in layout 015 has the first group and not the second. New columns have to follow the older ones,
// or the positions of earlier layouts would shift. The four tclCampoDataSet rows at the end
// identify the source document and are not part of the line.
const TCampoSPED kC500_ii[] = {
    {"REG", "REG", tclString, 4, 0, "C500", true, "", opEsquerda},
    {"IND_OPER", "IND_OPER", tclString, 1, 0, "", true, "", opEsquerda},
    {"IND_EMIT", "IND_EMIT", tclString, 1, 0, "", true, "", opEsquerda},
    {"COD_PART", "COD_PART", tclString, 60, 0, "", true, "", opEsquerda},
    {"COD_MOD", "COD_MOD", tclString, 2, 0, "", true, "", opEsquerda},
    {"COD_SIT", "COD_SIT", tclString, 2, 0, "", true, "0", opEsquerda},
    {"SER", "SER", tclString, 4, 0, "", false, "", opEsquerda},
    {"SUB", "SUB", tclString, 3, 0, "", false, "", opEsquerda},
    {"COD_CONS", "COD_CONS", tclString, 2, 0, "", false, "", opEsquerda},
    {"NUM_DOC", "NUM_DOC", tclString, 9, 0, "", true, "", opEsquerda},
    {"DT_DOC", "DT_DOC", tclString, 8, 0, "", true, "0", opEsquerda},
    {"DT_E_S", "DT_E_S", tclString, 8, 0, "", true, "0", opEsquerda},
    {"VL_DOC", "VL_DOC", tclCurrency, 15, 2, "", true, "", opEsquerda},
    {"VL_DESC", "VL_DESC", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_FORN", "VL_FORN", tclCurrency, 15, 2, "", true, "", opEsquerda},
    {"VL_SERV_NT", "VL_SERV_NT", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_TERC", "VL_TERC", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_DA", "VL_DA", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_BC_ICMS", "VL_BC_ICMS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_ICMS", "VL_ICMS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_BC_ICMS_ST", "VL_BC_ICMS_ST", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_ICMS_ST", "VL_ICMS_ST", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"COD_INF", "COD_INF", tclString, 6, 0, "", false, "", opEsquerda},
    {"VL_PIS", "VL_PIS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_COFINS", "VL_COFINS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"TP_LIGACAO", "TP_LIGACAO", tclInteger, 1, 0, "", false, "", opEsquerda},
    {"COD_GRUPO_TENSAO", "COD_GRUPO_TENSAO", tclString, 2, 0, "", false, "", opEsquerda},
    // The electronic bill's fields (014) and the referenced document's (016): no source in the
    // database, written empty; the receiver of an exit (014) from its participant.
    {"CHV_DOCE", "CHV_DOCE", tclValorFixo, 44, 0, "", false, "", opEsquerda, 14},
    {"FIN_DOCE", "FIN_DOCE", tclValorFixo, 1, 0, "", false, "", opEsquerda, 14},
    {"CHV_DOCE_REF", "CHV_DOCE_REF", tclValorFixo, 44, 0, "", false, "", opEsquerda, 14},
    {"IND_DEST", "IND_DEST", tclString, 1, 0, "", false, "", opEsquerda, 14},
    {"COD_MUN_DEST", "COD_MUN_DEST", tclString, 7, 0, "", false, "", opEsquerda, 14},
    {"COD_CTA", "COD_CTA", tclValorFixo, 60, 0, "", false, "", opEsquerda, 14},
    {"COD_MOD_DOC_REF", "COD_MOD_DOC_REF", tclValorFixo, 2, 0, "", false, "", opEsquerda, 16},
    {"HASH_DOC_REF", "HASH_DOC_REF", tclValorFixo, 32, 0, "", false, "", opEsquerda, 16},
    {"SER_DOC_REF", "SER_DOC_REF", tclValorFixo, 4, 0, "", false, "", opEsquerda, 16},
    {"NUM_DOC_REF", "NUM_DOC_REF", tclValorFixo, 9, 0, "", false, "", opEsquerda, 16},
    {"MES_DOC_REF", "MES_DOC_REF", tclValorFixo, 6, 0, "", false, "", opEsquerda, 16},
    {"ENER_INJET", "ENER_INJET", tclValorFixo, 15, 2, "", false, "", opEsquerda, 16},
    {"OUTRAS_DED", "OUTRAS_DED", tclValorFixo, 15, 2, "", false, "", opEsquerda, 16},
    {"COD_DOC", "COD_DOC", tclCampoDataSet, 10, 0, "", true, "", opEsquerda},
    {"FLG_DOC", "FLG_DOC", tclCampoDataSet, 1, 0, "", true, "", opEsquerda},
    {"SIS_DOC", "SIS_DOC", tclCampoDataSet, 10, 0, "", true, "", opEsquerda},
    {"CHV_DOC", "CHV_DOC", tclCampoDataSet, 8, 0, "", true, "", opEsquerda},
};
// Not a shortened kC500_ii: names and roles differ too. IND_OPER is a written column there and is
// only carried with the row here, and the entry date is DT_ENT instead of DT_E_S. Amounts are
// tclDouble here and tclCurrency there. A column added to one table therefore has to be checked
// against the other, not copied.
const TCampoSPED kC500_pc[] = {
    {"REG", "REG", tclString, 4, 0, "C500", true, "", opEsquerda},
    {"COD_PART", "COD_PART", tclString, 60, 0, "", true, "", opEsquerda},
    {"COD_MOD", "COD_MOD", tclString, 2, 0, "", true, "", opEsquerda},
    {"COD_SIT", "COD_SIT", tclInteger, 2, 0, "", true, "0", opEsquerda},
    {"SER", "SER", tclString, 4, 0, "", false, "", opEsquerda},
    {"SUB", "SUB", tclInteger, 3, 0, "", false, "", opEsquerda},
    {"NUM_DOC", "NUM_DOC", tclInteger, 9, 0, "", true, "", opEsquerda},
    {"DT_DOC", "DT_DOC", tclString, 8, 0, "", true, "0", opEsquerda},
    {"DT_ENT", "DT_ENT", tclString, 8, 0, "", true, "0", opEsquerda},
    {"VL_DOC", "VL_DOC", tclDouble, 15, 2, "", true, "", opEsquerda},
    {"VL_ICMS", "VL_ICMS", tclDouble, 15, 2, "", false, "", opEsquerda},
    {"COD_INF", "COD_INF", tclString, 6, 0, "", false, "", opEsquerda},
    {"VL_PIS", "VL_PIS", tclDouble, 15, 2, "", false, "", opEsquerda},
    {"VL_COFINS", "VL_COFINS", tclDouble, 15, 2, "", false, "", opEsquerda},
    // The electronic document's key: no source in the database, written empty.
    {"CHV_DOCE", "CHV_DOCE", tclValorFixo, 44, 0, "", false, "", opEsquerda},
    {"COD_DOC", "COD_DOC", tclCampoDataSet, 10, 0, "", true, "", opEsquerda},
    {"IND_OPER", "IND_OPER", tclCampoDataSet, 1, 0, "", true, "", opEsquerda},
    {"FLG_DOC", "FLG_DOC", tclCampoDataSet, 1, 0, "", true, "", opEsquerda},
    {"SIS_DOC", "SIS_DOC", tclCampoDataSet, 10, 0, "", true, "", opEsquerda},
    {"CHV_DOC", "CHV_DOC", tclCampoDataSet, 8, 0, "", true, "", opEsquerda},
};
// Unlike kC481, base, rate and tax are all marked true and hold zero texts ("0,00", "0,0000").
// NAT_BC_CRED is marked false yet has a "0" fill at width 2, so a row without a credit nature can
// come out as 00; the class follows up on this column in FormatarCampoExportacao.
const TCampoSPED kC501[] = {
    {"REG", "REG", tclString, 4, 0, "C501", true, " ", opEsquerda},
    {"CST_PIS", "CST_PIS", tclInteger, 2, 0, "", true, "0", opEsquerda},
    {"VL_ITEM", "VL_ITEM", tclDouble, 15, 2, "", true, "", opEsquerda},
    {"NAT_BC_CRED", "NAT_BC_CRED", tclString, 2, 0, "", false, "0", opEsquerda},
    {"VL_BC_PIS", "VL_BC_PIS", tclDouble, 15, 2, "0,00", true, "", opEsquerda},
    {"ALIQ_PIS", "ALIQ_PIS", tclDouble, 8, 4, "0,0000", true, "", opEsquerda},
    {"VL_PIS", "VL_PIS", tclDouble, 15, 2, "0,00", true, "", opEsquerda},
    {"COD_CTA", "COD_CTA", tclString, 60, 0, "", false, "", opEsquerda},
};
// Differs from kC501 only in the tax its names refer to and in the fill of REG.
const TCampoSPED kC505[] = {
    {"REG", "REG", tclString, 4, 0, "C505", true, "", opEsquerda},
    {"CST_COFINS", "CST_COFINS", tclInteger, 2, 0, "", true, "0", opEsquerda},
    {"VL_ITEM", "VL_ITEM", tclDouble, 15, 2, "", true, "", opEsquerda},
    {"NAT_BC_CRED", "NAT_BC_CRED", tclString, 2, 0, "", false, "0", opEsquerda},
    {"VL_BC_COFINS", "VL_BC_COFINS", tclDouble, 15, 2, "0,00", true, "", opEsquerda},
    {"ALIQ_COFINS", "ALIQ_COFINS", tclDouble, 8, 4, "0,0000", true, "", opEsquerda},
    {"VL_COFINS", "VL_COFINS", tclDouble, 15, 2, "0,00", true, "", opEsquerda},
    {"COD_CTA", "COD_CTA", tclString, 60, 0, "", false, "", opEsquerda},
};
// Groups amounts by CST_ICMS, CFOP and ALIQ_ICMS as kC490_ii does, and adds the base and tax of
// ICMS-ST and the reduction of the base. The "0" fill matters for the grouping codes: a CST of 0
// has to read 000, as the three-digit code requires.
const TCampoSPED kC590[] = {
    {"REG", "REG", tclString, 4, 0, "C590", true, "", opEsquerda},
    {"CST_ICMS", "CST_ICMS", tclString, 3, 0, "", true, "0", opEsquerda},
    {"CFOP", "CFOP", tclInteger, 4, 0, "", true, "0", opEsquerda},
    {"ALIQ_ICMS", "ALIQ_ICMS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_OPR", "VL_OPR", tclCurrency, 15, 2, "", true, "", opEsquerda},
    {"VL_BC_ICMS", "VL_BC_ICMS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_ICMS", "VL_ICMS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_BC_ICMS_ST", "VL_BC_ICMS_ST", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_ICMS_ST", "VL_ICMS_ST", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_RED_BC", "VL_RED_BC", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"COD_OBS", "COD_OBS", tclString, 6, 0, "", false, "", opEsquerda},
};

// The CF-e with the equipment and operation its analytical totals are read by.
const TCampoSPED kC800[] = {
    {"REG", "REG", tclString, 4, 0, "C800", true, "", opEsquerda},
    {"COD_MOD", "COD_MOD", tclString, 2, 0, "", true, "", opEsquerda},
    {"COD_SIT", "COD_SIT", tclString, 2, 0, "", true, "", opEsquerda},
    {"NUM_CFE", "NUM_CFE", tclString, 6, 0, "", true, "", opEsquerda},
    {"DT_DOC", "DT_DOC", tclString, 8, 0, "", true, "", opEsquerda},
    {"VL_CFE", "VL_CFE", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_PIS", "VL_PIS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_COFINS", "VL_COFINS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"CNPJ_CPF", "CNPJ_CPF", tclString, 14, 0, "", false, "", opEsquerda},
    {"NR_SAT", "NR_SAT", tclString, 9, 0, "", true, "", opEsquerda},
    {"CHV_CFE", "CHV_CFE", tclString, 44, 0, "", false, "", opEsquerda},
    {"VL_DESC", "VL_DESC", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_MERC", "VL_MERC", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_OUT_DA", "VL_OUT_DA", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_ICMS", "VL_ICMS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_PIS_ST", "VL_PIS_ST", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_COFINS_ST", "VL_COFINS_ST", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"NUM_ECF", "NUM_ECF", tclCampoDataSet, 10, 0, "", true, "", opEsquerda},
    {"COD_CUPOM", "COD_CUPOM", tclCampoDataSet, 30, 0, "", true, "", opEsquerda},
};
// The analytical totals of a CF-e (C850) and of a SAT equipment's day (C890).
const TCampoSPED kC850[] = {
    {"REG", "REG", tclString, 4, 0, "C850", true, "", opEsquerda},
    {"CST_ICMS", "CST_ICMS", tclString, 3, 0, "", true, "0", opEsquerda},
    {"CFOP", "CFOP", tclInteger, 4, 0, "", true, "0", opEsquerda},
    {"ALIQ_ICMS", "ALIQ_ICMS", tclCurrency, 6, 2, "", false, "", opEsquerda},
    {"VL_OPR", "VL_OPR", tclCurrency, 15, 2, "", true, "", opEsquerda},
    {"VL_BC_ICMS", "VL_BC_ICMS", tclCurrency, 15, 2, "", true, "", opEsquerda},
    {"VL_ICMS", "VL_ICMS", tclCurrency, 15, 2, "", true, "", opEsquerda},
    {"COD_OBS", "COD_OBS", tclString, 6, 0, "", false, "", opEsquerda},
};
// Equal to kC850 except for the code in REG. A separate table is needed because that code is part
// of the table itself.
const TCampoSPED kC890[] = {
    {"REG", "REG", tclString, 4, 0, "C890", true, "", opEsquerda},
    {"CST_ICMS", "CST_ICMS", tclString, 3, 0, "", true, "0", opEsquerda},
    {"CFOP", "CFOP", tclInteger, 4, 0, "", true, "0", opEsquerda},
    {"ALIQ_ICMS", "ALIQ_ICMS", tclCurrency, 6, 2, "", false, "", opEsquerda},
    {"VL_OPR", "VL_OPR", tclCurrency, 15, 2, "", true, "", opEsquerda},
    {"VL_BC_ICMS", "VL_BC_ICMS", tclCurrency, 15, 2, "", true, "", opEsquerda},
    {"VL_ICMS", "VL_ICMS", tclCurrency, 15, 2, "", true, "", opEsquerda},
    {"COD_OBS", "COD_OBS", tclString, 6, 0, "", false, "", opEsquerda},
};

// The heading of a SAT equipment's day: the equipment, the date and the first and last document
// number. It serves different children by file type: C890 with ICMS totals for tpsIcmsIpi and
// tpsContimatic, C870 and C880 with PIS and COFINS for tpsPisCofins. A change here therefore
// reaches both kinds of file.
const TCampoSPED kC860[] = {
    {"REG", "REG", tclString, 4, 0, "C860", true, "", opEsquerda},
    {"COD_MOD", "COD_MOD", tclString, 2, 0, "", true, "", opEsquerda},
    {"NR_SAT", "NR_SAT", tclString, 9, 0, "", true, "", opEsquerda},
    {"DT_DOC", "DT_DOC", tclString, 8, 0, "", false, "", opEsquerda},
    {"DOC_INI", "DOC_INI", tclString, 9, 0, "", false, "", opEsquerda},
    {"DOC_FIM", "DOC_FIM", tclString, 9, 0, "", false, "", opEsquerda},
};
// Carries PIS and COFINS side by side in one row, where the ECF records need one record for each
// tax. This table is for taxes charged as a percentage: 200,00 at 1,6500 and 7,6000 per cent gives
// 3,30 and 15,20.
const TCampoSPED kC870[] = {
    {"REG", "REG", tclString, 4, 0, "C870", true, "", opEsquerda},
    {"COD_ITEM", "COD_ITEM", tclString, 60, 0, "", false, "", opEsquerda},
    {"CFOP", "CFOP", tclInteger, 4, 0, "", true, "0", opEsquerda},
    {"VL_ITEM", "VL_ITEM", tclDouble, 15, 2, "", true, "", opEsquerda},
    {"VL_DESC", "VL_DESC", tclDouble, 15, 2, "", true, "", opEsquerda},
    {"CST_PIS", "CST_PIS", tclInteger, 2, 0, "", true, "0", opEsquerda},
    {"VL_BC_PIS", "VL_BC_PIS", tclDouble, 15, 2, "", false, "", opEsquerda},
    {"ALIQ_PIS", "ALIQ_PIS", tclDouble, 8, 4, "", false, "", opEsquerda},
    {"VL_PIS", "VL_PIS", tclDouble, 15, 2, "", false, "", opEsquerda},
    {"CST_COFINS", "CST_COFINS", tclInteger, 2, 0, "", true, "0", opEsquerda},
    {"VL_BC_COFINS", "VL_BC_COFINS", tclDouble, 15, 2, "", false, "", opEsquerda},
    {"ALIQ_COFINS", "ALIQ_COFINS", tclDouble, 8, 4, "", false, "", opEsquerda},
    {"VL_COFINS", "VL_COFINS", tclDouble, 15, 2, "", false, "", opEsquerda},
    {"COD_CTA", "COD_CTA", tclString, 60, 0, "", false, "", opEsquerda},
};
// The counterpart of kC870 for taxes charged per unit. In the places of the value base and the
// percentage stand a quantity with 3 decimals and an amount per unit with 4, so 120,000 units at
// 0,1500 give 18,00. The other columns are the same in both, which keeps the positions of the two
// records equal.
const TCampoSPED kC880[] = {
    {"REG", "REG", tclString, 4, 0, "C880", true, "", opEsquerda},
    {"COD_ITEM", "COD_ITEM", tclString, 60, 0, "", false, "", opEsquerda},
    {"CFOP", "CFOP", tclInteger, 4, 0, "", true, "0", opEsquerda},
    {"VL_ITEM", "VL_ITEM", tclDouble, 15, 2, "", true, "", opEsquerda},
    {"VL_DESC", "VL_DESC", tclDouble, 15, 2, "", true, "", opEsquerda},
    {"CST_PIS", "CST_PIS", tclInteger, 2, 0, "", true, "0", opEsquerda},
    {"QUANT_BC_PIS", "QUANT_BC_PIS", tclDouble, 15, 3, "", false, "", opEsquerda},
    {"ALIQ_PIS_QUANT", "ALIQ_PIS_QUANT", tclDouble, 8, 4, "", false, "", opEsquerda},
    {"VL_PIS", "VL_PIS", tclDouble, 15, 2, "", false, "", opEsquerda},
    {"CST_COFINS", "CST_COFINS", tclInteger, 2, 0, "", true, "0", opEsquerda},
    {"QUANT_BC_COFINS", "QUANT_BC_COFINS", tclDouble, 15, 3, "", false, "", opEsquerda},
    {"ALIQ_COFINS_QUANT", "ALIQ_COFINS_QUANT", tclDouble, 8, 4, "", false, "", opEsquerda},
    {"VL_COFINS", "VL_COFINS", tclDouble, 15, 2, "", false, "", opEsquerda},
    {"COD_CTA", "COD_CTA", tclString, 60, 0, "", false, "", opEsquerda},
};

// COD_DOC, SIS_DOC and CHV_DOC travel with the row to identify the source document, with the same
// widths (10, 10 and 8) as in the C500 tables. They stand last because they are no part of the
// written line.
const TCampoSPED kC395[] = {
    {"REG", "REG", tclString, 4, 0, "C395", true, " ", opEsquerda},
    {"COD_MOD", "COD_MOD", tclString, 2, 0, "", true, "", opEsquerda},
    {"COD_PART", "COD_PART", tclString, 60, 0, "", false, "", opEsquerda},
    {"SER", "SER", tclString, 3, 0, "", true, "", opEsquerda},
    {"SUB_SER", "SUB_SER", tclString, 3, 0, "", false, "", opEsquerda},
    {"NUM_DOC", "NUM_DOC", tclString, 6, 0, "", true, "", opEsquerda},
    {"DT_DOC", "DT_DOC", tclString, 8, 0, "", true, "0", opEsquerda},
    {"VL_DOC", "VL_DOC", tclDouble, 15, 2, "", true, "", opEsquerda},
    {"COD_DOC", "COD_DOC", tclCampoDataSet, 10, 0, "", true, "", opEsquerda},
    {"SIS_DOC", "SIS_DOC", tclCampoDataSet, 10, 0, "", true, "", opEsquerda},
    {"CHV_DOC", "CHV_DOC", tclCampoDataSet, 8, 0, "", true, "", opEsquerda},
};
// The items of a C395, with both taxes in one row as in kC870. NAT_BC_CRED is marked true here,
// while kC501 and kC505 mark it false; its "0" fill and the later step in FormatarCampoExportacao
// are the same in all three.
const TCampoSPED kC396[] = {
    {"REG", "REG", tclString, 4, 0, "C396", true, "", opEsquerda},
    {"COD_ITEM", "COD_ITEM", tclString, 60, 0, "", true, "", opEsquerda},
    {"VL_ITEM", "VL_ITEM", tclDouble, 15, 2, "", true, "", opEsquerda},
    {"VL_DESC", "VL_DESC", tclDouble, 15, 2, "", false, "", opEsquerda},
    {"NAT_BC_CRED", "NAT_BC_CRED", tclString, 2, 0, "", true, "0", opEsquerda},
    {"CST_PIS", "CST_PIS", tclInteger, 2, 0, "", true, "0", opEsquerda},
    {"VL_BC_PIS", "VL_BC_PIS", tclDouble, 15, 2, "", false, "", opEsquerda},
    {"ALIQ_PIS", "ALIQ_PIS", tclDouble, 8, 4, "", false, "", opEsquerda},
    {"VL_PIS", "VL_PIS", tclDouble, 15, 2, "", false, "", opEsquerda},
    {"CST_COFINS", "CST_COFINS", tclInteger, 2, 0, "", true, "0", opEsquerda},
    {"VL_BC_COFINS", "VL_BC_COFINS", tclDouble, 15, 2, "", false, "", opEsquerda},
    {"ALIQ_COFINS", "ALIQ_COFINS", tclDouble, 8, 4, "", false, "", opEsquerda},
    {"VL_COFINS", "VL_COFINS", tclDouble, 15, 2, "", false, "", opEsquerda},
    {"COD_CTA", "COD_CTA", tclString, 60, 0, "", false, "", opEsquerda},
};

}  // namespace

// Accepts the same three types as C405, its child. The two conditions have to change together, or
// a file could hold days without their equipment.
bool TLayOutSPEDC400::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins || Tipo == tpsIcmsIpi || Tipo == tpsContimatic;
}

void TLayOutSPEDC400::DefinirCampos() {
    // The base definition comes first and the table after it, an order kept by each DefinirCampos
    // here. The call names TLayOutSPED and so goes past the immediate base, whereas the formatting
    // overrides further down call TLayOutSPEDTabela.
    TLayOutSPED::DefinirCampos();
    Declarar(kC400);
}

bool TLayOutSPEDC405::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins || Tipo == tpsIcmsIpi || Tipo == tpsContimatic;
}

void TLayOutSPEDC405::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar(kC405);
}

// Leaves out tpsPisCofins, for which the PIS and COFINS of an ECF day are given in detail by C481
// and C485 instead of as these two totals. C420, C425, C460 and C470 are limited in the same way.
bool TLayOutSPEDC410::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsIcmsIpi || Tipo == tpsContimatic;
}

void TLayOutSPEDC410::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar(kC410);
}

bool TLayOutSPEDC420::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsIcmsIpi || Tipo == tpsContimatic;
}

void TLayOutSPEDC420::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar(kC420);
}

bool TLayOutSPEDC425::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsIcmsIpi || Tipo == tpsContimatic;
}

void TLayOutSPEDC425::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar(kC425);
}

bool TLayOutSPEDC460::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsIcmsIpi || Tipo == tpsContimatic;
}

void TLayOutSPEDC460::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar(kC460);
}

// Admits exactly the two types that DefinirCampos has a table for. A type added here without a
// branch there would produce a record with no columns from this class.
bool TLayOutSPEDC470::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return (Tipo == tpsIcmsIpi) || (Tipo == tpsContimatic);
}

void TLayOutSPEDC470::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // The type is asked for when the fields are defined, so it has to be settled on the object
    // before that. Once declared, the columns do not follow a later change of type.
    const TTipoProcessamentoSPED Tipo = TipoProcessamentoSPED();
    if (Tipo == tpsIcmsIpi)
        Declarar(kC470_ii);
    else if (Tipo == tpsContimatic)
        Declarar(kC470_if);
}

// C481 and C485 leave out tpsIcmsIpi but keep tpsContimatic, so a tpsContimatic file can hold
// these two as well as the C410 totals and the C470 items.
bool TLayOutSPEDC481::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins || Tipo == tpsContimatic;
}

void TLayOutSPEDC481::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar(kC481);
}

bool TLayOutSPEDC485::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins || Tipo == tpsContimatic;
}

void TLayOutSPEDC485::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar(kC485);
}

// True for all three types, but they do not get the same record: DefinirCampos decides between a
// heading and a table of totals.
bool TLayOutSPEDC490::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return (Tipo == tpsPisCofins) || (Tipo == tpsIcmsIpi || Tipo == tpsContimatic);
}

void TLayOutSPEDC490::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    const TTipoProcessamentoSPED Tipo = TipoProcessamentoSPED();
    // tpsContimatic shares the ICMS/IPI columns here, as it does in C495 and C500. C470 is the
    // exception, with a table of its own for that type.
    if (Tipo == tpsPisCofins)
        Declarar(kC490_pc);
    else if (Tipo == tpsIcmsIpi || Tipo == tpsContimatic)
        Declarar(kC490_ii);
}

// Narrower than C495, although both use kC49x_pc: outside EFD Contribuições C491 is not declared
// at all, while C495 continues with another content.
bool TLayOutSPEDC491::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins;
}

void TLayOutSPEDC491::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // REG is declared on its own because its code is the one column that the shared table cannot
    // supply for both C491 and C495. It has to come before the call below, since REG opens each
    // SPED line.
    Declarar({{"REG", "REG", tclString, 4, 0, "C491", true, " ", opEsquerda}});
    // Puts the tax into the names of the shared table: "CST_{T}" becomes CST_PIS and
    // "ALIQ_{T}_QUANT" becomes ALIQ_PIS_QUANT, while COD_ITEM has no mark and stays as it is. The
    // 2 agrees with the place of COD_ITEM, the first column after REG.
    DeclararTributo(kC49x_pc, "PIS", 2);
}

bool TLayOutSPEDC495::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return (Tipo == tpsPisCofins) || (Tipo == tpsIcmsIpi || Tipo == tpsContimatic);
}

// One record code with two contents: the COFINS of an ECF consolidation for tpsPisCofins, and the
// monthly summary by item for the other two types.
void TLayOutSPEDC495::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    const TTipoProcessamentoSPED Tipo = TipoProcessamentoSPED();
    if (Tipo == tpsPisCofins) {
        Declarar({{"REG", "REG", tclString, 4, 0, "C495", true, "", opEsquerda}});
        // The same table that C491 uses for PIS, now giving CST_COFINS, VL_BC_COFINS and so on. An
        // edit to kC49x_pc thus changes both records at once.
        DeclararTributo(kC49x_pc, "COFINS", 2);
    } else if (Tipo == tpsIcmsIpi || Tipo == tpsContimatic) {
        // No separate REG here, because kC495_ii starts with its own; declaring one as well would
        // give the line two.
        Declarar(kC495_ii);
    }
}

bool TLayOutSPEDC500::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return (Tipo == tpsPisCofins) || (Tipo == tpsIcmsIpi || Tipo == tpsContimatic);
}

void TLayOutSPEDC500::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    const TTipoProcessamentoSPED Tipo = TipoProcessamentoSPED();
    // The two tables differ in order as well as in length: COD_PART is the second column for
    // tpsPisCofins and the fourth for the others. Code that reads this record has to go by name,
    // not by position.
    if (Tipo == tpsPisCofins)
        Declarar(kC500_pc);
    else if (Tipo == tpsIcmsIpi || Tipo == tpsContimatic)
        Declarar(kC500_ii);
}

// Empties an information code that consists only of zeros. COD_INF is 6 wide in both C500 tables,
// and "000000" refers to no entry, so the column is better left blank than filled with it. Valor
// is changed in place; there is no return value.
void TLayOutSPEDC500::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    // Has to run first, because the test below looks at the finished text. Only the exact text of
    // six zeros matches: "000012" stays, and so would a single "0".
    TLayOutSPEDTabela::FormatarCampoExportacao(NomeCampo, Valor);
    // The value is compared before the name, so the upper-case copy of the name is made only for a
    // value of six zeros. Upper case makes the test accept "cod_inf" too. The name is needed
    // because another column of the record could rightly hold six zeros.
    if (Valor == QLatin1String("000000") && NomeCampo.toUpper() == QLatin1String("COD_INF"))
        Valor.clear();
}

bool TLayOutSPEDC501::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins;
}

void TLayOutSPEDC501::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar(kC501);
}

// Base formatting first, then the treatment of a zeroed credit nature, which works on the text
// already filled to its width. Valor is one reference handed through both steps, so the second
// sees and may replace the result of the first. C505 and C396, which also have NAT_BC_CRED, repeat
// this order.
void TLayOutSPEDC501::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    TLayOutSPEDTabela::FormatarCampoExportacao(NomeCampo, Valor);
    EsvaziarNaturezaCreditoZerada(NomeCampo, Valor);
}

bool TLayOutSPEDC505::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins;
}

void TLayOutSPEDC505::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar(kC505);
}

void TLayOutSPEDC505::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    TLayOutSPEDTabela::FormatarCampoExportacao(NomeCampo, Valor);
    EsvaziarNaturezaCreditoZerada(NomeCampo, Valor);
}

// The complement of C501 and C505: a bill of C500 is detailed by ICMS totals for these two types
// and by PIS and COFINS for tpsPisCofins, never by both in one file type.
bool TLayOutSPEDC590::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsIcmsIpi || Tipo == tpsContimatic;
}

void TLayOutSPEDC590::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar(kC590);
}

// Single CF-e are declared only for these types, along with their totals in C850. For tpsPisCofins
// the SAT records are the day's heading C860 with C870 and C880.
bool TLayOutSPEDC800::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsIcmsIpi || Tipo == tpsContimatic;
}

void TLayOutSPEDC800::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar(kC800);
}

bool TLayOutSPEDC850::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsIcmsIpi || Tipo == tpsContimatic;
}

void TLayOutSPEDC850::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar(kC850);
}

bool TLayOutSPEDC890::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsIcmsIpi || Tipo == tpsContimatic;
}

void TLayOutSPEDC890::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar(kC890);
}

// The widest condition among the SAT records, because C860 is the parent in each file type. It has
// to accept every type that C870, C880 or C890 accepts, or those rows would have no heading.
bool TLayOutSPEDC860::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins || Tipo == tpsIcmsIpi || Tipo == tpsContimatic;
}

void TLayOutSPEDC860::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar(kC860);
}

bool TLayOutSPEDC870::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins;
}

void TLayOutSPEDC870::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar(kC870);
}

bool TLayOutSPEDC880::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins;
}

void TLayOutSPEDC880::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar(kC880);
}

// C395 and its items in C396 are accepted for the same single type; the two conditions belong
// together.
bool TLayOutSPEDC395::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins;
}

void TLayOutSPEDC395::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar(kC395);
}

bool TLayOutSPEDC396::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins;
}

void TLayOutSPEDC396::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar(kC396);
}

// The column is marked true in kC396, but the step after the base formatting is the same as for
// C501 and C505, so a change to that shared helper affects three records.
void TLayOutSPEDC396::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    TLayOutSPEDTabela::FormatarCampoExportacao(NomeCampo, Valor);
    EsvaziarNaturezaCreditoZerada(NomeCampo, Valor);
}
