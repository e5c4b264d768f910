/*
 * Supplies the field lists of the block F records of EFD Contribuições and the rule that empties a
 * zeroed credit-base nature. Each DefinirCampos first runs the TLayOutSPED version, then passes
 * its fields to Declarar in line order; runs of fields that two records share sit in constant
 * tables and are placed by the position of their first field. Every DeclaraPara here goes through
 * one test, so the records of the block are declared together or not at all. Records with a
 * NAT_BC_CRED field also override the export hook, where the base formats the text before the rule
 * looks at it.
 */
#include "U_LayOutSPEDBlocoF.h"

namespace {

// The one condition behind every DeclaraPara in this file. It names the single kind it accepts, so
// a kind added to the enumeration later gets false until it is listed here.
bool ContribuicoesF(TTipoProcessamentoSPED Tipo) {
    return Tipo == tpsPisCofins;
}

// The first fields after REG of the fixed-asset credits (F120 and F130).
const TCampoSPED kCamposBemInicio[] = {
    {"NAT_BC_CRED", "Código da base de cálculo do crédito", tclString, 2, 0, "", true, "0",
     opEsquerda},
    {"IDENT_BEM_IMOB", "Identificação dos bens/grupo de bens incorporados ao ativo imobilizado",
     tclInteger, 2, 0, "", true, "0", opEsquerda},
    {"IND_ORIG_CRED", "Indicador da origem do bem incorporado ao ativo imobilizado", tclString, 1,
     0, "", true, "", opEsquerda},
};

// The contribution fields that close the fixed-asset credits (F120 and F130).
const TCampoSPED kCamposBemTributos[] = {
    {"CST_PIS", "Código da situação tributária referente ao PIS/PASEP", tclInteger, 2, 0, "", true,
     "0", opEsquerda},
    {"VL_BC_PIS", "Base de cálculo do crédito de PIS/PASEP no período", tclDouble, 15, 2, "", false,
     "", opEsquerda},
    {"ALIQ_PIS", "Alíquota do PIS/PASEP (em percentual)", tclDouble, 8, 4, "", false, "",
     opEsquerda},
    {"VL_PIS", "Valor do crédito de PIS/PASEP", tclDouble, 15, 2, "", false, "", opEsquerda},
    {"CST_COFINS", "Código da situação tributária referente à COFINS", tclInteger, 2, 0, "", true,
     "0", opEsquerda},
    {"VL_BC_COFINS", "Base de cálculo do crédito da COFINS no período", tclDouble, 15, 2, "", false,
     "", opEsquerda},
    {"ALIQ_COFINS", "Alíquota da COFINS (em percentual)", tclDouble, 8, 4, "", false, "",
     opEsquerda},
    {"VL_COFINS", "Valor do crédito da COFINS", tclDouble, 15, 2, "", false, "", opEsquerda},
    {"COD_CTA", "Código da conta analítica contábil debitada/creditada", tclString, 60, 0, "",
     false, "", opEsquerda},
    {"COD_CCUS", "Código do centro de custos", tclString, 60, 0, "", false, "", opEsquerda},
    {"DESC_BEM_IMOB", "Descrição complementar do bem ou grupo de bens", tclString, 200, 0, "",
     false, "", opEsquerda},
};

// The fields after the revenue value of the cumulative regime (F500 and F550).
const TCampoSPED kCamposReceitaCumulativa[] = {
    {"CST_PIS", "Código da situação tributária referente ao PIS/PASEP", tclInteger, 2, 0, "", true,
     "0", opEsquerda},
    {"VL_DESC_PIS", "Valor do desconto / exclusão da base de cálculo", tclCurrency, 15, 2, "",
     false, "", opEsquerda},
    {"VL_BC_PIS", "Valor da base de cálculo do PIS/PASEP", tclCurrency, 15, 2, "", false, "",
     opEsquerda},
    {"ALIQ_PIS", "Alíquota do PIS/PASEP (em percentual)", tclCurrency, 8, 4, "", false, "",
     opEsquerda},
    {"VL_PIS", "Valor do PIS/PASEP", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"CST_COFINS", "Código da situação tributária referente à COFINS", tclInteger, 2, 0, "", true,
     "0", opEsquerda},
    {"VL_DESC_COFINS", "Valor do desconto / exclusão da base de cálculo", tclCurrency, 15, 2, "",
     false, "", opEsquerda},
    {"VL_BC_COFINS", "Valor da base de cálculo da COFINS", tclCurrency, 15, 2, "", false, "",
     opEsquerda},
    {"ALIQ_COFINS", "Alíquota da COFINS (em percentual)", tclCurrency, 8, 4, "", false, "",
     opEsquerda},
    {"VL_COFINS", "Valor da COFINS", tclCurrency, 15, 2, "", false, "", opEsquerda},
    {"COD_MOD", "Código do modelo do documento fiscal", tclString, 2, 0, "", false, "", opEsquerda},
    {"CFOP", "Código fiscal de operação e prestação", tclInteger, 4, 0, "", false, "0", opEsquerda},
    {"COD_CTA", "Código da conta analítica contábil debitada/creditada", tclString, 60, 0, "",
     false, "", opEsquerda},
    {"INFO_COMPL", "Informação complementar", tclString, 255, 0, "", false, "", opEsquerda},
};

}  // namespace

// Expects text that has already been padded to two characters: only an exact "00" is emptied,
// while a raw "0", an empty text or a real code such as "18" passes unchanged. The name is
// compared without regard to case, since it may arrive in the spelling of a query column.
void EsvaziarNaturezaCreditoZerada(const QString& NomeCampo, QString& Valor) {
    // The name test is what protects other two-digit fields: a CST_PIS of "00" must stay as it is.
    // The value is compared first, so the upper-case copy of the name is made only when the text
    // is "00".
    if (Valor == QLatin1String("00") && NomeCampo.toUpper() == QLatin1String("NAT_BC_CRED"))
        Valor.clear();
}

// Opening and closing records give the same answer, so F001 is never declared for a kind that
// lacks F990.
bool TLayOutSPEDF001::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesF(Tipo);
}

void TLayOutSPEDF001::DefinirCampos() {
    // The qualified call runs the TLayOutSPED version directly, without virtual dispatch and past
    // any override in TLayOutSPEDTabela. It comes before the declarations, so whatever it sets up
    // is in place when the fields are added. The other records here follow the same order.
    TLayOutSPED::DefinirCampos();
    // IND_MOV defaults to "1", a block without data, so a block that does hold records needs "0"
    // supplied for it; leaving the value out would announce an empty block.
    Declarar({
        {"REG", "Texto fixo contendo \"F001\"", tclString, 4, 0, "F001", true, "", opEsquerda},
        {"IND_MOV",
         "Indicador de movimento: 0 - Bloco com dados informados; 1 - Bloco sem dados "
         "informados",
         tclString, 1, 0, "1", true, "1", opEsquerda},
    });
}

bool TLayOutSPEDF010::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesF(Tipo);
}

void TLayOutSPEDF010::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // The CNPJ is kept as text of 14 characters with "0" as its fill, so a number that arrives
    // with 13 digits, its leading zero lost, is brought back to full width.
    Declarar({
        {"REG", "Texto fixo contendo \"F010\"", tclString, 4, 0, "F010", true, "", opEsquerda},
        {"CNPJ", "Número de inscrição do estabelecimento no CNPJ", tclString, 14, 0, "", true, "0",
         opEsquerda},
    });
}

bool TLayOutSPEDF100::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesF(Tipo);
}

// Declares all nineteen fields in one list. It shares no table with F120 and F130 although many
// names recur, because here the values are currency, the bases have four decimals and NAT_BC_CRED
// comes after the contribution fields instead of at position 2.
void TLayOutSPEDF100::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // The bases carry four decimals and the other amounts two: 1234.5 is written 1234,5000 in
    // VL_BC_PIS but 1234,50 in VL_PIS. DT_OPER is an integer in ddmmaaaa form, so a day below 10
    // leaves only seven digits; the size of 8 and the "0" fill restore the eighth.
    Declarar({
        {"REG", "Texto fixo contendo \"F100\"", tclString, 4, 0, "F100", true, "", opEsquerda},
        {"IND_OPER", "Indicador do tipo da operação", tclString, 1, 0, "", true, "", opEsquerda},
        {"COD_PART", "Código do participante (campo 02 do Registro 0150)", tclString, 60, 0, "",
         false, "", opEsquerda},
        {"COD_ITEM", "Código do item (campo 02 do Registro 0200)", tclString, 60, 0, "", false, "",
         opEsquerda},
        {"DT_OPER", "Data da operação (ddmmaaaa)", tclInteger, 8, 0, "", true, "0", opEsquerda},
        {"VL_OPER", "Valor da operação/item", tclCurrency, 15, 2, "", true, "", opEsquerda},
        {"CST_PIS", "Código da situação tributária referente ao PIS/PASEP", tclInteger, 2, 0, "",
         true, "0", opEsquerda},
        {"VL_BC_PIS", "Base de cálculo do PIS/PASEP", tclCurrency, 15, 4, "", false, "",
         opEsquerda},
        {"ALIQ_PIS", "Alíquota do PIS/PASEP (em percentual)", tclCurrency, 8, 4, "", false, "",
         opEsquerda},
        {"VL_PIS", "Valor do PIS/PASEP", tclCurrency, 15, 2, "", false, "", opEsquerda},
        {"CST_COFINS", "Código da situação tributária referente à COFINS", tclInteger, 2, 0, "",
         true, "0", opEsquerda},
        {"VL_BC_COFINS", "Base de cálculo da COFINS", tclCurrency, 15, 4, "", false, "",
         opEsquerda},
        {"ALIQ_COFINS", "Alíquota da COFINS (em percentual)", tclCurrency, 8, 4, "", false, "",
         opEsquerda},
        {"VL_COFINS", "Valor da COFINS", tclCurrency, 15, 2, "", false, "", opEsquerda},
        {"NAT_BC_CRED", "Código da base de cálculo do crédito", tclString, 2, 0, "", false, "0",
         opEsquerda},
        {"IND_ORIG_CRED", "Indicador da origem do crédito", tclString, 1, 0, "", false, "",
         opEsquerda},
        {"COD_CTA", "Código da conta analítica contábil debitada/creditada", tclString, 60, 0, "",
         false, "", opEsquerda},
        {"COD_CCUS", "Código do centro de custos", tclString, 60, 0, "", false, "", opEsquerda},
        {"DESC_DOC_OPER", "Descrição do documento/operação", tclString, 100, 0, "", false, "",
         opEsquerda},
    });
}

// Runs for the fields of the record, not just for the nature, so the name check inside the shared
// helper decides whether the text is touched.
void TLayOutSPEDF100::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    // The base has to format first. A nature of "0" becomes "00" through the size of 2 and the "0"
    // fill, and only then does the helper recognise and clear it; in the reverse order "0" would
    // not match and would go out as "00".
    TLayOutSPEDTabela::FormatarCampoExportacao(NomeCampo, Valor);
    EsvaziarNaturezaCreditoZerada(NomeCampo, Valor);
}

bool TLayOutSPEDF120::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesF(Tipo);
}

// Builds the record in four runs: REG at 1, the shared opening at 2 to 4, its own three fields at
// 5 to 7 and the shared contribution fields at 8 to 18. Adding a field to one run moves the start
// of each run after it, so those numbers have to be changed as well.
void TLayOutSPEDF120::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        {"REG", "Texto fixo contendo \"F120\"", tclString, 4, 0, "F120", true, "", opEsquerda},
    });
    // The 2 is the position of the first field, not a count: the table has three entries, which
    // take positions 2, 3 and 4.
    Declarar(kCamposBemInicio, 2);
    // These fields stay out of the shared tables because F130 describes the asset by its
    // acquisition value, not by the charge of the period. IND_UTIL_BEM_IMOB occurs in both
    // records, but has no fill character here and "0" in F130.
    Declarar(
        {
            {"IND_UTIL_BEM_IMOB", "Indicador da utilização dos bens incorporados ao ativo",
             tclInteger, 1, 0, "", true, "", opEsquerda},
            {"VL_OPER_DEP", "Valor do encargo de depreciação/amortização incorrido no período",
             tclDouble, 15, 2, "", true, "", opEsquerda},
            {"PARC_OPER_NAO_BC_CRED",
             "Parcela do valor do encargo a excluir da base de cálculo de crédito", tclDouble, 15,
             2, "", false, "", opEsquerda},
        },
        5);
    // Three fields from position 5 end at 7, so the contribution fields start at 8.
    Declarar(kCamposBemTributos, 8);
}

// Needed because NAT_BC_CRED comes in through the shared opening table, with the same size of 2
// and "0" fill as in F100; without the override a missing nature would be exported as zeros.
void TLayOutSPEDF120::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    TLayOutSPEDTabela::FormatarCampoExportacao(NomeCampo, Valor);
    EsvaziarNaturezaCreditoZerada(NomeCampo, Valor);
}

bool TLayOutSPEDF130::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesF(Tipo);
}

// Has the same four runs as F120, but six fields of its own in the middle, so the record ends at
// position 21 instead of 18. A change to either shared table alters both records.
void TLayOutSPEDF130::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        {"REG", "Texto fixo contendo \"F130\"", tclString, 4, 0, "F130", true, "", opEsquerda},
    });
    Declarar(kCamposBemInicio, 2);
    // MES_OPER_AQUIS is an integer in mmaaaa form: a month below 10 leaves five digits, and the
    // size of 6 with the "0" fill brings the leading zero back. VL_BC_CRED is a separate field, so
    // nothing here works it out from the acquisition value and the excluded part.
    Declarar(
        {
            {"IND_UTIL_BEM_IMOB", "Indicador da utilização dos bens incorporados ao ativo",
             tclInteger, 1, 0, "", true, "0", opEsquerda},
            {"MES_OPER_AQUIS", "Mês/ano de aquisição dos bens (mmaaaa)", tclInteger, 6, 0, "",
             false, "0", opEsquerda},
            {"VL_OPER_AQUIS", "Valor de aquisição dos bens incorporados ao ativo imobilizado",
             tclDouble, 15, 2, "", true, "", opEsquerda},
            {"PARC_OPER_NAO_BC_CRED",
             "Parcela do valor de aquisição a excluir da base de cálculo de crédito", tclDouble, 15,
             2, "", false, "", opEsquerda},
            {"VL_BC_CRED", "Valor da base de cálculo do crédito", tclDouble, 15, 2, "", true, "",
             opEsquerda},
            {"IND_NR_PARC", "Indicador do número de parcelas a serem apropriadas", tclInteger, 1, 0,
             "", true, "", opEsquerda},
        },
        5);
    // Six fields from position 5 end at 10, so the table used at 8 in F120 starts at 11 here.
    Declarar(kCamposBemTributos, 11);
}

void TLayOutSPEDF130::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    TLayOutSPEDTabela::FormatarCampoExportacao(NomeCampo, Valor);
    EsvaziarNaturezaCreditoZerada(NomeCampo, Valor);
}

bool TLayOutSPEDF150::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesF(Tipo);
}

// The total, the base, the monthly base and the monthly credits are independent fields. No amount
// is derived from another in this list, so the monthly figures have to arrive already worked out.
void TLayOutSPEDF150::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // NAT_BC_CRED has a default of "18", so the nature is filled even when no value is supplied,
    // unlike in F100, F120 and F130. In VL_BC_EST the "0" fill turns 1234.5 into 000000001234,50,
    // eight zeros before the seven characters of the number; the neighbouring amounts have no fill
    // and keep their natural length.
    Declarar({
        {"REG", "Texto fixo contendo \"F150\"", tclString, 4, 0, "F150", true, " ", opEsquerda},
        {"NAT_BC_CRED", "Código da base de cálculo do crédito sobre estoque de abertura", tclString,
         2, 0, "18", true, "0", opEsquerda},
        {"VL_TOT_EST", "Valor total do estoque de abertura", tclCurrency, 15, 2, "", true, "",
         opEsquerda},
        {"EST_IMP", "Parcela do estoque de abertura referente a bens sem direito a crédito",
         tclCurrency, 15, 2, "", false, "", opEsquerda},
        // The one value field written zero-filled: 15 characters, the decimal comma counted.
        {"VL_BC_EST", "Valor da base de cálculo do crédito sobre o estoque de abertura",
         tclCurrency, 15, 2, "", true, "0", opEsquerda},
        {"VL_BC_MEN_EST", "Valor da base de cálculo mensal do crédito sobre o estoque", tclCurrency,
         15, 2, "", true, "", opEsquerda},
        {"CST_PIS", "Código da situação tributária referente ao PIS/PASEP", tclInteger, 2, 0, "",
         true, "0", opEsquerda},
        {"ALIQ_PIS", "Alíquota do PIS/PASEP (em percentual)", tclCurrency, 8, 4, "", true, "",
         opEsquerda},
        {"VL_CRED_PIS", "Valor mensal do crédito presumido de PIS/PASEP", tclCurrency, 15, 2, "",
         true, "", opEsquerda},
        {"CST_COFINS", "Código da situação tributária referente à COFINS", tclInteger, 2, 0, "",
         true, "0", opEsquerda},
        {"ALIQ_COFINS", "Alíquota da COFINS (em percentual)", tclCurrency, 8, 4, "", true, "",
         opEsquerda},
        {"VL_CRED_COFINS", "Valor mensal do crédito presumido da COFINS", tclCurrency, 15, 2, "",
         true, "", opEsquerda},
        {"DESC_EST", "Descrição do estoque", tclString, 100, 0, "", false, "", opEsquerda},
        {"COD_CTA", "Código da conta analítica contábil debitada/creditada", tclString, 60, 0, "",
         false, "", opEsquerda},
    });
}

// The default "18" passes through untouched; the clearing applies when a nature of zero is
// actually supplied and the base has padded it to "00".
void TLayOutSPEDF150::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    TLayOutSPEDTabela::FormatarCampoExportacao(NomeCampo, Valor);
    EsvaziarNaturezaCreditoZerada(NomeCampo, Valor);
}

bool TLayOutSPEDF500::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesF(Tipo);
}

// Only REG and the revenue amount are its own; the remaining fourteen fields come from the table
// shared with F550.
void TLayOutSPEDF500::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        {"REG", "Texto fixo contendo \"F500\"", tclString, 4, 0, "F500", true, " ", opEsquerda},
        {"VL_REC_CAIXA", "Valor total da receita recebida", tclCurrency, 15, 2, "", true, "",
         opEsquerda},
    });
    // REG and the revenue value hold positions 1 and 2, so the shared fields run from 3 to 16.
    Declarar(kCamposReceitaCumulativa, 3);
}

bool TLayOutSPEDF525::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesF(Tipo);
}

// Details the revenue received and carries no bases, rates or contribution values, only the two
// CST codes, so it cannot reuse the cumulative revenue table.
void TLayOutSPEDF525::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // VL_REC is the total for the period and VL_REC_DET the part this line details, so the two may
    // differ. IND_REC is text with a size of 2 and "0" as fill: an indicator of "1" is written
    // "01".
    Declarar({
        {"REG", "Texto fixo contendo \"F525\"", tclString, 4, 0, "F525", true, " ", opEsquerda},
        {"VL_REC", "Valor total da receita no período", tclCurrency, 15, 2, "", true, "",
         opEsquerda},
        {"IND_REC", "Indicador da composição da receita recebida no período", tclString, 2, 0, "",
         true, "0", opEsquerda},
        {"CNPJ_CPF", "CNPJ/CPF do participante a que se refere a receita", tclString, 14, 0, "",
         false, "", opEsquerda},
        {"NUM_DOC", "Número do título ou documento", tclString, 60, 0, "", false, "", opEsquerda},
        {"COD_ITEM", "Código do item (campo 02 do Registro 0200)", tclString, 60, 0, "", false, "",
         opEsquerda},
        {"VL_REC_DET", "Valor da receita detalhada", tclCurrency, 15, 2, "", true, "", opEsquerda},
        {"CST_PIS", "Código da situação tributária referente ao PIS/PASEP", tclInteger, 2, 0, "",
         false, "0", opEsquerda},
        {"CST_COFINS", "Código da situação tributária referente à COFINS", tclInteger, 2, 0, "",
         false, "0", opEsquerda},
        {"INFO_COMPL", "Informação complementar", tclString, 255, 0, "", false, "", opEsquerda},
        {"COD_CTA", "Código da conta analítica contábil debitada/creditada", tclString, 60, 0, "",
         false, "", opEsquerda},
    });
}

bool TLayOutSPEDF550::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesF(Tipo);
}

// Differs from F500 in two places only: the REG text and the revenue field, here the revenue
// earned instead of the revenue received. Since the rest is shared, an edit to the table changes
// both regimes at once.
void TLayOutSPEDF550::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        {"REG", "Texto fixo contendo \"F550\"", tclString, 4, 0, "F550", true, " ", opEsquerda},
        {"VL_REC_COMP", "Valor total da receita auferida", tclCurrency, 15, 2, "", true, "",
         opEsquerda},
    });
    Declarar(kCamposReceitaCumulativa, 3);
}

bool TLayOutSPEDF600::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesF(Tipo);
}

// Its amounts are floating-point rather than currency, so they go out in their shortest form: a
// withholding of 1500.5 is written 1500,5, where a currency field would give 1500,50. Changing the
// type changes the exported text even if the value stays the same.
void TLayOutSPEDF600::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // VL_RET is declared beside its PIS and COFINS parts and nothing here adds the parts up, so
    // the three have to agree when they arrive. The single-digit indicators have a size of 1,
    // while IND_NAT_RET has 2 and a "0" fill, which makes "3" into "03".
    Declarar({
        {"REG", "Texto fixo contendo \"F600\"", tclString, 4, 0, "F600", true, " ", opEsquerda},
        {"IND_NAT_RET", "Indicador de natureza da retenção na fonte", tclInteger, 2, 0, "", true,
         "0", opEsquerda},
        {"DT_RET", "Data da retenção (ddmmaaaa)", tclInteger, 8, 0, "", true, "0", opEsquerda},
        {"VL_BC_RET", "Base de cálculo da retenção ou do recolhimento", tclDouble, 15, 4, "", true,
         "", opEsquerda},
        {"VL_RET", "Valor total retido na fonte / recolhido", tclDouble, 15, 2, "", true, "",
         opEsquerda},
        {"COD_REC", "Código da receita", tclString, 4, 0, "", false, "", opEsquerda},
        {"IND_NAT_REC", "Indicador da natureza da receita", tclInteger, 1, 0, "", false, "0",
         opEsquerda},
        {"CNPJ", "CNPJ referente à fonte pagadora responsável pela retenção", tclString, 14, 0, "",
         true, "0", opEsquerda},
        {"VL_RET_PIS", "Valor retido na fonte - parcela referente ao PIS/PASEP", tclDouble, 15, 2,
         "", true, "", opEsquerda},
        {"VL_RET_COFINS", "Valor retido na fonte - parcela referente à COFINS", tclDouble, 15, 2,
         "", true, "", opEsquerda},
        {"IND_DEC", "Indicador da condição da pessoa jurídica declarante", tclInteger, 1, 0, "",
         true, "", opEsquerda},
    });
}

bool TLayOutSPEDF700::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesF(Tipo);
}

// The deductions are floating-point amounts as in F600, and the PIS and COFINS parts are given
// separately, with no field for their sum.
void TLayOutSPEDF700::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // The CNPJ has no fill character here, while F010 and F600 give theirs "0". A number that has
    // lost its leading zeros is therefore not completed and has to arrive with all 14 digits.
    Declarar({
        {"REG", "Texto fixo contendo \"F700\"", tclString, 4, 0, "F700", true, "", opEsquerda},
        {"IND_ORI_DED", "Indicador de origem das deduções efetuadas", tclInteger, 2, 0, "", true,
         "0", opEsquerda},
        {"IND_NAT_DED", "Indicador da natureza da dedução", tclInteger, 1, 0, "", true, "",
         opEsquerda},
        {"VL_DED_PIS", "Valor a deduzir - PIS/PASEP", tclDouble, 15, 2, "", true, "", opEsquerda},
        {"VL_DED_COFINS", "Valor a deduzir - COFINS", tclDouble, 15, 2, "", true, "", opEsquerda},
        {"VL_BC_OPER", "Valor da base de cálculo da operação que ensejou a dedução", tclDouble, 15,
         2, "", true, "", opEsquerda},
        {"CNPJ", "CNPJ da pessoa jurídica relacionada à operação", tclString, 14, 0, "", false, "",
         opEsquerda},
        {"INF_COMP", "Informações complementares do documento/operação", tclString, 90, 0, "",
         false, "", opEsquerda},
    });
}

bool TLayOutSPEDF800::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesF(Tipo);
}

// Holds one transferred credit per line, identified by its period and credit code, with the PIS
// and COFINS amounts side by side.
void TLayOutSPEDF800::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // DT_EVEN is text, while the dates of F100 and F600 are integers, though all three have eight
    // characters and a "0" fill. PA_CONT_CRED stays an integer, so a month below 10 relies on the
    // fill for its sixth digit. CNPJ_SUCED has no fill and needs its 14 digits supplied.
    Declarar({
        {"REG", "Texto fixo contendo \"F800\"", tclString, 4, 0, "F800", true, " ", opEsquerda},
        {"IND_NAT_EVEN", "Indicador da natureza do evento de sucessão", tclInteger, 2, 0, "", true,
         "0", opEsquerda},
        {"DT_EVEN", "Data do evento (ddmmaaaa)", tclString, 8, 0, "", true, "0", opEsquerda},
        {"CNPJ_SUCED", "CNPJ da pessoa jurídica sucedida", tclString, 14, 0, "", true, "",
         opEsquerda},
        {"PA_CONT_CRED", "Período de apuração do crédito (mmaaaa)", tclInteger, 6, 0, "", true, "0",
         opEsquerda},
        {"COD_CRED", "Código do tipo do crédito transferido", tclInteger, 3, 0, "", true, "0",
         opEsquerda},
        {"VL_CRED_PIS", "Valor do crédito transferido de PIS/PASEP", tclDouble, 15, 2, "", true, "",
         opEsquerda},
        {"VL_CRED_COFINS", "Valor do crédito transferido da COFINS", tclDouble, 15, 2, "", true, "",
         opEsquerda},
        {"PER_CRED_CIS", "Percentual do crédito original transferido no evento de cisão", tclDouble,
         6, 2, "", false, "", opEsquerda},
    });
}

bool TLayOutSPEDF990::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return ContribuicoesF(Tipo);
}

// Only declares where the count goes; nothing in this record counts lines.
void TLayOutSPEDF990::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // QTD_LIN_F has no default, so the total has to be supplied once the rest of the block is
    // known; by the EFD rules it includes F001 and this closing line. It has no fill either, so 12
    // lines are written as 12, not stretched to ten digits.
    Declarar({
        {"REG", "Texto fixo contendo \"F990\"", tclString, 4, 0, "F990", true, "", opEsquerda},
        {"QTD_LIN_F", "Quantidade total de linhas do Bloco F", tclInteger, 10, 0, "", true, "",
         opEsquerda},
    });
}
