/*
 * Declares the records of block E, where a file states its ICMS, ICMS ST and IPI assessment, as
 * ordered lists of typed fields. A record answers through DeclaraPara whether it belongs to the
 * kind of file being written, and DefinirCampos then gives its fields, first the base class's own
 * and then REG and the rest in the order they are declared. Records with the same body take it
 * from a shared table placed after REG. Where a record names the origin of a legal process, an
 * export hook rewrites that one value on its way out. Nothing here computes a balance or a total:
 * the amounts are supplied from outside, and this code fixes only their names, sizes, starting
 * values and order.
 */
#include "U_LayOutSPEDBlocoE.h"

#include "U_LayOutSPEDBlocoA.h"

namespace {

// The one test behind every DeclaraPara in this file, so the whole block is switched on or off for
// a file kind here. Accepting another kind means adding it to this condition; a record that should
// differ from its neighbours needs its own condition instead of this call.
bool FiscalE(TTipoProcessamentoSPED Tipo) {
    return Tipo == tpsIcmsIpi || Tipo == tpsContimatic;
}

// Rewrites Valor in place for the field IND_PROC and leaves other fields untouched, so callers can
// pass it each field without testing the name first. The records that carry IND_PROC must call it
// from their export hook; declaring the field does not bring the conversion with it.
void FormatarOrigemProcesso(const QString& NomeCampo, QString& Valor) {
    // The name is upper-cased before the comparison, so "ind_proc" and "IND_PROC" both match; a
    // longer name that merely contains it does not, because the whole name is compared.
    if (NomeCampo.toUpper() == QLatin1String("IND_PROC"))
        Valor = IndicadorOrigemProcessoFiscal(Valor);
}

// The fields after REG of the documents behind an adjustment (E113 and E240).
const TCampoSPED kCamposDocumentoAjuste[] = {
    {"COD_PART", "Código do participante (campo 02 do Registro 0150)", tclString, 60, 0, "", true,
     "", opEsquerda},
    {"COD_MOD", "Código do modelo do documento fiscal", tclString, 2, 0, "", true, "", opEsquerda},
    {"SER", "Série do documento fiscal", tclString, 4, 0, "", false, "", opEsquerda},
    {"SUB", "Subsérie do documento fiscal", tclInteger, 3, 0, "", false, "", opEsquerda},
    {"NUM_DOC", "Número do documento fiscal", tclInteger, 9, 0, "", true, "", opEsquerda},
    {"DT_DOC", "Data da emissão do documento fiscal", tclInteger, 8, 0, "", true, "0", opEsquerda},
    {"COD_ITEM", "Código do item (campo 02 do Registro 0200)", tclString, 60, 0, "", false, "",
     opEsquerda},
    {"VL_AJ_ITEM", "Valor do ajuste para a operação/item", tclCurrency, 15, 2, "", true, "",
     opEsquerda},
};

// The fields after REG of an obligation to collect (E116 and E250).
const TCampoSPED kCamposObrigacaoRecolher[] = {
    {"COD_OR", "Código da obrigação a recolher", tclString, 3, 0, "", true, "", opEsquerda},
    {"VL_OR", "Valor da obrigação a recolher", tclCurrency, 15, 2, "", true, "", opEsquerda},
    {"DT_VCTO", "Data de vencimento da obrigação", tclString, 8, 0, "", true, "0", opEsquerda},
    {"COD_REC", "Código de receita referente à obrigação", tclString, 60, 0, "", true, "",
     opEsquerda},
    {"NUM_PROC",
     "Número do processo ou auto de infração ao qual a obrigação está vinculada, se houver",
     tclString, 15, 0, "", false, "", opEsquerda},
    {"IND_PROC", "Indicador da origem do processo", tclString, 1, 0, "", false, "", opEsquerda},
    {"PROC", "Descrição resumida do processo que embasou o lançamento", tclString, 254, 0, "",
     false, "", opEsquerda},
    {"TXT_COMPL", "Descrição complementar das obrigações a recolher", tclString, 254, 0, "", false,
     "", opEsquerda},
    {"MES_REF", "Informe o mês de referência no formato \"mmaaaa\"", tclString, 6, 0, "", true, "0",
     opEsquerda},
};

}  // namespace

// The opening record passes the same test as the closing E990 and the records between them, so a
// file kind that declares the block declares both of its ends.
bool TLayOutSPEDE001::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return FiscalE(Tipo);
}

void TLayOutSPEDE001::DefinirCampos() {
    // The class qualifier switches off virtual dispatch. Written as a plain DefinirCampos() this
    // would call the same override again without end. The base part comes before the record's own
    // fields here and in every other DefinirCampos of this file; keep that order when adding a
    // record.
    TLayOutSPED::DefinirCampos();
    // IND_MOV starts as "0", which means the block has data. Whoever writes an empty block has to
    // set it to "1", since nothing in this layout looks at whether other E records exist.
    Declarar({
        {"REG", "Texto fixo contendo \"E001\"", tclString, 4, 0, "E001", true, "", opEsquerda},
        {"IND_MOV",
         "Indicador de movimento: 0 - Bloco com dados informados; 1 - Bloco sem dados informados",
         tclString, 1, 0, "0", true, "", opEsquerda},
    });
}

bool TLayOutSPEDE100::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return FiscalE(Tipo);
}

void TLayOutSPEDE100::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // The period is a pair of eight-digit dates with no starting value, so both ends must be
    // supplied. This record holds only the period; the amounts assessed for it are declared in
    // E110.
    Declarar({
        {"REG", "Texto fixo contendo \"E100\"", tclString, 4, 0, "E100", true, "", opEsquerda},
        {"DT_INI", "Data inicial a que a apuração se refere", tclInteger, 8, 0, "", true, "0",
         opEsquerda},
        {"DT_FIN", "Data final a que a apuração se refere", tclInteger, 8, 0, "", true, "0",
         opEsquerda},
    });
}

bool TLayOutSPEDE110::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return FiscalE(Tipo);
}

void TLayOutSPEDE110::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // The fourteen amounts after REG are all required and all start at "0", so an amount that is
    // never set still has a value in the row. The order of the entries is the order of the record:
    // debits, credits, then balances, and a new amount inserted in the middle shifts all those
    // after it.
    Declarar({
        {"REG", "Texto fixo contendo \"E110\"", tclString, 4, 0, "E110", true, "", opEsquerda},
        {"VL_TOT_DEBITOS",
         "Valor total dos débitos por \"Saídas e prestações com débito do imposto\"", tclCurrency,
         15, 2, "0", true, "", opEsquerda},
        {"VL_AJ_DEBITOS", "Valor total dos ajustes a débito decorrentes do documento fiscal",
         tclCurrency, 15, 2, "0", true, "", opEsquerda},
        {"VL_TOT_AJ_DEBITOS", "Valor total de \"Ajustes a débito\"", tclCurrency, 15, 2, "0", true,
         "", opEsquerda},
        {"VL_ESTORNOS_CRED", "Valor total de ajustes \"Estornos de créditos\"", tclCurrency, 15, 2,
         "0", true, "", opEsquerda},
        {"VL_TOT_CREDITOS",
         "Valor total dos créditos por \"Entradas e aquisições com crédito do imposto\"",
         tclCurrency, 15, 2, "0", true, "", opEsquerda},
        {"VL_AJ_CREDITOS", "Valor total dos ajustes a crédito decorrentes do documento fiscal",
         tclCurrency, 15, 2, "0", true, "", opEsquerda},
        {"VL_TOT_AJ_CREDITOS", "Valor total de \"Ajustes a crédito\"", tclCurrency, 15, 2, "0",
         true, "", opEsquerda},
        {"VL_ESTORNOS_DEB", "Valor total de ajustes \"Estornos de débitos\"", tclCurrency, 15, 2,
         "0", true, "", opEsquerda},
        {"VL_SLD_CREDOR_ANT", "Valor total de \"Saldo credor do período anterior\"", tclCurrency,
         15, 2, "0", true, "", opEsquerda},
        {"VL_SLD_APURADO", "Valor do saldo devedor apurado", tclCurrency, 15, 2, "0", true, "",
         opEsquerda},
        {"VL_TOT_DED", "Valor total de \"Deduções\"", tclCurrency, 15, 2, "0", true, "",
         opEsquerda},
        {"VL_ICMS_RECOLHER", "Valor total de \"ICMS a recolher\"", tclCurrency, 15, 2, "0", true,
         "", opEsquerda},
        {"VL_SLD_CREDOR_TRANSPORTAR",
         "Valor total de \"Saldo credor a transportar para o período seguinte\"", tclCurrency, 15,
         2, "0", true, "", opEsquerda},
        {"DEB_ESP", "Valores recolhidos ou a recolher, extra-apuração", tclCurrency, 15, 2, "0",
         true, "", opEsquerda},
    });
}

bool TLayOutSPEDE111::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return FiscalE(Tipo);
}

void TLayOutSPEDE111::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // One adjustment of the assessment. The code and the amount are required and start empty,
    // unlike the zero amounts of E110, so a missing value is not disguised as a zero adjustment.
    // Only the complementary description may be left out. E220 repeats this field list for ICMS ST
    // in its own declaration, so a change here does not reach it.
    Declarar({
        {"REG", "Texto fixo contendo \"E111\"", tclString, 4, 0, "E111", true, "", opEsquerda},
        {"COD_AJ_APUR", "Código do ajuste da apuração e dedução", tclString, 8, 0, "", true, "",
         opEsquerda},
        {"DESCR_COMPL_AJ", "Descrição complementar do ajuste da apuração", tclString, 254, 0, "",
         false, "", opEsquerda},
        {"VL_AJ_APUR", "Valor do ajuste da apuração", tclCurrency, 15, 2, "", true, "", opEsquerda},
    });
}

bool TLayOutSPEDE112::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return FiscalE(Tipo);
}

void TLayOutSPEDE112::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // Everything after REG is optional, because an adjustment may rest on a collection document,
    // on a process, on both or on a text alone. The layout does not require NUM_PROC and IND_PROC
    // to be filled together.
    Declarar({
        {"REG", "Texto fixo contendo \"E112\"", tclString, 4, 0, "E112", true, "", opEsquerda},
        {"NUM_DA", "Número do documento de arrecadação estadual, se houver", tclString, 60, 0, "",
         false, "", opEsquerda},
        {"NUM_PROC", "Número do processo ao qual o ajuste está vinculado, se houver", tclString, 15,
         0, "", false, "", opEsquerda},
        {"IND_PROC", "Indicador da origem do processo", tclString, 1, 0, "", false, "", opEsquerda},
        {"PROC", "Descrição resumida do processo que embasou o lançamento", tclString, 254, 0, "",
         false, "", opEsquerda},
        {"TXT_COMPL", "Descrição complementar", tclString, 254, 0, "", false, "", opEsquerda},
    });
}

// The base formatting runs first and the process origin is converted afterwards, so the conversion
// receives the value as the base class left it. Swapping the two calls would hand the base class
// the converted indicator instead.
void TLayOutSPEDE112::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    TLayOutSPEDTabela::FormatarCampoExportacao(NomeCampo, Valor);
    FormatarOrigemProcesso(NomeCampo, Valor);
}

bool TLayOutSPEDE113::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return FiscalE(Tipo);
}

void TLayOutSPEDE113::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // REG is declared on its own because its fixed text differs per record, while the fields that
    // follow are shared with E240.
    Declarar({
        {"REG", "Texto fixo contendo \"E113\"", tclString, 4, 0, "E113", true, "", opEsquerda},
    });
    // The second argument is the position of the table's first field. REG holds position 1, so the
    // eight shared fields take 2 to 9, from COD_PART to VL_AJ_ITEM.
    Declarar(kCamposDocumentoAjuste, 2);
    // CHV_DOCE belongs to E113 and not to E240, so it stays out of the shared table. Its position
    // is written by hand: 2 + 8 shared fields = 10. If the table grew to nine entries, this number
    // would have to become 11, or two fields would claim position 10.
    Declarar(
        {
            {"CHV_DOCE", "Chave do documento eletrônico", tclString, 44, 0, "", false, "",
             opEsquerda},
        },
        10);
}

bool TLayOutSPEDE116::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return FiscalE(Tipo);
}

void TLayOutSPEDE116::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        {"REG", "Texto fixo contendo \"E116\"", tclString, 4, 0, "E116", true, "", opEsquerda},
    });
    // Nine shared fields follow REG at positions 2 to 10, ending with MES_REF. The table also
    // serves E250, so adding, removing or moving an entry changes both records at once. MES_REF is
    // text of six characters with the month first: March 2024 is "032024", and its leading zero
    // counts.
    Declarar(kCamposObrigacaoRecolher, 2);
}

// Sharing the field table shares the declarations only. This record and E250 each need their own
// override, or the IND_PROC at position 7 would leave without the conversion to the fiscal
// indicator.
void TLayOutSPEDE116::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    TLayOutSPEDTabela::FormatarCampoExportacao(NomeCampo, Valor);
    FormatarOrigemProcesso(NomeCampo, Valor);
}

bool TLayOutSPEDE200::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return FiscalE(Tipo);
}

void TLayOutSPEDE200::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // Starts the ICMS ST group. Unlike E100, the period is tied to a state: UF is required and
    // comes before the dates, so the assessment of each state is identified by the state and the
    // period together.
    Declarar({
        {"REG", "Texto fixo contendo \"E200\"", tclString, 4, 0, "E200", true, "", opEsquerda},
        {"UF", "Sigla da unidade da federação a que se refere a apuração do ICMS ST", tclString, 2,
         0, "", true, "", opEsquerda},
        {"DT_INI", "Data inicial a que a apuração se refere", tclInteger, 8, 0, "", true, "0",
         opEsquerda},
        {"DT_FIN", "Data final a que a apuração se refere", tclInteger, 8, 0, "", true, "0",
         opEsquerda},
    });
}

bool TLayOutSPEDE210::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return FiscalE(Tipo);
}

void TLayOutSPEDE210::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // IND_MOV_ST has no starting value, unlike IND_MOV in E001, so the caller must say whether
    // there were ST operations. Ten of the thirteen amounts start at "0,00", written with a
    // decimal comma; the tax withheld, the deductions and the tax to collect start empty and have
    // to be supplied even when they are zero. Two field names contain accented letters, and code
    // that fills them by name has to use the same spelling.
    Declarar({
        {"REG", "Texto fixo contendo \"E210\"", tclString, 4, 0, "E210", true, "", opEsquerda},
        {"IND_MOV_ST", "Indicador de movimento: 0 - Sem operações com ST; 1 - Com operações de ST",
         tclString, 1, 0, "", true, "", opEsquerda},
        {"VL_SLD_CRED_ANT_ST",
         "Valor do \"Saldo credor de período anterior - Substituição Tributária\"", tclCurrency, 15,
         2, "0,00", true, "", opEsquerda},
        {"VL_DEVOL_ST", "Valor total do ICMS ST de devolução de mercadorias", tclCurrency, 15, 2,
         "0,00", true, "", opEsquerda},
        {"VL_RESSARC_ST", "Valor total do ICMS ST de ressarcimentos", tclCurrency, 15, 2, "0,00",
         true, "", opEsquerda},
        {"VL_OUT_CRED_ST",
         "Valor total de Ajustes \"Outros créditos ST\" e \"Estorno de débitos ST\"", tclCurrency,
         15, 2, "0,00", true, "", opEsquerda},
        {"VL_AJ_CREDITOS_ST",
         "Valor total dos ajustes a crédito de ICMS ST, provenientes de ajustes do documento "
         "fiscal",
         tclCurrency, 15, 2, "0,00", true, "", opEsquerda},
        {"VL_RETENÇAO_ST", "Valor total do ICMS retido por Substituição Tributária", tclCurrency,
         15, 2, "", true, "", opEsquerda},
        {"VL_OUT_DEB_ST",
         "Valor total dos ajustes \"Outros débitos ST\" e \"Estorno de créditos ST\"", tclCurrency,
         15, 2, "0,00", true, "", opEsquerda},
        {"VL_AJ_DEBITOS_ST",
         "Valor total dos ajustes a débito de ICMS ST, provenientes de ajustes do documento fiscal",
         tclCurrency, 15, 2, "0,00", true, "", opEsquerda},
        {"VL_SLD_DEV_ANT_ST", "Valor total de saldo devedor antes das deduções", tclCurrency, 15, 2,
         "0,00", true, "", opEsquerda},
        {"VL_DEDUÇÕES_ST", "Valor total dos ajustes \"Deduções ST\"", tclCurrency, 15, 2, "", true,
         "", opEsquerda},
        {"VL_ICMS_RECOL_ST", "Imposto a recolher ST", tclCurrency, 15, 2, "", true, "", opEsquerda},
        {"VL_SLD_CRED_ST_TRANSPORTAR", "Saldo credor de ST a transportar para o período seguinte",
         tclCurrency, 15, 2, "0,00", true, "", opEsquerda},
        {"DEB_ESP_ST", "Valores recolhidos ou a recolher, extra-apuração", tclCurrency, 15, 2,
         "0,00", true, "", opEsquerda},
    });
}

bool TLayOutSPEDE220::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return FiscalE(Tipo);
}

void TLayOutSPEDE220::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // The ST counterpart of E111, with the same names, sizes and required flags under another REG.
    // The two lists are kept separately, so a change meant for both has to be made twice.
    Declarar({
        {"REG", "Texto fixo contendo \"E220\"", tclString, 4, 0, "E220", true, "", opEsquerda},
        {"COD_AJ_APUR", "Código do ajuste da apuração e dedução", tclString, 8, 0, "", true, "",
         opEsquerda},
        {"DESCR_COMPL_AJ", "Descrição complementar do ajuste da apuração", tclString, 254, 0, "",
         false, "", opEsquerda},
        {"VL_AJ_APUR", "Valor do ajuste da apuração", tclCurrency, 15, 2, "", true, "", opEsquerda},
    });
}

bool TLayOutSPEDE230::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return FiscalE(Tipo);
}

void TLayOutSPEDE230::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // Supporting documents of an ST adjustment, with the same field names and order as E112. Every
    // field but REG may stay empty.
    Declarar({
        {"REG", "Texto fixo contendo \"E230\"", tclString, 4, 0, "E230", true, "", opEsquerda},
        {"NUM_DA", "Número do documento de arrecadação estadual, se houver", tclString, 60, 0, "",
         false, "", opEsquerda},
        {"NUM_PROC", "Número do processo ao qual o ajuste está vinculado, se houver", tclString, 15,
         0, "", false, "", opEsquerda},
        {"IND_PROC", "Indicador da origem do processo", tclInteger, 1, 0, "", false, "",
         opEsquerda},
        {"PROC", "Descrição resumida do processo que embasou o lançamento", tclString, 254, 0, "",
         false, "", opEsquerda},
        {"TXT_COMPL", "Descrição complementar", tclString, 254, 0, "", false, "", opEsquerda},
    });
}

// Needed here as in E112, since the conversion is attached to a record by its override and not by
// the field's name alone.
void TLayOutSPEDE230::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    TLayOutSPEDTabela::FormatarCampoExportacao(NomeCampo, Valor);
    FormatarOrigemProcesso(NomeCampo, Valor);
}

bool TLayOutSPEDE240::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return FiscalE(Tipo);
}

void TLayOutSPEDE240::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        {"REG", "Texto fixo contendo \"E240\"", tclString, 4, 0, "E240", true, "", opEsquerda},
    });
    // The shared fields fill positions 2 to 9 and end the record; no electronic document key
    // follows, so a row filled for E113 has one field more than this one.
    Declarar(kCamposDocumentoAjuste, 2);
}

bool TLayOutSPEDE250::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return FiscalE(Tipo);
}

void TLayOutSPEDE250::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        {"REG", "Texto fixo contendo \"E250\"", tclString, 4, 0, "E250", true, "", opEsquerda},
    });
    // Same body as E116, at positions 2 to 10, so the two obligations differ in this file only by
    // the text in REG.
    Declarar(kCamposObrigacaoRecolher, 2);
}

// Without this override the process origin of an ST obligation would be written differently from
// that of the E116 obligation, although both come from the same table.
void TLayOutSPEDE250::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    TLayOutSPEDTabela::FormatarCampoExportacao(NomeCampo, Valor);
    FormatarOrigemProcesso(NomeCampo, Valor);
}

// The IPI records use the same test as the ICMS ones, so this file has no way to declare the ICMS
// part of the block without the IPI part.
bool TLayOutSPEDE500::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return FiscalE(Tipo);
}

void TLayOutSPEDE500::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // IND_APUR comes before the dates and starts empty, so the choice between "0" for a monthly
    // period and "1" for a ten-day one must be made by the caller. Nothing here checks that the
    // distance between DT_INI and DT_FIN agrees with it.
    Declarar({
        {"REG", "Texto fixo contendo \"E500\"", tclString, 4, 0, "E500", true, "", opEsquerda},
        {"IND_APUR", "Indicador de período de apuração do IPI: 0 - Mensal; 1 - Decendial",
         tclString, 1, 0, "", true, "", opEsquerda},
        {"DT_INI", "Data inicial a que a apuração se refere", tclInteger, 8, 0, "", true, "0",
         opEsquerda},
        {"DT_FIN", "Data final a que a apuração se refere", tclInteger, 8, 0, "", true, "0",
         opEsquerda},
    });
}

bool TLayOutSPEDE510::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return FiscalE(Tipo);
}

void TLayOutSPEDE510::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // One row stands for a pair of CFOP and CST_IPI, and both are required with no starting value.
    // The three amounts start at "0,00", so an operation without taxable base still gives a
    // complete row once the pair is set.
    Declarar({
        {"REG", "Texto fixo contendo \"E510\"", tclString, 4, 0, "E510", true, "", opEsquerda},
        {"CFOP", "Código fiscal de operação e prestação do agrupamento de itens", tclInteger, 4, 0,
         "", true, "0", opEsquerda},
        {"CST_IPI", "Código da situação tributária referente ao IPI", tclString, 2, 0, "", true,
         "0", opEsquerda},
        {"VL_CONT_IPI",
         "Parcela correspondente ao \"Valor contábil\" referente ao CFOP e ao código de tributação "
         "do IPI",
         tclCurrency, 15, 2, "0,00", true, "", opEsquerda},
        {"VL_BC_IPI",
         "Parcela correspondente ao \"Valor da base de cálculo do IPI\" referente ao CFOP e ao "
         "código de tributação do IPI, para operações tributadas",
         tclCurrency, 15, 2, "0,00", true, "", opEsquerda},
        {"VL_IPI",
         "Parcela correspondente ao \"Valor do IPI\" referente ao CFOP e ao código de tributação "
         "do IPI, para operações tributadas",
         tclCurrency, 15, 2, "0,00", true, "", opEsquerda},
    });
}

bool TLayOutSPEDE520::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return FiscalE(Tipo);
}

void TLayOutSPEDE520::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // The credit and debit balances are separate fields, both required and both starting at
    // "0,00". The side that does not apply can therefore be left alone: with 100,00 to collect,
    // only VL_SD_IPI is set and VL_SC_IPI stays at "0,00".
    Declarar({
        {"REG", "Texto fixo contendo \"E520\"", tclString, 4, 0, "E520", true, "", opEsquerda},
        {"VL_SD_ANT_IPI", "Saldo credor do IPI transferido do período anterior", tclCurrency, 15, 2,
         "0,00", true, "", opEsquerda},
        {"VL_DEB_IPI", "Valor total dos débitos por \"Saídas com débito do imposto\"", tclCurrency,
         15, 2, "0,00", true, "", opEsquerda},
        {"VL_CRED_IPI",
         "Valor total dos créditos por \"Entradas e aquisições com crédito do imposto\"",
         tclCurrency, 15, 2, "0,00", true, "", opEsquerda},
        {"VL_OD_IPI", "Valor de \"Outros débitos\" do IPI (inclusive estornos de crédito)",
         tclCurrency, 15, 2, "0,00", true, "", opEsquerda},
        {"VL_OC_IPI", "Valor de \"Outros créditos\" do IPI (inclusive estornos de débitos)",
         tclCurrency, 15, 2, "0,00", true, "", opEsquerda},
        {"VL_SC_IPI", "Valor do saldo credor do IPI a transportar para o período seguinte",
         tclCurrency, 15, 2, "0,00", true, "", opEsquerda},
        {"VL_SD_IPI", "Valor do saldo devedor do IPI a recolher", tclCurrency, 15, 2, "0,00", true,
         "", opEsquerda},
    });
}

bool TLayOutSPEDE530::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return FiscalE(Tipo);
}

void TLayOutSPEDE530::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // The direction of an adjustment is in IND_AJ, "0" for a debit and "1" for a credit, and not
    // in a separate amount field for each side. COD_AJ has three characters where the ICMS
    // adjustment code has eight, and the description is required here but optional in E111.
    // IND_DOC is a different field from IND_PROC and gets no conversion in this file.
    Declarar({
        {"REG", "Texto fixo contendo \"E530\"", tclString, 4, 0, "E530", true, "", opEsquerda},
        {"IND_AJ", "Indicador do tipo de ajuste: 0 - Ajuste a débito; 1 - Ajuste a crédito",
         tclString, 1, 0, "", true, "", opEsquerda},
        {"VL_AJ", "Valor do ajuste", tclCurrency, 15, 2, "", true, "", opEsquerda},
        {"COD_AJ", "Código do ajuste da apuração", tclString, 3, 0, "", true, "", opEsquerda},
        {"IND_DOC", "Indicador da origem do documento vinculado ao ajuste", tclString, 1, 0, "",
         false, "", opEsquerda},
        {"NUM_DOC",
         "Número do documento / processo / declaração ao qual o ajuste está vinculado, se houver",
         tclString, 60, 0, "", false, "", opEsquerda},
        {"DESCR_AJ", "Descrição detalhada do ajuste, com citação dos documentos fiscais", tclString,
         254, 0, "", true, "", opEsquerda},
    });
}

bool TLayOutSPEDE990::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return FiscalE(Tipo);
}

void TLayOutSPEDE990::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // QTD_LIN_E starts empty and is required. The layout does not count anything, so the total has
    // to be set by whoever writes the rows, once the number of lines in the block is known.
    Declarar({
        {"REG", "Texto fixo contendo \"E990\"", tclString, 4, 0, "E990", true, "", opEsquerda},
        {"QTD_LIN_E", "Quantidade total de linhas do Bloco E", tclInteger, 15, 0, "", true, "",
         opEsquerda},
    });
}
