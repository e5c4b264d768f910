// Blocks H and K over the year-end inventory of one establishment: a position with an account
// and ICMS rows of two origins under one CST, a position without an account whose quantity
// needs rounding, and an inventory of another reason on the same date.

#include <gtest/gtest.h>

#include <QStringList>

#include "TesteBanco.h"
#include "TesteBlocoEfd.h"
#include "U_BlocoSPED.h"

namespace {

// Runs the SQL text that TBlocoSPED builds for the inventory registers and compares the rows it
// returns. The fixture is inserted once; each test passes taxpayer, establishment, date and motive
// to a builder, LinhasDaConsulta fetches the named columns, and Texto joins their values with
// bars. The tests share these rows and only read them, so a row added to the fixture can change
// the totals of several tests.
const QString kHContrib = QStringLiteral("61111111000191");
const QDate kHData(2023, 12, 31);
const QString kHMotivo = QStringLiteral("01");

// arg puts the taxpayer code in every %1, so one value serves as taxpayer, establishment and
// licence. P2 is inserted before P1, so the expected order of H010, P1 first, has to come from the
// query.
QString HFixture() {
    return QStringLiteral(
               "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
               "VALUES ('%1', 'Contribuinte', '%1');"
               "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
               "cnpj_licenca) VALUES ('%1', '%1', '%1');"
               "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
               "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%1'), ('%1', 'KG', 'Quilo', '%1');"
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
               "und_produto, cod_ftipo_ativ_item, cnpj_licenca) VALUES ('%1', 'P1', 'Parafuso', "
               "'UN', 0, '%1'), ('%1', 'P2', 'Arame', 'KG', 0, '%1');"
               "INSERT INTO tab_finventario (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fproduto, cod_ftipo_ativ_item, dt_inv, mot_inv, und_inv, qtd_und_inv, "
               "qtd_inv, vl_und, vl_item, ind_prop, cod_fparticipante, txt_compl, cod_cta, "
               "cnpj_licenca) VALUES "
               "('%1', '%1', 'P2', 0, '2023-12-31', '01', 'KG', 2, 1.23456, 1.2345678, 3.05, "
               "'0', null, null, null, '%1'),"
               "('%1', '%1', 'P1', 0, '2023-12-31', '01', 'UN', 1, 10, 10, 100, '0', null, "
               "'Estoque', 'CTA-1', '%1'),"
               "('%1', '%1', 'P1', 0, '2023-12-31', '05', 'UN', 1, 1, 10, 10, '0', null, null, "
               "null, '%1');"
               "INSERT INTO tab_finventario_complemento (cod_fcontribuinte, "
               "cod_festabelecimento, cod_fproduto, cod_ftipo_ativ_item, dt_inv, mot_inv, "
               "ind_prop, flg_orig_cred, cod_fcst_icms, val_bc_icms, val_icms, cnpj_licenca) "
               "VALUES "
               "('%1', '%1', 'P1', 0, '2023-12-31', '01', '0', '0', '000', 100, 18, '%1'),"
               "('%1', '%1', 'P1', 0, '2023-12-31', '01', '0', '1', '000', 50, 9, '%1'),"
               "('%1', '%1', 'P1', 0, '2023-12-31', '01', '0', '0', '060', 0, 0, '%1'),"
               "('%1', '%1', 'P1', 0, '2023-12-31', '05', '0', '0', '000', 10, 1.8, '%1');")
        .arg(kHContrib);
}

class EfdBlocoHK : public TesteBlocoEfd {
  protected:
    static void SetUpTestSuite() { TesteBanco::Executar(HFixture()); }

    void SetUp() override { Entrar(kHContrib, kHContrib); }

    std::string Linhas(const QString& sql, const QStringList& colunas) {
        return Texto(LinhasDaConsulta(sql, colunas));
    }

    using Construtor = QString (*)(const QString&, const QString&, const QDate&, const QString&,
                                   const QString&, TTipoBD, TTipoProcessamentoSPED);

    // Serves only builders that match Construtor exactly; H020 also takes an item and is called
    // directly. A function pointer carries no default arguments, so every parameter is passed
    // here.
    std::string Registro(Construtor f, const QStringList& colunas, const QDate& data = kHData,
                         const QString& motivo = kHMotivo) {
        return Linhas(
            f(kHContrib, kHContrib, data, motivo, QStringLiteral("017"), bdPostgreSQL, tpsIcmsIpi),
            colunas);
    }
};

}  // namespace

TEST_F(EfdBlocoHK, AberturaDosBlocos) {
    const QStringList cols = {QStringLiteral("REG"), QStringLiteral("IND_MOV")};
    // IND_MOV is 0 when date and motive together have a position: motive 05 has one on this date,
    // motive 02 has none, and motive 01 has none in 2022. K001 must give 1 for all four pairs.
    const struct {
        QDate data;
        QString motivo;
        std::string esperado;
    } casos[] = {
        {kHData, kHMotivo, "H001|0"},
        {kHData, QStringLiteral("05"), "H001|0"},
        {kHData, QStringLiteral("02"), "H001|1"},
        {QDate(2022, 12, 31), kHMotivo, "H001|1"},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(Registro(&TBlocoSPED::SQLRegistroH001, cols, caso.data, caso.motivo),
                  caso.esperado)
            << caso.motivo.toStdString();
        // Block K never has movement.
        EXPECT_EQ(Registro(&TBlocoSPED::SQLRegistroK001, cols, caso.data, caso.motivo), "K001|1");
    }
}

TEST_F(EfdBlocoHK, InventarioEItens) {
    // P1 with 100 and P2 with 3.05 make 103,05; counting the 10 of motive 05 would give 113,05.
    EXPECT_EQ(Registro(&TBlocoSPED::SQLRegistroH005,
                       {QStringLiteral("REG"), QStringLiteral("DT_INV"), QStringLiteral("VL_INV"),
                        QStringLiteral("MOT_INV")}),
              "H005|31122023|103,05|01");
    // The quantity is the unit quantity times the count, to three places; a position without
    // an account takes its item code.
    EXPECT_EQ(
        Registro(&TBlocoSPED::SQLRegistroH010,
                 {QStringLiteral("COD_ITEM"), QStringLiteral("UNID"), QStringLiteral("QTD"),
                  QStringLiteral("VL_UNIT"), QStringLiteral("VL_ITEM"), QStringLiteral("IND_PROP"),
                  QStringLiteral("TXT_COMPL"), QStringLiteral("COD_CTA")}),
        Texto({QStringLiteral("00P1|UN|10|10|100|0|Estoque|CTA-1"),
               QStringLiteral("00P2|KG|2,469|1,234568|3,05|0||00P2")}));
}

// H020 takes the item as H010 prints it: type 0 in two digits, then the product code, hence 00P1.
// For CST 000 the bases are 100 + 50 = 150 and the tax is 18 + 9 = 27. The 060 row is kept
// although its values are 0.
TEST_F(EfdBlocoHK, IcmsDoItemPorCst) {
    const QStringList cols = {QStringLiteral("REG"), QStringLiteral("CST_ICMS"),
                              QStringLiteral("BC_ICMS"), QStringLiteral("VL_ICMS")};
    auto h020 = [&](const QString& item, const QString& motivo) {
        return Linhas(TBlocoSPED::SQLRegistroH020(kHContrib, kHContrib, kHData, motivo, item,
                                                  QStringLiteral("017"), bdPostgreSQL, tpsIcmsIpi),
                      cols);
    };
    // Both origins of CST 000 in one row; the other reason's row stays in its own inventory.
    EXPECT_EQ(h020(QStringLiteral("00P1"), kHMotivo),
              Texto({QStringLiteral("H020|000|150|27"), QStringLiteral("H020|060|0|0")}));
    EXPECT_EQ(h020(QStringLiteral("00P1"), QStringLiteral("05")), "H020|000|10|1,8");
    // P2 has a position but no complement rows, so the result is no row at all, not a row of
    // zeros.
    EXPECT_EQ(h020(QStringLiteral("00P2"), kHMotivo), "");
}
