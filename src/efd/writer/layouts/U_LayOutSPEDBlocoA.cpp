/*
 * Declares the columns of the block A records and of the referenced-process record, and corrects
 * the two values whose written form needs more than plain formatting. Each DefinirCampos hands an
 * ordered list to Declarar, and that order is the order of the columns in the line. The block A
 * records answer DeclaraPara for EFD Contribuições alone, while the process record adapts its
 * origin code to the kind of file. Both export hooks let TLayOutSPEDTabela format the value first,
 * so they judge the padded text and not the raw value of the row.
 */
#include "U_LayOutSPEDBlocoA.h"

// A010, A100, A170 and A990 repeat this test: the block has to open, carry its documents and close
// under one and the same condition.
bool TLayOutSPEDA001::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins;
}

void TLayOutSPEDA001::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // IND_MOV falls back on "1", a block without data, so "0" has to be supplied when documents
    // follow.
    Declarar({
        {"REG", "Texto fixo contendo \"A001\"", tclString, 4, 0, "A001", true, "", opEsquerda},
        {"IND_MOV",
         "Indicador de movimento: 0 - Bloco com dados informados; 1 - Bloco sem dados "
         "informados",
         tclString, 1, 0, "1", true, "1", opEsquerda},
    });
}

bool TLayOutSPEDA010::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins;
}

void TLayOutSPEDA010::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // CNPJ is text filled with zeros to 14 places, because the number can begin with zeros that
    // must be written.
    Declarar({
        {"REG", "Texto fixo contendo \"A010\"", tclString, 4, 0, "A010", true, " ", opEsquerda},
        {"CNPJ", "Número de inscrição do estabelecimento no CNPJ", tclString, 14, 0, "", true, "0",
         opEsquerda},
    });
}

bool TLayOutSPEDA100::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins;
}

void TLayOutSPEDA100::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // The first 21 entries are the columns of the line; the three of type tclCampoDataSet at the
    // end stay in the row and do not count as columns. The bases and totals of PIS and COFINS fall
    // back on "0,00", already with the decimal comma, while the discount, the withheld amounts and
    // the ISS have no fallback.
    Declarar({
        {"REG", "Texto fixo contendo \"A100\"", tclString, 4, 0, "A100", true, "", opEsquerda},
        {"IND_OPER", "Indicador do tipo da operação: 0 - Serviço contratado; 1 - Serviço prestado",
         tclString, 1, 0, "", true, "", opEsquerda},
        {"IND_EMIT", "Indicador do emitente do documento fiscal", tclString, 1, 0, "", true, "",
         opEsquerda},
        {"COD_PART", "Código do participante (campo 02 do Registro 0150)", tclString, 60, 0, "",
         true, "", opEsquerda},
        {"COD_SIT", "Código da situação do documento fiscal", tclInteger, 2, 0, "", true, "0",
         opEsquerda},
        {"SER", "Série do documento fiscal", tclString, 20, 0, "", false, "", opEsquerda},
        {"SUB", "Subsérie do documento fiscal", tclString, 20, 0, "", false, "", opEsquerda},
        {"NUM_DOC", "Número do documento fiscal ou documento internacional equivalente", tclString,
         60, 0, "", true, "", opEsquerda},
        {"CHV_NFSE", "Chave/código de verificação da nota fiscal de serviço eletrônica", tclString,
         60, 0, "", false, "", opEsquerda},
        {"DT_DOC", "Data da emissão do documento fiscal", tclString, 8, 0, "", true, "0",
         opEsquerda},
        {"DT_EXE_SERV", "Data de execução / conclusão do serviço", tclString, 8, 0, "", false, "0",
         opEsquerda},
        {"VL_DOC", "Valor total do documento", tclDouble, 15, 2, "", true, "", opEsquerda},
        {"IND_PGTO", "Indicador do tipo de pagamento", tclString, 1, 0, "", true, "", opEsquerda},
        {"VL_DESC", "Valor total do desconto", tclDouble, 15, 2, "", false, "", opEsquerda},
        {"VL_BC_PIS", "Valor da base de cálculo do PIS/PASEP", tclDouble, 15, 2, "0,00", true, "",
         opEsquerda},
        {"VL_PIS", "Valor total do PIS", tclDouble, 15, 2, "0,00", true, "", opEsquerda},
        {"VL_BC_COFINS", "Valor da base de cálculo da COFINS", tclDouble, 15, 2, "0,00", true, "",
         opEsquerda},
        {"VL_COFINS", "Valor total da COFINS", tclDouble, 15, 2, "0,00", true, "", opEsquerda},
        {"VL_PIS_RET", "Valor total do PIS retido na fonte", tclDouble, 15, 2, "", false, "",
         opEsquerda},
        {"VL_COFINS_RET", "Valor total da COFINS retida na fonte", tclDouble, 15, 2, "", false, "",
         opEsquerda},
        {"VL_ISS", "Valor do ISS", tclDouble, 15, 2, "", false, "", opEsquerda},
        {"COD_DOC", "Código do documento no sistema", tclCampoDataSet, 10, 0, "", true, "",
         opEsquerda},
        {"SIS_DOC", "Sistema de origem da chave do documento", tclCampoDataSet, 10, 0, "", true, "",
         opEsquerda},
        {"CHV_DOC", "Chave de escrituração da chave do documento", tclCampoDataSet, 8, 0, "", true,
         "", opEsquerda},
    });
}

bool TLayOutSPEDA170::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins;
}

void TLayOutSPEDA170::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // The CST codes are filled with zeros to two places, so a CST of 1 is written as "01".
    // NAT_BC_CRED has the same fill and can end as "00", which FormatarCampoExportacao takes out
    // again.
    Declarar({
        {"REG", "Texto fixo contendo \"A170\"", tclString, 4, 0, "A170", true, "", opEsquerda},
        {"NUM_ITEM", "Número sequencial do item no documento fiscal", tclInteger, 3, 0, "", true,
         "0", opEsquerda},
        {"COD_ITEM", "Código do item (campo 02 do Registro 0200)", tclString, 60, 0, "", true, "",
         opEsquerda},
        {"DESCR_COMPL", "Descrição complementar do item como adotado no documento fiscal",
         tclString, 60, 0, "", false, "", opEsquerda},
        {"VL_ITEM", "Valor total do item (mercadorias ou serviços)", tclDouble, 15, 2, "", true, "",
         opEsquerda},
        {"VL_DESC", "Valor do desconto do item / parcela não tributada", tclDouble, 15, 2, "",
         false, "", opEsquerda},
        {"NAT_BC_CRED", "Código da base de cálculo do crédito", tclString, 2, 0, "", false, "0",
         opEsquerda},
        {"IND_ORIG_CRED", "Indicador da origem do crédito", tclString, 1, 0, "", false, "",
         opEsquerda},
        {"CST_PIS", "Código da situação tributária referente ao PIS/PASEP", tclInteger, 2, 0, "",
         true, "0", opEsquerda},
        {"VL_BC_PIS", "Valor da base de cálculo do PIS/PASEP", tclDouble, 15, 2, "", false, "",
         opEsquerda},
        {"ALIQ_PIS", "Alíquota do PIS/PASEP (em percentual)", tclDouble, 15, 2, "", false, "",
         opEsquerda},
        {"VL_PIS", "Valor do PIS/PASEP", tclDouble, 15, 2, "", false, "", opEsquerda},
        {"CST_COFINS", "Código da situação tributária referente à COFINS", tclInteger, 2, 0, "",
         true, "0", opEsquerda},
        {"VL_BC_COFINS", "Valor da base de cálculo da COFINS", tclDouble, 15, 2, "", false, "",
         opEsquerda},
        {"ALIQ_COFINS", "Alíquota da COFINS (em percentual)", tclDouble, 6, 2, "", false, "",
         opEsquerda},
        {"VL_COFINS", "Valor da COFINS", tclDouble, 15, 2, "", false, "", opEsquerda},
        {"COD_CTA", "Código da conta analítica contábil debitada/creditada", tclString, 60, 0, "",
         false, "", opEsquerda},
        {"COD_CCUS", "Código do centro de custos", tclString, 60, 0, "", false, "", opEsquerda},
    });
}

void TLayOutSPEDA170::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    // The base call has to come first, since the "00" to be removed can come from its zero fill. A
    // nature of "1" becomes "01" and stays; one that ends as "00" is emptied, and its column
    // remains in the line.
    TLayOutSPEDTabela::FormatarCampoExportacao(NomeCampo, Valor);
    // Comparing the value first spares the new string that toUpper builds for each field with
    // other content.
    if (Valor == QLatin1String("00") && NomeCampo.toUpper() == QLatin1String("NAT_BC_CRED"))
        Valor.clear();
}

bool TLayOutSPEDA990::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins;
}

void TLayOutSPEDA990::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        {"REG", "Texto fixo contendo \"A990\"", tclString, 4, 0, "A990", true, "", opEsquerda},
        {"QTD_LIN_A", "Quantidade total de linhas do Bloco A", tclInteger, 10, 0, "1", true, "",
         opEsquerda},
    });
}

void TLayOutSPEDRegProcRef::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        {"REG", "Código do registro do processo referenciado", tclString, 4, 0, "ERRO", true, "",
         opEsquerda},
        {"NUM_PROC", "Identificação do processo ou ato concessório", tclString, 20, 0, "", true, "",
         opEsquerda},
        {"IND_PROC", "Indicador da origem do processo", tclString, 1, 0, "", true, "0", opEsquerda},
    });
}

void TLayOutSPEDRegProcRef::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    TLayOutSPEDTabela::FormatarCampoExportacao(NomeCampo, Valor);
    // The test asks for anything but EFD Contribuições, so tpsContimatic gets the mapping too: an
    // origin "3" goes out as "9" there, and as "3" in EFD Contribuições.
    if (TipoProcessamentoSPED() != tpsPisCofins && NomeCampo.toUpper() == QLatin1String("IND_PROC"))
        Valor = IndicadorOrigemProcessoFiscal(Valor);
}

// Returns the trimmed text, so " 1 " comes back as "1" and blanks alone as empty. Codes match as a
// whole: "3" and "10" both end as "9". Applying it to its own result changes nothing, so a
// repeated call does no harm.
QString IndicadorOrigemProcessoFiscal(const QString& Origem) {
    const QString o = Origem.trimmed();
    // Empty has to leave here, or the last line would turn a missing origin into "9".
    if (o.isEmpty())
        return o;
    if (o == QLatin1String("0") || o == QLatin1String("1") || o == QLatin1String("2") ||
        o == QLatin1String("9"))
        return o;
    return QStringLiteral("9");
}
