// Block C over the other documents and the CF-e SAT coupons of April 2024, and the ICMS sums
// the ledger computation takes from C190, C390, C490, C590 and C890 on a fixture of May 2024
// whose totals are known by hand.

#include <gtest/gtest.h>

#include <QStringList>

#include "TesteBanco.h"
#include "TesteBlocoEfd.h"
#include "U_BlocoSPED.h"

namespace {

// The April fixture belongs to this taxpayer and the May one to the next. Rows of both fixtures
// carry their taxpayer in cod_fcontribuinte, so neither set of expected figures takes in rows of
// the other. The same text also serves as establishment and licence code.
const QString kCOContrib = QStringLiteral("51111111000191");
const QString kCOApur = QStringLiteral("61111111000191");
// COCadastro registers this participant under whichever taxpayer it is given, so the documents of
// both fixtures can name it.
const QString kCOPart = QStringLiteral("33333333000191");
const QDate kCOIni(2024, 4, 1);
const QDate kCOFim(2024, 4, 30);
// The day of the SAT coupons. It has to stay equal to the literal 2024-04-20 in COFixture: C870
// and C880 are asked for one day, and with another date they would find no coupon.
const QDate kCODia(2024, 4, 20);
// The fiscal documents, printer rows, other documents and coupons of CAFixture are dated from 2 to
// 21 May, inside these limits. A row added outside them would not belong to the sums expected by
// SomasDoIcms.
const QDate kCAIni(2024, 5, 1);
const QDate kCAFim(2024, 5, 31);

// Taxpayer, establishment, participant and product 1001 of one taxpayer.
QString COCadastro(const QString& contrib) {
    // Both fixtures put this text first, since the documents and coupons that follow use its
    // taxpayer, participant, unit and product codes. The two-argument arg replaces %1 and %2 in
    // one pass, at each place where they occur.
    return QStringLiteral(
               "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
               "VALUES ('%1', 'Contribuinte', '%1');"
               "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
               "cnpj_licenca) VALUES ('%1', '%1', '%1');"
               "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
               "nom_participante, cnpj_licenca) VALUES ('%1', '%2', 'Fornecedor', '%1');"
               "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
               "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%1');"
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
               "und_produto, cod_ftipo_ativ_item, cnpj_licenca) VALUES ('%1', '1001', 'Item', "
               "'UN', 0, '%1');")
        .arg(contrib, kCOPart);
}

// One other document (type, issuer, model, dates) with its items (CST, CFOP, rate, value,
// ICMS, observation).
QString CODocEx(const QString& contrib, int numero, const QString& tipo, const QString& emissor,
                const QString& modelo, const QString& data, const QString& entrada,
                const QStringList& itens) {
    // Each arg call fills the lowest marker left: the taxpayer takes %1, the number %2, and the
    // last call %3 to %8 in order, so the calls can't be swapped. The header value is a fixed 100
    // whatever the items add up to (75 for bill 3), so totals taken from the header would not
    // match the expected ones. The chv_escrita 202404 is written for the May documents too; header
    // and items must agree on it.
    QString sql = QStringLiteral(
                      "INSERT INTO tab_fdocto_ex (cod_fcontribuinte, cod_festabelecimento, "
                      "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, "
                      "chv_escrita, flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_ex, "
                      "dta_docto_ex, dta_ent_sai_aquis_serv, vlr_docto_ex, cnpj_licenca) VALUES "
                      "('%1', '%1', %2, '%3', '%4', 'LEDRAVON01', 202404, '%5', '%6', '00', %2, "
                      "'%7', '%8', 100, '%1');")
                      .arg(contrib)
                      .arg(numero)
                      .arg(tipo, kCOPart, emissor, modelo, data, entrada);
    // Raised before use, so the items are numbered from 1 in the order of the list. An empty list
    // leaves a document with its header alone.
    int n = 0;
    // An item is raw SQL for six columns, placed unquoted at %6: it must bring its own quotes and
    // write a missing observation as null. For example '000', 5253, 18, 50, 9, 'OBS1' gives CST,
    // CFOP, rate, value 50, ICMS 9 and the observation.
    for (const QString& item : itens)
        sql += QStringLiteral(
                   "INSERT INTO tab_fdocto_ex_item (cod_fcontribuinte, cod_festabelecimento, "
                   "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, "
                   "cod_fdocto_ex_item, cod_fproduto, cod_ftipo_ativ_item, cod_fcst_icms, "
                   "cod_fcfop, alq_icms, vlr_item, vlr_icms, cod_fobs, cnpj_licenca) VALUES "
                   "('%1', '%1', %2, '%3', '%4', 'LEDRAVON01', 202404, %5, '1001', 0, %6, '%1');")
                   .arg(contrib)
                   .arg(numero)
                   .arg(tipo, kCOPart)
                   .arg(++n)
                   .arg(item);
    return sql;
}

// A SAT unit and its coupon rows (operation, CST ICMS, rate, value, ICMS, cancelled flag, CST
// PIS, PIS base, PIS quantity base).
QString COSat(const QString& contrib, const QString& dia, const QStringList& linhas) {
    // Unit 9 links this row to the coupons below and, in COFixture, to the tab_mr_cab row. Each
    // call inserts the unit again, so a taxpayer's coupons go in one call. The serial is longer
    // than nine characters, which makes the cut to SAT123456 visible in the results.
    QString sql = QStringLiteral(
                      "INSERT INTO tab_fecf (cod_fcontribuinte, cod_festabelecimento, cod_fecf, "
                      "dta_registro, cod_fmodelo, num_fab_ecf, flg_ativo, cnpj_licenca) VALUES "
                      "('%1', '%1', 9, '2024-01-01', '59', 'SAT123456789XYZ', 'S', '%1');")
                      .arg(contrib);
    // This counter numbers the movement rows. It is not the coupon number, which comes from the
    // first value of the row text: in CAFixture the first row holds coupon 7.
    int n = 0;
    // A row is raw SQL for ten columns in this order: coupon number, CST ICMS, rate, value, ICMS,
    // ICMS base, cancelled flag, CST PIS, PIS base, PIS quantity base. The product, quantity 1,
    // CFOP 5102 and COFINS CST 1 are the same for every row.
    for (const QString& l : linhas)
        sql += QStringLiteral(
                   "INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, "
                   "num_ecf, dta_movto_ecf, num_fmovto_ecf, cod_fproduto, cod_ftipo_ativ_item, "
                   "und_mvto_ecf, qtd_item, cod_fcfop, nr_seq_oper, cod_fcst_icms, alq_icms, "
                   "vlr_item, vlr_icms, vlr_bc_icms, flg_cupom_cancelado, cod_fcst_pis, "
                   "vlr_bc_pis, qtd_base_calc_pis, cod_fcst_cofins, cnpj_licenca) VALUES ('%1', "
                   "'%1', 9, '%2', %3, '1001', 0, 'UN', 1, 5102, %4, 1, '%1');")
                   .arg(contrib, dia)
                   .arg(++n)
                   .arg(l);
    return sql;
}

// The three coupons differ in what decides their treatment: coupon 1 has CST 060 yet a stored ICMS
// of 2.00, coupon 2 is flagged S, and coupon 3 has a null flag, which must count as not cancelled.
// The tab_mr_cab row gives the same day and the same first and last numbers, 1 and 3, as the
// coupons.
QString COFixture() {
    return COCadastro(kCOContrib) +
           // A water bill of others received in May; an energy bill of model 66; an own
           // energy bill with two items differing only in observation; an own consumer invoice.
           CODocEx(kCOContrib, 1, QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("29"),
                   QStringLiteral("2024-04-10"), QStringLiteral("2024-05-03"),
                   {QStringLiteral("'000', 1253, 18, 10, 1.80, null")}) +
           CODocEx(kCOContrib, 2, QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("66"),
                   QStringLiteral("2024-04-12"), QStringLiteral("2024-04-12"),
                   {QStringLiteral("'000', 1253, 18, 10, 1.80, null")}) +
           CODocEx(kCOContrib, 3, QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("06"),
                   QStringLiteral("2024-04-15"), QStringLiteral("2024-04-15"),
                   {QStringLiteral("'000', 5253, 18, 50, 9, 'OBS1'"),
                    QStringLiteral("'000', 5253, 18, 25, 4.5, 'OBS2'")}) +
           COSat(kCOContrib, QStringLiteral("2024-04-20"),
                 {QStringLiteral("'1', '060', 18, 10, 2.00, 10, 'N', 5, 10, 1"),
                  QStringLiteral("'2', '000', 18, 20, 3.60, 20, 'S', 1, 20, 0"),
                  QStringLiteral("'3', '000', 18, 5, 0.90, 5, null, 1, 5, 0")}) +
           QStringLiteral(
               "INSERT INTO tab_mr_cab (cod_fcontribuinte, cod_festabelecimento, num_id, "
               "num_ecf, dta_movimento, num_cupom_ini, num_cupom_fim, cnpj_licenca) VALUES "
               "('%1', '%1', 1, 9, '2024-04-20', '1', '3', '%1');")
               .arg(kCOContrib);
}

// The ICMS amounts are chosen so that a wrong row shows in the sum: 18 and 7 on the exit, 11 on
// the entry, 3 and 100 on the two model-02 documents, 4 on the energy bill, 2.50 on the coupon.
// The taxed printer row stores 99, although 18 % of its 100.00 is 18. Changing an amount here
// means changing SomasDoIcms too.
QString CAFixture() {
    return COCadastro(kCOApur) +
           QStringLiteral(
               "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, flg_emitente, cod_fmodelo, cod_fsituacao, dta_docto_fiscal, "
               "dta_ent_sai_exec_serv, flg_docto_extemporaneo, cnpj_licenca) VALUES "
               "('%1', '%1', 1, '3', '%2', 'LEDRAVON01', 202405, '0', '55', '00', "
               "'2024-05-10', '2024-05-10', 'N', '%1'),"
               "('%1', '%1', 2, '2', '%2', 'LEDRAVON01', 202405, '1', '55', '00', "
               "'2024-05-02', '2024-05-03', 'N', '%1');"
               "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, "
               "und_item, cod_fcst_icms, cod_fcfop, alq_icms, vlr_item, vlr_icms, cnpj_licenca) "
               "VALUES ('%1', '%1', 1, '3', '%2', 'LEDRAVON01', 202405, 1, '1001', 0, 'UN', "
               "'000', 5102, 18, 100, 18, '%1'), ('%1', '%1', 1, '3', '%2', 'LEDRAVON01', "
               "202405, 2, '1001', 0, 'UN', '000', 5102, 7, 100, 7, '%1'), ('%1', '%1', 2, '2', "
               "'%2', 'LEDRAVON01', 202405, 1, '1001', 0, 'UN', '000', 1102, 11, 100, 11, '%1');"
               // Coupon printer 1: 100.00 taxed at 18 %, 50.00 on the substitution totalizer
               // without a CST.
               "INSERT INTO tab_fecf (cod_fcontribuinte, cod_festabelecimento, cod_fecf, "
               "dta_registro, cod_fmodelo, flg_ativo, cnpj_licenca) VALUES ('%1', '%1', 1, "
               "'2024-01-01', '2D', 'S', '%1');"
               "INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
               "dta_movto_ecf, num_fmovto_ecf, nr_seq_oper, cod_fproduto, cod_ftipo_ativ_item, "
               "und_mvto_ecf, qtd_item, vlr_item, vlr_cancelado, flg_ind_trib, num_tot_ecf, "
               "alq_icms, cod_fcst_icms, cod_fcfop, vlr_icms, cnpj_licenca) VALUES "
               "('%1', '%1', 1, '2024-05-06', 101, '10', '1001', 0, 'UN', 1, 100, 0, 'T', 1, "
               "18, '000', 5102, 99, '%1'),"
               "('%1', '%1', 1, '2024-05-06', 102, '11', '1001', 0, 'UN', 1, 50, 0, 'F', 1, "
               "null, null, 5405, 0, '%1');")
               .arg(kCOApur, kCOPart) +
           CODocEx(kCOApur, 1, QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("02"),
                   QStringLiteral("2024-05-08"), QStringLiteral("2024-05-08"),
                   {QStringLiteral("'000', 5102, 18, 16.67, 3.00, null")}) +
           CODocEx(kCOApur, 2, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("02"),
                   QStringLiteral("2024-05-08"), QStringLiteral("2024-05-08"),
                   {QStringLiteral("'000', 1102, 18, 500, 100, null")}) +
           CODocEx(kCOApur, 3, QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("06"),
                   QStringLiteral("2024-05-09"), QStringLiteral("2024-05-09"),
                   {QStringLiteral("'000', 5253, 18, 22.22, 4.00, null")}) +
           COSat(kCOApur, QStringLiteral("2024-05-21"),
                 {QStringLiteral("'7', '000', 18, 13.89, 2.50, 13.89, 'N', 1, 13.89, 0")});
}

// Shared base of the two suites: a derived class names its taxpayer, and SetUp enters with it
// before each test. Reading Contribuinte in SetUp works because the object is complete by then; a
// call from this class's constructor would not reach the override.
class EfdBlocoCBase : public TesteBlocoEfd {
  protected:
    void SetUp() override { Entrar(Contribuinte(), Contribuinte()); }

    // The value is used as both taxpayer and establishment, so it must be a code that the suite's
    // fixture inserted as both.
    virtual QString Contribuinte() const = 0;

    // The columns come out in the order asked for, parted by a bar, with one line per row. As the
    // expected texts show, decimals have a comma and no trailing zeros (0.90 reads 0,9), a null is
    // empty, and no rows at all give an empty text.
    std::string Linhas(const QString& sql, const QStringList& colunas) {
        return Texto(LinhasDaConsulta(sql, colunas));
    }
};

class EfdBlocoCOutros : public EfdBlocoCBase {
  protected:
    // Loaded once for the suite. Its tests add no rows of their own, so one load serves both and
    // their order does not matter.
    static void SetUpTestSuite() { TesteBanco::Executar(COFixture()); }
    QString Contribuinte() const override { return kCOContrib; }

    // Only the kind of file varies between calls, while the period stays April, so a difference
    // between two results comes from the file's own rules for choosing bills.
    std::string Contas(TTipoProcessamentoSPED tipo) {
        return Linhas(TBlocoSPED::SQLRegistroC500(kCOContrib, kCOContrib, kCOIni, kCOFim, QString(),
                                                  bdPostgreSQL, tipo),
                      {QStringLiteral("COD_DOC"), QStringLiteral("COD_MOD")});
    }

    // Asks for the totals of one document, with tsnNao, where the May sums leave the document
    // empty and pass tsnSim. COD_OBS is among the columns so that rows alike in CST, CFOP and rate
    // can be told apart.
    std::string C590(TTipoIndicadorEmitente emissor, const QString& docto) {
        return Linhas(TBlocoSPED::SQLRegistroC590(kCOContrib, kCOContrib, kCOPart, docto, QString(),
                                                  kCOIni, kCOFim, emissor, QString(), bdPostgreSQL,
                                                  tpsIcmsIpi, tsnNao),
                      {QStringLiteral("CST_ICMS"), QStringLiteral("CFOP"), QStringLiteral("VL_OPR"),
                       QStringLiteral("VL_ICMS"), QStringLiteral("COD_OBS")});
    }
};

class EfdBlocoCApuracao : public EfdBlocoCBase {
  protected:
    static void SetUpTestSuite() { TesteBanco::Executar(CAFixture()); }
    QString Contribuinte() const override { return kCOApur; }

    // Adds up the register's rows by using its query as a derived table, so the query must expose
    // VL_ICMS and carry no closing semicolon. The coalesce turns the null that SUM gives over no
    // rows into 0. The alias x is there because PostgreSQL long required one on a subquery in
    // FROM.
    std::string Soma(const QString& sql) {
        return Linhas(QStringLiteral("SELECT coalesce(SUM(VL_ICMS),0) AS VL_ICMS FROM (") + sql +
                          QStringLiteral(") x"),
                      {QStringLiteral("VL_ICMS")});
    }
};

}  // namespace

// Bill 1 is dated 10 April but entered on 3 May, which is what sets the two files apart in April:
// EFD Contribuições lists it and EFD ICMS/IPI does not. Bill 2 has both dates in April and is
// still absent from the ICMS/IPI list, which holds bill 3 alone.
TEST_F(EfdBlocoCOutros, ContasDeEnergiaAguaEGas) {
    // EFD Contribuições takes the bills received, the model-66 one too, never the bill the
    // taxpayer issued (3).
    EXPECT_EQ(Contas(tpsPisCofins), "1|29\n2|66");
    // The water bill of others was received in May: in May's EFD ICMS/IPI file with its
    // totals, nothing of it in April's.
    EXPECT_EQ(Contas(tpsIcmsIpi), "3|06");
    // An empty text means no row, not a row of zeros. C500 leaves this bill out of April, so a
    // total here would have no bill to stand under.
    EXPECT_EQ(C590(tieEmissaoTerceiros, QStringLiteral("1")), "");
    // Two observations, two rows.
    EXPECT_EQ(C590(tieEmissaoPropria, QStringLiteral("3")),
              "000|5253|50|9|OBS1\n000|5253|25|4,5|OBS2");
}

// Every figure below traces back to three coupons of 10, 20 (flagged cancelled) and 5. The
// registers treat the second differently: C890 and C850 drop it, C800 lists it without amounts,
// and C870 counts it, hence 20 + 5 = 25 under CST PIS 1.
TEST_F(EfdBlocoCOutros, CupomFiscalEletronico) {
    // The item of CST 060 counts its value but no ICMS; the coupon flagged cancelled is out.
    EXPECT_EQ(
        Linhas(TBlocoSPED::SQLRegistroC890(kCOContrib, kCOContrib, QString(), kCOIni, kCOFim,
                                           QDate(), QString(), bdPostgreSQL, tpsIcmsIpi, tsnSim),
               {QStringLiteral("CST_ICMS"), QStringLiteral("ALIQ_ICMS"), QStringLiteral("VL_OPR"),
                QStringLiteral("VL_ICMS")}),
        "000|18|5|0,9\n060|0|10|0");
    // The SAT serial is matched on its first nine characters.
    EXPECT_EQ(
        Linhas(TBlocoSPED::SQLRegistroC860(kCOContrib, kCOContrib, kCOIni, kCOFim, bdPostgreSQL),
               {QStringLiteral("COD_MOD"), QStringLiteral("NR_SAT"), QStringLiteral("DT_DOC"),
                QStringLiteral("DOC_INI"), QStringLiteral("DOC_FIM")}),
        "59|SAT123456|20042024|1|3");
    // The cancelled-flag coupon is still an item of the day; CST 05 with both bases is in
    // both lists.
    EXPECT_EQ(
        Linhas(TBlocoSPED::SQLRegistroC870(kCOContrib, kCOContrib, QStringLiteral("SAT123456"),
                                           kCODia, bdPostgreSQL) +
                   QStringLiteral(", CST_PIS"),
               {QStringLiteral("COD_ITEM"), QStringLiteral("CST_PIS"), QStringLiteral("VL_ITEM"),
                QStringLiteral("VL_BC_PIS")}),
        "001001|1|25|25\n001001|5|10|10");
    // Coupon 1 is the one row with a PIS quantity base, 1, beside its value base of 10. Coupons 2
    // and 3 have a quantity base of 0 and must not appear here.
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroC880(kCOContrib, kCOContrib,
                                                 QStringLiteral("SAT123456"), kCODia, bdPostgreSQL),
                     {QStringLiteral("CST_PIS"), QStringLiteral("VL_ITEM"),
                      QStringLiteral("QUANT_BC_PIS")}),
              "5|10|1");
    // The coupon flagged cancelled is a cancelled CF-e without amounts; the ICMS of the others
    // is that of their analytical totals.
    EXPECT_EQ(
        Linhas(TBlocoSPED::SQLRegistroC800(kCOContrib, kCOContrib, kCOIni, kCOFim, bdPostgreSQL),
               {QStringLiteral("NUM_CFE"), QStringLiteral("COD_SIT"), QStringLiteral("VL_CFE"),
                QStringLiteral("VL_ICMS"), QStringLiteral("NR_SAT")}),
        "1|00|10|0|SAT123456\n2|02|||SAT123456\n3|00|5|0,9|SAT123456");
    // EFD ICMS/IPI: the totals per coupon (C850) and per SAT day (C890) over the same rows,
    // and the day under which C890 goes, its coupons from the first to the last.
    EXPECT_EQ(
        Linhas(
            TBlocoSPED::SQLRegistroC850Lote(kCOContrib, kCOContrib, kCOIni, kCOFim, bdPostgreSQL),
            {QStringLiteral("PAI_ECF"), QStringLiteral("PAI_DIA"), QStringLiteral("PAI_CUPOM"),
             QStringLiteral("CST_ICMS"), QStringLiteral("VL_OPR"), QStringLiteral("VL_ICMS")}),
        "9|20240420|1|060|10|0\n9|20240420|3|000|5|0,9");
    // The amounts must equal those of C890 for the whole period, here led by the SAT and day they
    // belong to. PAI_SAT is the serial already cut to nine characters, the form NR_SAT has in
    // C860.
    EXPECT_EQ(
        Linhas(
            TBlocoSPED::SQLRegistroC890Lote(kCOContrib, kCOContrib, kCOIni, kCOFim, bdPostgreSQL),
            {QStringLiteral("PAI_SAT"), QStringLiteral("PAI_DIA"), QStringLiteral("CST_ICMS"),
             QStringLiteral("VL_OPR"), QStringLiteral("VL_ICMS")}),
        "SAT123456|20240420|000|5|0,9\nSAT123456|20240420|060|10|0");
    // The day is written day first here, 20042024, while PAI_DIA above has the year first,
    // 20240420. Code that matches the two must bring them to one form.
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroC860Cupons(kCOContrib, kCOContrib, kCOIni, kCOFim,
                                                       bdPostgreSQL),
                     {QStringLiteral("NR_SAT"), QStringLiteral("DT_DOC"), QStringLiteral("DOC_INI"),
                      QStringLiteral("DOC_FIM")}),
              "SAT123456|20042024|1|3");
}

// Each register is summed over the whole of May, with participant and document left empty where
// the query takes them. A sum that is too high points to the row that slipped in, as the amounts
// in CAFixture differ.
TEST_F(EfdBlocoCApuracao, SomasDoIcms) {
    // Document 1 gives 18 + 7 = 25 from its two rates. The entry, document 2, would bring it to 36
    // if the set holding just tdfNFSaida did not keep it out.
    EXPECT_EQ(Soma(TBlocoSPED::SQLRegistroC190(kCOApur, kCOApur, QString(), QString(),
                                               TTipoIndOperSet{tdfNFSaida}, kCAIni, kCAFim,
                                               QString(), bdPostgreSQL, tpsIcmsIpi, tsnSim)),
              "25");
    // The model-02 document issued by the taxpayer gives 3. The one with issuer 1 carries 100 and
    // would make it 103.
    EXPECT_EQ(Soma(TBlocoSPED::SQLRegistroC390(kCOApur, kCOApur, kCAIni, kCAFim, QString(),
                                               bdPostgreSQL, tpsIcmsIpi, tsnSim)),
              "3");
    // The ICMS has to come from value and rate, 100 x 18 % = 18, and not from the 99 stored on the
    // row. The 50.00 of the substitution totalizer adds nothing.
    EXPECT_EQ(Soma(TBlocoSPED::SQLRegistroC490(kCOApur, kCOApur, QString(), kCAIni, kCAFim, QDate(),
                                               QString(), bdPostgreSQL, tpsIcmsIpi, tsnSim)),
              "18");
    // Energy bill 3, issued by the taxpayer, is the one source of this 4. The model-02 documents
    // share its table, so their 3 and 100 must stay out.
    EXPECT_EQ(Soma(TBlocoSPED::SQLRegistroC590(kCOApur, kCOApur, QString(), QString(), QString(),
                                               kCAIni, kCAFim, tieEmissaoPropria, QString(),
                                               bdPostgreSQL, tpsIcmsIpi, tsnSim)),
              "4");
    // Coupon 7 alone, not cancelled, with its stored 2.50. The printer's 18 lies in the same
    // movement table and must not be added, just as this coupon must not enter C490.
    EXPECT_EQ(Soma(TBlocoSPED::SQLRegistroC890(kCOApur, kCOApur, QString(), kCAIni, kCAFim, QDate(),
                                               QString(), bdPostgreSQL, tpsIcmsIpi, tsnSim)),
              "2,5");
    // The substitution totalizer without a CST counts under 060.
    EXPECT_EQ(
        Linhas(TBlocoSPED::SQLRegistroC490(kCOApur, kCOApur, QString(), kCAIni, kCAFim, QDate(),
                                           QString(), bdPostgreSQL, tpsIcmsIpi, tsnSim),
               {QStringLiteral("CST_ICMS"), QStringLiteral("CFOP"), QStringLiteral("VL_OPR"),
                QStringLiteral("VL_ICMS")}),
        "000|5102|100|18\n060|5405|50|0");
}
