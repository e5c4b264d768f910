/*
 * Declares the fields of the block 1 records and formats their values for the file. The tables in
 * the unnamed namespace hold one row per field, and each record class hands one of them to
 * Declarar from its DefinirCampos. Several record numbers mean one thing in EFD Contribuições and
 * another in the other file kinds; those have two tables, _pc and _ii, and the kind of file being
 * processed picks one. DefinirCampos may also put field names in SomenteDigitos, which the block's
 * shared FormatarCampoExportacao reads later to reduce those values to digits, so the fields have
 * to be defined before any value is formatted.
 */
#include "U_LayOutSPEDBloco1.h"

#include "U_LayOutSPEDBlocoF.h"

namespace {

// The suffix tells who declares a table: _all goes in without a test in DefinirCampos, _ii when
// Contribuicoes() is false and _pc when it is true. IND_MOV starts as "1", which in the SPED
// standard marks a block without data, so a file that does carry block 1 records needs "0" set in
// the row.
const TCampoSPED k1001_all[] = {
    {"REG", "REG", tclString, 4, 0, "1001", true, "", opEsquerda},
    {"IND_MOV", "IND_MOV", tclInteger, 1, 0, "1", true, "", opEsquerda},
};
// Yes/no answers, each preset to "N", so only the activities that do apply need to be set. The
// number closing the last four rows is the layout version that brings the field in: a version 12
// file has none of the four, version 13 has the three IND_GIAF fields, and version 14 has all of
// them.
const TCampoSPED k1010_ii[] = {
    {"REG", "REG", tclString, 4, 0, "1010", true, "", opEsquerda},
    {"IND_EXP", "IND_EXP", tclString, 1, 0, "N", true, "", opEsquerda},
    {"IND_CCRF", "IND_CCRF", tclString, 1, 0, "N", true, "", opEsquerda},
    {"IND_COMB", "IND_COMB", tclString, 1, 0, "N", true, "", opEsquerda},
    {"IND_USINA", "IND_USINA", tclString, 1, 0, "N", true, "", opEsquerda},
    {"IND_VA", "IND_VA", tclString, 1, 0, "N", true, "", opEsquerda},
    {"IND_EE", "IND_EE", tclString, 1, 0, "N", true, "", opEsquerda},
    {"IND_CART", "IND_CART", tclString, 1, 0, "N", true, "", opEsquerda},
    {"IND_FORM", "IND_FORM", tclString, 1, 0, "N", true, "", opEsquerda},
    {"IND_AER", "IND_AER", tclString, 1, 0, "N", true, "", opEsquerda},
    // From layouts 013 and 014; the records these answer for (1960, 1970, 1980 and 1250) are
    // not written.
    {"IND_GIAF1", "IND_GIAF1", tclValorFixo, 1, 0, "N", true, "", opEsquerda, 13},
    {"IND_GIAF3", "IND_GIAF3", tclValorFixo, 1, 0, "N", true, "", opEsquerda, 13},
    {"IND_GIAF4", "IND_GIAF4", tclValorFixo, 1, 0, "N", true, "", opEsquerda, 13},
    {"IND_REST_RESSARC_COMPL_ICMS", "IND_REST_RESSARC_COMPL_ICMS", tclValorFixo, 1, 0, "N", true,
     "", opEsquerda, 14},
};
// A court action here, against the yes/no flags that the same record number holds in the other
// kinds. The two tables share no field beyond the record code, so a row prepared for one kind
// can't serve the other.
const TCampoSPED k1010_pc[] = {
    {"REC", "REC", tclString, 4, 0, "1010", true, "", opEsquerda},
    {"NUM_PROC", "NUM_PROC", tclString, 20, 0, "", true, "", opEsquerda},
    {"ID_SEC_JUD", "ID_SEC_JUD", tclString, 20, 0, "", true, "", opEsquerda},
    {"ID_VARA", "ID_VARA", tclString, 2, 0, "", true, "", opEsquerda},
    {"IND_NAT_ACAO", "IND_NAT_ACAO", tclString, 2, 0, "", true, "", opEsquerda},
    {"DESC_DEC_JUD", "DESC_DEC_JUD", tclString, 100, 0, "", false, "", opEsquerda},
    {"DT_SENT_JUD", "DT_SENT_JUD", tclString, 8, 0, "", false, "0", opEsquerda},
};
// The administrative counterpart of the Contribuições 1010: it keeps NUM_PROC and IND_NAT_ACAO
// with the same sizes but has no court section, court or description.
const TCampoSPED k1020_all[] = {
    {"REG", "REG", tclString, 4, 0, "1020", true, "", opEsquerda},
    {"NUM_PROC", "NUM_PROC", tclString, 20, 0, "", true, "", opEsquerda},
    {"IND_NAT_ACAO", "IND_NAT_ACAO", tclString, 2, 0, "", true, "", opEsquerda},
    {"DT_DEC_ADM", "DT_DEC_ADM", tclString, 8, 0, "", true, "0", opEsquerda},
};
// An export document. SPED lines are positional, so the order of the rows is part of the format: a
// field put in the middle shifts all that follow it. NRO_DE and NRO_RE are also registered as
// digits-only when this table is declared; CHC_EMB is not and keeps its letters.
const TCampoSPED k1100_ii[] = {
    {"REG", "REG", tclString, 4, 0, "1100", true, "", opEsquerda},
    {"IND_DOC", "IND_DOC", tclInteger, 1, 0, "", true, "", opEsquerda},
    {"NRO_DE", "NRO_DE", tclString, 11, 0, "", true, "", opEsquerda},
    {"DT_DE", "DT_DE", tclInteger, 8, 0, "", true, "", opEsquerda},
    {"NAT_EXP", "NAT_EXP", tclInteger, 1, 0, "", true, "", opEsquerda},
    {"NRO_RE", "NRO_RE", tclString, 12, 0, "", false, "", opEsquerda},
    {"DT_RE", "DT_RE", tclInteger, 8, 0, "", false, "", opEsquerda},
    {"CHC_EMB", "CHC_EMB", tclString, 18, 0, "", false, "", opEsquerda},
    {"DT_CHC", "DT_CHC", tclInteger, 8, 0, "", false, "", opEsquerda},
    {"DT_AVB", "DT_AVB", tclInteger, 8, 0, "", true, "", opEsquerda},
    {"TP_CHC", "TP_CHC", tclInteger, 2, 0, "", true, "", opEsquerda},
    {"PAIS", "PAIS", tclInteger, 3, 0, "", true, "", opEsquerda},
};
// Control of PIS credits by period, the twin of the COFINS table k1500_pc: both have the same
// eighteen fields in the same order. The types differ, though: amounts are tclDouble here and
// tclCurrency there, and PER_APU_CRED is text here and an integer there. A change in one usually
// has to be weighed for the other, but rows can't be copied across blindly.
const TCampoSPED k1100_pc[] = {
    {"REG", "REG", tclString, 4, 0, "1100", true, " ", opEsquerda},
    {"PER_APU_CRED", "PER_APU_CRED", tclString, 6, 0, "", true, "0", opEsquerda},
    {"ORIG_CRED", "ORIG_CRED", tclInteger, 2, 0, "", true, "0", opEsquerda},
    {"CNPJ_SUC", "CNPJ_SUC", tclString, 14, 0, "", false, "", opEsquerda},
    {"COD_CRED", "COD_CRED", tclInteger, 3, 0, "", true, "0", opEsquerda},
    {"VL_CRED_APU", "VL_CRED_APU", tclDouble, 15, 2, "", true, "", opEsquerda},
    {"VL_CRED_EXT_APU", "VL_CRED_EXT_APU", tclDouble, 15, 2, "", false, "", opEsquerda},
    {"VL_TOT_CRED_APU", "VL_TOT_CRED_APU", tclDouble, 15, 2, "", true, "", opEsquerda},
    {"VL_CRED_DESC_PA_ANT", "VL_CRED_DESC_PA_ANT", tclDouble, 15, 2, "", true, "", opEsquerda},
    {"VL_CRED_PER_PA_ANT", "VL_CRED_PER_PA_ANT", tclDouble, 15, 2, "", false, "", opEsquerda},
    {"VL_CRED_DCOMP_PA_ANT", "VL_CRED_DCOMP_PA_ANT", tclDouble, 15, 2, "", false, "", opEsquerda},
    {"SD_CRED_DISP_EFD", "SD_CRED_DISP_EFD", tclDouble, 15, 2, "", true, "", opEsquerda},
    {"VL_CRED_DESC_EFD", "VL_CRED_DESC_EFD", tclDouble, 15, 2, "", false, "", opEsquerda},
    {"VL_CRED_PER_EFD", "VL_CRED_PER_EFD", tclDouble, 15, 2, "", false, "", opEsquerda},
    {"VL_CRED_DCOMP_EFD", "VL_CRED_DCOMP_EFD", tclDouble, 15, 2, "", false, "", opEsquerda},
    {"VL_CRED_TRANS", "VL_CRED_TRANS", tclDouble, 15, 2, "", false, "", opEsquerda},
    {"VL_CRED_OUT", "VL_CRED_OUT", tclDouble, 15, 2, "", false, "", opEsquerda},
    {"SLD_CRED_FIM", "SLD_CRED_FIM", tclDouble, 15, 2, "", true, "", opEsquerda},
};
// The documents behind a PIS credit. Its first twenty-two fields match k1501_all one for one, with
// PIS in place of COFINS. COD_DOC and FLG_DOC come after them, have no counterpart in 1501 and are
// the only fields of this block typed tclCampoDataSet, so new fields of the record proper belong
// before these two.
const TCampoSPED k1101_all[] = {
    {"REG", "REG", tclString, 4, 0, "1101", true, "", opEsquerda},
    {"COD_PART", "COD_PART", tclString, 60, 0, "", false, "", opEsquerda},
    {"COD_ITEM", "COD_ITEM", tclString, 60, 0, "", false, "", opEsquerda},
    {"COD_MOD", "COD_MOD", tclString, 2, 0, "", false, "", opEsquerda},
    {"SER", "SER", tclString, 4, 0, "", false, "", opEsquerda},
    {"SUB_SER", "SUB_SER", tclString, 3, 0, "", false, "", opEsquerda},
    {"NUM_DOC", "NUM_DOC", tclInteger, 9, 0, "", false, "", opEsquerda},
    {"DT_OPER", "DT_OPER", tclString, 8, 0, "", true, "0", opEsquerda},
    {"CHV_NFE", "CHV_NFE", tclString, 44, 0, "", false, "", opEsquerda},
    {"VL_OPER", "VL_OPER", tclDouble, 15, 2, "", true, "", opEsquerda},
    {"CFOP", "CFOP", tclInteger, 4, 0, "", true, "0", opEsquerda},
    {"NAT_BC_CRED", "NAT_BC_CRED", tclString, 2, 0, "", true, "0", opEsquerda},
    {"IND_ORIG_CRED", "IND_ORIG_CRED", tclString, 1, 0, "", true, "", opEsquerda},
    {"CST_PIS", "CST_PIS", tclInteger, 2, 0, "", true, "0", opEsquerda},
    {"VL_BC_PIS", "VL_BC_PIS", tclDouble, 15, 3, "", true, "", opEsquerda},
    {"ALIQ_PIS", "ALIQ_PIS", tclDouble, 15, 4, "", true, "", opEsquerda},
    {"VL_PIS", "VL_PIS", tclDouble, 15, 2, "", true, "", opEsquerda},
    {"COD_CTA", "COD_CTA", tclString, 60, 0, "", false, "", opEsquerda},
    {"COD_CCUS", "COD_CCUS", tclString, 60, 0, "", false, "", opEsquerda},
    {"DESC_COMPL", "DESC_COMPL", tclString, 15, 0, "", false, "", opEsquerda},
    {"PER_ESCRIT", "PER_ESCRIT", tclInteger, 6, 0, "", false, "0", opEsquerda},
    {"CNPJ", "CNPJ", tclString, 14, 0, "", true, "", opEsquerda},
    {"COD_DOC", "COD_DOC", tclCampoDataSet, 10, 0, "", true, "", opEsquerda},
    {"FLG_DOC", "FLG_DOC", tclCampoDataSet, 1, 0, "", true, "", opEsquerda},
};
// Splits a PIS credit into three parts: taxed domestic sales, untaxed domestic sales and exports.
// The table only declares the parts; nothing here checks that they add up to the credit.
const TCampoSPED k1102_all[] = {
    {"REG", "REG", tclString, 4, 0, "1102", true, "", opEsquerda},
    {"VL_CRED_PIS_TRIB_MI", "VL_CRED_PIS_TRIB_MI", tclDouble, 15, 2, "", false, "", opEsquerda},
    {"VL_CRED_PIS_NT_MI", "VL_CRED_PIS_NT_MI", tclDouble, 15, 2, "", false, "", opEsquerda},
    {"VL_CRED_PIS_EXP", "VL_CRED_PIS_EXP", tclDouble, 15, 2, "", false, "", opEsquerda},
};
// ICMS credits by adjustment code. The closing balance SLD_CRED_FIM is declared like any other
// amount and is not worked out here, so it has to come in the row already consistent with the
// opening balance, the credits added and the credit used.
const TCampoSPED k1200_ii[] = {
    {"REG", "REG", tclString, 4, 0, "1200", true, "", opEsquerda},
    {"COD_AJ_APUR", "COD_AJ_APUR", tclString, 8, 0, "", true, "", opEsquerda},
    {"SLD_CRED", "SLD_CRED", tclCurrency, 15, 2, "", true, "", opEsquerda},
    {"CRÉD_APR", "CRÉD_APR", tclCurrency, 15, 2, "", true, "", opEsquerda},
    {"CRED_RECEB", "CRED_RECEB", tclCurrency, 15, 2, "", true, "", opEsquerda},
    {"CRED_UTIL", "CRED_UTIL", tclCurrency, 15, 2, "", true, "", opEsquerda},
    {"SLD_CRED_FIM", "SLD_CRED_FIM", tclCurrency, 15, 2, "", true, "", opEsquerda},
};
// PIS contribution of an earlier period. k1600_pc repeats it field for field for COFINS; only the
// name of the discounted credit changes, VL_CRED_PIS_DESC here and VL_CRED_COFINS_DESC there.
const TCampoSPED k1200_pc[] = {
    {"REG", "REG", tclString, 4, 0, "1200", true, " ", opEsquerda},
    {"PER_APUR_ANT", "PER_APUR_ANT", tclInteger, 6, 0, "", true, "0", opEsquerda},
    {"NAT_CONT_REC", "NAT_CONT_REC", tclString, 2, 0, "", true, " ", opEsquerda},
    {"VL_CONT_APUR", "VL_CONT_APUR", tclCurrency, 15, 2, "", true, "0", opEsquerda},
    {"VL_CRED_PIS_DESC", "VL_CRED_PIS_DESC", tclCurrency, 15, 2, "", true, "0", opEsquerda},
    {"VL_CONT_DEV", "VL_CONT_DEV", tclCurrency, 15, 2, "", true, "0", opEsquerda},
    {"VL_OUT_DED", "VL_OUT_DED", tclCurrency, 15, 2, "", true, "0", opEsquerda},
    {"VL_CONT_EXT", "VL_CONT_EXT", tclCurrency, 15, 2, "", true, "0", opEsquerda},
    {"VL_MUL", "VL_MUL", tclCurrency, 15, 2, "", false, "0", opEsquerda},
    {"VL_JUR", "VL_JUR", tclCurrency, 15, 2, "", false, "0", opEsquerda},
    {"DT_RECOL", "DT_RECOL", tclInteger, 8, 0, "", false, "0", opEsquerda},
};
// How an ICMS credit of 1200 was used, one row per use.
const TCampoSPED k1210_ii[] = {
    {"REG", "REG", tclString, 4, 0, "1210", true, "", opEsquerda},
    {"TIPO_UTIL", "TIPO_UTIL", tclString, 4, 0, "", true, "", opEsquerda},
    {"NR_DOC", "NR_DOC", tclString, 60, 0, "", false, "", opEsquerda},
    {"VL_CRED_UTIL", "VL_CRED_UTIL", tclCurrency, 15, 2, "", true, "", opEsquerda},
};
// Operations behind the contribution in 1200. The scales differ along the row: three decimals for
// the PIS base, four for the rate and two for the resulting amount, so the three can't share one
// rounding. CNPJ has room for fourteen characters, that is, the number without its punctuation;
// TLayOutSPED1210 registers it as digits-only for that reason.
const TCampoSPED k1210_pc[] = {
    {"REG", "REG", tclString, 4, 0, "1210", true, " ", opEsquerda},
    {"CNPJ", "CNPJ", tclString, 14, 0, "", true, "0", opEsquerda},
    {"CST_PIS", "CST_PIS", tclInteger, 2, 0, "", true, "0", opEsquerda},
    {"COD_PART", "COD_PART", tclString, 60, 0, "", false, " ", opEsquerda},
    {"DT_OPER", "DT_OPER", tclInteger, 8, 0, "", true, "0", opEsquerda},
    {"VL_OPER", "VL_OPER", tclCurrency, 15, 2, "", true, "0", opEsquerda},
    {"VL_BC_PIS", "VL_BC_PIS", tclCurrency, 15, 3, "", true, "0", opEsquerda},
    {"ALIQ_PIS", "ALIQ_PIS", tclCurrency, 15, 4, "", true, "0", opEsquerda},
    {"VL_PIS", "VL_PIS", tclCurrency, 15, 2, "", true, "0", opEsquerda},
    {"COD_CTA", "COD_CTA", tclString, 60, 0, "", false, " ", opEsquerda},
    {"DESC_COMPL", "DESC_COMPL", tclString, 60, 0, "", false, " ", opEsquerda},
};
// Identifies a credit by period, origin and code, the same three keys that k1100_pc uses, and adds
// the amount taken from it. The keys have to agree with the credit they refer to.
const TCampoSPED k1220_all[] = {
    {"REG", "REG", tclString, 4, 0, "1220", true, " ", opEsquerda},
    {"PER_APU_CRED", "PER_APU_CRED", tclInteger, 6, 0, "", true, "0", opEsquerda},
    {"ORIG_CRED", "ORIG_CRED", tclInteger, 2, 0, "", true, "0", opEsquerda},
    {"COD_CRED", "COD_CRED", tclInteger, 3, 0, "", true, "0", opEsquerda},
    {"VL_CRED", "VL_CRED", tclCurrency, 15, 2, "", true, "0", opEsquerda},
};
// Daily movement of a fuel. The quantities are volumes, hence three decimals where the money
// amounts of this block mostly have two. Losses and gains have a field each, so an adjustment goes
// into one of them rather than being written with a sign.
const TCampoSPED k1300_ii[] = {
    {"REG", "REG", tclString, 4, 0, "1300", true, "", opEsquerda},
    {"COD_ITEM", "COD_ITEM", tclString, 60, 0, "", true, "", opEsquerda},
    {"DT_FECH", "DT_FECH", tclInteger, 8, 0, "", true, "", opEsquerda},
    {"ESTQ_ABERT", "ESTQ_ABERT", tclCurrency, 15, 3, "", true, "", opEsquerda},
    {"VOL_ENTR", "VOL_ENTR", tclCurrency, 15, 3, "", true, "", opEsquerda},
    {"VOL_DISP", "VOL_DISP", tclCurrency, 15, 3, "", true, "", opEsquerda},
    {"VOL_SAIDAS", "VOL_SAIDAS", tclCurrency, 15, 3, "", true, "", opEsquerda},
    {"ESTQ_ESCR", "ESTQ_ESCR", tclCurrency, 15, 3, "", true, "", opEsquerda},
    {"VAL_AJ_PERDA", "VAL_AJ_PERDA", tclCurrency, 15, 3, "", true, "", opEsquerda},
    {"VAL_AJ_GANHO", "VAL_AJ_GANHO", tclCurrency, 15, 3, "", true, "", opEsquerda},
    {"FECH_FISICO", "FECH_FISICO", tclCurrency, 15, 3, "", true, "", opEsquerda},
};
// PIS amounts withheld at source, by nature and period. k1700_pc has the same fields and sizes for
// COFINS and differs only in the record code, so a change to one normally applies to both.
const TCampoSPED k1300_pc[] = {
    {"REG", "REG", tclString, 4, 0, "1300", true, " ", opEsquerda},
    {"IND_NAT_RET", "IND_NAT_RET", tclInteger, 2, 0, "", true, "0", opEsquerda},
    {"PR_REC_RET", "PR_REC_RET", tclInteger, 6, 0, "", true, "0", opEsquerda},
    {"VL_RET_APU", "VL_RET_APU", tclCurrency, 15, 2, "", true, "0", opEsquerda},
    {"VL_RET_DED", "VL_RET_DED", tclCurrency, 15, 2, "", true, "0", opEsquerda},
    {"VL_RET_PER", "VL_RET_PER", tclCurrency, 15, 2, "", true, "0", opEsquerda},
    {"VL_RET_DCOMP", "VL_RET_DCOMP", tclCurrency, 15, 2, "", true, "0", opEsquerda},
    {"SLD_RET", "SLD_RET", tclCurrency, 15, 2, "", true, "0", opEsquerda},
};
// An electricity invoice. SUB is an integer here but text in k1700_ii, and COD_INF, six characters
// wide, refers to a complementary information text.
const TCampoSPED k1500_ii[] = {
    {"REG", "REG", tclString, 4, 0, "1500", true, "", opEsquerda},
    {"IND_OPER", "IND_OPER", tclString, 1, 0, "", true, "", opEsquerda},
    {"IND_EMIT", "IND_EMIT", tclString, 1, 0, "", true, "", opEsquerda},
    {"COD_PART", "COD_PART", tclString, 60, 0, "", true, "", opEsquerda},
    {"COD_MOD", "COD_MOD", tclString, 2, 0, "", true, "", opEsquerda},
    {"COD_SIT", "COD_SIT", tclInteger, 2, 0, "", true, "", opEsquerda},
    {"SER", "SER", tclString, 4, 0, "", false, "", opEsquerda},
    {"SUB", "SUB", tclInteger, 3, 0, "", false, "", opEsquerda},
    {"COD_CONS", "COD_CONS", tclString, 2, 0, "", true, "", opEsquerda},
    {"NUM_DOC", "NUM_DOC", tclInteger, 9, 0, "", true, "", opEsquerda},
    {"DT_DOC", "DT_DOC", tclInteger, 8, 0, "", true, "", opEsquerda},
    {"DT_E_S", "DT_E_S", tclInteger, 8, 0, "", true, "", opEsquerda},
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
};
// COFINS credits by period, with the fields of k1100_pc in the same order. The field names don't
// say which contribution they belong to; only the record code in the first row does.
const TCampoSPED k1500_pc[] = {
    {"REG", "REG", tclString, 4, 0, "1500", true, " ", opEsquerda},
    {"PER_APU_CRED", "PER_APU_CRED", tclInteger, 6, 0, "", true, "0", opEsquerda},
    {"ORIG_CRED", "ORIG_CRED", tclInteger, 2, 0, "", true, "0", opEsquerda},
    {"CNPJ_SUC", "CNPJ_SUC", tclString, 14, 0, "", false, "", opEsquerda},
    {"COD_CRED", "COD_CRED", tclInteger, 3, 0, "", true, "0", opEsquerda},
    {"VL_CRED_APU", "VL_CRED_APU", tclCurrency, 15, 2, "", true, "", opEsquerda},
    {"VL_CRED_EXT_APU", "VL_CRED_EXT_APU", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_TOT_CRED_APU", "VL_TOT_CRED_APU", tclCurrency, 15, 2, "", true, "", opEsquerda},
    {"VL_CRED_DESC_PA_ANT", "VL_CRED_DESC_PA_ANT", tclCurrency, 15, 2, "", true, "", opEsquerda},
    {"VL_CRED_PER_PA_ANT", "VL_CRED_PER_PA_ANT", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_CRED_DCOMP_PA_ANT", "VL_CRED_DCOMP_PA_ANT", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"SD_CRED_DISP_EFD", "SD_CRED_DISP_EFD", tclCurrency, 15, 2, "", true, "", opEsquerda},
    {"VL_CRED_DESC_EFD", "VL_CRED_DESC_EFD", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_CRED_PER_EFD", "VL_CRED_PER_EFD", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_CRED_DCOMP_EFD", "VL_CRED_DCOMP_EFD", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_CRED_TRANS", "VL_CRED_TRANS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"VL_CRED_OUT", "VL_CRED_OUT", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"SLD_CRED_FIM", "SLD_CRED_FIM", tclCurrency, 15, 2, "", false, "", opEsquerda},
};
// The documents behind a COFINS credit, parallel to k1101_all up to CNPJ, where this table ends.
// DT_OPER is an integer here and text there.
const TCampoSPED k1501_all[] = {
    {"REG", "REG", tclString, 4, 0, "1501", true, " ", opEsquerda},
    {"COD_PART", "COD_PART", tclString, 60, 0, "", false, " ", opEsquerda},
    {"COD_ITEM", "COD_ITEM", tclString, 60, 0, "", false, " ", opEsquerda},
    {"COD_MOD", "COD_MOD", tclString, 2, 0, "", false, " ", opEsquerda},
    {"SER", "SER", tclString, 4, 0, "", false, " ", opEsquerda},
    {"SUB_SER", "SUB_SER", tclString, 3, 0, "", false, " ", opEsquerda},
    {"NUM_DOC", "NUM_DOC", tclInteger, 9, 0, "", false, "0", opEsquerda},
    {"DT_OPER", "DT_OPER", tclInteger, 8, 0, "", true, "0", opEsquerda},
    {"CHV_NFE", "CHV_NFE", tclString, 44, 0, "", false, "0", opEsquerda},
    {"VL_OPER", "VL_OPER", tclCurrency, 15, 2, "", true, "0", opEsquerda},
    {"CFOP", "CFOP", tclInteger, 4, 0, "", true, "0", opEsquerda},
    {"NAT_BC_CRED", "NAT_BC_CRED", tclString, 2, 0, "", true, "0", opEsquerda},
    {"IND_ORIG_CRED", "IND_ORIG_CRED", tclString, 1, 0, "", true, " ", opEsquerda},
    {"CST_COFINS", "CST_COFINS", tclInteger, 2, 0, "", true, "0", opEsquerda},
    {"VL_BC_COFINS", "VL_BC_COFINS", tclCurrency, 15, 3, "", true, "0", opEsquerda},
    {"ALIQ_COFINS", "ALIQ_COFINS", tclCurrency, 15, 4, "", true, "0", opEsquerda},
    {"VL_COFINS", "VL_COFINS", tclCurrency, 15, 2, "", true, "0", opEsquerda},
    {"COD_CTA", "COD_CTA", tclString, 60, 0, "", false, " ", opEsquerda},
    {"COD_CCUS", "COD_CCUS", tclString, 60, 0, "", false, " ", opEsquerda},
    {"DESC_COMPL", "DESC_COMPL", tclString, 15, 0, "", false, "", opEsquerda},
    {"PER_ESCRIT", "PER_ESCRIT", tclInteger, 6, 0, "", false, "0", opEsquerda},
    {"CNPJ", "CNPJ", tclString, 14, 0, "", true, "0", opEsquerda},
};
// The split of a COFINS credit into the same three parts as k1102_all, with tclCurrency amounts
// instead of tclDouble.
const TCampoSPED k1502_all[] = {
    {"REG", "REG", tclString, 4, 0, "1502", true, " ", opEsquerda},
    {"VL_CRED_COFINS_TRIB_MI", "VL_CRED_COFINS_TRIB_MI", tclCurrency, 15, 2, "", false, "0",
     opEsquerda},
    {"VL_CRED_COFINS_NT_MI", "VL_CRED_COFINS_NT_MI", tclCurrency, 15, 2, "", false, "0",
     opEsquerda},
    {"VL_CRED_COFINS_EXP", "VL_CRED_COFINS_EXP", tclCurrency, 15, 2, "", false, "0", opEsquerda},
};
// Card sales totals per participant, credit and debit apart. The record number is the only thing
// it has in common with the Contribuições 1600 below.
const TCampoSPED k1600_ii[] = {
    {"REG", "REG", tclString, 4, 0, "1600", true, "", opEsquerda},
    {"COD_PART", "COD_PART", tclString, 60, 0, "", true, "", opEsquerda},
    {"TOT_CREDITO", "TOT_CREDITO", tclCurrency, 15, 2, "", true, "", opEsquerda},
    {"TOT_DEBITO", "TOT_DEBITO", tclCurrency, 15, 2, "", true, "", opEsquerda},
};
// COFINS contribution of an earlier period, parallel to k1200_pc. PER_APUR_ANT is the period the
// contribution belongs to, while DT_RECOL is a full eight-digit payment date.
const TCampoSPED k1600_pc[] = {
    {"REG", "REG", tclString, 4, 0, "1600", true, " ", opEsquerda},
    {"PER_APUR_ANT", "PER_APUR_ANT", tclInteger, 6, 0, "", true, "0", opEsquerda},
    {"NAT_CONT_REC", "NAT_CONT_REC", tclString, 2, 0, "", true, " ", opEsquerda},
    {"VL_CONT_APUR", "VL_CONT_APUR", tclCurrency, 15, 2, "", true, "0", opEsquerda},
    {"VL_CRED_COFINS_DESC", "VL_CRED_COFINS_DESC", tclCurrency, 15, 2, "", true, "0", opEsquerda},
    {"VL_CONT_DEV", "VL_CONT_DEV", tclCurrency, 15, 2, "", true, "0", opEsquerda},
    {"VL_OUT_DED", "VL_OUT_DED", tclCurrency, 15, 2, "", true, "0", opEsquerda},
    {"VL_CONT_EXT", "VL_CONT_EXT", tclCurrency, 15, 2, "", true, "0", opEsquerda},
    {"VL_MUL", "VL_MUL", tclCurrency, 15, 2, "", false, "0", opEsquerda},
    {"VL_JUR", "VL_JUR", tclCurrency, 15, 2, "", false, "0", opEsquerda},
    {"DT_RECOL", "DT_RECOL", tclInteger, 8, 0, "", false, "0", opEsquerda},
};
// A range of authorised fiscal documents. The first and last numbers have twelve positions,
// against nine for the single NUM_DOC of the other tables. NUM_AUT is text up to sixty characters
// long, yet is registered as digits-only when this table is declared.
const TCampoSPED k1700_ii[] = {
    {"REG", "REG", tclString, 4, 0, "1700", true, "", opEsquerda},
    {"COD_DISP", "COD_DISP", tclString, 2, 0, "", true, "", opEsquerda},
    {"COD_MOD", "COD_MOD", tclString, 2, 0, "", true, "", opEsquerda},
    {"SER", "SER", tclString, 4, 0, "", false, "", opEsquerda},
    {"SUB", "SUB", tclString, 3, 0, "", false, "", opEsquerda},
    {"NUM_DOC_INI", "NUM_DOC_INI", tclInteger, 12, 0, "", true, "", opEsquerda},
    {"NUM_DOC_FIN", "NUM_DOC_FIN", tclInteger, 12, 0, "", true, "", opEsquerda},
    {"NUM_AUT", "NUM_AUT", tclString, 60, 0, "", true, "", opEsquerda},
};
// COFINS amounts withheld at source, with the same columns as k1300_pc.
const TCampoSPED k1700_pc[] = {
    {"REG", "REG", tclString, 4, 0, "1700", true, " ", opEsquerda},
    {"IND_NAT_RET", "IND_NAT_RET", tclInteger, 2, 0, "", true, "0", opEsquerda},
    {"PR_REC_RET", "PR_REC_RET", tclInteger, 6, 0, "", true, "0", opEsquerda},
    {"VL_RET_APU", "VL_RET_APU", tclCurrency, 15, 2, "", true, "0", opEsquerda},
    {"VL_RET_DED", "VL_RET_DED", tclCurrency, 15, 2, "", true, "0", opEsquerda},
    {"VL_RET_PER", "VL_RET_PER", tclCurrency, 15, 2, "", true, "0", opEsquerda},
    {"VL_RET_DCOMP", "VL_RET_DCOMP", tclCurrency, 15, 2, "", true, "0", opEsquerda},
    {"SLD_RET", "SLD_RET", tclCurrency, 15, 2, "", true, "0", opEsquerda},
};
// Opens a separate ICMS assessment, named by a one-character indicator and a free description of
// up to 254 characters.
const TCampoSPED k1900_ii[] = {
    {"REG", "REG", tclString, 4, 0, "1900", true, "", opEsquerda},
    {"IND_APUR_ICMS", "IND_APUR_ICMS", tclString, 1, 0, "", true, "", opEsquerda},
    {"DESCR_COMPL_OUT_APUR", "DESCR_COMPL_OUT_APUR", tclString, 254, 0, "", true, "", opEsquerda},
};
// Documents issued, consolidated by establishment. VL_TOT_REC is preset to "0,00", text with a
// decimal comma, while the other fields after the record code are preset to nothing; a replacement
// preset should keep the comma.
const TCampoSPED k1900_pc[] = {
    {"REG", "REG", tclString, 4, 0, "1900", true, "", opEsquerda},
    {"CNPJ", "CNPJ", tclString, 14, 0, "", true, "", opEsquerda},
    {"COD_MOD", "COD_MOD", tclString, 2, 0, "", false, "", opEsquerda},
    {"SER", "SER", tclString, 4, 0, "", false, "", opEsquerda},
    {"SUB_SER", "SUB_SER", tclString, 20, 0, "", false, "", opEsquerda},
    {"COD_SIT", "COD_SIT", tclInteger, 2, 0, "", false, "0", opEsquerda},
    {"VL_TOT_REC", "VL_TOT_REC", tclCurrency, 15, 2, "0,00", true, "", opEsquerda},
    {"QUANT_DOC", "QUANT_DOC", tclInteger, 15, 0, "", false, "", opEsquerda},
    {"CST_PIS", "CST_PIS", tclInteger, 2, 0, "", false, "0", opEsquerda},
    {"CST_COFINS", "CST_COFINS", tclInteger, 2, 0, "", false, "0", opEsquerda},
    {"CFOP", "CFOP", tclInteger, 4, 0, "", false, "", opEsquerda},
    {"INF_COMPL", "INF_COMPL", tclString, 255, 0, "", false, "", opEsquerda},
    {"COD_CTA", "COD_CTA", tclString, 60, 0, "", false, "", opEsquerda},
};
// The block's closing record. QTD_LIN_1 has no preset, since the number of lines is known only
// once the block has been put together.
const TCampoSPED k1990_pcii[] = {
    {"REG", "REG", tclString, 4, 0, "1990", true, "", opEsquerda},
    {"QTD_LIN_1", "QTD_LIN_1", tclInteger, 10, 0, "", true, "", opEsquerda},
};

}  // namespace

void TLayOutSPED1001::DefinirCampos() {
    // The call names TLayOutSPED itself, so a DefinirCampos in a class between the two would be
    // passed over. It comes first so that the table is declared on top of whatever the base sets
    // up.
    TLayOutSPED::DefinirCampos();
    Declarar(k1001_all);
}

void TLayOutSPED1010::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // The two tests are opposites on the same file kind, so exactly one table is declared. Both
    // tables use the record number 1010; declaring the two together would mix two different
    // records in one line.
    if (!Contribuicoes(TipoProcessamentoSPED())) {
        Declarar(k1010_ii);
    }
    if (Contribuicoes(TipoProcessamentoSPED())) {
        Declarar(k1010_pc);
    }
}

void TLayOutSPED1020::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // No test of the file kind here: whatever kind reaches this method gets the same table.
    Declarar(k1020_all);
}

void TLayOutSPED1100::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    if (!Contribuicoes(TipoProcessamentoSPED())) {
        Declarar(k1100_ii);
        // These names take effect later, in FormatarCampoExportacao. They are added only in this
        // branch because the Contribuições 1100 has neither field. The text has to match the name
        // in the table, apart from upper and lower case; a misspelt name raises no error and
        // simply leaves the value unfiltered.
        SomenteDigitos << QStringLiteral("NRO_DE");
        SomenteDigitos << QStringLiteral("NRO_RE");
    }
    if (Contribuicoes(TipoProcessamentoSPED())) {
        Declarar(k1100_pc);
    }
}

void TLayOutSPED1101::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar(k1101_all);
}

void TLayOutSPED1102::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar(k1102_all);
}

void TLayOutSPED1200::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // Chooses between ICMS credits and the PIS contribution of an earlier period. Contribuicoes()
    // is the only test, so every kind other than EFD Contribuições falls to the ICMS table.
    if (!Contribuicoes(TipoProcessamentoSPED())) {
        Declarar(k1200_ii);
    }
    if (Contribuicoes(TipoProcessamentoSPED())) {
        Declarar(k1200_pc);
    }
}

void TLayOutSPED1210::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    if (!Contribuicoes(TipoProcessamentoSPED())) {
        Declarar(k1210_ii);
    }
    if (Contribuicoes(TipoProcessamentoSPED())) {
        Declarar(k1210_pc);
        // A CNPJ kept with its mask, such as 12.345.678/0001-95, has eighteen characters; the
        // digits alone are the fourteen the table declares. The name is registered for this record
        // only: the CNPJ fields of 1101, 1501 and 1900 don't pass through the digit filter.
        SomenteDigitos << QStringLiteral("CNPJ");
    }
}

void TLayOutSPED1220::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar(k1220_all);
}

void TLayOutSPED1300::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // Fuel movement or PIS withheld at source, according to the file kind.
    if (!Contribuicoes(TipoProcessamentoSPED())) {
        Declarar(k1300_ii);
    }
    if (Contribuicoes(TipoProcessamentoSPED())) {
        Declarar(k1300_pc);
    }
}

void TLayOutSPED1500::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // Electricity invoice or COFINS credits. The Contribuições side is completed by 1501 and 1502,
    // which declare their tables without testing the kind.
    if (!Contribuicoes(TipoProcessamentoSPED())) {
        Declarar(k1500_ii);
    }
    if (Contribuicoes(TipoProcessamentoSPED())) {
        Declarar(k1500_pc);
    }
}

void TLayOutSPED1501::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar(k1501_all);
}

void TLayOutSPED1502::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar(k1502_all);
}

void TLayOutSPED1600::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // Card totals or the COFINS contribution of an earlier period.
    if (!Contribuicoes(TipoProcessamentoSPED())) {
        Declarar(k1600_ii);
    }
    if (Contribuicoes(TipoProcessamentoSPED())) {
        Declarar(k1600_pc);
    }
}

void TLayOutSPED1700::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    if (!Contribuicoes(TipoProcessamentoSPED())) {
        Declarar(k1700_ii);
        // The width of sixty stays as declared; only the characters are restricted, so an
        // authorisation number with separators comes out shorter than it was stored.
        SomenteDigitos << QStringLiteral("NUM_AUT");
    }
    if (Contribuicoes(TipoProcessamentoSPED())) {
        Declarar(k1700_pc);
    }
}

void TLayOutSPED1900::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // Separate ICMS assessment or consolidated documents. Neither form registers digits-only
    // fields, so the CNPJ of the Contribuições form gets no filtering from this class.
    if (!Contribuicoes(TipoProcessamentoSPED())) {
        Declarar(k1900_ii);
    }
    if (Contribuicoes(TipoProcessamentoSPED())) {
        Declarar(k1900_pc);
    }
}

void TLayOutSPED1990::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // One table serves both kinds that DeclaraPara accepts; the method itself doesn't test the
    // kind.
    Declarar(k1990_pcii);
}

// Accepts exactly two kinds and refuses any other, including one added to the enumeration later,
// until it is listed here. The rest of this class depends on that answer, because DefinirCampos
// would declare the closing record for whatever kind it was called with.
bool TLayOutSPED1990::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins || Tipo == tpsIcmsIpi;
}

// Shared by the records of the block, and it changes Valor in place in three passes whose order
// matters: the general formatting, the credit-nature step, then the digit filter. Each pass works
// on the text left by the one before.
void TLayOutSPEDBloco1::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    TLayOutSPEDTabela::FormatarCampoExportacao(NomeCampo, Valor);
    // Runs after the general formatting, so it receives the text as it is about to be written
    // rather than the raw stored value.
    EsvaziarNaturezaCreditoZerada(NomeCampo, Valor);
    // The name is compared without regard to case, so the spelling used by the caller needn't
    // match the one registered. The test is by name alone, and a name registered twice changes
    // nothing.
    if (SomenteDigitos.contains(NomeCampo, Qt::CaseInsensitive)) {
        QString digitos;
        // Compares with '0' to '9' instead of using QChar::isDigit, which also accepts the digits
        // of other scripts. Everything else goes, signs and decimal commas included: "12/345-6"
        // becomes "123456", but "1,50" would become "150", so an amount must not be registered in
        // SomenteDigitos.
        for (const QChar ch : Valor)
            if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
                digitos += ch;
        // A value without any digit ends up empty, and an empty one stays empty. Nothing is padded
        // back after this point, so the result may be shorter than the text the general formatting
        // produced.
        Valor = digitos;
    }
}
