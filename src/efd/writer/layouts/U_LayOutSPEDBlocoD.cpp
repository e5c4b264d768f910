/*
 * Declares the field lists of the block D records of a SPED file, from the opener D001 to the
 * closer D990, with the transport documents (D100), the communication bills (D500), their
 * consolidation (D600) and the records under them. A record answers through DeclaraPara which
 * processing types have it, and DefinirCampos then fills its list by running the TLayOutSPED
 * version and passing its own entries to Declarar. D500 and D600 pick one of two lists from the
 * processing type, so that type has to be set before DefinirCampos runs. Where a code of zeros
 * stands for no code, FormatarCampoExportacao empties the text on export. The classes hold no
 * values or totals of their own here; they describe columns that other code fills.
 */
#include "U_LayOutSPEDBlocoD.h"

#include "U_VorstalException.h"

namespace {

// Groups the two processing types that share the ICMS/IPI form of the block. It decides the list
// in D500 and D600 and guards D190, but the DeclaraPara methods spell the same pair out
// themselves. A further fiscal type therefore has to be added both here and in each DeclaraPara
// that should accept it, or D500 and D600 would give it the PIS/COFINS list.
bool FiscalD(TTipoProcessamentoSPED Tipo) {
    return Tipo == tpsIcmsIpi || Tipo == tpsContimatic;
}

// The hook of the documents' PIS and COFINS: the nature "00" (also what an empty one is filled
// to) is written empty.
void EsvaziarNaturezaNula(const QString& NomeCampo, QString& Valor) {
    // The value is compared first, so the upper-case copy of the name is made just for a "00". The
    // name matches in any letter case, while the value must be exactly two zeros: "00" in
    // nat_bc_cred becomes empty, "13" stays, and a "00" in CST_PIS stays too because the name
    // differs.
    if (Valor == QLatin1String("00") && NomeCampo.toUpper() == QLatin1String("NAT_BC_CRED"))
        Valor.clear();
}

}  // namespace

// The opener belongs to all three processing types named in this file, as does the closer D990, so
// the two conditions should change together.
bool TLayOutSPEDD001::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins || Tipo == tpsIcmsIpi || Tipo == tpsContimatic;
}

// The qualified call goes straight to TLayOutSPED, so a DefinirCampos in a class between it and
// this one would be bypassed. The other records of the block call it the same way, before they
// declare their own fields.
void TLayOutSPEDD001::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // Entries are read by position: name, description, type, width, decimal places, initial text,
    // a true/false flag, fill text and side. REG carries its record code as initial text. IND_MOV
    // starts as "1", which means a block without data, so whoever writes documents into the block
    // has to supply "0". SPED lines identify a field by its place and not by its name, so keep the
    // order of the entries when editing a list.
    Declarar({
        {"REG", "Texto fixo contendo \"D001\"", tclString, 4, 0, "D001", true, "", opEsquerda},
        {"IND_MOV",
         "Indicador de movimento: 0 - Bloco com dados informados; 1 - Bloco sem dados informados",
         tclString, 1, 0, "1", true, "1", opEsquerda},
    });
}

// The establishment header is a PIS/COFINS record; the fiscal types go from D001 to the documents
// without it.
bool TLayOutSPEDD010::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins;
}

void TLayOutSPEDD010::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // The CNPJ is declared as text of 14 characters because it is an identifier that may begin
    // with zeros, which a number would lose. REG passes a space as fill text where the other
    // records pass an empty one; "D010" already has the declared width of 4, so there is nothing
    // to fill.
    Declarar({
        {"REG", "Texto fixo contendo \"D010\"", tclString, 4, 0, "D010", true, " ", opEsquerda},
        {"CNPJ", "Número de inscrição do estabelecimento no CNPJ", tclString, 14, 0, "", true, "",
         opEsquerda},
    });
}

bool TLayOutSPEDD100::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins || Tipo == tpsIcmsIpi || Tipo == tpsContimatic;
}

// Unlike D500 and D600, this record has one list for the three processing types, so a change to an
// entry here reaches the ICMS/IPI and the PIS/COFINS files alike.
void TLayOutSPEDD100::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // The two municipality entries are the ones in this file that pass a tenth value, 11; the
    // others leave it to its default, so it must stay with them if they are moved or copied. The
    // last four entries have the type tclCampoDataSet and describe the document's key in the
    // source system instead of a column of the tax record. Their indicator is named FLG_OPER here
    // but FLG_DOC in D500, so code that looks it up by name has to tell the two records apart.
    Declarar({
        {"REG", "Texto fixo contendo \"D100\"", tclString, 4, 0, "D100", true, "", opEsquerda},
        {"IND_OPER", "Indicador do tipo de operação: 0 - Aquisição; 1 - Prestação", tclString, 1, 0,
         "", true, "", opEsquerda},
        {"IND_EMIT",
         "Indicador do emitente do documento fiscal: 0 - Emissão própria; 1 - Terceiros", tclString,
         1, 0, "", true, "", opEsquerda},
        {"COD_PART", "Código do participante (campo 02 do Registro 0150)", tclString, 60, 0, "",
         true, "", opEsquerda},
        {"COD_MOD", "Código do modelo do documento fiscal", tclString, 2, 0, "", true, "",
         opEsquerda},
        {"COD_SIT", "Código da situação do documento fiscal", tclString, 2, 0, "", true, "0",
         opEsquerda},
        {"SER", "Série do documento fiscal", tclString, 4, 0, "", false, "", opEsquerda},
        {"SUB", "Subsérie do documento fiscal", tclString, 3, 0, "", false, "", opEsquerda},
        {"NUM_DOC", "Número do documento fiscal", tclString, 9, 0, "", true, "0", opEsquerda},
        {"CHV_CTE", "Chave do Conhecimento de Transporte Eletrônico", tclString, 44, 0, "", false,
         "", opEsquerda},
        {"DT_DOC", "Data de referência/emissão dos documentos fiscais", tclString, 8, 0, "", true,
         "", opEsquerda},
        {"DT_A_P", "Data da aquisição ou da prestação do serviço", tclString, 8, 0, "", false, "",
         opEsquerda},
        {"TP_CT_E", "Tipo de Conhecimento de Transporte Eletrônico", tclString, 1, 0, "", false, "",
         opEsquerda},
        {"CHV_CTE_REF", "Chave do CT-e de referência cujos valores foram complementados", tclString,
         44, 0, "", false, "", opEsquerda},
        {"VL_DOC", "Valor total do documento fiscal", tclDouble, 15, 2, "", true, "", opEsquerda},
        {"VL_DESC", "Valor total do desconto", tclDouble, 15, 2, "", false, "", opEsquerda},
        {"IND_FRT", "Indicador do tipo do frete", tclString, 1, 0, "", true, "", opEsquerda},
        {"VL_SERV", "Valor total da prestação de serviço", tclDouble, 15, 2, "", true, "",
         opEsquerda},
        {"VL_BC_ICMS", "Valor da base de cálculo do ICMS", tclDouble, 15, 2, "", false, "",
         opEsquerda},
        {"VL_ICMS", "Valor do ICMS", tclDouble, 15, 2, "", false, "", opEsquerda},
        {"VL_NT", "Valor não-tributado do ICMS", tclDouble, 15, 2, "", false, "", opEsquerda},
        {"COD_INF",
         "Código da informação complementar do documento fiscal (campo 02 do Registro 0450)",
         tclString, 6, 0, "", false, "", opEsquerda},
        {"COD_CTA", "Código da conta analítica contábil debitada/creditada", tclString, 60, 0, "",
         false, "", opEsquerda},
        // EFD ICMS/IPI alone.
        {"COD_MUN_ORIG", "Código do município de origem do serviço", tclString, 7, 0, "", false, "",
         opEsquerda, 11},
        {"COD_MUN_DEST", "Código do município de destino", tclString, 7, 0, "", false, "",
         opEsquerda, 11},
        {"COD_DOC", "Código do documento no sistema", tclCampoDataSet, 10, 0, "", true, "",
         opEsquerda},
        {"FLG_OPER", "Indicador do documento no sistema", tclCampoDataSet, 1, 0, "", true, "",
         opEsquerda},
        {"SIS_DOC", "Sistema de origem da chave do documento", tclCampoDataSet, 10, 0, "", true, "",
         opEsquerda},
        {"CHV_DOC", "Chave de escrituração da chave do documento", tclCampoDataSet, 8, 0, "", true,
         "", opEsquerda},
    });
}

// Empties a complementary-information code made of zeros, since the field refers to an entry of
// record 0450 and zeros stand for no reference.
void TLayOutSPEDD100::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    // The inherited formatting runs first, so the test below sees the text as it is about to be
    // exported. With the order reversed, zeros produced by the inherited step would get past the
    // test.
    TLayOutSPEDTabela::FormatarCampoExportacao(NomeCampo, Valor);
    // Two spellings of zero are caught: a bare "0" and the six zeros that fill the declared width
    // of 6. A real code such as "000012" matches neither and is kept. The name is compared last
    // and in any letter case, so a "0" in IND_OPER or IND_EMIT, where it is a valid answer, is
    // left as it is.
    if ((Valor == QLatin1String("0") || Valor == QLatin1String("000000")) &&
        NomeCampo.toUpper() == QLatin1String("COD_INF"))
        Valor.clear();
}

// D101 and D105 form a pair under the PIS/COFINS transport document, one for each contribution.
// Their DeclaraPara conditions are the same and should stay so, or a file would carry one
// contribution without the other.
bool TLayOutSPEDD101::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins;
}

void TLayOutSPEDD101::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // The rate has 4 decimals and is a percentage, while the amounts have 2. A rate of 1.65
    // therefore means 1.65 per cent and not a factor: on a base of 1000.00 it gives 16.50.
    // Supplying 0.0165 would understate the rate a hundredfold. NAT_BC_CRED has width 2 and fill
    // "0", which is how an empty nature turns into the "00" that the export hook removes.
    Declarar({
        {"REG", "Texto fixo contendo \"D101\"", tclString, 4, 0, "D101", true, "", opEsquerda},
        {"IND_NAT_FRT", "Indicador da natureza do frete contratado", tclString, 1, 0, "", true, "",
         opEsquerda},
        {"VL_ITEM", "Valor total dos itens", tclDouble, 15, 2, "", true, "", opEsquerda},
        {"CST_PIS", "Código da situação tributária referente ao PIS", tclInteger, 2, 0, "", true,
         "0", opEsquerda},
        {"NAT_BC_CRED", "Código da base de cálculo do crédito", tclString, 2, 0, "", false, "0",
         opEsquerda},
        {"VL_BC_PIS", "Valor da base de cálculo do PIS", tclDouble, 15, 2, "", false, "",
         opEsquerda},
        {"ALIQ_PIS", "Alíquota do PIS (em percentual)", tclDouble, 8, 4, "", false, "", opEsquerda},
        {"VL_PIS", "Valor do PIS", tclDouble, 15, 2, "", false, "", opEsquerda},
        {"COD_CTA", "Código da conta analítica contábil debitada/creditada", tclString, 60, 0, "",
         false, "", opEsquerda},
    });
}

// The inherited formatting has to come first, because an empty nature may reach the text as "00"
// through filling. The helper then turns that back into an empty column, so a freight without a
// credit nature does not export a code of zeros.
void TLayOutSPEDD101::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    TLayOutSPEDTabela::FormatarCampoExportacao(NomeCampo, Valor);
    EsvaziarNaturezaNula(NomeCampo, Valor);
}

bool TLayOutSPEDD105::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins;
}

void TLayOutSPEDD105::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // Mirrors D101 entry by entry, with the COFINS names in place of the PIS ones. IND_NAT_FRT and
    // VL_ITEM are repeated in both, so a change to a shared entry belongs in both lists. With the
    // percentage form of the rate, 7.60 on a base of 1000.00 gives 76.00.
    Declarar({
        {"REG", "Texto fixo contendo \"D105\"", tclString, 4, 0, "D105", true, "", opEsquerda},
        {"IND_NAT_FRT", "Indicador da natureza do frete contratado", tclString, 1, 0, "", true, "",
         opEsquerda},
        {"VL_ITEM", "Valor total dos itens", tclDouble, 15, 2, "", true, "", opEsquerda},
        {"CST_COFINS", "Código da situação tributária referente ao COFINS", tclInteger, 2, 0, "",
         true, "0", opEsquerda},
        {"NAT_BC_CRED", "Código da base de cálculo do crédito", tclString, 2, 0, "", false, "0",
         opEsquerda},
        {"VL_BC_COFINS", "Valor da base de cálculo do COFINS", tclDouble, 15, 2, "", false, "",
         opEsquerda},
        {"ALIQ_COFINS", "Alíquota do COFINS (em percentual)", tclDouble, 8, 4, "", false, "",
         opEsquerda},
        {"VL_COFINS", "Valor do COFINS", tclDouble, 15, 2, "", false, "", opEsquerda},
        {"COD_CTA", "Código da conta analítica contábil debitada/creditada", tclString, 60, 0, "",
         false, "", opEsquerda},
    });
}

// Same order as in D101: inherited formatting, then the removal of a "00" nature. The helper looks
// for NAT_BC_CRED by name, so renaming that entry in the list would quietly stop the removal.
void TLayOutSPEDD105::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    TLayOutSPEDTabela::FormatarCampoExportacao(NomeCampo, Valor);
    EsvaziarNaturezaNula(NomeCampo, Valor);
}

// Accepts the same two types as FiscalD, so the guard in DefinirCampos agrees with this answer. If
// one of them is widened, the other has to follow, or a type accepted here would end in the
// exception.
bool TLayOutSPEDD190::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsIcmsIpi || Tipo == tpsContimatic;
}

void TLayOutSPEDD190::DefinirCampos() {
    // The guard comes before the base call and before Declarar, so a refused type throws before
    // this method has declared a field. It fires when DefinirCampos is reached for a type that
    // DeclaraPara turns down, for example tpsPisCofins. D195, D197 and D590 accept the same two
    // types but have no such guard and would declare their fields for whatever type is set.
    if (!FiscalD(TipoProcessamentoSPED()))
        throw EVorstalException(
            QStringLiteral("O Bloco D190 não tempo Implementação para este modelo."));
    TLayOutSPED::DefinirCampos();
    // One line stands for one combination of CST_ICMS, CFOP and ALIQ_ICMS, and the amounts are the
    // sums for that combination. Two items with the same CST and CFOP but rates of 12.00 and 18.00
    // thus need two lines. The grouping has to be done by the code that supplies the values; this
    // list just gives it the columns.
    Declarar({
        {"REG", "Texto fixo contendo \"D190\"", tclString, 4, 0, "D190", true, "", opEsquerda},
        {"CST_ICMS", "Código da situação tributária", tclInteger, 3, 0, "", true, "0", opEsquerda},
        {"CFOP", "Código fiscal de operação e prestação", tclInteger, 4, 0, "", true, "0",
         opEsquerda},
        {"ALIQ_ICMS", "Alíquota do ICMS", tclCurrency, 15, 2, "", false, "", opEsquerda},
        {"VL_OPR",
         "Valor da operação correspondente à combinação de CST_ICMS, CFOP e alíquota do ICMS",
         tclCurrency, 15, 2, "", true, "", opEsquerda},
        {"VL_BC_ICMS", "Parcela correspondente ao valor da base de cálculo do ICMS", tclCurrency,
         15, 2, "", false, "", opEsquerda},
        {"VL_ICMS", "Parcela correspondente ao valor do ICMS", tclCurrency, 15, 2, "", false, "",
         opEsquerda},
        {"VL_RED_BC", "Valor não tributado em função da redução da base de cálculo do ICMS",
         tclCurrency, 15, 2, "", true, "", opEsquerda},
        {"COD_OBS", "Código da observação do lançamento fiscal (campo 02 do Registro 0460)",
         tclString, 6, 0, "", false, "", opEsquerda},
    });
}

bool TLayOutSPEDD195::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsIcmsIpi || Tipo == tpsContimatic;
}

void TLayOutSPEDD195::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // COD_OBS carries the true flag here and false in D190 and D590: in those records the
    // observation is an optional reference, whereas here it is what the record is about. Its type
    // and width, text of 6, match theirs, so the same code fits in each place.
    Declarar({
        {"REG", "Texto fixo contendo \"D195\"", tclString, 4, 0, "D195", true, "", opEsquerda},
        {"COD_OBS", "Código da observação do lançamento fiscal (campo 02 do Registro 0460)",
         tclString, 6, 0, "", true, "", opEsquerda},
        {"TXT_COMPL", "Descrição complementar do código de observação", tclString, 254, 0, "",
         false, "", opEsquerda},
    });
}

bool TLayOutSPEDD197::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsIcmsIpi || Tipo == tpsContimatic;
}

void TLayOutSPEDD197::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // VL_BC_ICMS and VL_ICMS serve both the ordinary ICMS and the ICMS ST, and the list has no
    // column that says which one is meant. The amounts, like the rate, use tclCurrency with 2
    // decimals, as in the other records that exist for the fiscal types alone. COD_AJ is the one
    // column besides REG with the true flag.
    Declarar({
        {"REG", "Texto fixo contendo \"D197\"", tclString, 4, 0, "D197", true, "", opEsquerda},
        {"COD_AJ", "Código do ajustes/benefício/incentivo", tclString, 10, 0, "", true, "",
         opEsquerda},
        {"DESCR_COMPL_AJ", "Descrição complementar do ajuste do documento fiscal", tclString, 254,
         0, "", false, "", opEsquerda},
        {"COD_ITEM", "Código do item (campo 02 do Registro 0200)", tclString, 60, 0, "", false, "",
         opEsquerda},
        {"VL_BC_ICMS", "Base de cálculo do ICMS ou do ICMS ST", tclCurrency, 15, 2, "", false, "",
         opEsquerda},
        {"ALIQ_ICMS", "Alíquota do ICMS", tclCurrency, 15, 2, "", false, "", opEsquerda},
        {"VL_ICMS", "Valor do ICMS ou do ICMS ST", tclCurrency, 15, 2, "", false, "", opEsquerda},
        {"VL_OUTROS", "Outros valores", tclCurrency, 15, 2, "", false, "", opEsquerda},
    });
}

// Each type accepted here has a list in DefinirCampos: the two fiscal types take the first one and
// tpsPisCofins takes the second. The second is also the fallback for whatever FiscalD does not
// recognise, so a type added here alone would get the PIS/COFINS columns without an error.
bool TLayOutSPEDD500::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins || Tipo == tpsIcmsIpi || Tipo == tpsContimatic;
}

void TLayOutSPEDD500::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // The common base call is made before the branch, so both forms of the record start from the
    // same state. The type is read at this moment, and changing it afterwards does not rebuild the
    // list.
    if (FiscalD(TipoProcessamentoSPED())) {
        // The fiscal form types the amounts as tclCurrency and the dates, the subseries and the
        // document number as tclInteger. It also has COD_CTA and TP_ASSINANTE after VL_COFINS,
        // which the PIS/COFINS form lacks. Code that fills both forms therefore cannot assume that
        // a column has the same type, or is present, in each.
        Declarar({
            {"REG", "Texto fixo contendo \"D500\"", tclString, 4, 0, "D500", true, "", opEsquerda},
            {"IND_OPER", "Indicador do tipo de operação: 0 - Aquisição; 1 - Prestação", tclString,
             1, 0, "", true, "", opEsquerda},
            {"IND_EMIT",
             "Indicador do emitente do documento fiscal: 0 - Emissão própria; 1 - Terceiros",
             tclString, 1, 0, "", true, "", opEsquerda},
            {"COD_PART", "Código do participante (campo 02 do Registro 0150)", tclString, 60, 0, "",
             true, "", opEsquerda},
            {"COD_MOD", "Código do modelo do documento fiscal", tclString, 2, 0, "", true, "",
             opEsquerda},
            {"COD_SIT", "Código da situação do documento fiscal", tclInteger, 2, 0, "", true, "0",
             opEsquerda},
            {"SER", "Série do documento fiscal", tclString, 4, 0, "", false, "", opEsquerda},
            {"SUB", "Subsérie do documento fiscal", tclInteger, 3, 0, "", false, "", opEsquerda},
            {"NUM_DOC", "Número do documento fiscal", tclInteger, 9, 0, "", true, "", opEsquerda},
            {"DT_DOC", "Data da emissão do documento fiscal", tclInteger, 8, 0, "", true, "0",
             opEsquerda},
            {"DT_A_P", "Data da entrada (aquisição) ou da saída (prestação do serviço)", tclInteger,
             8, 0, "", true, "0", opEsquerda},
            {"VL_DOC", "Valor total do documento fiscal", tclCurrency, 15, 2, "", true, "",
             opEsquerda},
            {"VL_DESC", "Valor total do desconto", tclCurrency, 15, 2, "", false, "", opEsquerda},
            {"VL_SERV", "Valor da prestação de serviços", tclCurrency, 15, 2, "", true, "",
             opEsquerda},
            {"VL_SERV_NT", "Valor total dos serviços não-tributados pelo ICMS", tclCurrency, 15, 2,
             "", false, "", opEsquerda},
            {"VL_TERC", "Valores cobrados em nome de terceiros", tclCurrency, 15, 2, "", false, "",
             opEsquerda},
            {"VL_DA", "Valor de outras despesas indicadas no documento fiscal", tclCurrency, 15, 2,
             "", false, "", opEsquerda},
            {"VL_BC_ICMS", "Valor da base de cálculo do ICMS", tclCurrency, 15, 2, "", false, "",
             opEsquerda},
            {"VL_ICMS", "Valor do ICMS", tclCurrency, 15, 2, "", false, "", opEsquerda},
            {"COD_INF", "Código da informação complementar (campo 02 do Registro 0450)", tclString,
             6, 0, "", false, "", opEsquerda},
            {"VL_PIS", "Valor do PIS/PASEP", tclCurrency, 15, 2, "", false, "", opEsquerda},
            {"VL_COFINS", "Valor da COFINS", tclCurrency, 15, 2, "", false, "", opEsquerda},
            {"COD_CTA", "Código da conta analítica contábil debitada/creditada", tclString, 60, 0,
             "", false, "", opEsquerda},
            {"TP_ASSINANTE", "Código do tipo de assinante", tclInteger, 1, 0, "", false, "",
             opEsquerda},
            {"COD_DOC", "Código do documento no sistema", tclCampoDataSet, 10, 0, "", true, "",
             opEsquerda},
            {"FLG_DOC", "Indicador do documento no sistema", tclCampoDataSet, 1, 0, "", true, "",
             opEsquerda},
            {"SIS_DOC", "Sistema de origem da chave do documento", tclCampoDataSet, 10, 0, "", true,
             "", opEsquerda},
            {"CHV_DOC", "Chave de escrituração da chave do documento", tclCampoDataSet, 8, 0, "",
             true, "", opEsquerda},
        });
        // Ends the fiscal case. Without this return the PIS/COFINS list would be declared as well,
        // and names such as REG and VL_DOC would be passed to Declarar twice.
        return;
    }
    // The same columns as the fiscal form up to VL_COFINS, but with text for the dates, the
    // subseries and the document number, and tclDouble for the amounts. IND_OPER starts as "0", an
    // acquisition, where the fiscal form starts it empty. The four tclCampoDataSet entries at the
    // end repeat the fiscal ones, so the system's document key is available under the same names
    // in both forms.
    Declarar({
        {"REG", "Texto fixo contendo \"D500\"", tclString, 4, 0, "D500", true, "", opEsquerda},
        {"IND_OPER", "Indicador do tipo de operação: 0 - Aquisição; 1 - Prestação", tclString, 1, 0,
         "0", true, "0", opEsquerda},
        {"IND_EMIT",
         "Indicador do emitente do documento fiscal: 0 - Emissão própria; 1 - Terceiros", tclString,
         1, 0, "", true, "", opEsquerda},
        {"COD_PART", "Código do participante (campo 02 do Registro 0150)", tclString, 60, 0, "",
         true, "", opEsquerda},
        {"COD_MOD", "Código do modelo do documento fiscal", tclString, 2, 0, "", true, "",
         opEsquerda},
        {"COD_SIT", "Código da situação do documento fiscal", tclInteger, 2, 0, "", true, "0",
         opEsquerda},
        {"SER", "Série do documento fiscal", tclString, 4, 0, "", false, "", opEsquerda},
        {"SUB", "Subsérie do documento fiscal", tclString, 3, 0, "", false, "", opEsquerda},
        {"NUM_DOC", "Número do documento fiscal", tclString, 9, 0, "", true, "", opEsquerda},
        {"DT_DOC", "Data da emissão do documento fiscal", tclString, 8, 0, "", true, "0",
         opEsquerda},
        {"DT_A_P", "Data da entrada (aquisição) ou da saída (prestação do serviço)", tclString, 8,
         0, "", true, "0", opEsquerda},
        {"VL_DOC", "Valor total do documento fiscal", tclDouble, 15, 2, "", true, "", opEsquerda},
        {"VL_DESC", "Valor total do desconto", tclDouble, 15, 2, "", false, "", opEsquerda},
        {"VL_SERV", "Valor da prestação de serviços", tclDouble, 15, 2, "", true, "", opEsquerda},
        {"VL_SERV_NT", "Valor total dos serviços não-tributados pelo ICMS", tclDouble, 15, 2, "",
         false, "", opEsquerda},
        {"VL_TERC", "Valores cobrados em nome de terceiros", tclDouble, 15, 2, "", false, "",
         opEsquerda},
        {"VL_DA", "Valor de outras despesas indicadas no documento fiscal", tclDouble, 15, 2, "",
         false, "", opEsquerda},
        {"VL_BC_ICMS", "Valor da base de cálculo do ICMS", tclDouble, 15, 2, "", false, "",
         opEsquerda},
        {"VL_ICMS", "Valor do ICMS", tclDouble, 15, 2, "", false, "", opEsquerda},
        {"COD_INF", "Código da informação complementar (campo 02 do Registro 0450)", tclString, 6,
         0, "", false, "", opEsquerda},
        {"VL_PIS", "Valor do PIS/PASEP", tclDouble, 15, 2, "", false, "", opEsquerda},
        {"VL_COFINS", "Valor da COFINS", tclDouble, 15, 2, "", false, "", opEsquerda},
        {"COD_DOC", "Código do documento no sistema", tclCampoDataSet, 10, 0, "", true, "",
         opEsquerda},
        {"FLG_DOC", "Indicador do documento no sistema", tclCampoDataSet, 1, 0, "", true, "",
         opEsquerda},
        {"SIS_DOC", "Sistema de origem da chave do documento", tclCampoDataSet, 10, 0, "", true, "",
         opEsquerda},
        {"CHV_DOC", "Chave de escrituração da chave do documento", tclCampoDataSet, 8, 0, "", true,
         "", opEsquerda},
    });
}

// Paired with D505 as D101 is with D105: the PIS and the COFINS of one bill go into separate
// records, and both exist for tpsPisCofins alone.
bool TLayOutSPEDD501::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins;
}

void TLayOutSPEDD501::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // CST_PIS stands before VL_ITEM here, while D101 has them the other way round and puts
    // IND_NAT_FRT in front. The entries should not be copied between the two records as a block,
    // because the places of the columns would change.
    Declarar({
        {"REG", "Texto fixo contendo \"D501\"", tclString, 4, 0, "D501", true, "", opEsquerda},
        {"CST_PIS", "Código da situação tributária referente ao PIS", tclInteger, 2, 0, "", true,
         "0", opEsquerda},
        {"VL_ITEM", "Valor total dos itens", tclDouble, 15, 2, "", true, "", opEsquerda},
        {"NAT_BC_CRED", "Código da base de cálculo do crédito", tclString, 2, 0, "", false, "0",
         opEsquerda},
        {"VL_BC_PIS", "Valor da base de cálculo do PIS", tclDouble, 15, 2, "", false, "",
         opEsquerda},
        {"ALIQ_PIS", "Alíquota do PIS (em percentual)", tclDouble, 8, 4, "", false, "", opEsquerda},
        {"VL_PIS", "Valor do PIS", tclDouble, 15, 2, "", false, "", opEsquerda},
        {"COD_CTA", "Código da conta analítica contábil debitada/creditada", tclString, 60, 0, "",
         false, "", opEsquerda},
    });
}

void TLayOutSPEDD501::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    TLayOutSPEDTabela::FormatarCampoExportacao(NomeCampo, Valor);
    EsvaziarNaturezaNula(NomeCampo, Valor);
}

bool TLayOutSPEDD505::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins;
}

void TLayOutSPEDD505::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // Follows the column order of D501, with the CST ahead of VL_ITEM, and not that of D105.
    // NAT_BC_CRED again has the fill "0", so this record also needs the export hook below.
    Declarar({
        {"REG", "Texto fixo contendo \"D505\"", tclString, 4, 0, "D505", true, "", opEsquerda},
        {"CST_COFINS", "Código da situação tributária referente ao COFINS", tclInteger, 2, 0, "",
         true, "0", opEsquerda},
        {"VL_ITEM", "Valor total dos itens", tclDouble, 15, 2, "", true, "", opEsquerda},
        {"NAT_BC_CRED", "Código da base de cálculo do crédito", tclString, 2, 0, "", false, "0",
         opEsquerda},
        {"VL_BC_COFINS", "Valor da base de cálculo do COFINS", tclDouble, 15, 2, "", false, "",
         opEsquerda},
        {"ALIQ_COFINS", "Alíquota do COFINS (em percentual)", tclDouble, 8, 4, "", false, "",
         opEsquerda},
        {"VL_COFINS", "Valor do COFINS", tclDouble, 15, 2, "", false, "", opEsquerda},
        {"COD_CTA", "Código da conta analítica contábil debitada/creditada", tclString, 60, 0, "",
         false, "", opEsquerda},
    });
}

// Together with D101, D105 and D501 this completes the set of records here that declare
// NAT_BC_CRED. Another record that gains the field needs the same two calls in the same order, or
// an absent nature would be exported as "00".
void TLayOutSPEDD505::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    TLayOutSPEDTabela::FormatarCampoExportacao(NomeCampo, Valor);
    EsvaziarNaturezaNula(NomeCampo, Valor);
}

bool TLayOutSPEDD590::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsIcmsIpi || Tipo == tpsContimatic;
}

void TLayOutSPEDD590::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // Groups by CST, CFOP and rate as D190 does, but adds VL_BC_ICMS_UF and VL_ICMS_UF between the
    // ICMS amount and the reduction, which makes 11 columns against 9. CST_ICMS is text here and
    // an integer in D190, and the base and the ICMS amount carry the true flag that they lack
    // there. Shared filling code has to allow for these differences.
    Declarar({
        {"REG", "Texto fixo contendo \"D590\"", tclString, 4, 0, "D590", true, "", opEsquerda},
        {"CST_ICMS", "Código da situação tributária", tclString, 3, 0, "", true, "0", opEsquerda},
        {"CFOP", "Código fiscal de operação e prestação", tclInteger, 4, 0, "", true, "0",
         opEsquerda},
        {"ALIQ_ICMS", "Alíquota do ICMS", tclCurrency, 15, 2, "", false, "", opEsquerda},
        {"VL_OPR",
         "Valor da operação correspondente à combinação de CST_ICMS, CFOP e alíquota do ICMS",
         tclCurrency, 15, 2, "", true, "", opEsquerda},
        {"VL_BC_ICMS", "Parcela correspondente ao valor da base de cálculo do ICMS", tclCurrency,
         15, 2, "", true, "", opEsquerda},
        {"VL_ICMS", "Parcela correspondente ao valor do ICMS", tclCurrency, 15, 2, "", true, "",
         opEsquerda},
        {"VL_BC_ICMS_UF",
         "Parcela correspondente ao valor da base de cálculo do ICMS de outras UFs", tclCurrency,
         15, 2, "", true, "", opEsquerda},
        {"VL_ICMS_UF", "Parcela correspondente ao valor do ICMS de outras UFs", tclCurrency, 15, 2,
         "", true, "", opEsquerda},
        {"VL_RED_BC", "Valor não tributado em função da redução da base de cálculo do ICMS",
         tclCurrency, 15, 2, "", true, "", opEsquerda},
        {"COD_OBS", "Código da observação (campo 02 do Registro 0460)", tclString, 6, 0, "", false,
         "", opEsquerda},
    });
}

bool TLayOutSPEDD600::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins || Tipo == tpsIcmsIpi || Tipo == tpsContimatic;
}

void TLayOutSPEDD600::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // As in D500, the type chooses between two complete lists and anything that is not fiscal
    // falls through to the PIS/COFINS one.
    if (FiscalD(TipoProcessamentoSPED())) {
        // The fiscal form consolidates the documents of a single date, DT_DOC, and splits them by
        // consumption class, COD_CONS. The PIS/COFINS form has neither column.
        Declarar({
            {"REG", "Texto fixo contendo \"D600\"", tclString, 4, 0, "D600", false, "", opEsquerda},
            {"COD_MOD", "Código do modelo do documento fiscal", tclString, 2, 0, "", false, "",
             opEsquerda},
            {"COD_MUN", "Código do município dos terminais faturados", tclInteger, 7, 0, "", false,
             "", opEsquerda},
            {"SER", "Série do documento fiscal", tclString, 4, 0, "", false, "", opEsquerda},
            {"SUB", "Subsérie do documento fiscal", tclInteger, 3, 0, "", false, "", opEsquerda},
            {"COD_CONS", "Código de classe de consumo", tclInteger, 2, 0, "", false, "",
             opEsquerda},
            {"QTD_CONS", "Quantidade de documentos consolidados neste registro", tclInteger, 15, 0,
             "", false, "", opEsquerda},
            {"DT_DOC", "Data dos documentos consolidados", tclInteger, 8, 0, "", false, "0",
             opEsquerda},
            {"VL_DOC", "Valor total acumulado dos documentos fiscais", tclCurrency, 15, 2, "",
             false, "", opEsquerda},
            {"VL_DESC", "Valor acumulado dos descontos", tclCurrency, 15, 2, "", false, "",
             opEsquerda},
            {"VL_SERV", "Valor acumulado das prestações de serviços tributados pelo ICMS",
             tclCurrency, 15, 2, "", false, "", opEsquerda},
            {"VL_SERV_NT", "Valor acumulado dos serviços não-tributados pelo ICMS", tclCurrency, 15,
             2, "", false, "", opEsquerda},
            {"VL_TERC", "Valores cobrados em nome de terceiros", tclCurrency, 15, 2, "", false, "",
             opEsquerda},
            {"VL_DA", "Valor acumulado das despesas acessórias", tclCurrency, 15, 2, "", false, "",
             opEsquerda},
            {"VL_BC_ICMS", "Valor acumulado da base de cálculo do ICMS", tclCurrency, 15, 2, "",
             false, "", opEsquerda},
            {"VL_ICMS", "Valor acumulado do ICMS", tclCurrency, 15, 2, "", false, "", opEsquerda},
            {"VL_PIS", "Valor do PIS/PASEP", tclCurrency, 15, 2, "", false, "", opEsquerda},
            {"VL_COFINS", "Valor da COFINS", tclCurrency, 15, 2, "", false, "", opEsquerda},
        });
        // Keeps the two lists apart; falling through would declare the shared columns a second
        // time with other types.
        return;
    }
    // This form covers a period, from DT_DOC_INI to DT_DOC_FIN, and splits the revenue by IND_REC
    // where the fiscal form has COD_CONS. Both indicators stand sixth, but from the date onward
    // the extra column shifts the rest by one: VL_DOC is the ninth entry in the fiscal list and
    // the tenth here. QTD_CONS is also narrower, at 10 digits against 15.
    Declarar({
        {"REG", "Texto fixo contendo \"D600\"", tclString, 4, 0, "D600", true, "", opEsquerda},
        {"COD_MOD", "Código do modelo do documento fiscal", tclString, 2, 0, "", true, "",
         opEsquerda},
        {"COD_MUN", "Código do município dos terminais faturados", tclInteger, 7, 0, "", false, "0",
         opEsquerda},
        {"SER", "Série do documento fiscal", tclString, 4, 0, "", false, "", opEsquerda},
        {"SUB", "Subsérie do documento fiscal", tclString, 3, 0, "", false, "", opEsquerda},
        {"IND_REC", "Indicador do tipo de receita", tclInteger, 1, 0, "", true, "", opEsquerda},
        {"QTD_CONS", "Quantidade de documentos consolidados neste registro", tclInteger, 10, 0, "",
         true, "", opEsquerda},
        {"DT_DOC_INI", "Data inicial dos documentos consolidados no período", tclString, 8, 0, "",
         true, "", opEsquerda},
        {"DT_DOC_FIN", "Data final dos documentos consolidados no período", tclString, 8, 0, "",
         true, "", opEsquerda},
        {"VL_DOC", "Valor total acumulado dos documentos fiscais", tclDouble, 15, 2, "", true, "",
         opEsquerda},
        {"VL_DESC", "Valor acumulado dos descontos", tclDouble, 15, 2, "", false, "", opEsquerda},
        {"VL_SERV", "Valor acumulado das prestações de serviços tributados pelo ICMS", tclDouble,
         15, 2, "", true, "", opEsquerda},
        {"VL_SERV_NT", "Valor acumulado dos serviços não-tributados pelo ICMS", tclDouble, 15, 2,
         "", false, "", opEsquerda},
        {"VL_TERC", "Valores cobrados em nome de terceiros", tclDouble, 15, 2, "", false, "",
         opEsquerda},
        {"VL_DA", "Valor acumulado das despesas acessórias", tclDouble, 15, 2, "", false, "",
         opEsquerda},
        {"VL_BC_ICMS", "Valor acumulado da base de cálculo do ICMS", tclDouble, 15, 2, "", false,
         "", opEsquerda},
        {"VL_ICMS", "Valor acumulado do ICMS", tclDouble, 15, 2, "", false, "", opEsquerda},
        {"VL_PIS", "Valor do PIS/PASEP", tclDouble, 15, 2, "", false, "", opEsquerda},
        {"VL_COFINS", "Valor da COFINS", tclDouble, 15, 2, "", false, "", opEsquerda},
    });
}

// D601 and D605 detail the D600 consolidation by contribution, so they exist just for the type
// that uses its period form.
bool TLayOutSPEDD601::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins;
}

void TLayOutSPEDD601::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // The values are accumulated by service class, so one consolidation can need several of these
    // lines. There is no NAT_BC_CRED among the columns, which is why this record and D605 have no
    // export hook for it.
    Declarar({
        {"REG", "Texto fixo contendo \"D601\"", tclString, 4, 0, "D601", true, "", opEsquerda},
        {"COD_CLASS", "Código de classificação do item do serviço de comunicação", tclInteger, 4, 0,
         "", true, "0", opEsquerda},
        {"VL_ITEM", "Valor acumulado do item", tclDouble, 15, 2, "", true, "", opEsquerda},
        {"VL_DESC", "Valor acumulado dos descontos/exclusões", tclDouble, 15, 2, "", false, "",
         opEsquerda},
        {"CST_PIS", "Código da situação tributária referente ao PIS", tclInteger, 2, 0, "", true,
         "0", opEsquerda},
        {"VL_BC_PIS", "Valor da base de cálculo do PIS", tclDouble, 15, 2, "", false, "",
         opEsquerda},
        {"ALIQ_PIS", "Alíquota do PIS (em percentual)", tclDouble, 8, 4, "", false, "", opEsquerda},
        {"VL_PIS", "Valor do PIS", tclDouble, 15, 2, "", false, "", opEsquerda},
        {"COD_CTA", "Código da conta analítica contábil debitada/creditada", tclString, 60, 0, "",
         false, "", opEsquerda},
    });
}

bool TLayOutSPEDD605::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins;
}

void TLayOutSPEDD605::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // Same columns and order as D601 with COFINS in place of PIS. COD_CLASS, VL_ITEM and VL_DESC
    // are common to both, so changes to their width or type should be made in the two lists.
    Declarar({
        {"REG", "Texto fixo contendo \"D605\"", tclString, 4, 0, "D605", true, "", opEsquerda},
        {"COD_CLASS", "Código de classificação do item do serviço de comunicação", tclInteger, 4, 0,
         "", true, "0", opEsquerda},
        {"VL_ITEM", "Valor acumulado do item", tclDouble, 15, 2, "", true, "", opEsquerda},
        {"VL_DESC", "Valor acumulado dos descontos/exclusões", tclDouble, 15, 2, "", false, "",
         opEsquerda},
        {"CST_COFINS", "Código da situação tributária referente ao COFINS", tclInteger, 2, 0, "",
         true, "0", opEsquerda},
        {"VL_BC_COFINS", "Valor da base de cálculo do COFINS", tclDouble, 15, 2, "", false, "",
         opEsquerda},
        {"ALIQ_COFINS", "Alíquota do COFINS (em percentual)", tclDouble, 8, 4, "", false, "",
         opEsquerda},
        {"VL_COFINS", "Valor do COFINS", tclDouble, 15, 2, "", false, "", opEsquerda},
        {"COD_CTA", "Código da conta analítica contábil debitada/creditada", tclString, 60, 0, "",
         false, "", opEsquerda},
    });
}

bool TLayOutSPEDD990::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins || Tipo == tpsIcmsIpi || Tipo == tpsContimatic;
}

void TLayOutSPEDD990::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // The count uses tclCurrency with 0 decimals, so it is a whole number of up to 15 digits in
    // spite of its type. Nothing in this class counts lines; the total has to be supplied once the
    // rest of the block is known.
    Declarar({
        {"REG", "Texto fixo contendo \"D990\"", tclString, 4, 0, "D990", true, "", opEsquerda},
        {"QTD_LIN_D", "Quantidade total de linhas do Bloco D", tclCurrency, 15, 0, "", true, "",
         opEsquerda},
    });
}
