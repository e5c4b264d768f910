// Block 0 registers over two establishments of one taxpayer, with rows of another tenant
// that must never show: participants, units and items of the period's documents, coupons and
// inventory, and the fiscal classification the ERP adds to the integration file.

#include <gtest/gtest.h>

#include <QScopeGuard>
#include <QStringList>

#include "BancoEsquemaTeste.h"
#include "TesteBanco.h"
#include "TesteBlocoEfd.h"
#include "U_BlocoSPED.h"

namespace {

// Tenant, taxpayer and first establishment (E1) share this value. What tells them apart in the
// tests are the rows of the second establishment (E2) and those that carry the taxpayer's code
// with the other tenant's licence.
const QString kB0Licenca = QStringLiteral("11111111000191");
const QString kB0OutraLicenca = QStringLiteral("22222222000191");
const QString kB0Contrib = QStringLiteral("11111111000191");
const QString kB0Estab1 = QStringLiteral("11111111000191");
const QString kB0Estab2 = QStringLiteral("11111111000272");
const QString kB0ErpEsquema = QStringLiteral("erp_efd_teste");
const QDate kB0Ini(2024, 1, 1);
const QDate kB0Fim(2024, 1, 31);
// The day before the period starts, and the date of the fixture's inventory rows: the inventory is
// found by this date and not by the period.
const QDate kB0Inv(2023, 12, 31);

// %1 is the taxpayer, its first establishment and the tenant, %2 the other tenant and its own
// taxpayer, %3 the second establishment and %4 the ERP schema. Rows with %1 as taxpayer and %2 as
// licence are the ones only a tenant filter can keep out. The four-argument arg() fills the
// markers in one pass, and a repeated marker gets the same value everywhere.
QString B0Fixture() {
    // P''1 is stored as P'1, a code that breaks a query that does not double its quotes. Of this
    // taxpayer's fiscal documents, 1 belongs to E2 and the others to E1: 2 and 5 name a
    // participant whose code starts with zeros, 3 names P'1 and was issued on 5 January but
    // entered on the 12th, and 4 is kept by the other tenant. The other taxpayer repeats document
    // number 1, product 1001 and unit CX, so a join that left out the taxpayer would mix rows.
    return QStringLiteral(
               "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
               "VALUES ('%1', 'Contribuinte', '%1'), ('%2', 'Outro', '%2');"
               "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
               "cnpj_licenca) VALUES ('%1', '%1', '%1'), ('%1', '%3', '%1'), ('%2', '%2', '%2'), "
               "('%1', '11111111000353', '%2');"
               "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
               "nom_participante, cnpj_licenca) VALUES ('%1', '33333333000191', ' Usado em E2 ', "
               "'%1'), ('%1', '44444444000191', 'Outro doc E2', '%1'), ('%1', '00000000000123', "
               "'Zeros', '%1'), ('%1', 'P''1', 'Aspas', '%1'), ('%1', '55555555000191', "
               "'Outro tenant', '%2'), ('%2', '66666666000191', 'Outro contribuinte', '%2');"
               "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
               "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%1'), ('%1', 'CX', 'Caixa', '%1'), "
               "('%1', 'KG', 'Quilo', '%1'), ('%1', 'PC', 'Peca', '%1'), ('%1', 'LT', 'Litro', "
               "'%1'), ('%2', 'CX', 'Caixa outra', '%2');"
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
               "cod_anterior, und_produto, cod_ftipo_ativ_item, cnpj_licenca) VALUES ('%1', "
               "'1001', "
               "' Parafuso ', '00000000000000', 'UN', 0, '%1'), ('%1', '2002', 'Porca', null, "
               "'KG', 0, '%1'), ('%2', '1001', 'Outro', null, 'CX', 0, '%2');"
               "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
               "flg_emitente, cod_fmodelo, cod_fsituacao, dta_docto_fiscal, "
               "dta_ent_sai_exec_serv, cnpj_licenca) VALUES "
               "('%1', '%3', 1, '3', '33333333000191', 'LEDRAVON01', 202401, '0', '55', '00', "
               "'2024-01-10', '2024-01-10', '%1'),"
               "('%1', '%1', 2, '3', '00000000000123', 'LEDRAVON01', 202401, '0', '55', '00', "
               "'2024-01-11', '2024-01-11', '%1'),"
               "('%1', '%1', 3, '2', 'P''1', 'LEDRAVON01', 202401, '1', '55', '00', '2024-01-05', "
               "'2024-01-12', '%1'),"
               "('%1', '%1', 4, '3', '55555555000191', 'LEDRAVON01', 202401, '0', '55', '00', "
               "'2024-01-12', '2024-01-12', '%2'),"
               "('%1', '%1', 5, '3', '00000000000123', 'LEDRAVON01', 202401, '0', '55', '00', "
               "'2024-01-13', '2024-01-13', '%1'),"
               "('%2', '%2', 1, '3', '66666666000191', 'LEDRAVON01', 202401, '0', '55', '00', "
               "'2024-01-10', '2024-01-10', '%2');"
               // Document 2: an own NF-e whose only item moves product 1001 in boxes.
               "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
               "cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, und_item, cod_fcfop, "
               "qtd_item, vlr_item, cnpj_licenca) VALUES ('%1', '%1', 2, '3', '00000000000123', "
               "'LEDRAVON01', 202401, 1, '1001', 0, 'CX', 5102, 1, 10, '%1');"
               "INSERT INTO tab_fdocto_ex (cod_fcontribuinte, cod_festabelecimento, cod_fdocto_ex, "
               "flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, cod_fsituacao, "
               "dta_docto_ex, cnpj_licenca) VALUES ('%1', '%3', 1, '1', '44444444000191', "
               "'LEDRAVON01', 202401, '00', '2024-01-15', '%1');"
               // A type-6 document of December acquired in January, with its information text.
               "INSERT INTO tab_informacao_fiscal (cod_fcontribuinte, cod_informacao_fiscal, "
               "dta_vigencia_if, des_completa_if, cnpj_licenca) VALUES ('%1', 9, '2020-01-01', "
               "'Texto nove', '%1'), ('%1', 8, '2020-01-01', 'Sem uso', '%1');"
               "INSERT INTO tab_fdocto_ex (cod_fcontribuinte, cod_festabelecimento, cod_fdocto_ex, "
               "flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, cod_fsituacao, "
               "dta_docto_ex, dta_ent_sai_aquis_serv, cod_informacao_fiscal, dta_vigencia_if, "
               "cnpj_licenca) VALUES ('%1', '%3', 2, '6', '44444444000191', 'LEDRAVON01', 202401, "
               "'00', '2023-12-20', '2024-01-05', 9, '2020-01-01', '%1');"
               // Two inventory rows of product 2002 at the date, of two reasons.
               "INSERT INTO tab_finventario (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fproduto, cod_ftipo_ativ_item, dt_inv, und_inv, qtd_inv, ind_prop, mot_inv, "
               "cnpj_licenca) VALUES ('%1', '%1', '2002', 0, '2023-12-31', 'PC', 5, '0', '01', "
               "'%1'), ('%1', '%1', '2002', 0, '2023-12-31', 'LT', 2, '0', '02', '%1');"
               // Observation texts: E1's fiscal-document adjustment (1), E1's type-6 document
               // acquired in January (2), one acquired in February though dated in January (3),
               // the other tenant's adjustment (4) and E2's (5).
               "INSERT INTO tab_observacao_fiscal (cod_fcontribuinte, cod_observacao_fiscal, "
               "dta_vigencia_observacao, des_observacao, cnpj_licenca) VALUES ('%1', 1, "
               "'2020-01-01', 'Obs documento fiscal', '%1'), ('%1', 2, '2020-01-01', 'Obs outro "
               "documento', '%1'), ('%1', 3, '2020-01-01', 'Obs adquirido depois', '%1'), ('%1', "
               "4, '2020-01-01', 'Obs outro tenant', '%1'), ('%1', 5, '2020-01-01', 'Obs E2', "
               "'%1'), ('%2', 1, '2020-01-01', 'Obs outro contribuinte', '%2');"
               "INSERT INTO tab_fdocto_fiscal_aj_icms (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
               "cod_fproduto, cod_ftipo_ativ_item, cod_ajuste_icms, alq_icms, "
               "cod_observacao_fiscal, cnpj_licenca) VALUES ('%1', '%1', 3, '2', 'P''1', "
               "'LEDRAVON01', 202401, '1001', 0, 'SP010001', 0, '1', '%1'), ('%1', '%1', 4, '3', "
               "'55555555000191', 'LEDRAVON01', 202401, '1001', 0, 'SP010001', 0, '4', '%2'), "
               "('%1', '%3', 1, '3', '33333333000191', 'LEDRAVON01', 202401, '1001', 0, "
               "'SP010001', 0, '5', '%1');"
               "INSERT INTO tab_fdocto_ex (cod_fcontribuinte, cod_festabelecimento, cod_fdocto_ex, "
               "flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, cod_fsituacao, "
               "dta_docto_ex, dta_ent_sai_aquis_serv, cnpj_licenca) VALUES ('%1', '%1', 3, '6', "
               "'P''1', 'LEDRAVON01', 202401, '00', '2023-12-20', '2024-01-05', '%1'), ('%1', "
               "'%1', 4, '6', 'P''1', 'LEDRAVON01', 202401, '00', '2024-01-10', '2024-02-03', "
               "'%1');"
               "INSERT INTO tab_fdocto_ex_aj_icms (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, "
               "cod_fproduto, cod_ftipo_ativ_item, cod_ajuste_icms, cod_observacao_fiscal, "
               "cnpj_licenca) VALUES ('%1', '%1', 3, '6', 'P''1', 'LEDRAVON01', 202401, '1001', "
               "0, 'SP010001', '2', '%1'), ('%1', '%1', 4, '6', 'P''1', 'LEDRAVON01', 202401, "
               "'1001', 0, 'SP010001', '3', '%1');"
               // E2's coupons of January: 1001 sold in boxes; 2002 sold and cancelled in litres;
               // 3003 given away (no value); the other tenant's 2002 and February's never count.
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
               "und_produto, cod_ftipo_ativ_item, cnpj_licenca) VALUES ('%1', '3003', 'Brinde', "
               "'PC', 0, '%1');"
               "INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
               "dta_movto_ecf, num_fmovto_ecf, cod_fproduto, cod_ftipo_ativ_item, und_mvto_ecf, "
               "qtd_item, qtd_cancelado, vlr_item, cnpj_licenca) VALUES "
               "('%1', '%3', 1, '2024-01-10', 1, '1001', 0, 'CX', 2, 0, 10, '%1'),"
               "('%1', '%3', 1, '2024-01-10', 2, '2002', 0, 'LT', 1, 1, 5, '%1'),"
               "('%1', '%3', 1, '2024-01-11', 3, '3003', 0, 'PC', 1, null, 0, '%1'),"
               "('%1', '%3', 1, '2024-01-12', 4, '2002', 0, 'LT', 3, 0, 9, '%2'),"
               "('%1', '%3', 1, '2024-02-01', 5, '2002', 0, 'KG', 3, 0, 9, '%1');"
               // Earlier identifications of 1001, one of another tenant and of another taxpayer.
               "INSERT INTO tab_fproduto_log (cod_fcontribuinte, cod_fproduto, "
               "dta_ini_utilizacao, dta_fim_utilizacao, cod_fproduto_anterior, "
               "des_produto_anterior, flg_log_inicial, cnpj_licenca) VALUES ('%1', '1001', "
               "'2023-06-01', null, 'B-1001', 'Parafuso zincado', 'N', '%1'), ('%1', '1001', "
               "'2020-01-01', '2023-05-31', 'A-1001', 'Parafuso', 'S', '%1'), ('%1', '2002', "
               "'2021-01-01', null, 'X', 'Outro tenant', 'S', '%2'), ('%2', '1001', "
               "'2021-01-01', null, 'Y', 'Outro contribuinte', 'S', '%2');"
               "CREATE SCHEMA IF NOT EXISTS %4;"
               "CREATE TABLE %4.rclojas (lj_cgc varchar(14), lj_codig numeric(6), loja_ativa "
               "varchar(1), lj_associacao numeric(6));"
               "CREATE TABLE %4.produt (lj_associacao numeric(6), pr_codint numeric(12), "
               "csf_codigo numeric(6));"
               "CREATE TABLE %4.classificacao_fiscal (lj_associacao numeric(6), csf_codigo "
               "numeric(6), csf_sai_st_id_composto varchar(3), csf_sai_reducao_base numeric(7,2), "
               "csf_ent_cd_ipi varchar(2), csf_sai_cd_ipi varchar(2), csf_sai_ipi_valor "
               "numeric(7,2), csf_sai_ipi_tipo varchar(1), csf_ent_cd_pis varchar(2), "
               "csf_sai_cd_pis varchar(2), csf_sai_pis_perc numeric(7,4), csf_ent_cd_cofins "
               "varchar(2), csf_sai_cd_cofins varchar(2), csf_sai_cofins_perc numeric(7,4));"
               "INSERT INTO %4.rclojas VALUES ('%1', 5, 'S', 7), ('%1', 80, 'S', 8);"
               "INSERT INTO %4.produt VALUES (7, 1001, 40), (8, 1001, 41);"
               "INSERT INTO %4.classificacao_fiscal VALUES (7, 40, '000', 0, '50', '50', 10, "
               "'P', '01', '01', 1.65, '01', '01', 7.6), (8, 41, '999', 0, '99', '99', 0, 'V', "
               "'99', '99', 0, '99', '99', 0)")
        .arg(kB0Contrib, kB0OutraLicenca, kB0Estab2, kB0ErpEsquema);
}

class EfdBloco0 : public TesteBlocoEfd {
  protected:
    // Loaded once before the first test and shared by the suite. Unlike the schema, the tables are
    // created without "if not exists", so the batch cannot run twice on the same database. A test
    // that changes rows has to set what it needs or put back what it added.
    static void SetUpTestSuite() { TesteBanco::Executar(B0Fixture()); }

    // The record builders receive no tenant among their arguments, so it is given here before each
    // test, along with the taxpayer and the schema that holds the ERP tables.
    void SetUp() override { Entrar(kB0Licenca, kB0Contrib, kB0ErpEsquema); }

    // Each row's columns joined by "|", in the query's order.
    QStringList Linhas(const QString& sql, const QStringList& colunas) {
        return LinhasDaConsulta(sql, colunas);
    }

    // The update has no where: the fixture holds a single document item, that of E1's document 2,
    // and this sets its CFOP. It starts as 5102; a test whose result depends on it sets the value
    // first and does not count on what another test left.
    void Cfop(int cfop) {
        BancoEsquemaTeste::Executar(
            *c_, QStringLiteral("UPDATE tab_fdocto_fiscal_item SET cod_fcfop = %1").arg(cfop));
    }

    // Units for E1 in January, with the coupon flag held at false. Passing no reason in motivo
    // leaves the inventory out.
    QStringList Unidades(TTipoProcessamentoSPED tipo, const QString& motivo) {
        return Linhas(
            TBlocoSPED::SQLRegistro0190(kB0Contrib, kB0Estab1, kB0Ini, kB0Fim, kB0Inv, motivo,
                                        QStringLiteral("017"), bdPostgreSQL, tipo, false),
            {QStringLiteral("UNID")});
    }

    // The call ends with two flags that are easy to swap: integracao, which brings in the ERP's
    // classification, comes before the coupon flag, held at false here. Like Unidades, it asks for
    // E1 only.
    QStringList Itens(TTipoProcessamentoSPED tipo, const QString& motivo,
                      const QStringList& colunas, bool integracao = false) {
        return Linhas(TBlocoSPED::SQLRegistro0200(kB0Contrib, kB0Estab1, kB0Ini, kB0Fim, kB0Inv,
                                                  motivo, QStringLiteral("017"), bdPostgreSQL, tipo,
                                                  integracao, false),
                      colunas);
    }
};

}  // namespace

TEST_F(EfdBloco0, ParticipantesDosDoisEstabelecimentos) {
    // A code that is not a 14-digit number, such as P'1, leaves the CNPJ column empty. Names are
    // trimmed: " Usado em E2 " is stored with blanks around it and expected without them.
    const QStringList cols = {QStringLiteral("COD_PART"), QStringLiteral("NOME"),
                              QStringLiteral("CNPJ")};
    // E1's fiscal documents name three participants: 2 and 5 the one with leading zeros, 3 P'1,
    // and 4 one kept by the other tenant. Only P'1 remains, in both variants.
    for (auto tipo : {tpsPisCofins, tpsIcmsIpi}) {
        // Each establishment's own documents only: E2's fiscal and other documents never
        // reach E1, E1's never E2; zeros, the other tenant's participant and the other
        // taxpayer never.
        EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistro0150(kB0Contrib, kB0Estab1, kB0Ini, kB0Fim,
                                                     QStringLiteral("017"), bdPostgreSQL, tipo),
                         cols),
                  QStringList{QStringLiteral("P'1|Aspas|")});
        // 33333333000191 comes from E2's fiscal document; 44444444000191 is named by two of its
        // other documents and still appears once.
        EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistro0150(kB0Contrib, kB0Estab2, kB0Ini, kB0Fim,
                                                     QStringLiteral("017"), bdPostgreSQL, tipo),
                         cols),
                  (QStringList{QStringLiteral("33333333000191|Usado em E2|33333333000191"),
                               QStringLiteral("44444444000191|Outro doc E2|44444444000191")}));
    }
}

TEST_F(EfdBloco0, UnidadeDeNFePropriaDependeDoCfop) {
    struct Caso {
        int cfop;
        TTipoProcessamentoSPED tipo;
        bool temCaixa;
    };
    // Document 2 is issued by the taxpayer itself and its only item is in CX. With CFOP 5102,
    // tpsIcmsIpi leaves that unit out while tpsPisCofins lists it; with 5603 both list it. The
    // four cases cover each pair, so a rule by variant alone or by CFOP alone would not pass.
    for (const Caso& k : {Caso{5102, tpsPisCofins, true}, Caso{5102, tpsIcmsIpi, false},
                          Caso{5603, tpsPisCofins, true}, Caso{5603, tpsIcmsIpi, true}}) {
        Cfop(k.cfop);
        EXPECT_EQ(Unidades(k.tipo, QString()).contains(QStringLiteral("CX")), k.temCaixa)
            << k.cfop << " " << k.tipo;
    }
    Cfop(5603);
    // The product's own unit comes with it; the other taxpayer's box never.
    EXPECT_EQ(Unidades(tpsPisCofins, QString()),
              (QStringList{QStringLiteral("CX"), QStringLiteral("UN")}));
}

TEST_F(EfdBloco0, InventarioSomenteComMotivo) {
    // With 5603 the item of document 2 counts in tpsIcmsIpi, so 1001 is listed before any
    // inventory is asked for.
    Cfop(5603);
    // COD_ITEM is the type on two digits followed by the product code: type 0 and product 1001
    // give 001001.
    const QStringList cols = {QStringLiteral("COD_ITEM"), QStringLiteral("UNID_INV")};
    // PC is the unit of an inventory row of 2002 and of no document item of E1, so its presence
    // tells whether the inventory was read.
    EXPECT_FALSE(Unidades(tpsIcmsIpi, QString()).contains(QStringLiteral("PC")));
    EXPECT_EQ(Itens(tpsIcmsIpi, QString(), cols), QStringList{QStringLiteral("001001|UN")});
    // With a reason given, 2002 enters through the inventory alone. Its own unit is KG, but
    // UNID_INV is expected from the inventory row; 1001 has no such row and keeps its own UN.
    EXPECT_TRUE(Unidades(tpsIcmsIpi, QStringLiteral("01")).contains(QStringLiteral("PC")));
    // Two inventory rows of 2002 at the date: the first by reason gives the unit.
    EXPECT_EQ(Itens(tpsIcmsIpi, QStringLiteral("01"), cols),
              (QStringList{QStringLiteral("001001|UN"), QStringLiteral("002002|PC")}));
}

// A product the period's documents and its inventory both hold is listed once, in either file.
TEST_F(EfdBloco0, ItemDeDuasOrigensUmaVez) {
    // With 5603, product 1001 is listed from document 2 in both variants, so the inventory row
    // added below gives it a second origin.
    Cfop(5603);
    const auto inventario = [this](const QString& sql) {
        BancoEsquemaTeste::Executar(*c_, sql.arg(kB0Contrib));
    };
    inventario(QStringLiteral(
        "INSERT INTO tab_finventario (cod_fcontribuinte, cod_festabelecimento, cod_fproduto, "
        "cod_ftipo_ativ_item, dt_inv, und_inv, qtd_inv, ind_prop, mot_inv, cnpj_licenca) VALUES "
        "('%1', '%1', '1001', 0, '2023-12-31', 'UN', 3, '0', '01', '%1')"));
    // The fixture is shared by the suite, so the added row must go when the test ends. The guard
    // deletes it on whatever way the scope is left, an exception included. The condition names
    // product 1001 only, so the fixture's own inventory rows of 2002 stay.
    const auto remover = qScopeGuard([&] {
        inventario(
            QStringLiteral("DELETE FROM tab_finventario WHERE cod_fcontribuinte = '%1' "
                           "AND cod_fproduto = '1001'"));
    });
    // Both items have more than one source row: 001001 a document item and an inventory row,
    // 002002 two inventory rows of different reasons. Each must still give one line.
    for (auto tipo : {tpsIcmsIpi, tpsPisCofins})
        EXPECT_EQ(Itens(tipo, QStringLiteral("01"), {QStringLiteral("COD_ITEM")}),
                  (QStringList{QStringLiteral("001001"), QStringLiteral("002002")}))
            << tipo;
}

TEST_F(EfdBloco0, CodigoAnteriorZeradoPorVariante) {
    Cfop(5603);
    // Product 1001 is stored with blanks around its description and fourteen zeros as its previous
    // code, so one row shows how each variant treats both.
    const QStringList cols = {QStringLiteral("COD_ITEM"), QStringLiteral("DESCR_ITEM"),
                              QStringLiteral("COD_ANT_ITEM")};
    EXPECT_EQ(Itens(tpsPisCofins, QString(), cols),
              QStringList{QStringLiteral("001001|Parafuso|")});
    EXPECT_EQ(Itens(tpsIcmsIpi, QString(), cols), QStringList{QStringLiteral("001001|Parafuso|")});
    // Without integration this variant gives the stored values unchanged, blanks and zeros
    // included, where the two variants above trim the description and empty the code. With
    // integration on, the next test expects the description trimmed.
    EXPECT_EQ(Itens(tpsContimatic, QString(), cols),
              QStringList{QStringLiteral("001001| Parafuso |00000000000000")});
}

TEST_F(EfdBloco0, IntegracaoTrazClassificacaoDoErp) {
    Cfop(5603);
    // The taxpayer has two stores in the ERP, under associations 7 and 8, each with its own
    // classification of product 1001. The expected values are those of association 7, class 40:
    // CST 000, IPI 10, PIS 01 and COFINS 7.6. Class 41 holds 999, 0, 99 and 0 in those places, so
    // reading the wrong store would show.
    const QStringList cols = {QStringLiteral("COD_ITEM"),      QStringLiteral("DESCR_ITEM"),
                              QStringLiteral("CST_ICMS"),      QStringLiteral("ALIQ_IPI"),
                              QStringLiteral("CST_PIS_SAIDA"), QStringLiteral("NAT_REC_PIS"),
                              QStringLiteral("ALIQ_COFINS")};
    const QStringList linhas = Itens(tpsContimatic, QString(), cols, true);
    // A single row is expected although two stores know the product. The ASSERT also stops the
    // test before linhas[0] is read from an empty list.
    ASSERT_EQ(linhas.size(), 1);
    QStringList v = linhas[0].split(QLatin1Char('|'));
    EXPECT_EQ(v.mid(0, 3), (QStringList{QStringLiteral("001001"), QStringLiteral("Parafuso"),
                                        QStringLiteral("000")}));
    EXPECT_DOUBLE_EQ(v[3].replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), 10.0);
    EXPECT_EQ(v[4], QStringLiteral("01"));
    EXPECT_EQ(v[5], QStringLiteral("999"));
    EXPECT_DOUBLE_EQ(v[6].replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), 7.6);
    // Without the ERP the classification stays empty.
    EXPECT_EQ(Itens(tpsContimatic, QString(), {QStringLiteral("CST_ICMS")}, false),
              QStringList{QString()});
}

TEST_F(EfdBloco0, InformacaoComplementarDeDocumentoAdquiridoNoPeriodo) {
    // Text 9 hangs from E2's type-6 document, dated 20 December and acquired on 5 January, so
    // January takes it by the acquisition date. Text 8 is registered but no document names it, and
    // it must not be listed.
    const QStringList cols = {QStringLiteral("COD_INF"), QStringLiteral("TXT")};
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistro0450(kB0Contrib, kB0Estab2, kB0Ini, kB0Fim,
                                                 QStringLiteral("006"), bdPostgreSQL, tpsPisCofins),
                     cols),
              QStringList{QStringLiteral("9|Texto nove")});
    // E1 also has a type-6 document acquired in January, but it names no text, so the list is
    // empty.
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistro0450(kB0Contrib, kB0Estab1, kB0Ini, kB0Fim,
                                                 QStringLiteral("006"), bdPostgreSQL, tpsPisCofins),
                     cols),
              QStringList());
}

TEST_F(EfdBloco0, ObservacoesDosAjustesDoPeriodo) {
    // For E1, text 1 is named by the adjustment of document 3, entered on 12 January, and text 2
    // by the type-6 document acquired on 5 January. Text 3 stays out of January because its
    // document, dated 10 January, was acquired on 3 February. Text 4 belongs to this tenant but is
    // named only by an adjustment of the other one. The other taxpayer also has a text numbered 1,
    // which a join without the taxpayer would bring in.
    const QStringList cols = {QStringLiteral("REG"), QStringLiteral("COD_OBS"),
                              QStringLiteral("TXT")};
    for (auto tipo : {tpsPisCofins, tpsIcmsIpi, tpsContimatic}) {
        // An other document counts by its acquisition date when it has one, by its own date
        // otherwise; the other tenant's and the other establishment's adjustments never.
        EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistro0460(kB0Contrib, kB0Estab1, kB0Ini, kB0Fim,
                                                     QStringLiteral("017"), bdPostgreSQL, tipo),
                         cols),
                  (QStringList{QStringLiteral("0460|1|Obs documento fiscal"),
                               QStringLiteral("0460|2|Obs outro documento")}));
        EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistro0460(kB0Contrib, kB0Estab2, kB0Ini, kB0Fim,
                                                     QStringLiteral("017"), bdPostgreSQL, tipo),
                         cols),
                  QStringList{QStringLiteral("0460|5|Obs E2")});
    }
    // February holds the document acquired then.
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistro0460(kB0Contrib, kB0Estab1, QDate(2024, 2, 1),
                                                 QDate(2024, 2, 29), QStringLiteral("017"),
                                                 bdPostgreSQL, tpsIcmsIpi),
                     cols),
              QStringList{QStringLiteral("0460|3|Obs adquirido depois")});
}

// Coupons of the second establishment: a unit or item counts by its net quantity, the item
// list also by its value; the coupon units themselves only when coupons are written, the units
// of the products sold always. In EFD ICMS/IPI the item named by E2's document adjustment
// (C197) is listed with or without coupons.
TEST_F(EfdBloco0, CuponsPorQuantidadeLiquida) {
    // The rounds rest on these January coupons of E2: 1001 sold 2 in CX for 10; 2002 sold 1 and
    // cancelled 1, net 0, so it does not count; 3003 sold 1 in PC for a value of 0, its null
    // cancelled quantity counting as zero. The other tenant's coupon and that of 1 February would
    // bring in 2002 if their filters were lost.
    for (auto tipo : {tpsPisCofins, tpsIcmsIpi}) {
        for (bool ecf : {false, true}) {
            // UN and PC are the own units of 1001 and 3003 and appear in both cases. CX is only
            // the unit written on the coupon, so it needs ecf; LT stays out because the net
            // quantity of 2002 is zero.
            EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistro0190(kB0Contrib, kB0Estab2, kB0Ini, kB0Fim,
                                                         kB0Inv, QString(), QStringLiteral("017"),
                                                         bdPostgreSQL, tipo, ecf),
                             {QStringLiteral("UNID")}),
                      ecf ? (QStringList{QStringLiteral("CX"), QStringLiteral("PC"),
                                         QStringLiteral("UN")})
                          : (QStringList{QStringLiteral("PC"), QStringLiteral("UN")}))
                << tipo << " " << ecf;
            // 1001 is the one item that can appear, since 3003 was sold for no value. For
            // tpsPisCofins without coupons nothing names an item: E2's fiscal document has no item
            // rows and no inventory reason is given, so the list is empty.
            EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistro0200(kB0Contrib, kB0Estab2, kB0Ini, kB0Fim,
                                                         kB0Inv, QString(), QStringLiteral("017"),
                                                         bdPostgreSQL, tipo, false, ecf),
                             {QStringLiteral("COD_ITEM"), QStringLiteral("UNID_INV")}),
                      ecf || tipo == tpsIcmsIpi ? QStringList{QStringLiteral("001001|UN")}
                                                : QStringList())
                << tipo << " " << ecf;
        }
    }
}

TEST_F(EfdBloco0, HistoricoDoProdutoDoContribuinte) {
    // The key is the item code with its type prefix, 001001, and the rows come back under 1001.
    // They come oldest first, although the fixture inserts the newer one first. The period does
    // not restrict them: the identification that ended on 31 May 2023 is still listed for January
    // 2024. An open end is an empty text, and dates read day/month/year.
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistro0205(kB0Contrib, kB0Estab1, kB0Ini, kB0Fim,
                                                 QStringLiteral("001001"), QStringLiteral("017"),
                                                 bdPostgreSQL, tpsIcmsIpi),
                     {QStringLiteral("cod_fproduto"), QStringLiteral("dta_ini_utilizacao"),
                      QStringLiteral("dta_fim_utilizacao"), QStringLiteral("cod_fproduto_anterior"),
                      QStringLiteral("des_produto_anterior"), QStringLiteral("flg_log_inicial")}),
              (QStringList{QStringLiteral("1001|01/01/2020|31/05/2023|A-1001|Parafuso|S"),
                           QStringLiteral("1001|01/06/2023||B-1001|Parafuso zincado|N")}));
}

// Every builder of the block runs on the server in the three variants, coupons and inventory
// included, and gives the columns its layout reads.
TEST_F(EfdBloco0, TodosOsRegistrosRodamNoServidor) {
    const QString v = QStringLiteral("017");
    for (auto tipo : {tpsPisCofins, tpsIcmsIpi, tpsContimatic}) {
        // Pairs each SQL text with one column its result must have. Only the structure of the
        // result is checked, not its rows, so a builder passes even where the fixture holds no
        // data for it.
        const QList<std::pair<QString, QString>> casos = {
            {TBlocoSPED::SQLRegistro0000(kB0Contrib, kB0Estab1, v, bdPostgreSQL, tipo),
             QStringLiteral("CNPJ")},
            {TBlocoSPED::SQLRegistro0005(kB0Contrib, kB0Estab1, kB0Ini, kB0Fim, v, bdPostgreSQL,
                                         tipo),
             QStringLiteral("END")},
            {TBlocoSPED::SQLRegistro0015(kB0Contrib, kB0Estab1, kB0Ini, kB0Fim, v, bdPostgreSQL,
                                         tipo),
             QStringLiteral("IE_ST")},
            {TBlocoSPED::SQLRegistro0100(kB0Contrib, QStringLiteral("12345678901"), kB0Ini, kB0Fim,
                                         v, bdPostgreSQL, tipo),
             QStringLiteral("CRC")},
            {TBlocoSPED::SQLRegistro0110(kB0Contrib, v, bdPostgreSQL, tipo),
             QStringLiteral("IND_REG_CUM")},
            {TBlocoSPED::SQLRegistro0140(kB0Contrib, v, bdPostgreSQL, tipo),
             QStringLiteral("COD_EST")},
            {TBlocoSPED::SQLRegistro0190(kB0Contrib, kB0Estab1, kB0Ini, kB0Fim, kB0Inv,
                                         QStringLiteral("01"), v, bdPostgreSQL, tipo, true),
             QStringLiteral("DESCR")},
            {TBlocoSPED::SQLRegistro0200(kB0Contrib, kB0Estab1, kB0Ini, kB0Fim, kB0Inv,
                                         QStringLiteral("01"), v, bdPostgreSQL, tipo, false, true),
             QStringLiteral("ALIQ_ICMS")},
            {TBlocoSPED::SQLRegistro0460(kB0Contrib, kB0Estab1, kB0Ini, kB0Fim, v, bdPostgreSQL,
                                         tipo),
             QStringLiteral("COD_OBS")},
        };
        // Each query gets a new dataset, so no column of the previous one can satisfy the check.
        // The ASSERT ends the test at the first query the server refuses and prints its text.
        for (const auto& [sql, coluna] : casos) {
            TClientDataSet ds;
            ASSERT_NO_THROW(c_->AbrirSQL(sql, ds)) << sql.toStdString();
            // FindField answers a missing column with a null pointer, so the failure is recorded
            // and the next query still runs.
            EXPECT_NE(ds.FindField(coluna), nullptr) << sql.toStdString();
        }
    }
    // 11111111000353 belongs to the taxpayer too, but its row is kept by the other tenant, so two
    // establishments are expected and not three.
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistro0140(kB0Contrib, v, bdPostgreSQL, tpsPisCofins),
                     {QStringLiteral("COD_EST")}),
              (QStringList{kB0Estab1, kB0Estab2}));
    // An establishment of the taxpayer kept by another tenant heads no file.
    for (auto tipo : {tpsIcmsIpi, tpsContimatic})
        EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistro0000(kB0Contrib, QStringLiteral("11111111000353"),
                                                     v, bdPostgreSQL, tipo),
                         {QStringLiteral("CNPJ")}),
                  QStringList());
    // For this variant the builder gives an empty text instead of SQL, so a caller has to check
    // for that before running it. In Qt a null and an empty string compare equal, so the check
    // accepts either.
    EXPECT_EQ(TBlocoSPED::SQLRegistro0000(kB0Contrib, kB0Estab1, v, bdPostgreSQL, tpsLalur),
              QString());
    // Registers the system keeps no data for give the empty set.
    for (const QString& sql :
         {TBlocoSPED::SQLRegistro0175(kB0Contrib, kB0Estab1, kB0Ini, kB0Fim, QString(), v,
                                      bdPostgreSQL, tpsPisCofins),
          TBlocoSPED::SQLRegistro0220(kB0Contrib, kB0Estab1, kB0Ini, kB0Fim, QString(), v,
                                      bdPostgreSQL, tpsPisCofins),
          TBlocoSPED::SQLRegistro0305(kB0Contrib, kB0Estab1, kB0Ini, kB0Fim, QString(), v,
                                      bdPostgreSQL, tpsPisCofins),
          TBlocoSPED::SQLRegistro0500(kB0Contrib, kB0Ini, kB0Fim, v, bdPostgreSQL, tpsPisCofins)})
        EXPECT_EQ(sql, TBlocoSPED::SQLRegistroSemMovimento());
}
