// A small ERP integration file of every record type imported into the test database: what each
// table holds afterwards, what importing it again changes, and the values each record converts
// on the way.

#include "TesteIntegracaoFiscal.h"

namespace {

using TesteIntegracaoFiscal::Linha;
using V = TesteIntegracaoFiscal::TValores;

// This code plays three parts: the file's taxpayer, the tenant the rows are stored under and the
// head office's establishment code. The queries below rely on that, for instance when they compare
// cnpj_licenca with it.
const QString kMovContribuinte = QStringLiteral("43612345000109");
const QString kMovFilial = QStringLiteral("43612345000290");
const QString kMovPart1 = QStringLiteral("51987654000191");
const QString kMovPart2 = QStringLiteral("51987654000272");

// The file: registers, an output invoice with a goods item, a service invoice with a service
// item, its import complement, a Z reduction, an other document whose item has the older 79
// fields, and an inventory position that ends after its unit quantity.
QStringList ArquivoMovimento() {
    const QString t = kMovContribuinte;
    // Takes the values by copy and adds the taxpayer to them, so the entries below need not repeat
    // it. The ZQ11 line calls Linha directly because it also has to pass a field count of 79.
    const auto doc = [&](const QString& reg, V v) {
        v.insert(QStringLiteral("COD_FCONTRIBUINTE"), t);
        return Linha(reg, v);
    };
    // The order matters in two ways. Registers come before the documents that refer to them, and a
    // document before its items. Tests also cut this list by position: the first 8 lines are the
    // header, two units, two establishments, two participants and product PRD1; 10 reach the 0401
    // line, and 11 the first ZQ05. Inserting or moving a line shifts those cuts and the line
    // numbers expected in the logs, and the 20 in ZQ99 equals the number of lines, its own
    // included.
    return {
        QStringLiteral("ZQ00|%1|01022020|29022020|TARQUELO01").arg(t),
        doc("ZQ01", {{"COD_FUNIDADE", "UN"}, {"DES_UNIDADE", "Unidade"}}),
        doc("ZQ01", {{"COD_FUNIDADE", "KG"}, {"DES_UNIDADE", "Quilograma"}}),
        doc("ZQ02", {{"COD_FESTABELECIMENTO", t},
                     {"NOM_ESTABELECIMENTO", "Matriz"},
                     {"COD_FUF", "SP"},
                     {"COD_FMUNICIPIO", "3550308"},
                     {"END_FONE", "1133334444"},
                     {"END_FAX", "1133334445"},
                     {"FLG_PERFIL", "B"},
                     {"NOM_FANTASIA", "Matriz"},
                     {"FLG_STATUS_REG", "0"}}),
        doc("ZQ02", {{"COD_FESTABELECIMENTO", kMovFilial},
                     {"NOM_ESTABELECIMENTO", "Filial"},
                     {"COD_FUF", "PR"},
                     {"COD_FMUNICIPIO", "4106902"},
                     {"END_FONE", "4133334444"},
                     {"END_FAX", "4133334445"},
                     {"FLG_PERFIL", ""},
                     {"NOM_FANTASIA", "Filial"}}),
        doc("ZQ03", {{"COD_FPARTICIPANTE", kMovPart1},
                     {"NOM_PARTICIPANTE", "Cliente"},
                     {"COD_FPAIS", "1058"},
                     {"COD_FMUNICIPIO", "5300108"},
                     {"FLG_STATUS_REG", "0"},
                     {"COD_CNAE", ""}}),
        doc("ZQ03", {{"COD_FPARTICIPANTE", kMovPart2},
                     {"NOM_PARTICIPANTE", "Fornecedor"},
                     {"COD_FMUNICIPIO", "3304557"}}),
        doc("ZQ04", {{"COD_FTIPO_ATIV_ITEM", "0"},
                     {"COD_FPRODUTO", "PRD1"},
                     {"DES_PRODUTO", "Parafuso"},
                     {"COD_BARRAS", "789"},
                     {"COD_FNCM", "8471.30.12"},
                     {"UND_PRODUTO", "UN"}}),
        doc("ZQ04", {{"COD_FTIPO_ATIV_ITEM", "9"},
                     {"COD_FPRODUTO", "SRV1"},
                     {"DES_PRODUTO", "Consultoria"},
                     {"UND_PRODUTO", "UN"}}),
        doc("0401", {{"COD_FPRODUTO", "PRD1"},
                     {"COD_GTIN", "7891234567895"},
                     {"UND_GTIN", "UN"},
                     {"EMB_GTIN", "1"}}),
        doc("ZQ05", {{"COD_FESTABELECIMENTO", t},
                     {"COD_FDOCTO_FISCAL", "1"},
                     {"FLG_DOCTO_FISCAL", "3"},
                     {"COD_FPARTICIPANTE", kMovPart1},
                     {"COD_FMODELO", "01"},
                     {"COD_FSITUACAO", "8"},
                     {"NUM_SERIE", "1"},
                     {"NUM_DOCTO_FISCAL", "101"},
                     {"DTA_DOCTO_FISCAL", "10022020"},
                     {"DTA_ENT_SAI_EXEC_SERV", "10022020"},
                     {"VLR_DOCTO_FISCAL", "100,00"},
                     {"VLR_MERC_SERV", "100,00"},
                     {"CHV_ESCRITA", "202002"}}),
        doc("ZQ06", {{"COD_FESTABELECIMENTO", t},
                     {"COD_FDOCTO_FISCAL", "1"},
                     {"FLG_DOCTO_FISCAL", "3"},
                     {"COD_FDOCTO_FISCAL_ITEM", "1"},
                     {"COD_FPRODUTO", "PRD1"},
                     {"QTD_ITEM", "1,00"},
                     {"VLR_ITEM", "100,00"},
                     {"COD_FCST_ICMS", "0"},
                     {"COD_FCFOP", "5102"},
                     {"COD_FCST_PIS", "1"},
                     {"COD_FCST_COFINS", "1"},
                     {"COD_FPARTICIPANTE", kMovPart1},
                     {"COD_FTIPO_ATIV_ITEM", "0"},
                     {"COD_FNCM", "84713012"},
                     {"CHV_ESCRITA", "202002"}}),
        doc("ZQ05", {{"COD_FESTABELECIMENTO", kMovFilial},
                     {"COD_FDOCTO_FISCAL", "2"},
                     {"FLG_DOCTO_FISCAL", "0"},
                     {"FLG_EMITENTE", "1"},
                     {"COD_FPARTICIPANTE", kMovPart2},
                     {"COD_FMODELO", "01"},
                     {"COD_FSITUACAO", ""},
                     {"NUM_DOCTO_FISCAL", "202"},
                     {"DTA_DOCTO_FISCAL", "12022020"},
                     {"DTA_ENT_SAI_EXEC_SERV", "12022020"},
                     {"VLR_DOCTO_FISCAL", "50,00"},
                     {"CHV_ESCRITA", "202002"}}),
        doc("ZQ06", {{"COD_FESTABELECIMENTO", kMovFilial},
                     {"COD_FDOCTO_FISCAL", "2"},
                     {"FLG_DOCTO_FISCAL", "0"},
                     {"COD_FDOCTO_FISCAL_ITEM", "1"},
                     {"COD_FPRODUTO", "SRV1"},
                     {"QTD_ITEM", "1,00"},
                     {"VLR_ITEM", "50,00"},
                     {"COD_FCFOP", "1933"},
                     {"COD_FCST_PIS", "50"},
                     {"COD_FCST_COFINS", "50"},
                     {"COD_FPARTICIPANTE", kMovPart2},
                     {"COD_FTIPO_ATIV_ITEM", "9"},
                     {"COD_FNCM", "84713012"},
                     {"CHV_ESCRITA", "202002"}}),
        doc("ZQ09", {{"COD_FESTABELECIMENTO", kMovFilial},
                     {"COD_FDOCTO_FISCAL", "2"},
                     {"FLG_DOCTO_FISCAL", "0"},
                     {"COD_FPARTICIPANTE", kMovPart2},
                     {"FLG_DOC_IMP", "0"},
                     {"NUM_DOC_IMP", "123"},
                     {"VLR_PIS_IMP", "1,65"},
                     {"VLR_COFINS_IMP", "7,60"},
                     {"CHV_ESCRITA", "202002"}}),
        doc("ZQ07", {{"COD_FESTABELECIMENTO", t},
                     {"NUM_ECF", "1"},
                     {"DTA_REDUCAOZ", "10022020"},
                     {"NUM_CRO", "1"},
                     {"NUM_CRZ", "5"},
                     {"NUM_COO_INI", "1"},
                     {"NUM_COO_FIN", "10"},
                     {"VLR_GT_FIN", "100,00"},
                     {"VLR_BRUTO", "10,00"},
                     {"VLR_CONTABIL", "10,00"}}),
        doc("ZQ10", {{"COD_FESTABELECIMENTO", t},
                     {"COD_FDOCTO_EX", "1"},
                     {"FLG_DOCTO_EX", "0"},
                     {"COD_FPARTICIPANTE", kMovPart1},
                     {"FLG_IND_OPER", "0"},
                     {"COD_FSITUACAO", "0"},
                     {"NUM_DOCTO_EX", "301"},
                     {"DTA_DOCTO_EX", "14022020"},
                     {"DTA_ENT_SAI_AQUIS_SERV", "14022020"},
                     {"VLR_DOCTO_EX", "30,00"},
                     {"CHV_ESCRITA", "202002"}}),
        Linha(QStringLiteral("ZQ11"),
              {{"COD_FCONTRIBUINTE", t},
               {"COD_FESTABELECIMENTO", t},
               {"COD_FDOCTO_EX", "1"},
               {"FLG_DOCTO_EX", "0"},
               {"COD_FPARTICIPANTE", kMovPart1},
               {"COD_FDOCTO_EX_ITEM", "1"},
               {"COD_FTIPO_ATIV_ITEM", "0"},
               {"COD_FPRODUTO", "PRD1"},
               {"VLR_ITEM", "30,00"},
               {"FLG_ORIG_CRED", "0"},
               {"COD_FCST_ICMS", "0"},
               {"COD_FCST_PIS", "50"},
               {"COD_FCST_COFINS", "50"},
               {"CHV_ESCRITA", "202002"}},
              79),
        doc("ZQ50", {{"COD_FESTABELECIMENTO", t},
                     {"COD_FTIPO_ATIV_ITEM", "0"},
                     {"COD_FPRODUTO", "PRD1"},
                     {"DT_INV", "31122019"},
                     {"UND_INV", "UN"},
                     {"QTD_UND_INV", "1"}}),
        QStringLiteral("ZQ99|20"),
    };
}

// Stored rows of each table of the file, in record order (ZQ01 to ZQ50).
const int kMovLinhasPorTabela[] = {2, 2, 2, 2, 1, 2, 2, 1, 0, 1, 1, 1, 1};

// Adds to the shared import fixture two summaries over every table in tabelas_: how many rows each
// holds, and which hold rows outside the tenant. Both return one line of text, so a failed
// comparison names the tables that differ.
class ImportaFiscalMovimento : public TesteIntegracaoFiscal::Importacao {
  protected:
    ImportaFiscalMovimento() : Importacao(kMovContribuinte, kMovContribuinte) {}
    // Joins "table=count" pairs in the order of tabelas_, which is also the order the expected
    // text is built in; the two have to stay aligned for the comparison to mean anything.
    QString Contagens() {
        QStringList r;
        for (const QString& t : tabelas_)
            r << t + QLatin1Char('=') + QString::number(Linhas(t));
        return r.join(QLatin1Char(' '));
    }
    // The tables holding a row of the taxpayer under no tenant or another one (a table without
    // the tenant column is skipped).
    QString ForaDaLicenca() {
        QStringList r;
        for (const QString& t : tabelas_) {
            // The table name is a value to compare here, so it is quoted with Texto, while the
            // count below uses the same name bare, as an identifier.
            if (Valor(QStringLiteral("select count(*) from information_schema.columns where "
                                     "table_name = %1 and column_name = 'cnpj_licenca'")
                          .arg(TConexaoServidor::Texto(t)))
                    .toInt() == 0)
                continue;
            // "is distinct from" also counts rows whose cnpj_licenca is null, which "<>" would
            // silently leave out. Passing the three values in one arg() call fills the markers in
            // a single pass, so a "%" inside a value is not taken for a marker.
            const int n = Valor(QStringLiteral("select count(*) from %1 where cod_fcontribuinte "
                                               "= %2 and cnpj_licenca is distinct from %3")
                                    .arg(t, TConexaoServidor::Texto(kMovContribuinte),
                                         TConexaoServidor::Texto(kMovContribuinte)))
                              .toInt();
            if (n > 0)
                r << t + QLatin1Char('=') + QString::number(n);
        }
        return r.join(QLatin1Char(' '));
    }
};

// Runs the whole file twice and expects the same state after both passes: identical counts, no row
// outside the tenant and no log entry. A record whose key failed to match its stored row would
// show up in the second pass as a doubled count or as a logged refusal.
TEST_F(ImportaFiscalMovimento, EveryRecordIsStoredOnceWhateverTheTimesTheFileIsImported) {
    QStringList esperado;
    // The loop is driven by tabelas_, so kMovLinhasPorTabela needs an entry for each table, at the
    // same index. The 0 in it belongs to ZQ08, a record the sample file does not contain; adding
    // such a line, or any other record, means changing its count too.
    for (int i = 0; i < tabelas_.size(); ++i)
        esperado << tabelas_[i] + QLatin1Char('=') + QString::number(kMovLinhasPorTabela[i]);
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        ASSERT_EQ(Importar(ArquivoMovimento()), QString());
        EXPECT_EQ(Contagens().toStdString(), esperado.join(QLatin1Char(' ')).toStdString())
            << TodosLogs().toStdString();
        EXPECT_EQ(ForaDaLicenca(), QString());
        EXPECT_EQ(TotalLogs(), 0) << TodosLogs().toStdString();
        EXPECT_EQ(ponto_, QStringLiteral("()"));
        EXPECT_EQ(perc_, QStringLiteral("0"));
    }
}

// Checks the conversions where they finally matter, in the stored rows. The layout tests see the
// same rules before storing, so a value that is right there and wrong here was changed between the
// parsed row and the table.
TEST_F(ImportaFiscalMovimento, RecordsConvertTheirValuesOnTheWayToTheTables) {
    ASSERT_EQ(Importar(ArquivoMovimento()), QString());
    // In the activity case concat_ws would drop a null, so coalesce writes "-" for it: the goods
    // item of document 1 reads "0 0.00" and the service item of document 2 reads "9 -". The
    // inventory case casts to float8 so that zeros print as "0" whatever the scale of the column.
    const struct {
        const char* Caso;
        const char* Sql;  // %1: the taxpayer
        const char* Esperado;
    } casos[] = {
        {"barcode filled to 14",
         "select cod_barras from tab_fproduto where cod_fcontribuinte = "
         "'%1' and cod_fproduto = 'PRD1'",
         "00000000000789"},
        {"NCM digits only",
         "select cod_fncm from tab_fproduto where cod_fcontribuinte = '%1' and "
         "cod_fproduto = 'PRD1'",
         "84713012"},
        {"situation 8",
         "select cod_fsituacao from tab_fdocto_fiscal where cod_fcontribuinte = "
         "'%1' and cod_fdocto_fiscal = 1",
         "08"},
        {"empty situation",
         "select cod_fsituacao from tab_fdocto_fiscal where cod_fcontribuinte "
         "= '%1' and cod_fdocto_fiscal = 2",
         "00"},
        {"item CST 0",
         "select cod_fcst_icms from tab_fdocto_fiscal_item where cod_fcontribuinte "
         "= '%1' and cod_fdocto_fiscal = 1",
         "000"},
        {"activity 9: service item (no DIFAL columns)",
         "select string_agg(concat_ws(' ', cod_ftipo_ativ_item, coalesce(vlr_difal::text, '-')), "
         "',' order by cod_fdocto_fiscal) from tab_fdocto_fiscal_item where cod_fcontribuinte = "
         "'%1'",
         "0 0.00,9 -"},
        {"short participant: country",
         "select cod_fpais from tab_fparticipante where "
         "cod_fcontribuinte = '%1' and cod_fparticipante = "
         "'51987654000272'",
         "1058"},
        {"establishment without profile",
         "select flg_perfil from tab_festabelecimento where "
         "cod_fcontribuinte = '%1' and cod_festabelecimento = "
         "'43612345000290'",
         "A"},
        {"other item of 79 fields",
         "select vlr_item from tab_fdocto_ex_item where "
         "cod_fcontribuinte = '%1'",
         "30"},
        {"early-ending inventory",
         "select concat_ws(' ', qtd_inv::float8, vl_und::float8, vl_item::float8) "
         "from tab_finventario where cod_fcontribuinte = '%1'",
         "0 0 0"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Caso);
        EXPECT_EQ(Valor(QString::fromUtf8(caso.Sql).arg(kMovContribuinte)).toStdString(),
                  caso.Esperado);
    }
}

// A document whose key belongs to another month is a refused row, not a reason to stop: the import
// ends without error, document 1 is stored and document 9 goes to the log table.
TEST_F(ImportaFiscalMovimento, ADocumentOfAnotherMonthIsLoggedWithItsLineAndTheMonthEnd) {
    QStringList linhas = ArquivoMovimento().mid(0, 11);
    ASSERT_TRUE(linhas.last().startsWith(QLatin1String("ZQ05")));
    // The dates are in January and the key is 202001, while the header covers 01/02/2020 to
    // 29/02/2020. The key is what the logged message complains about.
    linhas << Linha(QStringLiteral("ZQ05"), {{"COD_FCONTRIBUINTE", kMovContribuinte},
                                             {"COD_FESTABELECIMENTO", kMovContribuinte},
                                             {"COD_FDOCTO_FISCAL", "9"},
                                             {"FLG_DOCTO_FISCAL", "3"},
                                             {"COD_FPARTICIPANTE", kMovPart1},
                                             {"COD_FMODELO", "01"},
                                             {"NUM_DOCTO_FISCAL", "109"},
                                             {"DTA_DOCTO_FISCAL", "20012020"},
                                             {"DTA_ENT_SAI_EXEC_SERV", "20012020"},
                                             {"VLR_DOCTO_FISCAL", "10,00"},
                                             {"CHV_ESCRITA", "202001"}});
    ASSERT_EQ(Importar(linhas), QString());
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(cod_fdocto_fiscal::text, ',') from "
                                   "tab_fdocto_fiscal where cod_fcontribuinte = '%1'")
                        .arg(kMovContribuinte)),
              QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(concat_ws(' ', cod_fdocto_fiscal, "
                                   "log_linha_arquivo, to_char(log_data, 'DD/MM/YYYY'), "
                                   "log_msg), ' / ') from tlg_fdocto_fiscal where "
                                   "cod_fcontribuinte = '%1'")
                        .arg(kMovContribuinte)),
              QStringLiteral("9 12 29/02/2020 A Chave de Escrita não bate com a data da "
                             "movimentação do documento"));
    EXPECT_EQ(TotalLogs(), 1) << TodosLogs().toStdString();
}

// Documents and their goods items interleaved, the first document refused by the server (its
// participant is not registered): that document and its item are logged with their lines, and
// the documents after it keep their items.
TEST_F(ImportaFiscalMovimento, ItemsOfARefusedDocumentAreLoggedAndTheNextDocumentsKeepTheirs) {
    QStringList linhas = ArquivoMovimento().mid(0, 10);
    // The lines added below are numbered from 11, so the cut has to end at the tenth line, the
    // 0401 record.
    ASSERT_TRUE(linhas.last().startsWith(QLatin1String("0401")));
    // The number serves as both the document's key and its printed number, which lets the short
    // lists below identify a document by one digit.
    const auto documento = [](const char* numero, const QString& participante) {
        return Linha(QStringLiteral("ZQ05"), {{"COD_FCONTRIBUINTE", kMovContribuinte},
                                              {"COD_FESTABELECIMENTO", kMovContribuinte},
                                              {"COD_FDOCTO_FISCAL", numero},
                                              {"FLG_DOCTO_FISCAL", "3"},
                                              {"COD_FPARTICIPANTE", participante},
                                              {"COD_FMODELO", "01"},
                                              {"COD_FSITUACAO", "00"},
                                              {"NUM_DOCTO_FISCAL", numero},
                                              {"DTA_DOCTO_FISCAL", "10022020"},
                                              {"DTA_ENT_SAI_EXEC_SERV", "10022020"},
                                              {"VLR_DOCTO_FISCAL", "20,00"},
                                              {"CHV_ESCRITA", "202002"}});
    };
    // The participant is passed in because the item repeats it: an item has to name the same
    // participant as its document, also when that one is not registered.
    const auto item = [](const char* numero, const char* item, const QString& participante) {
        return Linha(QStringLiteral("ZQ06"), {{"COD_FCONTRIBUINTE", kMovContribuinte},
                                              {"COD_FESTABELECIMENTO", kMovContribuinte},
                                              {"COD_FDOCTO_FISCAL", numero},
                                              {"FLG_DOCTO_FISCAL", "3"},
                                              {"COD_FDOCTO_FISCAL_ITEM", item},
                                              {"COD_FPRODUTO", "PRD1"},
                                              {"QTD_ITEM", "1,00"},
                                              {"VLR_ITEM", "10,00"},
                                              {"COD_FCST_ICMS", "000"},
                                              {"COD_FCFOP", "5102"},
                                              {"COD_FCST_PIS", "1"},
                                              {"COD_FCST_COFINS", "1"},
                                              {"COD_FPARTICIPANTE", participante},
                                              {"COD_FTIPO_ATIV_ITEM", "0"},
                                              {"CHV_ESCRITA", "202002"}});
    };
    // No ZQ03 line of the file registers this code, and that is the whole difference between
    // document 7 and the other two.
    const QString semCadastro = QStringLiteral("11222333000181");
    linhas << documento("7", semCadastro) << item("7", "1", semCadastro)
           << documento("8", kMovPart1) << item("8", "1", kMovPart1) << item("8", "2", kMovPart1)
           << documento("9", kMovPart2) << item("9", "1", kMovPart2);
    ASSERT_EQ(Importar(linhas), QString());
    // Texto supplies the quotes, so the statements passed here write %1 bare, unlike those
    // elsewhere in this file that write '%1'.
    const auto lista = [this](const char* sql) {
        return Valor(QString::fromLatin1(sql).arg(TConexaoServidor::Texto(kMovContribuinte)));
    };
    EXPECT_EQ(lista("select string_agg(cod_fdocto_fiscal::text, ',' order by cod_fdocto_fiscal) "
                    "from tab_fdocto_fiscal where cod_fcontribuinte = %1"),
              QStringLiteral("8,9"));
    EXPECT_EQ(lista("select string_agg(concat(cod_fdocto_fiscal, '-', cod_fdocto_fiscal_item), "
                    "',' order by cod_fdocto_fiscal, cod_fdocto_fiscal_item) from "
                    "tab_fdocto_fiscal_item where cod_fcontribuinte = %1"),
              QStringLiteral("8-1,8-2,9-1"));
    EXPECT_EQ(lista("select string_agg(concat(cod_fdocto_fiscal, ' ', log_linha_arquivo), ',') "
                    "from tlg_fdocto_fiscal where cod_fcontribuinte = %1"),
              QStringLiteral("7 11"));
    EXPECT_EQ(lista("select string_agg(concat(cod_fdocto_fiscal, ' ', log_linha_arquivo), ',') "
                    "from tlg_fdocto_fiscal_item where cod_fcontribuinte = %1"),
              QStringLiteral("7 12"));
    // Two entries in total, the document and its item, show that the refusal of document 7 did not
    // spill over to the five lines after it.
    EXPECT_EQ(TotalLogs(), 2) << TodosLogs().toStdString();
}

// A register whose class has no typed copy of the row is checked, and logged when refused,
// with the row's values.
TEST_F(ImportaFiscalMovimento, ARefusedRegisterIsLoggedUnderItsTaxpayerWithItsReason) {
    const QStringList linhas = {
        ArquivoMovimento()[0],
        Linha(QStringLiteral("ZQ02"), {{"COD_FCONTRIBUINTE", kMovContribuinte},
                                       {"COD_FESTABELECIMENTO", kMovFilial},
                                       {"NOM_ESTABELECIMENTO", "Filial"},
                                       {"COD_FUF", "PR"},
                                       {"COD_FMUNICIPIO", "4106902"},
                                       {"END_FONE", "4133334444"},
                                       {"END_FAX", "4133334445"}}),
    };
    ASSERT_EQ(Importar(linhas), QString());
    EXPECT_EQ(Linhas(QStringLiteral("tab_festabelecimento")), 0);
    // Code and name in the log prove that the refused row's own values were copied there, not just
    // the reason.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(concat_ws(' ', cod_festabelecimento, "
                                   "nom_estabelecimento, log_linha_arquivo, log_msg), ' / ') "
                                   "from tlg_festabelecimento where cod_fcontribuinte = '%1'")
                        .arg(kMovContribuinte)),
              QStringLiteral("%1 Filial 2 O nome de Fantasia é obrigatório!").arg(kMovFilial));
}

// Follows the null that the layout makes of an impossible date. The conversion itself raises
// nothing; it is the document's check that refuses the row, with the message for a missing date,
// so the log speaks of a required date and not of an invalid one.
TEST_F(ImportaFiscalMovimento, ADateThatDoesNotExistReachesTheDocumentEmpty) {
    QStringList linhas = ArquivoMovimento().mid(0, 10);
    linhas << Linha(QStringLiteral("ZQ05"), {{"COD_FCONTRIBUINTE", kMovContribuinte},
                                             {"COD_FESTABELECIMENTO", kMovContribuinte},
                                             {"COD_FDOCTO_FISCAL", "8"},
                                             {"FLG_DOCTO_FISCAL", "3"},
                                             {"COD_FPARTICIPANTE", kMovPart1},
                                             {"COD_FMODELO", "01"},
                                             {"NUM_DOCTO_FISCAL", "108"},
                                             {"DTA_DOCTO_FISCAL", "31022020"},
                                             {"DTA_ENT_SAI_EXEC_SERV", "10022020"},
                                             {"VLR_DOCTO_FISCAL", "10,00"},
                                             {"CHV_ESCRITA", "202002"}});
    ASSERT_EQ(Importar(linhas), QString());
    EXPECT_EQ(Linhas(QStringLiteral("tab_fdocto_fiscal")), 0);
    // concat_ws skips nulls, so coalesce puts "-" where the document date should be; without it
    // the expected text could not show that the column is empty. The other date, 10/02/2020, is
    // logged as given, so one lost date does not blank its neighbour.
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws(' ', cod_fdocto_fiscal, log_linha_arquivo, "
                                   "coalesce(dta_docto_fiscal::text, '-'), "
                                   "to_char(dta_ent_sai_exec_serv, 'DD/MM/YYYY'), log_msg) from "
                                   "tlg_fdocto_fiscal where cod_fcontribuinte = '%1'")
                        .arg(kMovContribuinte)),
              QStringLiteral("8 11 - 10/02/2020 Data do Documento Obrigatório!"));
}

// Separates errors that stop the import from rows that are merely refused. Here the importer
// returns a message, leaves a movto.txt_Erro file and writes nothing to the log tables, while rows
// from earlier lines stay stored.
TEST_F(ImportaFiscalMovimento, ALineThatStopsTheImportKeepsTheLinesBeforeIt) {
    const QStringList registros = ArquivoMovimento().mid(0, 8);
    QStringList periodo = registros;
    // The period runs from 15/01/2020 to 15/02/2020. It is rejected at the header, before any
    // register is read, so the case expects 0 rows in all four tables.
    periodo[0] = QStringLiteral("ZQ00|%1|15012020|15022020|TARQUELO01").arg(kMovContribuinte);
    // Unidades is the count expected in the unit, establishment and participant tables alike,
    // because the eight lines hold two of each. Produtos is separate: the cut ends after PRD1, so
    // one product is stored. The faulty line follows as the ninth, which is the number in the ZQ11
    // message.
    const struct {
        const char* Caso;
        QStringList Linhas;
        const char* Mensagem;
        int Unidades;
        int Produtos;
    } casos[] = {
        {"period over two months", periodo,
         "O período informado no ZQ00 dever estar dentro do mesmo mês de Escrituração", 0, 0},
        {"other item of 80 fields on line 9",
         registros + QStringList{Linha(QStringLiteral("ZQ11"),
                                       {{"COD_FCONTRIBUINTE", kMovContribuinte}}, 80)},
         "Linha 9: O Arquivo de Integração não Corresponde ao Layout", 2, 1},
        {"unknown record on line 9", registros + QStringList{QStringLiteral("ZQ12|1")},
         "[TTipoProcessamentoFiscal] O tipo Informado não existe.", 2, 1},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Caso);
        // The cases share one fixture, so the rows of the case before have to go first. The error
        // file is removed for the same reason: a leftover one would let the exists() check pass
        // without this case having written it.
        Limpar();
        QFile::remove(pasta_.Caminho() + QStringLiteral("movto.txt_Erro"));
        const QString erro = Importar(caso.Linhas, false);
        EXPECT_TRUE(erro.contains(QString::fromUtf8(caso.Mensagem))) << erro.toStdString();
        EXPECT_TRUE(QFile::exists(pasta_.Caminho() + QStringLiteral("movto.txt_Erro")));
        // The tables are taken by position, in record order: units, establishments, participants,
        // products.
        EXPECT_EQ(Linhas(tabelas_[0]), caso.Unidades);
        EXPECT_EQ(Linhas(tabelas_[1]), caso.Unidades);
        EXPECT_EQ(Linhas(tabelas_[2]), caso.Unidades);
        EXPECT_EQ(Linhas(tabelas_[3]), caso.Produtos);
        EXPECT_EQ(TotalLogs(), 0) << TodosLogs().toStdString();
    }
}

// A line has to carry the taxpayer named in the ZQ00 header. The one that does not is logged under
// its own taxpayer and the import goes on, so the UN unit is stored and KG is not.
TEST_F(ImportaFiscalMovimento, ARowOfAnotherTaxpayerIsLoggedAndNotStored) {
    const QString outro = QStringLiteral("51987654000191");
    // The other taxpayer is registered under the same tenant so that the difference from the
    // header is the only thing wrong with the KG line; a missing taxpayer could otherwise be what
    // refuses it.
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                            "cnpj_licenca) VALUES ('%1', 'B', '%2') ON CONFLICT DO NOTHING")
                 .arg(outro, kMovContribuinte));
    const QStringList linhas = {
        ArquivoMovimento()[0],
        Linha(QStringLiteral("ZQ01"), {{"COD_FCONTRIBUINTE", kMovContribuinte},
                                       {"COD_FUNIDADE", "UN"},
                                       {"DES_UNIDADE", "Unidade"}}),
        Linha(QStringLiteral("ZQ01"),
              {{"COD_FCONTRIBUINTE", outro}, {"COD_FUNIDADE", "KG"}, {"DES_UNIDADE", "Quilo"}}),
    };
    ASSERT_EQ(Importar(linhas), QString());
    // The query covers both taxpayers, so it would also reveal a KG unit stored under the header's
    // taxpayer instead of being refused.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(cod_fcontribuinte || ' ' || cod_funidade, "
                                   "',') from tab_funidade where cod_fcontribuinte in ('%1', "
                                   "'%2')")
                        .arg(kMovContribuinte, outro)),
              QStringLiteral("%1 UN").arg(kMovContribuinte));
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(concat_ws(' ', cod_funidade, "
                                   "log_linha_arquivo, log_msg), ' / ') from tlg_funidade where "
                                   "cod_fcontribuinte = '%1'")
                        .arg(outro)),
              QStringLiteral("KG 3 O contribuinte do registro difere do contribuinte do arquivo "
                             "(ZQ00)."));
    // The log row is filed under the other taxpayer, not under the one this fixture is built with,
    // so it is removed here by that code. The taxpayer row itself stays, which the insert above
    // allows for.
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("DELETE FROM tlg_funidade WHERE cod_fcontribuinte = '%1'").arg(outro));
}

// Goods invoices of the period take their establishment's and participant's municipality
// codes, in both establishments; the others keep theirs.
TEST_F(ImportaFiscalMovimento, TheMunicipalityRefreshCoversEveryEstablishmentOfThePeriod) {
    // Rows written before the file, all with municipality 1100015 (after the file's registers
    // exist: the refresh runs after the import).
    const struct {
        // Codes start at 11 so that they stay apart from documents 1 and 2 of the sample file; the
        // last query of the test selects the file's own with "< 10".
        int Codigo;
        const char* Caso;
        const char* Estab;  // "M": head office, "F": branch
        const char* Tipo;
        const char* Participante;
        const char* Sistema;
        // The cases show which date decides. An output counts by its document date: case 14, dated
        // 31/01 and leaving on 01/02, is left alone. An entry counts by its entry date: case 12,
        // dated 20/01 but entered on 05/02, is refreshed, while case 13, dated 03/02 but entered
        // on 31/01, is not.
        const char* Data;
        const char* Entrada;
        const char* Esperado;  // establishment / participant codes afterwards
    } casos[] = {
        {11, "output dated in the period, branch", "F", "3", "2", "TARQUELO01", "2020-02-10",
         "2020-02-10", "4106902 3304557"},
        {12, "entry entered in the period", "M", "2", "1", "TARQUELO01", "2020-01-20", "2020-02-05",
         "3550308 5300108"},
        {13, "entry entered in the month before", "F", "2", "2", "TARQUELO01", "2020-02-03",
         "2020-01-31", "1100015 1100015"},
        {14, "output of the month before", "F", "3", "2", "TARQUELO01", "2020-01-31", "2020-02-01",
         "1100015 1100015"},
        {15, "output of another system", "F", "3", "2", "LEDRAVON01", "2020-02-10", "2020-02-10",
         "1100015 1100015"},
        {16, "service invoice", "F", "1", "2", "TARQUELO01", "2020-02-10", "2020-02-10",
         "1100015 1100015"},
    };
    // Turns the short mark of the table into the registered code; anything other than "1" gives
    // the second participant.
    const auto participante = [](const char* p) {
        return QString::fromLatin1(p) == QLatin1String("1") ? kMovPart1 : kMovPart2;
    };
    // The registers first (a file of registers only), then the documents, then the file.
    ASSERT_EQ(Importar(ArquivoMovimento().mid(0, 8)), QString());
    // Every row gets key 202002, so the key cannot tell the cases apart and the dates, type and
    // system have to. Each arg() call fills the lowest markers still open, which is why the order
    // of the calls matters: taxpayer and establishment take %1 and %2, the code takes both places
    // of %3, and the last five values take %4 to %8.
    for (const auto& caso : casos)
        BancoEsquemaTeste::Executar(
            *c_, QStringLiteral(
                     "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
                     "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
                     "chv_escrita, cod_fmodelo, cod_fsituacao, num_docto_fiscal, dta_docto_fiscal, "
                     "dta_ent_sai_exec_serv, vlr_docto_fiscal, cod_fmunicipio_est, "
                     "cod_fmunicipio_part, cnpj_licenca) VALUES ('%1', '%2', %3, '%4', '%5', '%6', "
                     "202002, '55', '00', %3, date '%7', date '%8', 1, 1100015, 1100015, '%1')")
                     .arg(kMovContribuinte, QLatin1String(caso.Estab) == QLatin1String("M")
                                                ? kMovContribuinte
                                                : kMovFilial)
                     .arg(caso.Codigo)
                     .arg(QLatin1String(caso.Tipo), participante(caso.Participante),
                          QLatin1String(caso.Sistema), QLatin1String(caso.Data),
                          QLatin1String(caso.Entrada)));
    // The inserted documents are not in this file, so any change to their municipality codes comes
    // from the refresh that follows the import and not from storing a line.
    ASSERT_EQ(Importar(ArquivoMovimento()), QString());
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Caso);
        // Refreshed rows show the codes of the ZQ02 and ZQ03 lines: 3550308 for the head office,
        // 4106902 for the branch, 5300108 and 3304557 for the two participants. An untouched row
        // still reads 1100015 twice.
        EXPECT_EQ(Valor(QStringLiteral("select concat_ws(' ', cod_fmunicipio_est, "
                                       "cod_fmunicipio_part) from tab_fdocto_fiscal where "
                                       "cod_fcontribuinte = '%1' and cod_fdocto_fiscal = %2")
                            .arg(kMovContribuinte)
                            .arg(caso.Codigo)),
                  QString::fromLatin1(caso.Esperado));
    }
    // The file's own documents: the output invoice takes its codes over the record's
    // defaults, the service invoice keeps them.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(concat_ws(' ', cod_fdocto_fiscal, "
                                   "cod_fmunicipio_est, cod_fmunicipio_part), ',' order by "
                                   "cod_fdocto_fiscal) "
                                   "from tab_fdocto_fiscal where cod_fcontribuinte = '%1' and "
                                   "cod_fdocto_fiscal < 10")
                        .arg(kMovContribuinte)),
              QStringLiteral("1 3550308 5300108,2 3550308 3550308"));
}

// Builds the statement as text and needs no database. Codes must appear as quoted literals, since
// "0012" written as a number would lose its leading zeros, and a quote inside a value has to be
// doubled: O'S becomes 'O''S'.
TEST(ImportaFiscalMunicipio, TheStatementQuotesItsCodesAndDropsAnEmptyEstablishment) {
    const QString comEstab = TImportaExportaFiscal::MontarSQLCOD_MUNICIPIO(
        QStringLiteral("0012"), QStringLiteral("0034"), QStringLiteral("O'S"), QDate(2020, 2, 1),
        QDate(2020, 2, 29), bdPostgreSQL, QStringLiteral("0099"));
    EXPECT_TRUE(comEstab.contains(QStringLiteral("df.cod_fcontribuinte = '0012'")));
    EXPECT_TRUE(comEstab.contains(QStringLiteral("df.cod_festabelecimento = '0034'")));
    EXPECT_TRUE(comEstab.contains(QStringLiteral("df.cod_fsistema = 'O''S'")));
    EXPECT_TRUE(comEstab.contains(QStringLiteral("df.cnpj_licenca = '0099'")));
    // Without an establishment the filter must vanish altogether. Comparing the column with an
    // empty code would match no establishment, and the refresh would change nothing instead of
    // covering them all.
    const QString semEstab = TImportaExportaFiscal::MontarSQLCOD_MUNICIPIO(
        QStringLiteral("0012"), QString(), QStringLiteral("S"), QDate(2020, 2, 1),
        QDate(2020, 2, 29), bdPostgreSQL, QStringLiteral("0099"));
    EXPECT_FALSE(semEstab.contains(QStringLiteral("df.cod_festabelecimento =")));
}

}  // namespace
