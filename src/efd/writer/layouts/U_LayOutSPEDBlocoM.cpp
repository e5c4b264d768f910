/*
 * Builds the field lists of the block M records from constant tables, most of them shared between
 * the PIS and COFINS versions of a record. Tables with {T} in their names go through
 * DeclararTributo, which receives the tax name, and plain ones can use Declarar; both accept the
 * position of a group's first field. Each DefinirCampos runs the TLayOutSPED step, declares REG
 * first and then adds its groups in order. A group's start must equal the previous start plus the
 * previous group's size, so resizing a shared table means correcting the later positions in both
 * taxes' records.
 */
#include "U_LayOutSPEDBlocoM.h"

#include "U_LayOutSPEDBlocoF.h"

namespace {

// The one test behind every DeclaraPara in this block, so its records are declared or left out
// together.
bool ContribuicoesM(TTipoProcessamentoSPED Tipo) {
    return Tipo == tpsPisCofins;
}

// Takes the place of {T} in the shared names: VL_BC_{T} is VL_BC_PIS with this constant and
// VL_BC_COFINS with the next.
const char* const kPis = "PIS";
const char* const kCofins = "COFINS";

// The credit of the period (M100 and M500): the fields from the base to the reductions (4 to
// 10) and those after the deferred credit (12 to 15).
const TCampoSPED kCamposCreditoValores[] = {
    {"VL_BC_{T}", "Valor da base de cálculo do crédito", tclCurrency, 15, 2, "", false, "",
     opEsquerda},
    {"ALIQ_{T}", "Alíquota da contribuição (em percentual)", tclCurrency, 8, 4, "", false, "",
     opEsquerda},
    {"QUANT_BC_{T}", "Quantidade - base de cálculo", tclCurrency, 15, 3, "", false, "", opEsquerda},
    {"ALIQ_{T}_QUANT", "Alíquota da contribuição (em reais)", tclCurrency, 15, 4, "", false, "",
     opEsquerda},
    {"VL_CRED", "Valor total do crédito apurado no período", tclCurrency, 15, 2, "", true, "",
     opEsquerda},
    {"VL_AJUS_ACRES", "Valor total dos ajustes de acréscimo", tclCurrency, 15, 2, "", true, "",
     opEsquerda},
    {"VL_AJUS_REDUC", "Valor total dos ajustes de redução", tclCurrency, 15, 2, "", true, "",
     opEsquerda},
};
// None of these four names contains {T}, so M100 and M500 get identical names from this group even
// though it is declared through DeclararTributo.
const TCampoSPED kCamposCreditoSaldo[] = {
    {"VL_CRED_DISP", "Valor total do crédito disponível relativo ao período", tclCurrency, 15, 2,
     "", true, "", opEsquerda},
    {"IND_DESC_CRED", "Indicador de opção de utilização do crédito disponível", tclString, 1, 0, "",
     true, "", opEsquerda},
    {"VL_CRED_DESC", "Valor do crédito disponível descontado da contribuição apurada", tclCurrency,
     15, 2, "", false, "", opEsquerda},
    {"SLD_CRED", "Saldo de créditos a utilizar em períodos futuros", tclCurrency, 15, 2, "", true,
     "", opEsquerda},
};

// The credit base by nature and CST (M105 and M505), after REG; the last three fields carry
// the parent's keys in the row and are never written.
const TCampoSPED kCamposCreditoDetalhe[] = {
    {"NAT_BC_CRED", "Código da base de cálculo do crédito", tclString, 2, 0, "", true, "0",
     opEsquerda},
    {"CST_{T}", "Código da situação tributária", tclInteger, 2, 0, "", true, "0", opEsquerda},
    {"VL_BC_{T}_TOT", "Valor total da base de cálculo", tclCurrency, 15, 2, "", false, "",
     opEsquerda},
    {"VL_BC_{T}_CUM", "Parcela da base de cálculo vinculada a receitas cumulativas", tclCurrency,
     15, 2, "", false, "", opEsquerda},
};
// VL_BC_{T}_NC: optional in M105, required in M505.
const TCampoSPED kCampoBaseNaoCumulativa[] = {
    {"VL_BC_{T}_NC", "Parcela da base de cálculo vinculada a receitas não cumulativas", tclCurrency,
     15, 2, "", false, "", opEsquerda},
    {"VL_BC_{T}_NC", "Parcela da base de cálculo vinculada a receitas não cumulativas", tclCurrency,
     15, 2, "", true, "", opEsquerda},
};
// Seven entries for positions 7 to 13. The type tclCampoDataSet sets the three key fields at 11 to
// 13 apart from the written ones, so the written record ends with DESC_CRED at 10. A new written
// field has to go before COD_CRED to keep that split.
const TCampoSPED kCamposCreditoDetalheFim[] = {
    {"VL_BC_{T}", "Valor da base de cálculo do crédito", tclCurrency, 15, 2, "", false, "",
     opEsquerda},
    {"QUANT_BC_{T}_TOT", "Base de cálculo em quantidade - total", tclCurrency, 15, 3, "", false, "",
     opEsquerda},
    {"QUANT_BC_{T}", "Base de cálculo em quantidade - crédito", tclCurrency, 15, 3, "", false, "",
     opEsquerda},
    {"DESC_CRED", "Descrição do crédito", tclString, 60, 0, "", false, "", opEsquerda},
    {"COD_CRED", "Código do tipo de crédito", tclCampoDataSet, 3, 0, "", true, "", opEsquerda},
    {"IND_CRED_ORI",
     "Indicador de crédito oriundo de operações próprias ou de evento de "
     "incorporação, cisão ou fusão",
     tclCampoDataSet, 1, 0, "", true, "", opEsquerda},
    {"ALIQ_{T}", "Alíquota da contribuição (em percentual)", tclCampoDataSet, 8, 4, "", false, "",
     opEsquerda},
};

// The adjustments (M110, M220, M510, M620): the fields around COD_AJ, whose padding differs.
const TCampoSPED kCamposAjusteValor[] = {
    {"IND_AJ", "Indicador do tipo de ajuste: 0 - Redução; 1 - Acréscimo", tclString, 1, 0, "", true,
     "", opEsquerda},
    {"VL_AJ", "Valor do ajuste", tclCurrency, 15, 2, "", true, "", opEsquerda},
};
// Three entries for positions 5 to 7, behind COD_AJ at 4. DT_REF is an integer of eight digits, so
// its "0" fill matters for days below 10: 05032024 is held as the number 5032024 and needs the
// leading zero back.
const TCampoSPED kCamposAjusteDocumento[] = {
    {"NUM_DOC",
     "Número do processo, documento ou ato concessório ao qual o ajuste está "
     "vinculado",
     tclString, 20, 0, "", false, "", opEsquerda},
    {"DESCR_AJ", "Descrição resumida do ajuste", tclString, 200, 0, "", false, "", opEsquerda},
    {"DT_REF", "Data de referência do ajuste (ddmmaaaa)", tclInteger, 8, 0, "", false, "0",
     opEsquerda},
};

// The consolidated contribution (M200 and M600), every value "0" by default.
const TCampoSPED kCamposContribuicao[] = {
    {"VL_TOT_CONT_NC_PER", "Valor total da contribuição não cumulativa do período", tclCurrency, 15,
     2, "0", true, "", opEsquerda},
    {"VL_TOT_CRED_DESC", "Valor do crédito descontado, apurado no próprio período", tclCurrency, 15,
     2, "0", true, "", opEsquerda},
    {"VL_TOT_CRED_DESC_ANT", "Valor do crédito descontado, apurado em período anterior",
     tclCurrency, 15, 2, "0", true, "", opEsquerda},
    {"VL_TOT_CONT_NC_DEV", "Valor total da contribuição não cumulativa devida", tclCurrency, 15, 2,
     "0", true, "", opEsquerda},
    {"VL_RET_NC", "Valor retido na fonte deduzido no período (não cumulativo)", tclCurrency, 15, 2,
     "0", true, "", opEsquerda},
    {"VL_OUT_DED_NC", "Outras deduções do regime não cumulativo no período", tclCurrency, 15, 2,
     "0", true, "", opEsquerda},
    {"VL_CONT_NC_REC", "Valor da contribuição não cumulativa a recolher/pagar", tclCurrency, 15, 2,
     "0", true, "", opEsquerda},
    {"VL_TOT_CONT_CUM_PER", "Valor total da contribuição cumulativa do período", tclCurrency, 15, 2,
     "0", true, "", opEsquerda},
    {"VL_RET_CUM", "Valor retido na fonte deduzido no período (cumulativo)", tclCurrency, 15, 2,
     "0", true, "", opEsquerda},
    {"VL_OUT_DED_CUM", "Outras deduções do regime cumulativo no período", tclCurrency, 15, 2, "0",
     true, "", opEsquerda},
    {"VL_CONT_CUM_REC", "Valor da contribuição cumulativa a recolher/pagar", tclCurrency, 15, 2,
     "0", true, "", opEsquerda},
    {"VL_TOT_CONT_REC", "Valor total da contribuição a recolher/pagar no período", tclCurrency, 15,
     2, "0", true, "", opEsquerda},
};

// The contribution to collect by revenue code (M205 and M605).
const TCampoSPED kCamposRecolhimento[] = {
    {"NUM_CAMPO", "Número do campo do registro consolidado a que se refere o débito", tclString, 2,
     0, "08", true, "0", opEsquerda},
    {"COD_REC", "Código de receita referente à contribuição a recolher", tclString, 6, 0, "", true,
     "", opEsquerda},
    {"VL_DEBITO", "Valor do débito correspondente ao código de receita", tclCurrency, 15, 2, "",
     true, "", opEsquerda},
};

// The contribution by contribution code (M210 and M610), after REG.
const TCampoSPED kCamposContribuicaoDetalhe[] = {
    {"COD_CONT", "Código da contribuição social apurada no período", tclString, 2, 0, "", true, "",
     opEsquerda},
    {"VL_REC_BRT", "Valor da receita bruta", tclCurrency, 15, 2, "0", true, "", opEsquerda},
    {"VL_BC_CONT", "Valor da base de cálculo da contribuição", tclCurrency, 15, 2, "0", true, "",
     opEsquerda},
    {"VL_AJUS_ACRES_BC_{T}", "Valor total dos ajustes de acréscimo da base de cálculo", tclCurrency,
     15, 2, "0", true, "", opEsquerda, 5},
    {"VL_AJUS_REDUC_BC_{T}", "Valor total dos ajustes de redução da base de cálculo", tclCurrency,
     15, 2, "0", true, "", opEsquerda, 5},
    {"VL_BC_CONT_AJUS", "Valor da base de cálculo da contribuição após os ajustes", tclCurrency, 15,
     2, "0", true, "", opEsquerda, 5},
    {"ALIQ_{T}", "Alíquota da contribuição (em percentual)", tclCurrency, 8, 4, "0", false, "",
     opEsquerda},
    {"QUANT_BC_{T}", "Quantidade - base de cálculo", tclCurrency, 15, 3, "", false, "", opEsquerda},
    {"ALIQ_{T}_QUANT", "Alíquota da contribuição (em reais)", tclCurrency, 15, 4, "", false, "",
     opEsquerda},
    {"VL_CONT_APUR", "Valor total da contribuição apurada", tclCurrency, 15, 2, "0", true, "",
     opEsquerda},
    {"VL_AJUS_ACRES", "Valor total dos ajustes de acréscimo", tclCurrency, 15, 2, "0", true, "",
     opEsquerda},
    {"VL_AJUS_REDUC", "Valor total dos ajustes de redução", tclCurrency, 15, 2, "0", true, "",
     opEsquerda},
    {"VL_CONT_DIFER", "Valor da contribuição a diferir no período", tclCurrency, 15, 2, "0", false,
     "", opEsquerda},
    {"VL_CONT_DIFER_ANT", "Valor da contribuição diferida em períodos anteriores", tclCurrency, 15,
     2, "0", false, "", opEsquerda},
    {"VL_CONT_PER", "Valor total da contribuição do período", tclCurrency, 15, 2, "0", true, "",
     opEsquerda},
};

// The revenue without contribution by CST (M400 and M800), after REG.
const TCampoSPED kCamposReceitaSemContribuicao[] = {
    {"CST_{T}", "Código da situação tributária", tclString, 2, 0, "", true, "", opEsquerda},
    {"VL_TOT_REC", "Valor total da receita bruta no período", tclCurrency, 15, 2, "", true, "",
     opEsquerda},
    {"COD_CTA", "Código da conta analítica contábil debitada/creditada", tclString, 60, 0, "",
     false, "", opEsquerda},
    {"DESC_COMPL", "Descrição complementar da natureza da receita", tclString, 60, 0, "", false, "",
     opEsquerda},
};

// Its detail by nature of revenue (M410 and M810), after REG.
const TCampoSPED kCamposNaturezaReceita[] = {
    {"NAT_REC", "Natureza da receita", tclString, 3, 0, "", true, "", opEsquerda},
    {"VL_REC", "Valor da receita bruta no período, relativo à natureza da receita", tclCurrency, 15,
     2, "", true, "", opEsquerda},
    {"COD_CTA", "Código da conta analítica contábil debitada/creditada", tclString, 60, 0, "",
     false, "", opEsquerda},
    {"DESC_COMPL", "Descrição complementar da natureza da receita", tclString, 60, 0, "", false, "",
     opEsquerda},
};

// The record code, written from its default (Preenchimento: the fill of some records).
TCampoSPED Reg(const char* Registro, const char* Preenchimento = "") {
    // The record code sits in the default slot, so the text comes from the layout and not from the
    // row. Each code passed by the callers has four characters, exactly the field size given here.
    // M105 and M210 pass a blank as fill.
    return {"REG",     "Texto fixo contendo o código do registro",
            tclString, 4,
            0,         Registro,
            true,      Preenchimento,
            opEsquerda};
}

}  // namespace

bool TLayOutSPEDM001::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesM(Tipo);
}

void TLayOutSPEDM001::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // IND_MOV defaults to "0", block with data. A block without data therefore needs an explicit
    // "1" in the row.
    Declarar({
        Reg("M001"),
        {"IND_MOV",
         "Indicador de movimento: 0 - Bloco com dados informados; 1 - Bloco sem dados "
         "informados",
         tclString, 1, 0, "0", true, "0", opEsquerda},
    });
}

bool TLayOutSPEDM100::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesM(Tipo);
}

// Fifteen fields in four steps: 1 to 3 here, 4 to 10 from the first shared table, 11 on its own,
// 12 to 15 from the second. The credit tables are split around position 11 because the deferred
// credit is named VL_CRED_DIF in this record and VL_CRED_DIFER in M500, so one common table could
// not serve both.
void TLayOutSPEDM100::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        Reg("M100"),
        {"COD_CRED", "Código do tipo de crédito apurado no período", tclString, 3, 0, "", true, "",
         opEsquerda},
        {"IND_CRED_ORI",
         "Indicador de crédito oriundo de operações próprias ou de evento de "
         "incorporação, cisão ou fusão",
         tclString, 1, 0, "", true, "", opEsquerda},
    });
    // Seven entries from position 4 end at 10, which is why the next group starts at 11.
    DeclararTributo(kCamposCreditoValores, kPis, 4);
    Declarar({{"VL_CRED_DIF", "Valor do crédito diferido no período", tclCurrency, 15, 2, "", true,
               "", opEsquerda}},
             11);
    DeclararTributo(kCamposCreditoSaldo, kPis, 12);
}

bool TLayOutSPEDM105::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesM(Tipo);
}

// Mirrors M505 with the PIS names. REG at 1 and four entries from 2 reach position 5, the
// non-cumulative base fills 6, and the closing table runs from 7 to 13.
void TLayOutSPEDM105::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({Reg("M105", " ")});
    DeclararTributo(kCamposCreditoDetalhe, kPis, 2);
    // A span of one element picks entry 0, the optional variant. Passing the whole array would
    // declare the same name twice and run into position 7.
    DeclararTributo(std::span(&kCampoBaseNaoCumulativa[0], 1), kPis, 6);
    DeclararTributo(kCamposCreditoDetalheFim, kPis, 7);
}

void TLayOutSPEDM105::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    TLayOutSPEDTabela::FormatarCampoExportacao(NomeCampo, Valor);
    // Runs after the base formatting so that it has the last word on the text. NAT_BC_CRED has
    // size 2 and a "0" fill, so a missing nature could otherwise leave as "00" instead of empty.
    EsvaziarNaturezaCreditoZerada(NomeCampo, Valor);
}

bool TLayOutSPEDM110::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesM(Tipo);
}

// The adjustment layout has seven fields: REG, two from the value table at 2 and 3, COD_AJ at 4,
// and three from the document table at 5 to 7. COD_AJ stays out of the shared tables because its
// fill is not the same in all four adjustment records.
void TLayOutSPEDM110::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({Reg("M110")});
    Declarar(kCamposAjusteValor, 2);
    Declarar({{"COD_AJ", "Código do ajuste", tclString, 2, 0, "", true, "", opEsquerda}}, 4);
    Declarar(kCamposAjusteDocumento, 5);
}

bool TLayOutSPEDM200::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesM(Tipo);
}

// Twelve shared entries from position 2 make thirteen fields. Their names carry no tax, so plain
// Declarar is enough and M600 ends up with the same names. The order matters beyond this record,
// because M205 refers to these fields by number.
void TLayOutSPEDM200::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({Reg("M200", "")});
    Declarar(kCamposContribuicao, 2);
}

bool TLayOutSPEDM205::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesM(Tipo);
}

// NUM_CAMPO defaults to "08", a position in M200: counting REG as 1 and the shared table from 2,
// field 8 is VL_CONT_NC_REC, the non-cumulative amount to collect. An amount for the cumulative
// one, VL_CONT_CUM_REC, needs "12" in the row instead. Reordering the contribution table would
// make this default point at another field.
void TLayOutSPEDM205::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({Reg("M205", "")});
    Declarar(kCamposRecolhimento, 2);
}

bool TLayOutSPEDM210::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesM(Tipo);
}

// Fifteen shared entries from position 2 give sixteen fields. DeclararTributo is required here
// because the base adjustments, the rates and the quantity have {T} in their names, for example
// ALIQ_{T}_QUANT, which is ALIQ_PIS_QUANT in this record.
void TLayOutSPEDM210::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({Reg("M210", " ")});
    DeclararTributo(kCamposContribuicaoDetalhe, kPis, 2);
}

bool TLayOutSPEDM220::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesM(Tipo);
}

// Has the same seven fields as M110, COD_AJ without zero fill included. Only the record code
// differs, so a change to one adjustment layout should be checked against the other.
void TLayOutSPEDM220::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({Reg("M220")});
    Declarar(kCamposAjusteValor, 2);
    Declarar({{"COD_AJ", "Código do ajuste", tclString, 2, 0, "", true, "", opEsquerda}}, 4);
    Declarar(kCamposAjusteDocumento, 5);
}

bool TLayOutSPEDM400::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesM(Tipo);
}

// Five fields, of which just the CST carries the tax: CST_PIS at position 2. The total, the
// account and the description keep the same names in M800.
void TLayOutSPEDM400::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({Reg("M400", "")});
    DeclararTributo(kCamposReceitaSemContribuicao, kPis, 2);
}

bool TLayOutSPEDM410::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesM(Tipo);
}

// The nature table has no {T}, so it is declared without a tax name. M810 uses it too, and the two
// lists differ in the record code alone.
void TLayOutSPEDM410::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({Reg("M410", "")});
    Declarar(kCamposNaturezaReceita, 2);
}

bool TLayOutSPEDM500::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesM(Tipo);
}

// Follows the steps of M100 with the COFINS names, but the opening fields are written out again
// because IND_CRED_ORI is an integer here and a string there. Keep the two types apart when
// changing either record.
void TLayOutSPEDM500::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        Reg("M500"),
        {"COD_CRED", "Código do tipo de crédito apurado no período", tclString, 3, 0, "", true, "",
         opEsquerda},
        {"IND_CRED_ORI",
         "Indicador de crédito oriundo de operações próprias ou de evento de "
         "incorporação, cisão ou fusão",
         tclInteger, 1, 0, "", true, "", opEsquerda},
    });
    DeclararTributo(kCamposCreditoValores, kCofins, 4);
    // The deferred credit has to land on 11, between the group that ends at 10 and the one that
    // starts at 12.
    Declarar({{"VL_CRED_DIFER", "Valor do crédito diferido no período", tclCurrency, 15, 2, "",
               true, "", opEsquerda}},
             11);
    DeclararTributo(kCamposCreditoSaldo, kCofins, 12);
}

bool TLayOutSPEDM505::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesM(Tipo);
}

// Uses the positions of M105: four entries from 2, one at 6 and seven from 7. The differences are
// the COFINS names, the fill of REG and the required flag of the non-cumulative base.
void TLayOutSPEDM505::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({Reg("M505", "")});
    DeclararTributo(kCamposCreditoDetalhe, kCofins, 2);
    // Entry 1 is the required variant of the field; entry 0, used by M105, would make
    // VL_BC_COFINS_NC optional.
    DeclararTributo(std::span(&kCampoBaseNaoCumulativa[1], 1), kCofins, 6);
    DeclararTributo(kCamposCreditoDetalheFim, kCofins, 7);
}

void TLayOutSPEDM505::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    TLayOutSPEDTabela::FormatarCampoExportacao(NomeCampo, Valor);
    // Same order as in M105: the base formats first, then a zeroed nature is emptied. The other
    // fields of the record pass through the same call, which is why it receives the field name.
    EsvaziarNaturezaCreditoZerada(NomeCampo, Valor);
}

bool TLayOutSPEDM510::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesM(Tipo);
}

void TLayOutSPEDM510::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({Reg("M510")});
    Declarar(kCamposAjusteValor, 2);
    // The one adjustment record whose COD_AJ has a "0" fill, so a code shorter than two characters
    // is completed with zeros. M110, M220 and M620 declare the field without it.
    Declarar({{"COD_AJ", "Código do ajuste", tclString, 2, 0, "", true, "0", opEsquerda}}, 4);
    Declarar(kCamposAjusteDocumento, 5);
}

bool TLayOutSPEDM600::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesM(Tipo);
}

// Takes the thirteen fields of M200 unchanged apart from the record code. Every amount defaults to
// "0" and is required, so a row that leaves one out still has a value to write.
void TLayOutSPEDM600::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({Reg("M600", "")});
    Declarar(kCamposContribuicao, 2);
}

bool TLayOutSPEDM605::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesM(Tipo);
}

// The default "08" of NUM_CAMPO works here as well, since M600 is built from the same table as
// M200 and has VL_CONT_NC_REC at 8.
void TLayOutSPEDM605::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({Reg("M605", "")});
    Declarar(kCamposRecolhimento, 2);
}

bool TLayOutSPEDM610::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesM(Tipo);
}

// COFINS counterpart of M210, with the same sixteen positions. The rate at position 8 is
// ALIQ_COFINS and the quantity at 9 is QUANT_BC_COFINS.
void TLayOutSPEDM610::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({Reg("M610", "")});
    DeclararTributo(kCamposContribuicaoDetalhe, kCofins, 2);
}

bool TLayOutSPEDM620::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesM(Tipo);
}

// COD_AJ follows M110 and M220 here, not M510, although both this record and M510 belong to
// COFINS. Copying the M510 declaration would add zero fill to the code.
void TLayOutSPEDM620::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({Reg("M620")});
    Declarar(kCamposAjusteValor, 2);
    Declarar({{"COD_AJ", "Código do ajuste", tclString, 2, 0, "", true, "", opEsquerda}}, 4);
    Declarar(kCamposAjusteDocumento, 5);
}

bool TLayOutSPEDM800::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesM(Tipo);
}

// Position 2 becomes CST_COFINS; the other three shared fields, at 3 to 5, are the ones M400 has.
void TLayOutSPEDM800::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({Reg("M800", "")});
    DeclararTributo(kCamposReceitaSemContribuicao, kCofins, 2);
}

bool TLayOutSPEDM810::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesM(Tipo);
}

// Needs no tax name even though it details a COFINS record, because the nature, amount, account
// and description fields are named alike for both taxes.
void TLayOutSPEDM810::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({Reg("M810", "")});
    Declarar(kCamposNaturezaReceita, 2);
}

bool TLayOutSPEDM990::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesM(Tipo);
}

void TLayOutSPEDM990::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // QTD_LIN_M is required and has no default count, so the line total has to be supplied in the
    // row; nothing in this layout computes it.
    Declarar({
        Reg("M990"),
        {"QTD_LIN_M", "Quantidade total de linhas do Bloco M", tclInteger, 10, 0, "", true, "",
         opEsquerda},
    });
}
