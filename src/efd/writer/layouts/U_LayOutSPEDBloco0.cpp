/*
 * Declares the fields of the block 0 records: the file's opening, the establishment, the
 * accountant and the tables of participants, units, items, accounts and the like. Each
 * DefinirCampos runs the base definition and then Declarar, whose field order is the order in the
 * line. Where the file kind or layout version changes a record, the method tests it and declares a
 * different tail, or in 0000 a different list. DeclaraPara tells which file kinds a record belongs
 * to. Records 0150 and 0200 also step in at export, where they blank certain values after the base
 * has formatted them.
 */
#include "U_LayOutSPEDBloco0.h"

#include "U_BlocoSPEDEscrita.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_TextoAscii.h"

namespace {

// Shared by the records 0110, 0111 and 0140, which belong to the contributions file alone.
bool SomenteContribuicoes(TTipoProcessamentoSPED Tipo) {
    return Tipo == tpsPisCofins;
}

// Shared by the records 0005, 0015 and 0300. A record that goes to one of these two kinds but not
// the other, such as 0460, makes its own test.
bool IcmsIpiOuIntegracao(TTipoProcessamentoSPED Tipo) {
    return Tipo == tpsIcmsIpi || Tipo == tpsContimatic;
}

// Whether the name in capitals is Maiusculo (a name in capitals, of ASCII letters): compared in
// place, as the hooks run for every value of every line; a name with characters beyond ASCII is
// put in capitals first.
bool MesmoNome(const QString& Nome, QLatin1String Maiusculo) {
    // Has to come before the size test: putting a name in capitals can change its length beyond
    // ASCII, as "ß" becomes "SS".
    if (!TextoAscii(Nome))
        return Nome.toUpper() == Maiusculo;
    // ASCII letters keep their count when put in capitals, so different sizes settle the answer
    // without a look at the letters.
    if (Nome.size() != Maiusculo.size())
        return false;
    for (qsizetype i = 0; i < Nome.size(); ++i) {
        char16_t c = Nome[i].unicode();
        // Moves a small letter to its capital by their distance: 'c' (0x63) less 'a' (0x61) plus
        // 'A' (0x41) gives 'C' (0x43). Digits and '_' pass unchanged, so "cod_ncm" matches
        // "COD_NCM". Maiusculo is not converted, so it has to be given in capitals.
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
        // The step through uchar keeps a character code above 127 from turning negative where char
        // is signed, which would widen to a wrong char16_t.
        if (c != char16_t(uchar(Maiusculo[i].toLatin1())))
            return false;
    }
    return true;
}

}  // namespace

// The two file kinds differ in field order, types and defaults and not just in extra fields, so
// each has a complete list and nothing is shared. A change to a field found in both, such as NOME
// or SUFRAMA, has to be made twice.
void TLayOutSPED0000::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // Fourteen fields. COD_VER defaults to "2" here and to "5" in the other list, so the branch
    // also decides the version a line starts with. Here COD_MUN is an integer and there is no CPF
    // or IE.
    if (TipoProcessamentoSPED() == tpsPisCofins) {
        Declarar({
            {"REG", "Texto fixo contendo \"0000\"", tclString, 4, 0, "0000", true, "", opEsquerda},
            {"COD_VER", "Código da versão do leiaute", tclInteger, 3, 0, "2", true, "0",
             opEsquerda},
            {"TIPO_ESCRIT", "Tipo de escrituração: 0 - Original; 1 - Retificadora", tclInteger, 1,
             0, "0", true, "", opEsquerda},
            {"IND_SIT_ESP", "Indicador de situação especial", tclInteger, 1, 0, "", false, "",
             opEsquerda},
            {"NUM_REC_ANTERIOR", "Número do recibo da escrituração anterior a ser retificada",
             tclString, 41, 0, "", false, "", opEsquerda},
            {"DT_INI", "Data inicial das informações contidas no arquivo", tclInteger, 8, 0, "",
             true, "0", opEsquerda},
            {"DT_FIN", "Data final das informações contidas no arquivo", tclInteger, 8, 0, "", true,
             "0", opEsquerda},
            {"NOME", "Nome empresarial da pessoa jurídica", tclString, 100, 0, "", true, "",
             opEsquerda},
            {"CNPJ", "Número de inscrição do estabelecimento matriz no CNPJ", tclString, 14, 0, "",
             true, "0", opEsquerda},
            {"UF", "Sigla da unidade da federação da pessoa jurídica", tclString, 2, 0, "", true,
             "", opEsquerda},
            {"COD_MUN", "Código do município do domicílio fiscal (IBGE)", tclInteger, 7, 0, "",
             true, "0", opEsquerda},
            {"SUFRAMA", "Inscrição da pessoa jurídica na SUFRAMA", tclString, 9, 0, "", false, "",
             opEsquerda},
            {"IND_NAT_PJ", "Indicador da natureza da pessoa jurídica", tclInteger, 2, 0, "0", false,
             "0", opEsquerda},
            {"IND_ATIV", "Indicador de tipo de atividade preponderante", tclInteger, 1, 0, "0",
             true, "0", opEsquerda},
        });
        // Without this return the second list would be declared on top of the first, with REG and
        // other names twice.
        return;
    }
    // Fifteen fields, for tpsIcmsIpi and tpsContimatic alike, as the test above looks for
    // tpsPisCofins alone. CNPJ and CPF have a place each, so the one that does not apply still
    // takes up its position, and COD_FIN has no default: the row has to bring it.
    Declarar({
        {"REG", "Texto fixo contendo \"0000\"", tclString, 4, 0, "0000", true, "", opEsquerda},
        {"COD_VER", "Código da versão do leiaute", tclInteger, 3, 0, "5", true, "0", opEsquerda},
        {"COD_FIN", "Código da finalidade do arquivo", tclInteger, 1, 0, "", true, "", opEsquerda},
        {"DT_INI", "Data inicial das informações contidas no arquivo", tclInteger, 8, 0, "", true,
         "0", opEsquerda},
        {"DT_FIN", "Data final das informações contidas no arquivo", tclInteger, 8, 0, "", true,
         "0", opEsquerda},
        {"NOME", "Nome empresarial da entidade", tclString, 100, 0, "", true, "", opEsquerda},
        {"CNPJ", "Número de inscrição da entidade no CNPJ", tclString, 14, 0, "", false, "",
         opEsquerda},
        {"CPF", "Número de inscrição da entidade no CPF", tclString, 11, 0, "", false, "",
         opEsquerda},
        {"UF", "Sigla da unidade da federação da entidade", tclString, 2, 0, "", true, "",
         opEsquerda},
        {"IE", "Inscrição estadual da entidade", tclString, 14, 0, "", true, "", opEsquerda},
        {"COD_MUN", "Código do município do domicílio fiscal (IBGE)", tclString, 7, 0, "", true, "",
         opEsquerda},
        {"IM", "Inscrição municipal da entidade", tclString, 60, 0, "", false, "", opEsquerda},
        {"SUFRAMA", "Inscrição da entidade na SUFRAMA", tclString, 9, 0, "", false, "", opEsquerda},
        {"IND_PERFIL", "Perfil de apresentação do arquivo fiscal", tclString, 1, 0, "", true, "",
         opEsquerda},
        {"IND_ATIV", "Indicador de tipo de atividade", tclInteger, 1, 0, "", true, "", opEsquerda},
    });
}

// Block 0 has its own opening instead of TLayOutSPEDAbertura: IND_MOV defaults to "0" (with data)
// here, and to "1" (without data) there.
void TLayOutSPED0001::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        {"REG", "Texto fixo contendo \"0001\"", tclString, 4, 0, "0001", true, " ", opEsquerda},
        {"IND_MOV", "Indicador de movimento: 0 - Bloco com dados informados", tclInteger, 1, 0, "0",
         true, "0", opEsquerda},
    });
}

// False for tpsPisCofins, whose establishment data goes in 0140.
bool TLayOutSPED0005::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return IcmsIpiOuIntegracao(Tipo);
}

// NUM has 10 characters here and 15 in 0100 and 0150, so the address fields cannot simply be
// copied between these records.
void TLayOutSPED0005::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        {"REG", "Texto fixo contendo \"0005\"", tclString, 4, 0, "0005", true, "", opEsquerda},
        {"FANTASIA", "Nome de fantasia associado ao nome empresarial", tclString, 60, 0, "", true,
         "", opEsquerda},
        {"CEP", "Código de Endereçamento Postal", tclInteger, 8, 0, "", true, "0", opEsquerda},
        {"END", "Logradouro e endereço do imóvel", tclString, 60, 0, "", true, "", opEsquerda},
        {"NUM", "Número do imóvel", tclString, 10, 0, "", false, "", opEsquerda},
        {"COMPL", "Dados complementares do endereço", tclString, 60, 0, "", false, "", opEsquerda},
        {"BAIRRO", "Bairro em que o imóvel está situado", tclString, 60, 0, "", true, "",
         opEsquerda},
        {"FONE", "Número do telefone (DDD+FONE)", tclString, 11, 0, "", false, "", opEsquerda},
        {"FAX", "Número do fax", tclString, 11, 0, "", false, "", opEsquerda},
        {"EMAIL", "Endereço do correio eletrônico", tclString, 60, 0, "", false, "", opEsquerda},
    });
}

// The same two kinds as 0005; tpsPisCofins gets false.
bool TLayOutSPED0015::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return IcmsIpiOuIntegracao(Tipo);
}

// One line holds a single pair of state and registration, so an establishment registered as a
// substitute in three states needs three rows.
void TLayOutSPED0015::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        {"REG", "Texto fixo contendo \"0015\"", tclString, 4, 0, "0015", true, "", opEsquerda},
        {"UF_ST", "Sigla da unidade da federação do ICMS substituição tributária", tclString, 2, 0,
         "", true, "", opEsquerda},
        {"IE_ST", "Inscrição estadual como substituto tributário", tclString, 14, 0, "", true, "",
         opEsquerda},
    });
}

// CPF comes before CNPJ here, the other way round from 0150: the first is the accountant's own and
// the second the office's. COD_MUN closes the record, after the contact fields, where 0150 has it
// before the address.
void TLayOutSPED0100::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        {"REG", "Texto fixo contendo \"0100\"", tclString, 4, 0, "0100", true, "0", opEsquerda},
        {"NOME", "Nome do contabilista", tclString, 100, 0, "", true, "", opEsquerda},
        {"CPF", "Número de inscrição do contabilista no CPF", tclString, 11, 0, "", true, "0",
         opEsquerda},
        {"CRC", "Número de inscrição do contabilista no Conselho Regional de Contabilidade",
         tclString, 15, 0, "", true, "", opEsquerda},
        {"CNPJ", "Número de inscrição do escritório de contabilidade no CNPJ", tclString, 14, 0, "",
         false, "", opEsquerda},
        {"CEP", "Código de Endereçamento Postal", tclInteger, 8, 0, "", false, "0", opEsquerda},
        {"END", "Logradouro e endereço do imóvel", tclString, 60, 0, "", false, "", opEsquerda},
        {"NUM", "Número do imóvel", tclString, 15, 0, "", false, "", opEsquerda},
        {"COMPL", "Dados complementares do endereço", tclString, 60, 0, "", false, "", opEsquerda},
        {"BAIRRO", "Bairro em que o imóvel está situado", tclString, 60, 0, "", false, "",
         opEsquerda},
        {"FONE", "Número do telefone (DDD+FONE)", tclString, 11, 0, "", false, "", opEsquerda},
        {"FAX", "Número do fax", tclString, 11, 0, "", false, "", opEsquerda},
        {"EMAIL", "Endereço do correio eletrônico", tclString, 60, 0, "", false, "", opEsquerda},
        {"COD_MUN", "Código do município (IBGE)", tclInteger, 7, 0, "", false, "0", opEsquerda},
    });
}

// True for tpsPisCofins alone.
bool TLayOutSPED0110::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return SomenteContribuicoes(Tipo);
}

// The record's length depends on the layout version, so VersaoLayout has to hold its final value
// before the fields are defined. Version "002" gives four fields, "003" and later give five.
// COD_INC_TRIB has no default, so it is empty unless the row brings a value.
void TLayOutSPED0110::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        {"REG", "Texto fixo contendo \"0110\"", tclString, 4, 0, "0110", true, "", opEsquerda},
        {"COD_INC_TRIB", "Código indicador da incidência tributária no período", tclInteger, 1, 0,
         "", true, "", opEsquerda},
        {"IND_APRO_CRED", "Código indicador de método de apropriação de créditos comuns",
         tclInteger, 1, 0, "", false, "", opEsquerda},
        {"COD_TIPO_CONT", "Código indicador do tipo de contribuição apurada no período", tclInteger,
         1, 0, "", false, "", opEsquerda},
    });
    // The versions are numbers: "003" is 3.
    if (TBlocoSPEDEscrita::NumeroVersao(VersaoLayout()) >= 3)
        Declarar({{"IND_REG_CUM",
                   "Código indicador do critério de escrituração e apuração "
                   "adotado (regime cumulativo)",
                   tclInteger, 1, 0, "", false, "", opEsquerda}},
                 5);
}

// Goes with 0110: both are limited to tpsPisCofins.
bool TLayOutSPED0111::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return SomenteContribuicoes(Tipo);
}

// Five amounts with two decimals. REC_BRU_TOTAL is a field like the others: nothing here adds up
// the four before it, so the query or the writer has to bring a total that agrees with them.
void TLayOutSPED0111::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        {"REG", "Texto fixo contendo \"0111\"", tclString, 4, 0, "0111", true, " ", opEsquerda},
        {"REC_BRU_NCUM_TRIB_MI", "Receita bruta não cumulativa tributada no mercado interno",
         tclCurrency, 15, 2, "", true, "0", opEsquerda},
        {"REC_BRU_ NCUM_NT_MI", "Receita bruta não cumulativa não tributada no mercado interno",
         tclCurrency, 15, 2, "", true, "0", opEsquerda},
        {"REC_BRU_ NCUM_EXP", "Receita bruta não cumulativa de exportação", tclCurrency, 15, 2, "",
         true, "0", opEsquerda},
        {"REC_BRU_CUM", "Receita bruta cumulativa", tclCurrency, 15, 2, "", true, "0", opEsquerda},
        {"REC_BRU_TOTAL", "Receita bruta total", tclCurrency, 15, 2, "", true, "0", opEsquerda},
    });
}

// True for tpsPisCofins alone; the other two kinds describe the establishment in 0005.
bool TLayOutSPED0140::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return SomenteContribuicoes(Tipo);
}

// Much like the company's data in 0000, yet not the same: IM has 14 characters here and 60 in the
// ICMS/IPI list of 0000, and COD_MUN is an integer here and text there. COD_EST is the code that
// identifies the establishment within the file.
void TLayOutSPED0140::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        {"REG", "Texto fixo contendo \"0140\"", tclString, 4, 0, "0140", true, "0", opEsquerda},
        {"COD_EST", "Código de identificação do estabelecimento", tclString, 60, 0, "", false, "",
         opEsquerda},
        {"NOME", "Nome empresarial do estabelecimento", tclString, 100, 0, "", true, "",
         opEsquerda},
        {"CNPJ", "Número de inscrição do estabelecimento no CNPJ", tclString, 14, 0, "", true, "",
         opEsquerda},
        {"UF", "Sigla da unidade da federação do estabelecimento", tclString, 2, 0, "", true, "",
         opEsquerda},
        {"IE", "Inscrição estadual do estabelecimento", tclString, 14, 0, "", false, "",
         opEsquerda},
        {"COD_MUN", "Código do município do domicílio fiscal (IBGE)", tclInteger, 7, 0, "", true,
         "0", opEsquerda},
        {"IM", "Inscrição municipal do estabelecimento", tclString, 14, 0, "", false, "",
         opEsquerda},
        {"SUFRAMA", "Inscrição do estabelecimento na SUFRAMA", tclString, 9, 0, "", false, "",
         opEsquerda},
    });
}

// COD_PART is the code by which other records refer to the participant. CNPJ and CPF are declared
// as plain text fields; whether they reach the line depends on COD_PAIS, which
// FormatarCampoExportacao checks at export. Renaming any of these three fields means changing that
// method too.
void TLayOutSPED0150::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        {"REG", "Texto fixo contendo \"0150\"", tclString, 4, 0, "0150", true, "0", opEsquerda},
        {"COD_PART", "Código de identificação do participante no arquivo", tclString, 60, 0, "",
         true, "", opEsquerda},
        {"NOME", "Nome pessoal ou empresarial do participante", tclString, 100, 0, "", true, "",
         opEsquerda},
        {"COD_PAIS", "Código do país do participante", tclInteger, 5, 0, "", true, "0", opEsquerda},
        {"CNPJ", "CNPJ do participante", tclString, 14, 0, "", false, "", opEsquerda},
        {"CPF", "CPF do participante", tclString, 11, 0, "", false, "", opEsquerda},
        {"IE", "Inscrição estadual do participante", tclString, 14, 0, "", false, "", opEsquerda},
        {"COD_MUN", "Código do município (IBGE)", tclInteger, 7, 0, "", false, "0", opEsquerda},
        {"SUFRAMA", "Número de inscrição do participante na SUFRAMA", tclString, 9, 0, "", false,
         "", opEsquerda},
        {"END", "Logradouro e endereço do imóvel", tclString, 60, 0, "", false, "", opEsquerda},
        {"NUM", "Número do imóvel", tclString, 15, 0, "", false, "", opEsquerda},
        {"COMPL", "Dados complementares do endereço", tclString, 60, 0, "", false, "", opEsquerda},
        {"BAIRRO", "Bairro em que o imóvel está situado", tclString, 60, 0, "", false, "",
         opEsquerda},
    });
}

// Leaves CNPJ and CPF blank for a participant whose COD_PAIS is not "1058", whatever the row
// holds. A row with a CNPJ and country "1058" keeps it; the same row with "2496" is written with
// the field empty. The field keeps its place in the line, as just its value is cleared.
void TLayOutSPED0150::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    // The base formats first, so that clearing has the last word and nothing fills the value in
    // again.
    TLayOutSPEDTabela::FormatarCampoExportacao(NomeCampo, Valor);
    // Most fields leave here, before the country is looked up, which matters because this runs for
    // the values of every line.
    if (!MesmoNome(NomeCampo, QLatin1String("CNPJ")) && !MesmoNome(NomeCampo, QLatin1String("CPF")))
        return;
    // Read from the layout's current row and not from Valor, so the dataset's cursor has to be on
    // the row being exported.
    const TField* pais = DataSetLayOut()->FindField(QStringLiteral("COD_PAIS"));
    // A row without the COD_PAIS field counts as another country. The comparison is of text, so
    // "01058" would not match.
    if (pais == nullptr || pais->AsString() != QLatin1String("1058"))
        Valor.clear();
}

// UNID has 6 characters, the same as UNID_INV in 0200, which holds one of these unit codes. The
// two sizes should stay equal.
void TLayOutSPED0190::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        {"REG", "Texto fixo contendo \"0190\"", tclString, 4, 0, "0190", true, "", opEsquerda},
        {"UNID", "Código da unidade de medida", tclString, 6, 0, "", true, "", opEsquerda},
        {"DESCR", "Descrição da unidade de medida", tclString, 40, 0, "", true, "", opEsquerda},
    });
}

// Twelve fields are common to the file kinds; what follows from position 13 depends on the kind.
// The integration file takes 21 fields there, which makes 33 in all, and the others take the
// single field CEST, which makes 13.
void TLayOutSPED0200::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    const bool integracao = TipoProcessamentoSPED() == tpsContimatic;
    // ALIQ_ICMS is the one field besides REG with a default here, "0", so an item without a rate
    // starts from zero and not from an empty value.
    Declarar({
        {"REG", "Texto fixo contendo \"0200\"", tclString, 4, 0, "0200", true, "", opEsquerda},
        {"COD_ITEM", "Código do item", tclString, 60, 0, "", true, "", opEsquerda},
        // The guide sets no maximum: the description is read and written whole.
        {"DESCR_ITEM", "Descrição do item", tclString, 0, 0, "", true, "", opEsquerda},
        {"COD_BARRA", "Representação alfanumérico do código de barra do produto", tclString, 128, 0,
         "", false, "", opEsquerda},
        {"COD_ANT_ITEM", "Código anterior do item", tclString, 60, 0, "", false, "", opEsquerda},
        {"UNID_INV", "Unidade de medida utilizada na quantificação de estoques", tclString, 6, 0,
         "", false, "", opEsquerda},
        {"TIPO_ITEM", "Tipo do item - atividades industriais, comerciais e serviços", tclInteger, 2,
         0, "", true, "0", opEsquerda},
        {"COD_NCM", "Código da Nomenclatura Comum do Mercosul", tclString, 8, 0, "", false, "",
         opEsquerda},
        {"EX_IPI", "Código EX, conforme a TIPI", tclString, 3, 0, "", false, "", opEsquerda},
        {"COD_GEN", "Código do gênero do item", tclInteger, 2, 0, "", false, "0", opEsquerda},
        {"COD_LST", "Código do serviço conforme lista do Anexo I da LC 116/2003", tclInteger, 4, 0,
         "", false, "", opEsquerda},
        {"ALIQ_ICMS", "Alíquota de ICMS aplicável ao item nas operações internas", tclCurrency, 6,
         2, "0", false, "", opEsquerda},
    });
    // Position 13 holds CEST or COD_GRUPO, never both. tpsPisCofins also comes through here, as
    // integracao is true for tpsContimatic alone.
    if (!integracao) {
        // No source in the database: written empty (the guide fills it when the item is under
        // tax substitution).
        Declarar({{"CEST", "Código Especificador da Substituição Tributária", tclValorFixo, 7, 0,
                   "", false, "", opEsquerda, 11}},
                 13);
        return;
    }
    // The second argument carries on the numbering of the first list, which ends at 12. A field
    // added to the common list moves it, and the 13 in both branches has to move as well.
    Declarar(
        {
            {"COD_GRUPO", "Código do grupo do item", tclString, 4, 0, "", false, "", opEsquerda},
            {"DESC_GRUPO", "Descrição do grupo do item", tclString, 40, 0, "", false, "",
             opEsquerda},
            {"COD_SEFAZ", "Código do item na SEFAZ", tclInteger, 4, 0, "", false, "", opEsquerda},
            {"CSOSN", "Código de situação da operação no Simples Nacional", tclInteger, 3, 0, "",
             false, "", opEsquerda},
            {"CST_ICMS", "Código da situação tributária do ICMS", tclInteger, 3, 0, "", false, "",
             opEsquerda},
            {"PER_RED_BC_ICMS", "Percentual de redução da base de cálculo do ICMS", tclCurrency, 6,
             2, "", false, "", opEsquerda},
            {"BC_ICMS_ST", "Base de cálculo do ICMS substituição tributária", tclCurrency, 6, 2, "",
             false, "", opEsquerda},
            {"CST_IPI_ENTRADA", "Código da situação tributária do IPI na entrada", tclInteger, 2, 0,
             "", false, "", opEsquerda},
            {"CST_IPI_SAIDA", "Código da situação tributária do IPI na saída", tclInteger, 2, 0, "",
             false, "", opEsquerda},
            {"ALIQ_IPI", "Alíquota do IPI", tclCurrency, 6, 2, "", false, "", opEsquerda},
            {"CST_PIS_ENTRADA", "Código da situação tributária do PIS na entrada", tclInteger, 2, 0,
             "", false, "", opEsquerda},
            {"CST_PIS_SAIDA", "Código da situação tributária do PIS na saída", tclInteger, 2, 0, "",
             false, "", opEsquerda},
            {"NAT_REC_PIS", "Natureza da receita do PIS", tclInteger, 3, 0, "", false, "",
             opEsquerda},
            {"ALIQ_PIS", "Alíquota do PIS", tclCurrency, 6, 2, "", false, "", opEsquerda},
            {"CST_COFINS_ENTRADA", "Código da situação tributária da COFINS na entrada", tclInteger,
             2, 0, "", false, "", opEsquerda},
            {"CST_COFINS_SAIDA", "Código da situação tributária da COFINS na saída", tclInteger, 2,
             0, "", false, "", opEsquerda},
            {"NAT_REC_COFINS", "Natureza da receita da COFINS", tclInteger, 3, 0, "", false, "",
             opEsquerda},
            {"ALIQ_COFINS", "Alíquota da COFINS", tclCurrency, 6, 2, "", false, "", opEsquerda},
            {"ALIQ_ISS", "Alíquota do ISS", tclCurrency, 6, 2, "", false, "", opEsquerda},
            {"CC", "Centro de custo", tclString, 25, 0, "", false, "", opEsquerda},
            {"OBSERVACAO", "Observação", tclString, 60, 0, "", false, "", opEsquerda},
        },
        13);
}

// Blanks the codes that stand for no classification, in two fields. Both are matched by name, so a
// rename in DefinirCampos has to be repeated here or the marks would reach the file.
void TLayOutSPED0200::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    // The comparisons below see the value as the base left it, not as the row holds it.
    TLayOutSPEDTabela::FormatarCampoExportacao(NomeCampo, Valor);
    if (MesmoNome(NomeCampo, QLatin1String("COD_NCM"))) {
        // The stored code as it is; the register's mark of an item without NCM is no code.
        if (Valor == QLatin1String("77000000"))
            Valor.clear();
    } else if (MesmoNome(NomeCampo, QLatin1String("COD_GEN"))) {
        // "77" is how the NCM mark above begins, and a zero means no genre. "0" is compared after
        // trimming, so " 0" is blanked too; "77" and "00" have to match exactly. A real genre such
        // as "84" passes unchanged.
        if (Valor == QLatin1String("77") || Valor == QLatin1String("00") ||
            Valor.trimmed() == QLatin1String("0"))
            Valor.clear();
    }
}

// The same two kinds as 0005 and 0015.
bool TLayOutSPED0300::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return IcmsIpiOuIntegracao(Tipo);
}

// Goods and their components share this record, told apart by IDENT_MERC: a component ("2") names
// the good it belongs to in COD_PRNC, which holds that good's COD_IND_BEM. Both are 60 characters
// long so that the code fits in either.
void TLayOutSPED0300::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        {"REG", "Texto fixo contendo \"0300\"", tclString, 4, 0, "0300", true, "", opEsquerda},
        {"COD_IND_BEM", "Código individualizado do bem ou componente", tclString, 60, 0, "", true,
         "", opEsquerda},
        {"IDENT_MERC", "Identificação do tipo de mercadoria: 1 - bem; 2 - componente", tclString, 1,
         0, "", true, "", opEsquerda},
        {"DESCR_ITEM", "Descrição do bem ou componente", tclString, 254, 0, "", true, "",
         opEsquerda},
        {"COD_PRNC", "Código de cadastro do bem principal", tclString, 60, 0, "", false, "",
         opEsquerda},
        {"COD_CTA", "Código da conta analítica de contabilização do bem", tclString, 60, 0, "",
         true, "", opEsquerda},
        {"NR_PARC", "Número total de parcelas a serem apropriadas", tclInteger, 3, 0, "", false, "",
         opEsquerda},
    });
}

// The default of COD_NAT and DESCR_NAT is empty, so the row has to bring both; REG alone is filled
// in from here.
void TLayOutSPED0400::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        {"REG", "Texto fixo contendo \"0400\"", tclString, 4, 0, "0400", true, " ", opEsquerda},
        {"COD_NAT", "Código da natureza da operação/prestação", tclString, 10, 0, "", true, " ",
         opEsquerda},
        {"DESCR_NAT", "Descrição da natureza da operação/prestação", tclString, 60, 0, "", true,
         " ", opEsquerda},
    });
}

// TXT has a declared size of 255, unlike DESCR_ITEM in 0200, which is declared with 0 so that it
// is kept whole.
void TLayOutSPED0450::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        {"REG", "Texto fixo contendo \"0450\"", tclString, 4, 0, "0450", true, "", opEsquerda},
        {"COD_INF", "Código da informação complementar do documento fiscal", tclString, 6, 0, "",
         true, "", opEsquerda},
        {"TXT", "Texto livre da informação complementar", tclString, 255, 0, "", true, "",
         opEsquerda},
    });
}

// Narrower than IcmsIpiOuIntegracao: tpsContimatic is left out, so that helper cannot be used
// here.
bool TLayOutSPED0460::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsIcmsIpi;
}

// The same shape as 0450, with a code of 6 and a text of 255, but a separate table: COD_OBS
// numbers notes on fiscal entries and COD_INF the complementary information of documents.
void TLayOutSPED0460::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        {"REG", "Texto fixo contendo \"0460\"", tclString, 4, 0, "0460", true, "", opEsquerda},
        {"COD_OBS", "Código da observação do lançamento fiscal", tclString, 6, 0, "", true, "",
         opEsquerda},
        {"TXT", "Descrição da observação vinculada ao lançamento fiscal", tclString, 255, 0, "",
         true, "", opEsquerda},
    });
}

// Seven fields for the other kinds and nine for tpsPisCofins. COD_CTA has 60 characters, as the
// field of the same name in 0300 that refers to an account.
void TLayOutSPED0500::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        {"REG", "Texto fixo contendo \"0500\"", tclString, 4, 0, "0500", true, " ", opEsquerda},
        {"DT_ALT", "Data da inclusão/alteração", tclInteger, 8, 0, "", true, "0", opEsquerda},
        {"COD_ NAT_CC", "Código da natureza da conta/grupo de contas", tclString, 2, 0, "", true,
         " ", opEsquerda},
        {"IND_CTA", "Indicador do tipo de conta: S - Sintética; A - Analítica", tclString, 1, 0, "",
         true, " ", opEsquerda},
        {"NÍVEL", "Nível da conta analítica/grupo de contas", tclInteger, 5, 0, "", true, "0",
         opEsquerda},
        {"COD_CTA", "Código da conta analítica/grupo de contas", tclString, 60, 0, "", true, " ",
         opEsquerda},
        {"NOME_CTA", "Nome da conta analítica/grupo de contas", tclString, 60, 0, "", true, " ",
         opEsquerda},
    });
    // The other kinds stop at NOME_CTA, the seventh field.
    if (TipoProcessamentoSPED() != tpsPisCofins)
        return;
    // Numbering goes on from the seven fields above, so COD_CTA_REF is the eighth and CNPJ_EST the
    // ninth. A field added to the first list has to move this 8.
    Declarar({{"COD_CTA_REF", "Código da conta correlacionada no plano de contas referenciado",
               tclString, 60, 0, "", false, " ", opEsquerda},
              {"CNPJ_EST", "CNPJ do estabelecimento da conta, quando contabilidade descentralizada",
               tclInteger, 14, 0, "", false, "0", opEsquerda}},
             8);
}

// A pair no helper covers: tpsContimatic is the kind left out.
bool TLayOutSPED0600::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return Tipo == tpsPisCofins || Tipo == tpsIcmsIpi;
}

// DT_ALT is an integer of 8 digits, declared as in 0500, and COD_CCUS is the code that identifies
// the cost centre.
void TLayOutSPED0600::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        {"REG", "Texto fixo contendo \"0600\"", tclString, 4, 0, "0600", true, " ", opEsquerda},
        {"DT_ALT", "Data da inclusão/alteração", tclInteger, 8, 0, "", true, "0", opEsquerda},
        {"COD_CCUS", "Código do centro de custos", tclString, 60, 0, "", true, " ", opEsquerda},
        {"CCUS", "Nome do centro de custos", tclString, 60, 0, "", true, " ", opEsquerda},
    });
}

// Block 0 closes with its own class: QTD_LIN_0 has 10 digits here, where TLayOutSPEDEncerramento
// declares its count with 15. The count has no default and is not worked out here, so the writer
// sets it once the block's lines are known.
void TLayOutSPED0990::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        {"REG", "Texto fixo contendo \"0990\"", tclString, 4, 0, "0990", true, "", opEsquerda},
        {"QTD_LIN_0", "Quantidade total de linhas do Bloco 0", tclInteger, 10, 0, "", true, "",
         opEsquerda},
    });
}
