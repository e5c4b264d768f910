/*
 * Declares the columns of the block C records and adapts single values while a line is exported or
 * imported. DefinirCampos fills the ordered list of columns, and C170, C175, C190 and C195 ask
 * TipoProcessamentoSPED there, because one code can name different columns in different kinds of
 * file. DeclaraPara keeps some records to certain kinds. The formatting hooks call
 * TLayOutSPEDTabela first and then change its result. C100 carries a flag, FSemImpostos, from
 * Exportarlinha to its export hook, so the flag must be set before the columns of the line are
 * formatted.
 */
#include "U_LayOutSPEDBlocoC.h"

#include "U_ClientDataSet.h"
#include "U_Field.h"

namespace {

// The two kinds of file that carry C140, C141, C191 and C197. C001 does not use this test: its own
// names EFD Contribuições and the ICMS/IPI file and leaves tpsContimatic out.
bool FiscalC(TTipoProcessamentoSPED Tipo) {
    return Tipo == tpsIcmsIpi || Tipo == tpsContimatic;
}

// The name against a field name in capitals, compared in place (the hooks below run for every
// value of every item): exactly, or without regard to case. A name with characters beyond ASCII
// is left to the comparison without case of the texts.
bool NomeIgual(const QString& Nome, QLatin1String Outro, bool SemCaixa = false) {
    // Different lengths settle the matter without reading a character, and equal ones let the loop
    // index Outro without a bounds check of its own.
    if (Nome.size() != Outro.size())
        return false;
    for (qsizetype i = 0; i < Nome.size(); ++i) {
        char16_t c = Nome[i].unicode();
        // The folding below knows only a to z. The first character from 0x80 on therefore hands
        // both whole names to Qt, whose answer replaces that of the loop. An exact comparison
        // needs no folding and goes on character by character.
        if (SemCaixa && c >= 0x80)
            return Nome.compare(Outro, Qt::CaseInsensitive) == 0;
        // Only Nome is raised to capitals, 'n' (0x6E) becoming 'N' (0x4E), which is why Outro has
        // to be given in capitals: a small letter in it could not match here.
        if (SemCaixa && c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
        // The cast to uchar keeps a Latin-1 character above 0x7F positive; where char is signed it
        // would turn negative and differ from the same character in UTF-16.
        if (c != uchar(Outro[i].toLatin1()))
            return false;
    }
    return true;
}

// A formatted number that is zero ("0", "0,000", "0,0000").
bool ValorZero(const QString& Valor) {
    // Without this test the loop would make no turn and an empty value would count as zero.
    if (Valor.isEmpty())
        return false;
    // "0,0000" passes as zero and "0,0100" fails at the 1. A minus sign fails as well, so "-0,00"
    // is not taken for zero. Comma and point are both accepted as the decimal separator.
    for (const QChar c : Valor)
        if (c != u'0' && c != u',' && c != u'.')
            return false;
    return true;
}

}  // namespace

bool TLayOutSPEDC001::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins || Tipo == tpsIcmsIpi;
}

void TLayOutSPEDC001::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // A row without IND_MOV opens the block as one without data; "0" has to be supplied when
    // records follow.
    Declarar({
        {"REG", "Texto fixo contendo \"C001\"", tclString, 4, 0, "C001", true, "", opEsquerda},
        {"IND_MOV",
         "Indicador de movimento: 0 - Bloco com dados informados; 1 - Bloco sem dados informados",
         tclString, 1, 0, "1", true, "1", opEsquerda},
    });
}

// The establishment record belongs to EFD Contribuições alone, as A010 does in block A.
bool TLayOutSPEDC010::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins;
}

void TLayOutSPEDC010::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // IND_ESCRI falls back on "2", by document and item, so an establishment assessed in
    // consolidated form needs an explicit "1". CNPJ is filled with zeros to its 14 places.
    Declarar({
        {"REG", "Texto fixo contendo \"C010\"", tclString, 4, 0, "C010", true, "", opEsquerda},
        {"CNPJ", "Número de inscrição do estabelecimento no CNPJ", tclString, 14, 0, "", true, "0",
         opEsquerda},
        {"IND_ESCRI",
         "Indicador da apuração das contribuições: 1 - Consolidada; 2 - Por documento e item",
         tclString, 1, 0, "2", false, "2", opEsquerda},
    });
}

// Reads the mark of the row before the columns are formatted, because FormatarCampoExportacao sees
// one field name and one value, not the row. The flag is set anew for every line, so a marked
// document leaves no trace on the next one.
QString TLayOutSPEDC100::Exportarlinha(TClientDataSet* DataSet) {
    // A null data set and a data set without this column both leave the pointer null, and the
    // document then keeps its taxes. A query may therefore do without CFOP_5929.
    const TField* cfop5929 = DataSet ? DataSet->FindField(QStringLiteral("CFOP_5929")) : nullptr;
    // Only an exact "S" switches the taxes off; "s", "N" or an empty value keep them.
    FSemImpostos = cfop5929 && cfop5929->AsString() == QLatin1String("S");
    return TLayOutSPEDTabela::Exportarlinha(DataSet);
}

void TLayOutSPEDC100::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // These 29 entries are the columns of the written line. COD_MOD and COD_SIT are two-place
    // codes filled with zeros, so a status of 0 goes out as "00". DT_DOC and DT_E_S have no fill
    // character, which is why the import hook has to restore a lost leading zero itself.
    Declarar({
        {"REG", "Texto fixo contendo \"C100\"", tclString, 4, 0, "C100", true, "", opEsquerda},
        {"IND_OPER", "Indicador do tipo de operação: 0 - Entrada; 1 - Saída", tclString, 1, 0, "",
         true, "", opEsquerda},
        {"IND_EMIT",
         "Indicador do emitente do documento fiscal: 0 - Emissão própria; 1 - Terceiros", tclString,
         1, 0, "", true, "", opEsquerda},
        {"COD_PART", "Código do participante (campo 02 do Registro 0150)", tclString, 60, 0, "",
         true, "", opEsquerda},
        {"COD_MOD", "Código do modelo do documento fiscal", tclString, 2, 0, "", true, "0",
         opEsquerda},
        {"COD_SIT", "Código da situação do documento fiscal", tclInteger, 2, 0, "", true, "0",
         opEsquerda},
        {"SER", "Série do documento fiscal", tclString, 3, 0, "", false, "", opEsquerda},
        {"NUM_DOC", "Número do documento fiscal", tclString, 9, 0, "", true, "", opEsquerda},
        {"CHV_NFE", "Chave da Nota Fiscal Eletrônica", tclString, 44, 0, "", false, "", opEsquerda},
        {"DT_DOC", "Data da emissão do documento fiscal", tclString, 8, 0, "", true, "",
         opEsquerda},
        {"DT_E_S", "Data da entrada ou da saída", tclString, 8, 0, "", false, "", opEsquerda},
        {"VL_DOC", "Valor total do documento fiscal", tclCurrency, 15, 2, "", true, "", opEsquerda},
        {"IND_PGTO", "Indicador do tipo de pagamento", tclString, 1, 0, "", true, "", opEsquerda},
        {"VL_DESC", "Valor total do desconto", tclCurrency, 15, 2, "", false, "", opEsquerda},
        {"VL_ABAT_NT", "Abatimento não tributado e não comercial", tclCurrency, 15, 2, "", false,
         "", opEsquerda},
        {"VL_MERC", "Valor total das mercadorias e serviços", tclCurrency, 15, 2, "", false, "",
         opEsquerda},
        {"IND_FRT", "Indicador do tipo do frete", tclString, 1, 0, "", true, "", opEsquerda},
        {"VL_FRT", "Valor do frete indicado no documento fiscal", tclCurrency, 15, 2, "", false, "",
         opEsquerda},
        {"VL_SEG", "Valor do seguro indicado no documento fiscal", tclCurrency, 15, 2, "", false,
         "", opEsquerda},
        {"VL_OUT_DA", "Valor de outras despesas acessórias", tclCurrency, 15, 2, "", false, "",
         opEsquerda},
        {"VL_BC_ICMS", "Valor da base de cálculo do ICMS", tclCurrency, 15, 2, "", false, "",
         opEsquerda},
        {"VL_ICMS", "Valor do ICMS", tclCurrency, 15, 2, "", false, "", opEsquerda},
        {"VL_BC_ICMS_ST", "Valor da base de cálculo do ICMS substituição tributária", tclCurrency,
         15, 2, "", false, "", opEsquerda},
        {"VL_ICMS_ST", "Valor do ICMS retido por substituição tributária", tclCurrency, 15, 2, "",
         false, "", opEsquerda},
        {"VL_IPI", "Valor total do IPI", tclCurrency, 15, 2, "", false, "", opEsquerda},
        {"VL_PIS", "Valor total do PIS", tclCurrency, 15, 2, "", false, "", opEsquerda},
        {"VL_COFINS", "Valor total da COFINS", tclCurrency, 15, 2, "", false, "", opEsquerda},
        {"VL_PIS_ST", "Valor total do PIS retido por substituição tributária", tclCurrency, 15, 2,
         "", false, "", opEsquerda},
        {"VL_COFINS_ST", "Valor total da COFINS retida por substituição tributária", tclCurrency,
         15, 2, "", false, "", opEsquerda},
    });
    // Fields kept in the row and not written. The start of 30 follows the 29 columns above, so
    // COD_DOC takes place 30 and CHV_DOC place 37; a further written column would move this start
    // to 31.
    Declarar(
        {
            {"COD_DOC", "Código do documento no sistema", tclCampoDataSet, 10, 0, "", true, "",
             opEsquerda},
            {"COD_FATURA_NF", "Número da fatura do documento", tclCampoDataSet, 20, 0, "", true, "",
             opEsquerda},
            {"COD_SISTEMA", "Sistema de origem do documento", tclCampoDataSet, 10, 0, "", true, "",
             opEsquerda},
            {"CHV_ESCRITA", "Chave de escrituração do documento", tclCampoDataSet, 6, 0, "", true,
             "", opEsquerda},
            {"QTD_PROC_REF", "Quantidade de processos referenciados do documento", tclCampoDataSet,
             3, 0, "", true, "", opEsquerda},
            {"QTD_OBS_AJ", "Quantidade de ajustes do documento com observação", tclCampoDataSet, 3,
             0, "", true, "", opEsquerda},
            {"SIS_DOC", "Sistema de origem da chave do documento", tclCampoDataSet, 10, 0, "", true,
             "", opEsquerda},
            {"CHV_DOC", "Chave de escrituração da chave do documento", tclCampoDataSet, 8, 0, "",
             true, "", opEsquerda},
        },
        30);
    // The mark that Exportarlinha looks up. Place 998 keeps it well behind the written columns,
    // and its type keeps it out of the line.
    Declarar({{"CFOP_5929", "Documento cujos impostos não são escriturados", tclCampoDataSet, 1, 0,
               "", false, "", opEsquerda}},
             998);
    // The key of the row during import, last of all at 999. C170 holds its counterpart,
    // ID_INTEG_REVERSA_PAI, at the same place, and through the pair an item finds its document.
    Declarar({{"ID_INTEG_REVERSA", "Chave de ligação da linha na importação", tclCampoDataSet, 30,
               0, "", true, "", opEsquerda}},
             999);
}

// A date that was held as a number arrives without the zero of days 1 to 9: "5032024" has seven
// digits and is filled up to "05032024". Eight characters stay as they are, and a longer text does
// too, because rightJustified does not cut unless told to.
void TLayOutSPEDC100::FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                              TTipoCampoLayout Tipo) {
    TLayOutSPEDTabela::FormatarCampoImportacao(NomeCampo, Valor, Tipo);
    // Empty has to be left alone, since filling it would make "00000000" of a missing date. The
    // names are compared with regard to case, so they must arrive in capitals as declared.
    if (!Valor.isEmpty() &&
        (NomeCampo == QLatin1String("DT_DOC") || NomeCampo == QLatin1String("DT_E_S")))
        Valor = Valor.rightJustified(8, u'0');
}

// Empties the tax columns of a document that Exportarlinha has marked. The base class formats
// first so that the clearing has the last word. Only the content goes: the columns stay in the
// line, and those after them keep their places.
void TLayOutSPEDC100::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    TLayOutSPEDTabela::FormatarCampoExportacao(NomeCampo, Valor);
    if (!FSemImpostos || Valor.isEmpty())
        return;
    // Static, so the list is built once and not for each column of a marked document. It holds
    // base and amount of ICMS and ICMS-ST and the four PIS and COFINS amounts. VL_IPI is not among
    // them and keeps its value, as do VL_DOC and VL_MERC. The spelling must follow DefinirCampos,
    // as contains regards case.
    static const QStringList impostos = {
        QStringLiteral("VL_BC_ICMS"),    QStringLiteral("VL_ICMS"),
        QStringLiteral("VL_BC_ICMS_ST"), QStringLiteral("VL_ICMS_ST"),
        QStringLiteral("VL_PIS"),        QStringLiteral("VL_COFINS"),
        QStringLiteral("VL_PIS_ST"),     QStringLiteral("VL_COFINS_ST")};
    if (impostos.contains(NomeCampo))
        Valor.clear();
}

void TLayOutSPEDC110::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // COD_INF is required and the text is not, so a line can consist of the code alone, whose
    // wording stands in record 0450.
    Declarar({
        {"REG", "Texto fixo contendo \"C110\"", tclString, 4, 0, "C110", true, "", opEsquerda},
        {"COD_INF",
         "Código da informação complementar do documento fiscal (campo 02 do Registro "
         "0450)",
         tclString, 6, 0, "", true, "", opEsquerda},
        {"TXT_COMPL", "Descrição complementar do código de referência", tclString, 255, 0, "",
         false, "", opEsquerda},
    });
}

void TLayOutSPEDC120::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // COD_DOC_IMP tells which kind of import document the number belongs to, so the two have to
    // come from the same source row. The PIS and COFINS amounts are optional and have no fallback.
    Declarar({
        {"REG", "Texto fixo contendo \"C120\"", tclString, 4, 0, "C120", true, "", opEsquerda},
        {"COD_DOC_IMP",
         "Documento de importação: 0 - Declaração de Importação; 1 - Declaração Simplificada de "
         "Importação",
         tclString, 1, 0, "", true, "", opEsquerda},
        {"NUM_DOC_IMP", "Número do documento de importação", tclString, 10, 0, "", true, "",
         opEsquerda},
        {"VL_PIS_IMP", "Valor pago de PIS na importação", tclCurrency, 15, 2, "", false, "",
         opEsquerda},
        {"VL_COFINS_IMP", "Valor pago de COFINS na importação", tclCurrency, 15, 2, "", false, "",
         opEsquerda},
        // The act of drawback is alphanumeric: written as it stands.
        {"NUM_ACDRAW", "Número do ato concessório do regime drawback", tclString, 20, 0, "", false,
         "", opEsquerda},
    });
}

bool TLayOutSPEDC140::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return FiscalC(Tipo);
}

void TLayOutSPEDC140::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // One line for the credit title as a whole, with the instalments in C141: a title of 300,00
    // payable in three parts has QTD_PARC 3, VL_TIT 300,00 and three C141 lines whose VL_PARC add
    // up to that total.
    Declarar({
        {"REG", "Texto fixo contendo \"C140\"", tclString, 4, 0, "C140", true, "", opEsquerda},
        {"IND_EMIT", "Indicador do emitente do título: 0 - Emissão própria; 1 - Terceiros",
         tclString, 1, 0, "", true, "", opEsquerda},
        {"IND_TIT", "Indicador do tipo de título de crédito", tclString, 2, 0, "", true, "",
         opEsquerda},
        {"DESC_TIT", "Descrição complementar do título de crédito", tclString, 254, 0, "", false,
         "", opEsquerda},
        {"NUM_TIT", "Número ou código identificador do título de crédito", tclString, 60, 0, "",
         true, "", opEsquerda},
        {"QTD_PARC", "Quantidade de parcelas a receber/pagar", tclInteger, 2, 0, "", true, "",
         opEsquerda},
        {"VL_TIT", "Valor total dos títulos de créditos", tclCurrency, 15, 2, "", true, "",
         opEsquerda},
    });
}

// Has to agree with C140, since an instalment makes no sense without its title; both ask FiscalC
// for that reason.
bool TLayOutSPEDC141::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return FiscalC(Tipo);
}

void TLayOutSPEDC141::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // NUM_PARC has no fill character and DT_VCTO has "0": instalment 1 is written as "1", whereas
    // a due date held as 5032024 becomes "05032024".
    Declarar({
        {"REG", "Texto fixo contendo \"C141\"", tclString, 4, 0, "C141", true, "", opEsquerda},
        {"NUM_PARC", "Número da parcela a receber/pagar", tclInteger, 2, 0, "", true, "",
         opEsquerda},
        // A date as a number: days 1 to 9 keep their leading zero.
        {"DT_VCTO", "Data de vencimento da parcela", tclInteger, 8, 0, "", true, "0", opEsquerda},
        {"VL_PARC", "Valor da parcela a receber/pagar", tclCurrency, 15, 2, "", true, "",
         opEsquerda},
    });
}

void TLayOutSPEDC170::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // These 37 columns are common to all kinds of file. The tax codes are filled with zeros to
    // their width, so a CST_ICMS of 0 goes out as "000" and a CST_PIS of 1 as "01". The VL_
    // amounts fall back on "0", while the quantities and rates in reais of PIS and COFINS have no
    // fallback and are even emptied when zero, in FormatarCampoExportacao.
    Declarar({
        {"REG", "Texto fixo contendo \"C170\"", tclString, 4, 0, "C170", true, "", opEsquerda},
        {"NUM_ITEM", "Número sequencial do item no documento fiscal", tclInteger, 3, 0, "", true,
         "", opEsquerda},
        {"COD_ITEM", "Código do item (campo 02 do Registro 0200)", tclString, 60, 0, "", true, "",
         opEsquerda},
        {"DESCR_COMPL", "Descrição complementar do item", tclString, 60, 0, "", false, "",
         opEsquerda},
        {"QTD", "Quantidade do item", tclDouble, 15, 5, "0", false, "", opEsquerda},
        {"UNID", "Unidade do item (campo 02 do Registro 0190)", tclString, 6, 0, "", false, "",
         opEsquerda},
        {"VL_ITEM", "Valor total do item", tclCurrency, 15, 2, "0", true, "", opEsquerda},
        {"VL_DESC", "Valor do desconto comercial", tclCurrency, 15, 2, "0", false, "", opEsquerda},
        {"IND_MOV", "Movimentação física do item: 0 - Sim; 1 - Não", tclString, 1, 0, "0", false,
         "", opEsquerda},
        {"CST_ICMS", "Código da situação tributária referente ao ICMS", tclInteger, 3, 0, "", false,
         "0", opEsquerda},
        {"CFOP", "Código fiscal de operação e prestação", tclInteger, 4, 0, "", true, "0",
         opEsquerda},
        {"COD_NAT", "Código da natureza da operação (campo 02 do Registro 0400)", tclString, 10, 0,
         "", false, "", opEsquerda},
        {"VL_BC_ICMS", "Valor da base de cálculo do ICMS", tclCurrency, 15, 2, "0", false, "",
         opEsquerda},
        {"ALIQ_ICMS", "Alíquota do ICMS", tclCurrency, 6, 2, "0", false, "", opEsquerda},
        {"VL_ICMS", "Valor do ICMS creditado/debitado", tclCurrency, 15, 2, "0", false, "",
         opEsquerda},
        {"VL_BC_ICMS_ST", "Valor da base de cálculo do ICMS substituição tributária", tclCurrency,
         15, 2, "0", false, "", opEsquerda},
        {"ALIQ_ST",
         "Alíquota do ICMS da substituição tributária na unidade da federação de destino",
         tclCurrency, 6, 2, "0", false, "", opEsquerda},
        {"VL_ICMS_ST", "Valor do ICMS referente à substituição tributária", tclCurrency, 15, 2, "0",
         false, "", opEsquerda},
        {"IND_APUR", "Indicador de período de apuração do IPI: 0 - Mensal; 1 - Decendial",
         tclString, 1, 0, "0", false, "", opEsquerda},
        {"CST_IPI", "Código da situação tributária referente ao IPI", tclString, 2, 0, "", false,
         "0", opEsquerda},
        {"COD_ENQ", "Código de enquadramento legal do IPI", tclString, 3, 0, "", false, "",
         opEsquerda},
        {"VL_BC_IPI", "Valor da base de cálculo do IPI", tclCurrency, 15, 2, "0", false, "",
         opEsquerda},
        {"ALIQ_IPI", "Alíquota do IPI", tclCurrency, 6, 2, "0", false, "", opEsquerda},
        {"VL_IPI", "Valor do IPI creditado/debitado", tclCurrency, 15, 2, "0", false, "",
         opEsquerda},
        {"CST_PIS", "Código da situação tributária referente ao PIS", tclInteger, 2, 0, "0", true,
         "0", opEsquerda},
        {"VL_BC_PIS", "Valor da base de cálculo do PIS", tclCurrency, 15, 2, "0", false, "",
         opEsquerda},
        {"ALIQ_PIS", "Alíquota do PIS (em percentual)", tclCurrency, 8, 4, "0", false, "",
         opEsquerda},
        {"QUANT_BC_PIS", "Quantidade - base de cálculo do PIS", tclCurrency, 15, 3, "", false, "",
         opEsquerda},
        {"ALIQ_PIS_QUANT", "Alíquota do PIS (em reais)", tclCurrency, 15, 4, "", false, "",
         opEsquerda},
        {"VL_PIS", "Valor do PIS", tclCurrency, 15, 2, "0", false, "", opEsquerda},
        {"CST_COFINS", "Código da situação tributária referente à COFINS", tclInteger, 2, 0, "0",
         true, "0", opEsquerda},
        {"VL_BC_COFINS", "Valor da base de cálculo da COFINS", tclCurrency, 15, 2, "0", false, "",
         opEsquerda},
        {"ALIQ_COFINS", "Alíquota da COFINS (em percentual)", tclCurrency, 8, 4, "", false, "",
         opEsquerda},
        {"QUANT_BC_COFINS", "Quantidade - base de cálculo da COFINS", tclCurrency, 15, 3, "", false,
         "", opEsquerda},
        {"ALIQ_COFINS_QUANT", "Alíquota da COFINS (em reais)", tclCurrency, 15, 4, "", false, "",
         opEsquerda},
        {"VL_COFINS", "Valor da COFINS", tclCurrency, 15, 2, "0", false, "", opEsquerda},
        {"COD_CTA", "Código da conta analítica contábil debitada/creditada", tclString, 60, 0, "",
         false, "", opEsquerda},
    });
    // Both branches go on at 38, right after COD_CTA, the 37th column. Only one of them runs, so
    // place 38 is the nature of PIS revenue for tpsContimatic and the relieved ICMS in the other
    // layout. A column added to the common list has to move both starts.
    if (TipoProcessamentoSPED() == tpsContimatic) {
        Declarar(
            {
                {"NAT_REC_PIS", "Natureza da receita do PIS", tclString, 3, 0, "", false, "",
                 opEsquerda},
                {"NAT_REC_COFINS", "Natureza da receita da COFINS", tclString, 3, 0, "", false, "",
                 opEsquerda},
            },
            38);
    } else {
        // EFD ICMS/IPI alone (the range leaves it out of EFD Contribuições): the item's relieved
        // ICMS the NF-e takes off its total; empty for an item without one.
        Declarar({{"VL_ABAT_NT", "Valor do abatimento não tributado e não comercial", tclCurrency,
                   15, 2, "", false, "", opEsquerda, 13}},
                 38);
        Declarar({{"ID_INTEG_REVERSA_PAI", "Chave de ligação do documento na importação",
                   tclCampoDataSet, 30, 0, "", true, "", opEsquerda}},
                 999);
    }
}

// Tells by the length of the name whether the export hook can have work: 7 stands for COD_NAT, 12
// for QUANT_BC_PIS, 14 for ALIQ_PIS_QUANT, 15 for QUANT_BC_COFINS and 17 for ALIQ_COFINS_QUANT.
// Other names of these lengths, such as VL_ITEM or VL_BC_COFINS, pass as well and are sorted out
// in the hook. A field newly treated there needs its length here too, or its change would not take
// place.
bool TLayOutSPEDC170::FormataNaExportacao(const QString& NomeCampo) const {
    // The names of the fields below have these lengths; the others are never changed.
    switch (NomeCampo.size()) {
        case 7:
        case 12:
        case 14:
        case 15:
        case 17:
            // A fitting length is not enough: the base class still has its say and can refuse the
            // field.
            return TLayOutSPEDTabela::FormataNaExportacao(NomeCampo);
        default:
            // A field stopped here misses the whole hook, and with it the call to the base class's
            // FormatarCampoExportacao.
            return false;
    }
}

// Each change made here has to bear repetition, because a value passes twice. An emptied COD_NAT
// is simply emptied again, and an emptied quantity no longer counts as zero for ValorZero.
void TLayOutSPEDC170::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    TLayOutSPEDTabela::FormatarCampoExportacao(NomeCampo, Valor);
    // Run twice for every value of the fields FormataNaExportacao lets through: the length of
    // the name alone sets most of them apart, before any character is compared.
    switch (NomeCampo.size()) {
        case 7:
            // The nature of the operation is declared so that column 12 exists and the later ones
            // keep their places, but its content is dropped whatever it is. This is the one
            // comparison here that disregards case.
            if (NomeIgual(NomeCampo, QLatin1String("COD_NAT"), true))
                Valor.clear();
            break;
        case 12:
        case 14:
        case 15:
        case 17:
            // ValorZero is asked first, so names are compared for zeros alone. A "0,000" in
            // QUANT_BC_PIS becomes empty, while "12,500" stays. The full names are needed because
            // the length does not single the field out: VL_BC_COFINS also has 12 characters, and
            // its zero has to remain.
            if (ValorZero(Valor) && (NomeIgual(NomeCampo, QLatin1String("QUANT_BC_PIS")) ||
                                     NomeIgual(NomeCampo, QLatin1String("ALIQ_PIS_QUANT")) ||
                                     NomeIgual(NomeCampo, QLatin1String("QUANT_BC_COFINS")) ||
                                     NomeIgual(NomeCampo, QLatin1String("ALIQ_COFINS_QUANT"))))
                Valor.clear();
            break;
        default:
            break;
    }
}

// Two unrelated records share this code, so the kind of file picks one whole list and nothing is
// common to both but REG.
void TLayOutSPEDC175::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    if (TipoProcessamentoSPED() == tpsPisCofins) {
        // EFD Contribuições: the document summed up in 18 columns, one line for each combination
        // of CFOP, CST and rates, in place of single items. PIS and COFINS can each be given by
        // percentage or by quantity, hence the two pairs of base and rate for each.
        Declarar({
            {"REG", "Texto fixo contendo \"C175\"", tclString, 4, 0, "C175", true, "", opEsquerda},
            {"CFOP", "Código fiscal de operação e prestação", tclInteger, 4, 0, "", true, "0",
             opEsquerda},
            {"VL_OPR", "Valor da operação na combinação de CFOP, CST e alíquotas", tclCurrency, 15,
             2, "", true, "", opEsquerda},
            {"VL_DESC", "Valor do desconto comercial/exclusão", tclCurrency, 15, 2, "", false, "",
             opEsquerda},
            {"CST_PIS", "Código da situação tributária referente ao PIS", tclInteger, 2, 0, "",
             false, "0", opEsquerda},
            {"VL_BC_PIS", "Valor da base de cálculo do PIS", tclCurrency, 15, 2, "", false, "",
             opEsquerda},
            {"ALIQ_PIS", "Alíquota do PIS (em percentual)", tclCurrency, 4, 4, "", false, "",
             opEsquerda},
            {"QUANT_BC_PIS", "Quantidade - base de cálculo do PIS", tclDouble, 15, 3, "", false, "",
             opEsquerda},
            {"ALIQ_PIS_QUANT", "Alíquota do PIS (em reais)", tclCurrency, 15, 2, "", false, "",
             opEsquerda},
            {"VL_PIS", "Valor do PIS", tclCurrency, 15, 2, "0", false, "", opEsquerda},
            {"CST_COFINS", "Código da situação tributária referente à COFINS", tclInteger, 2, 0, "",
             true, "0", opEsquerda},
            {"VL_BC_COFINS", "Valor da base de cálculo da COFINS", tclCurrency, 15, 2, "", false,
             "", opEsquerda},
            {"ALIQ_COFINS", "Alíquota da COFINS (em percentual)", tclCurrency, 4, 4, "", false, "",
             opEsquerda},
            {"QUANT_BC_COFINS", "Quantidade - base de cálculo da COFINS", tclCurrency, 15, 3, "",
             false, "", opEsquerda},
            {"ALIQ_COFINS_QUANT", "Alíquota da COFINS (em reais)", tclCurrency, 15, 4, "", false,
             "", opEsquerda},
            {"VL_COFINS", "Valor da COFINS", tclCurrency, 15, 2, "0", false, "", opEsquerda},
            {"COD_CTA", "Código da conta analítica contábil debitada/creditada", tclString, 60, 0,
             "", false, "", opEsquerda},
            {"INFO_COMPL", "Informação complementar", tclString, 255, 0, "", false, "", opEsquerda},
        });
        // Without this return the five vehicle columns would be declared on top of the 18 above,
        // with a second REG among them.
        return;
    }
    // The other kinds of file: an operation with a vehicle, identified by its chassis. CNPJ and UF
    // of the dealer are optional, the chassis is not.
    Declarar({
        {"REG", "Texto fixo contendo \"C175\"", tclString, 4, 0, "C175", true, "", opEsquerda},
        {"IND_VEIC_OPER", "Indicador do tipo de operação com veículo", tclString, 1, 0, "", true,
         "", opEsquerda},
        {"CNPJ", "CNPJ da concessionária", tclInteger, 14, 0, "", false, "", opEsquerda},
        {"UF", "Sigla da unidade da federação da concessionária", tclString, 2, 0, "", false, "",
         opEsquerda},
        {"CHASSI_VEIC", "Chassi do veículo", tclString, 17, 0, "", true, "", opEsquerda},
    });
}

void TLayOutSPEDC190::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    if (TipoProcessamentoSPED() == tpsPisCofins) {
        // EFD Contribuições: one item summed up over a span of days. Both dates are numbers filled
        // with zeros to eight places, so a first day held as 1032024 is written as "01032024".
        Declarar({
            {"REG", "Texto fixo contendo \"C190\"", tclString, 4, 0, "C190", true, " ", opEsquerda},
            {"COD_MOD", "Código do modelo do documento fiscal", tclString, 2, 0, "", true, " ",
             opEsquerda},
            {"DT_REF_INI", "Data inicial de referência da consolidação", tclInteger, 8, 0, "", true,
             "0", opEsquerda},
            {"DT_REF_FIN", "Data final de referência da consolidação", tclInteger, 8, 0, "", true,
             "0", opEsquerda},
            {"COD_ITEM", "Código do item (campo 02 do Registro 0200)", tclString, 60, 0, "", true,
             " ", opEsquerda},
            {"COD_NCM", "Código da Nomenclatura Comum do Mercosul", tclString, 8, 0, "", false, " ",
             opEsquerda},
            {"EX_IPI", "Código EX, conforme a TIPI", tclString, 3, 0, "", false, " ", opEsquerda},
            {"VL_TOT_ITEM", "Valor total do item", tclCurrency, 15, 2, "", true, "0", opEsquerda},
        });
        // Leaves before the list below, which groups by tax code and not by item and would
        // otherwise be added to this one.
        return;
    }
    // The document grouped by CST_ICMS, CFOP and ICMS rate: items that agree in all three share a
    // line, and one that differs in the rate alone needs another. Twelve columns are written, and
    // the three FCP amounts after COD_OBS remain in the row. The amounts are required and fall
    // back on "0".
    Declarar({
        {"REG", "Texto fixo contendo \"C190\"", tclString, 4, 0, "C190", true, "", opEsquerda},
        {"CST_ICMS", "Código da situação tributária referente ao ICMS", tclInteger, 3, 0, "", true,
         "0", opEsquerda},
        {"CFOP", "Código fiscal de operação e prestação", tclInteger, 4, 0, "", true, "0",
         opEsquerda},
        {"ALIQ_ICMS", "Alíquota do ICMS", tclCurrency, 15, 2, "0", false, "", opEsquerda},
        {"VL_OPR", "Valor da operação na combinação de CST_ICMS, CFOP e alíquota do ICMS",
         tclCurrency, 15, 2, "0", true, "", opEsquerda},
        {"VL_BC_ICMS", "Parcela correspondente ao valor da base de cálculo do ICMS", tclCurrency,
         15, 2, "0", true, "", opEsquerda},
        {"VL_ICMS", "Parcela correspondente ao valor do ICMS", tclCurrency, 15, 2, "0", true, "",
         opEsquerda},
        {"VL_BC_ICMS_ST", "Parcela correspondente ao valor da base de cálculo do ICMS-ST",
         tclCurrency, 15, 2, "0", true, "", opEsquerda},
        {"VL_ICMS_ST", "Parcela correspondente ao valor do ICMS-ST", tclCurrency, 15, 2, "0", true,
         "", opEsquerda},
        {"VL_RED_BC", "Valor não tributado em função da redução da base de cálculo do ICMS",
         tclCurrency, 15, 2, "0", true, "", opEsquerda},
        {"VL_IPI", "Parcela correspondente ao valor do IPI", tclCurrency, 15, 2, "0", true, "",
         opEsquerda},
        {"COD_OBS", "Código da observação do lançamento fiscal (campo 02 do Registro 0460)",
         tclString, 6, 0, "", false, "", opEsquerda},
        // The FCP of the group, which C191 writes under it.
        {"VL_FCP_OP", "FCP da operação própria", tclCampoDataSet, 15, 2, "", false, "", opEsquerda},
        {"VL_FCP_ST", "FCP da substituição tributária", tclCampoDataSet, 15, 2, "", false, "",
         opEsquerda},
        {"VL_FCP_RET", "FCP retido anteriormente por substituição tributária", tclCampoDataSet, 15,
         2, "", false, "", opEsquerda},
    });
}

// Goes with the C190 of these kinds of file; the C190 of EFD Contribuições declares no FCP fields
// from which the amounts could come.
bool TLayOutSPEDC191::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return FiscalC(Tipo);
}

void TLayOutSPEDC191::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // The three amounts bear the names under which C190 keeps them in its row, so a name changed
    // in one list has to be changed in the other. REG is of type tclValorFixo here, while the
    // other records of this block declare it as tclString.
    Declarar({
        {"REG", "Texto fixo contendo \"C191\"", tclValorFixo, 4, 0, "C191", true, "", opEsquerda},
        {"VL_FCP_OP", "Valor do FCP vinculado à operação própria", tclCurrency, 15, 2, "0", true,
         "", opEsquerda},
        {"VL_FCP_ST", "Valor do FCP vinculado à operação de substituição tributária", tclCurrency,
         15, 2, "0", true, "", opEsquerda},
        {"VL_FCP_RET", "Valor do FCP retido anteriormente por substituição tributária", tclCurrency,
         15, 2, "0", true, "", opEsquerda},
    });
}

void TLayOutSPEDC195::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    if (TipoProcessamentoSPED() == tpsPisCofins) {
        // EFD Contribuições: the COFINS side of a consolidated item, told apart by participant,
        // CST, CFOP and rate. CNPJ_CPF_PART takes a CNPJ of 14 digits or a CPF of 11, and its fill
        // is a blank because zeros would make a CPF look like a CNPJ.
        Declarar({
            {"REG", "Texto fixo contendo \"C195\"", tclString, 4, 0, "C195", true, " ", opEsquerda},
            {"CNPJ_CPF_PART", "CNPJ/CPF do participante", tclString, 14, 0, "", true, " ",
             opEsquerda},
            {"CST_COFINS", "Código da situação tributária referente à COFINS", tclInteger, 2, 0, "",
             true, "0", opEsquerda},
            {"CFOP", "Código fiscal de operação e prestação", tclInteger, 4, 0, "", true, "0",
             opEsquerda},
            {"VL_ITEM", "Valor do item", tclCurrency, 15, 2, "", true, "0", opEsquerda},
            {"VL_DESC", "Valor do desconto comercial", tclCurrency, 15, 2, "", false, "0",
             opEsquerda},
            {"VL_BC_COFINS", "Valor da base de cálculo da COFINS", tclCurrency, 15, 2, "", false,
             "0", opEsquerda},
            {"ALIQ_COFINS", "Alíquota da COFINS (em percentual)", tclCurrency, 8, 4, "", false, "0",
             opEsquerda},
            {"QUANT_BC_COFINS", "Quantidade - base de cálculo da COFINS", tclCurrency, 15, 3, "",
             false, "0", opEsquerda},
            {"ALIQ_COFINS_QUANT", "Alíquota da COFINS (em reais)", tclCurrency, 15, 4, "", false,
             "0", opEsquerda},
            {"VL_COFINS", "Valor da COFINS", tclCurrency, 15, 2, "", false, "0", opEsquerda},
            {"COD_CTA", "Código da conta analítica contábil debitada/creditada", tclString, 60, 0,
             "", false, " ", opEsquerda},
        });
        // Keeps the observation columns below out of the COFINS layout.
        return;
    }
    // The observation of a document in the other kinds of file. COD_OBS has the same six places as
    // in C190 and points to the same record 0460, so both must use the same code for one
    // observation.
    Declarar({
        {"REG", "Texto fixo contendo \"C195\"", tclString, 4, 0, "C195", true, "", opEsquerda},
        {"COD_OBS", "Código da observação do lançamento fiscal (campo 02 do Registro 0460)",
         tclString, 6, 0, "", true, "", opEsquerda},
        {"TXT_COMPL", "Descrição complementar do código de observação", tclString, 254, 0, "",
         false, "", opEsquerda},
    });
}

// EFD Contribuições has to go without this record: its C195 is a COFINS consolidation and not the
// observation to which these adjustments belong.
bool TLayOutSPEDC197::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return FiscalC(Tipo);
}

void TLayOutSPEDC197::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // Apart from REG only COD_AJ is required. The amounts have no fallback, since an adjustment
    // can concern ICMS, through base, rate and VL_ICMS, or another amount in VL_OUTROS. COD_ITEM
    // is optional because an adjustment can apply to the document as a whole.
    Declarar({
        {"REG", "Texto fixo contendo \"C197\"", tclString, 4, 0, "C197", true, "", opEsquerda},
        {"COD_AJ", "Código do ajuste/benefício/incentivo", tclString, 10, 0, "", true, "",
         opEsquerda},
        {"DESCR_COMPL_AJ", "Descrição complementar do ajuste do documento fiscal", tclString, 254,
         0, "", false, "", opEsquerda},
        {"COD_ITEM", "Código do item (campo 02 do Registro 0200)", tclString, 60, 0, "", false, "",
         opEsquerda},
        {"VL_BC_ICMS", "Base de cálculo do ICMS ou do ICMS-ST", tclCurrency, 15, 2, "", false, "",
         opEsquerda},
        {"ALIQ_ICMS", "Alíquota do ICMS", tclCurrency, 15, 2, "", false, "", opEsquerda},
        {"VL_ICMS", "Valor do ICMS ou do ICMS-ST", tclCurrency, 15, 2, "", false, "", opEsquerda},
        {"VL_OUTROS", "Outros valores", tclCurrency, 15, 2, "", false, "", opEsquerda},
    });
}

void TLayOutSPEDC990::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // QTD_LIN_C counts lines of every record in the block, the opening and this closing one
    // included: C001, one C100, two C170, one C190 and C990 make 6. The fallback of "1" does not
    // replace that count, which has to be supplied once the block is complete.
    Declarar({
        {"REG", "Texto fixo contendo \"C990\"", tclString, 4, 0, "C990", true, "", opEsquerda},
        {"QTD_LIN_C", "Quantidade total de linhas do bloco C", tclInteger, 10, 0, "1", true, "",
         opEsquerda},
    });
}
