// The items (C170) and analytical totals (C190) of a batch of documents read at once must be
// those each document gives alone, in the same order, whether or not a document has freight,
// insurance, other expenses, FCP ST, a discount or an abatement in its header to share among its
// items: a batch mixing both kinds reads them in separate ways.

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>

#include "CadastroMercadoriasTeste.h"
#include "TesteBanco.h"
#include "TesteBlocoEfd.h"
#include "U_BlocoSPED.h"

namespace {

const QString kLmContrib = QStringLiteral("41111111000191");
const QString kLmPart = QStringLiteral("43333333000191");
const QDate kLmIni(2024, 3, 1);
const QDate kLmFim(2024, 3, 31);

// Exits of March 2024, each with its header amounts (discount, freight, insurance, other
// expenses, FCP ST, abatement) and its items (number, CST, value, own discount, own freight):
//  1: nothing in the header (null), three items;
//  2: discount and freight in the header only, shared among three items with a rounding;
//  3: nothing in the header (zeros), own discounts that cancel out across two CSTs: the
//     document's items carry no discount as a whole, so none counts;
//  4: freight in the header and on its items: the items' own count;
//  5: insurance, other expenses, FCP ST and an abatement in the header only;
//  6: nothing in the header, an own freight on one item of two of the same CST.
QString LmFixture() {
    return CadastroMercadoriasTeste::Atacado(kLmContrib, QStringLiteral("Contribuinte"), kLmPart,
                                             QStringLiteral("0")) +
           QStringLiteral(
               "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
               "flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, dta_docto_fiscal, "
               "dta_ent_sai_exec_serv, flg_pagto, flg_frete, vlr_docto_fiscal, vlr_desconto, "
               "vlr_frete, vlr_seguro, vlr_outras_despesas, vlr_fcpst, vlr_abatimento, "
               "flg_docto_extemporaneo, cnpj_licenca) SELECT '%1', '%1', n, '3', '%2', "
               "'LEDRAVON01', 202403, '1', '01', '00', n, date '2024-03-10', date '2024-03-10', "
               "'0', '9', 100, des, fre, seg, outr, fcp, abat, 'N', '%1' FROM (VALUES "
               "(1, null, null, null, null, null, null), (2, 10.00, 5.00, 0, 0, 0, 0), "
               "(3, 0, 0, 0, 0, 0, 0), (4, 0, 7.00, 0, 0, 0, 0), "
               "(5, null, null, 3.00, 2.00, 1.00, 4.00), (6, 0, 0, 0, 0, 0, 0)) "
               "AS d (n, des, fre, seg, outr, fcp, abat);"
               "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
               "cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, und_item, qtd_item, "
               "cod_fcst_icms, cod_fcfop, alq_icms, vlr_base_calc_icms, vlr_icms, vlr_item, "
               "vlr_desconto, vlr_frete, cnpj_licenca) SELECT '%1', '%1', n, '3', '%2', "
               "'LEDRAVON01', 202403, item, 'P1', 0, 'UN', 1, cst, 5102, 18, vi, "
               "round(vi * 0.18, 2), vi, des, fre, '%1' FROM (VALUES "
               "(1, 1, '000', 40.00, null, null), (1, 2, '000', 30.00, null, null), "
               "(1, 3, '020', 30.00, null, null), "
               "(2, 1, '000', 33.33, null, null), (2, 2, '000', 33.33, null, null), "
               "(2, 3, '020', 33.34, null, null), "
               "(3, 1, '000', 50.00, 2.00, null), (3, 2, '020', 50.00, -2.00, null), "
               "(4, 1, '000', 60.00, null, 3.00), (4, 2, '000', 40.00, null, 4.00), "
               "(5, 1, '000', 70.00, null, null), (5, 2, '020', 30.00, null, null), "
               "(6, 1, '000', 50.00, null, 1.50), (6, 2, '000', 50.00, null, null)) "
               "AS i (n, item, cst, vi, des, fre);")
               .arg(kLmContrib, kLmPart);
}

const QStringList kLmDocumentos = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                   QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};

class EfdBlocoCLoteMisto : public TesteBlocoEfd {
  protected:
    static void SetUpTestSuite() { Preparar(LmFixture()); }
    static void TearDownTestSuite() { TesteBanco::Descartar(); }

    void SetUp() override { Entrar(kLmContrib, kLmContrib); }

    // The document's rows read alone, each led by its number. A statement of one document orders
    // nothing: its rows are sorted here by their first column (item number or CST) as a number.
    QStringList Sozinho(const QString& Documento, const QString& Sql, const QStringList& Colunas) {
        QStringList linhas = LinhasDaConsulta(Sql, Colunas);
        std::sort(linhas.begin(), linhas.end(), [](const QString& a, const QString& b) {
            const QStringList pa = a.split(QLatin1Char('|'));
            const QStringList pb = b.split(QLatin1Char('|'));
            // The first column is numeric (item number) or a code of fixed width (CST).
            return pa.first().toInt() != pb.first().toInt()
                       ? pa.first().toInt() < pb.first().toInt()
                       : a < b;
        });
        for (QString& l : linhas)
            l.prepend(Documento + QLatin1Char('|'));
        return linhas;
    }
};

const QStringList kLmColunasC170 = {QStringLiteral("NUM_ITEM"), QStringLiteral("VL_ITEM"),
                                    QStringLiteral("VL_DESC"), QStringLiteral("CST_ICMS"),
                                    QStringLiteral("VL_ICMS")};
const QStringList kLmColunasC190 = {
    QStringLiteral("CST_ICMS"),  QStringLiteral("CFOP"),          QStringLiteral("ALIQ_ICMS"),
    QStringLiteral("VL_OPR"),    QStringLiteral("VL_BC_ICMS"),    QStringLiteral("VL_ICMS"),
    QStringLiteral("VL_RED_BC"), QStringLiteral("VL_BC_ICMS_ST"), QStringLiteral("VL_ICMS_ST"),
    QStringLiteral("VL_IPI"),    QStringLiteral("VL_FCP_OP"),     QStringLiteral("VL_FCP_ST"),
    QStringLiteral("VL_FCP_RET")};

}  // namespace

// The batch's rows, a document's together in the batch's order, are those of each document read
// alone; both file kinds read the items.
TEST_F(EfdBlocoCLoteMisto, ItensComoDeCadaDocumento) {
    for (const TTipoProcessamentoSPED tipo : {tpsIcmsIpi, tpsPisCofins}) {
        SCOPED_TRACE(int(tipo));
        QStringList esperadas;
        for (const QString& n : kLmDocumentos)
            esperadas << Sozinho(n,
                                 TBlocoSPED::SQLRegistroC170(
                                     kLmContrib, kLmContrib, kLmPart, n, QStringLiteral("1"),
                                     kLmIni, kLmFim, QStringLiteral("017"), bdPostgreSQL, tipo),
                                 kLmColunasC170);
        EXPECT_EQ(Texto(LinhasDaConsulta(
                      TBlocoSPED::SQLRegistroC170Lote(kLmContrib, kLmContrib, kLmDocumentos, kLmIni,
                                                      kLmFim, bdPostgreSQL, tipo),
                      QStringList{QStringLiteral("PAI_DOC")} + kLmColunasC170)),
                  Texto(esperadas));
    }
    // The header's discount shared by the items' values, the last taking the rounding.
    EXPECT_EQ(
        Texto(Sozinho(QStringLiteral("2"),
                      TBlocoSPED::SQLRegistroC170(
                          kLmContrib, kLmContrib, kLmPart, QStringLiteral("2"), QStringLiteral("1"),
                          kLmIni, kLmFim, QStringLiteral("017"), bdPostgreSQL, tpsIcmsIpi),
                      {QStringLiteral("NUM_ITEM"), QStringLiteral("VL_DESC")})),
        Texto(
            {QStringLiteral("2|1|3,33"), QStringLiteral("2|2|3,34"), QStringLiteral("2|3|3,33")}));
}

TEST_F(EfdBlocoCLoteMisto, TotaisComoDeCadaDocumento) {
    QStringList esperadas;
    for (const QString& n : kLmDocumentos)
        esperadas << Sozinho(
            n,
            TBlocoSPED::SQLRegistroC190(kLmContrib, kLmContrib, kLmPart, n,
                                        TTipoIndOperSet{tdfNFSaida}, kLmIni, kLmFim,
                                        QStringLiteral("017"), bdPostgreSQL, tpsIcmsIpi, tsnNao),
            kLmColunasC190);
    EXPECT_EQ(Texto(LinhasDaConsulta(
                  TBlocoSPED::SQLRegistroC190Lote(kLmContrib, kLmContrib, kLmDocumentos, kLmIni,
                                                  kLmFim, bdPostgreSQL, tpsIcmsIpi),
                  QStringList{QStringLiteral("PAI_DOC")} + kLmColunasC190)),
              Texto(esperadas));
    // What each document's operation adds up to, per CST: the shares of the header amounts
    // (2, 5), the items' own amounts (4, 6), and none of the own discounts that cancel out (3).
    const QStringList opr = LinhasDaConsulta(
        TBlocoSPED::SQLRegistroC190Lote(kLmContrib, kLmContrib, kLmDocumentos, kLmIni, kLmFim,
                                        bdPostgreSQL, tpsIcmsIpi),
        {QStringLiteral("PAI_DOC"), QStringLiteral("CST_ICMS"), QStringLiteral("VL_OPR")});
    EXPECT_EQ(Texto(opr), Texto({QStringLiteral("1|000|70"), QStringLiteral("1|020|30"),
                                 QStringLiteral("2|000|63,32"), QStringLiteral("2|020|31,68"),
                                 QStringLiteral("3|000|50"), QStringLiteral("3|020|50"),
                                 QStringLiteral("4|000|107"), QStringLiteral("5|000|71,4"),
                                 QStringLiteral("5|020|30,6"), QStringLiteral("6|000|101,5")}));
}
