// The official NCM/TIPI and tax-situation content a database built from db/ starts with.

#include <gtest/gtest.h>

#include "BancoEsquemaTeste.h"
#include "TesteTabelas.h"

namespace {

using BancoEsquemaTeste::Valor;
using TesteTabelas::Coluna;

QString Contar(TConexaoServidor& c, const char* sql) {
    return Valor(c, QString::fromUtf8(sql));
}

TEST(CodigosSementeNcm, NcmTableHoldsEveryNcmInForceWithItsOwnRow) {
    auto c = BancoEsquemaTeste::NovaConexao();
    // An NCM can have several rows, one for each EX code, so the codes are counted without
    // repeats.
    EXPECT_GE(Contar(*c, "select count(distinct cod_fncm) from tab_ftipi").toInt(), 10000);
    // Groups the rows in force by NCM and keeps the groups that have no EX 0. An NCM with EX 0 and
    // 1 has a filtered count of 1 and drops out; one with only EX 1 has 0 and would be counted.
    EXPECT_EQ(Contar(*c,
                     "select count(*) from (select cod_fncm from tab_ftipi where flg_ativo = 'S' "
                     "group by cod_fncm "
                     "having count(*) filter (where cod_ftipi = 0) = 0) s"),
              QStringLiteral("0"))
        << "every NCM in force has its EX-0 row";
    EXPECT_EQ(Contar(*c, "select count(*) from tab_ftipi where cod_fncm = '00000000'"),
              QStringLiteral("0"));
    // Covers two rules at once: the code is exactly eight digits with no points, and no seeded row
    // carries an integration date.
    EXPECT_EQ(Contar(*c,
                     "select count(*) from tab_ftipi where cod_fncm !~ '^[0-9]{8}$' "
                     "or dta_integracao is not null"),
              QStringLiteral("0"));
    // The codes in force serve any date; those the 2022 decree retired are inactive and valid
    // until the day before it.
    EXPECT_EQ(Contar(*c,
                     "select concat_ws('|', flg_ativo, dta_vigencia, dta_validade, count(*)) "
                     "from tab_ftipi where flg_ativo = 'N' group by flg_ativo, dta_vigencia, "
                     "dta_validade"),
              QStringLiteral("N|1900-01-01|2022-07-31|522"));
    // Rows in force have no end date. concat_ws skips the null, so the text has three parts here
    // and four for the retired rows above.
    EXPECT_EQ(Contar(*c,
                     "select concat_ws('|', flg_ativo, dta_vigencia, dta_validade, count(*)) "
                     "from tab_ftipi where flg_ativo = 'S' group by flg_ativo, dta_vigencia, "
                     "dta_validade"),
              QStringLiteral("S|1900-01-01|11019"));
    // The ERP's table mirrors the EX-0 rows in force, descriptions cut to 65 characters.
    EXPECT_EQ(Contar(*c, "select count(*) from tab_fncm"),
              Contar(*c,
                     "select count(*) from tab_ftipi where cod_ftipi = 0 and flg_ativo = "
                     "'S'"));
    // Counts the rows whose description and unit both agree with the EX-0 row, and expects that to
    // be the whole table. The comparison with is not distinct from treats two missing units as
    // equal, where a plain = would leave such rows out.
    EXPECT_EQ(Contar(*c,
                     "select count(*) from tab_fncm n join tab_ftipi t on t.cod_fncm = "
                     "n.cod_fncm and t.cod_ftipi = 0 where n.des_ncm = substr(t.des_ncm, 1, "
                     "65) and n.und_ncm is not distinct from t.cod_unidade"),
              Contar(*c, "select count(*) from tab_fncm"));
    // An EX code, a non-taxed ("NT") rate, a rate, the longest description and a long unit.
    EXPECT_EQ(Contar(*c, "select count(*) from tab_ftipi where cod_ftipi = 1 and flg_ativo = 'S'"),
              QStringLiteral("472"));
    // A non-taxed NCM is stored with a null rate, which must stay apart from a rate of zero. The
    // coalesce makes the null visible as NT.
    EXPECT_EQ(Contar(*c,
                     "select coalesce(alq_ipi::text, 'NT') from tab_ftipi where cod_fncm "
                     "= '01012100'"),
              QStringLiteral("NT"));
    // Here the description is kept at full length, unlike the 65 characters of tab_fncm.
    EXPECT_EQ(Contar(*c, "select max(length(des_ncm)) from tab_ftipi where flg_ativo = 'S'"),
              QStringLiteral("1418"));
    EXPECT_EQ(Contar(*c,
                     "select count(*) from tab_ftipi where cod_unidade = 'MILHEIRO' and "
                     "flg_ativo = 'S'"),
              QStringLiteral("7"));
}

TEST(CodigosSementeNcm, TaxSituationTablesHoldTheOfficialCodes) {
    auto c = BancoEsquemaTeste::NovaConexao();
    // PIS and COFINS have tables of the same shape, so both table and column names are built from
    // the tax name.
    for (const char* t : {"pis", "cofins"}) {
        const QString tabela = QStringLiteral("tab_fcst_") + QLatin1String(t);
        const QString codigo = QStringLiteral("cod_fcst_") + QLatin1String(t);
        EXPECT_EQ(Valor(*c, QStringLiteral("select count(*) from ") + tabela), QStringLiteral("33"))
            << t;
        // The left join keeps codes without a row in tab_fcst_trib and gives them a null there;
        // the where clause then counts just those. The two arguments fill the table name and the
        // code column.
        EXPECT_EQ(Valor(*c, QStringLiteral("select count(*) from %1 x left join tab_fcst_trib t "
                                           "on t.cod_fcst_trib = x.%2 where t.cod_fcst_trib is "
                                           "null")
                                .arg(tabela, codigo)),
                  QStringLiteral("0"))
            << "every CST has its attributes: " << t;
    }
    EXPECT_EQ(Coluna(*c, QStringLiteral("select cod_fcst_trib as chave_combo from tab_fcst_trib "
                                        "where cod_ftipo_trib = 'NO' order by 1")),
              QStringList({"1", "50", "51", "52", "53", "54", "55", "56"}));
    // Each text is the code followed by the two flags. 2SN is code 2 with a differentiated rate
    // and no unit quantity; 3NS is code 3 with the reverse. No other code has either flag set.
    EXPECT_EQ(Coluna(*c, QStringLiteral("select concat(cod_fcst_trib, flg_alq_dif, flg_und_qtd) "
                                        "as chave_combo from tab_fcst_trib where flg_alq_dif = "
                                        "'S' or flg_und_qtd = 'S' order by cod_fcst_trib")),
              QStringList({"2SN", "3NS"}));
    EXPECT_EQ(Coluna(*c, QStringLiteral("select cod_fcst_trib as chave_combo from tab_fcst_trib "
                                        "where flg_nat_rec = 'S' order by 1")),
              QStringList({"4", "5", "6", "7", "8", "9"}));
    // The parts are the regime, the PIS rates for entry and exit, then the COFINS rates for entry
    // and exit. Regime 2 has 0 on entry and 0.65 and 3.00 on exit; the rate lookups for the PIS
    // and COFINS codes depend on these values.
    EXPECT_EQ(Coluna(*c, QStringLiteral("select concat_ws('/', cod_finc_trib, alq_pis_entrada, "
                                        "alq_pis_saida, alq_cofins_entrada, alq_cofins_saida) "
                                        "as chave_combo from tab_finc_trib order by 1")),
              QStringList({"1/1.6500/1.6500/7.6000/7.6000", "2/0.0000/0.6500/0.0000/3.0000",
                           "3/1.6500/1.6500/7.6000/7.6000", "4/0.0000/0.0000/0.0000/0.0000"}));
    EXPECT_EQ(Contar(*c, "select count(*) from tab_fcst_ipi"), QStringLiteral("14"));

    // ICMS: every origin with every Tabela B code, never a CSOSN.
    EXPECT_EQ(Contar(*c, "select count(*) from tab_fcst_icms"), QStringLiteral("135"));
    // The first character of the code is the origin and the other two are the Tabela B code. A
    // group of 2 means that the origin has both 00 and 90, so each of the nine origins must appear
    // in the list.
    EXPECT_EQ(Coluna(*c, QStringLiteral("select org_cst_icms as chave_combo from tab_fcst_icms "
                                        "where substr(cod_fcst_icms, 2) in ('00', '90') and "
                                        "substr(cod_fcst_icms, 1, 1) = org_cst_icms group by 1 "
                                        "having count(*) = 2 order by 1")),
              QStringList({"0", "1", "2", "3", "4", "5", "6", "7", "8"}));
    // CSOSN codes that no origin and CST make (101 is origin 1 with a CST 01 that ICMS lacks).
    EXPECT_EQ(Contar(*c,
                     "select count(*) from tab_fcst_icms where cod_fcst_icms in ('101', "
                     "'103', '201', '203')"),
              QStringLiteral("0"));
    // 500 is also a CSOSN number. The description shows that it is stored here as origin 5 with
    // code 00.
    EXPECT_EQ(Contar(*c, "select des_cst_icms from tab_fcst_icms where cod_fcst_icms = '500'"),
              QStringLiteral("Tributada integralmente"));
}

}  // namespace
