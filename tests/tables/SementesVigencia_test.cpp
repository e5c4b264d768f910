// The start of validity of the seeded codes: every code without an official start is valid from
// 01/01/1900, so documents of any period find it; a row a user edited keeps what it has.

#include <gtest/gtest.h>

#include "BancoEsquemaTeste.h"
#include "CaminhosTeste.h"
#include "TesteTabelas.h"
#include "U_Migracoes.h"
#include "U_SessaoPq.h"

namespace {

using BancoEsquemaTeste::Valor;

// Checks the validity dates of the seeded codes on a migrated database. One test walks a
// table-driven list and asks the server for the latest start in each listed table. The other dates
// some rows back to an earlier seeding state, edits a few as a user would, makes the migration
// pending again and runs it, then compares each row with the date it should now have. The altered
// rows stay in the database after that test, since nothing here puts them back.
struct TTabelaSemente {
    const char* tabela;
    const char* data;
};

// The seeded tables whose source gives no start, with their date column.
const TTabelaSemente kTabelas[] = {
    {"tab_fcfop", "dta_ini"},
    {"tab_fnat_bc_cred", "dta_ini"},
    {"tab_fmodelo", "dta_modelo"},
    {"tab_fsituacao_docto", "dta_situacao_docto"},
    {"tab_fcst_pis", "dta_cst_pis"},
    {"tab_fcst_cofins", "dta_cst_cofins"},
    {"tab_fcst_ipi", "dta_cst_ipi"},
    {"tab_fcst_icms", "dta_cst_icms"},
    {"tab_fgenero", "dta_genero"},
    {"tab_ftipo_ativ_item", "dta_tipo_ativ_item"},
    {"tab_fenq_legal_ipi", "dta_enq_legal_ipi"},
    {"tab_fpais", "dta_pais"},
    {"tab_fmunicipio", "dta_municipio"},
};

TEST(SementesVigencia, EverySeededCodeIsValidFrom1900) {
    auto c = BancoEsquemaTeste::NovaConexao();
    for (const TTabelaSemente& t : kTabelas) {
        SCOPED_TRACE(t.tabela);
        // One query covers two conditions: concat prints the boolean as t or f and then the latest
        // date. A filled table gives "t 1900-01-01"; an empty one gives "f " with no date, so a
        // table that lost its seed cannot pass.
        EXPECT_EQ(
            Valor(*c, QStringLiteral("select concat(count(*) > 0, ' ', max(%1)::date) from %2")
                          .arg(QLatin1String(t.data), QLatin1String(t.tabela))),
            QStringLiteral("t 1900-01-01"));
    }
}

TEST(SementesVigencia, OnlyRowsStillAsSeededChangeTheirStart) {
    auto c = BancoEsquemaTeste::NovaConexao();
    // The rows as the migration finds them: untouched, or edited by a user before it ran.
    BancoEsquemaTeste::Executar(
        *c, QStringLiteral(
                "update tab_fcfop set dta_ini = date '2026-12-13' where cod_fcfop in (1101, "
                "1102);"
                "update tab_fcfop set des_cfop = 'Compra para comercialização (revisada)' "
                "where cod_fcfop = 1102;"
                "update tab_fcfop set dta_ini = date '2020-03-01' where cod_fcfop = 1111;"
                "update tab_fcst_icms set dta_cst_icms = date '2026-12-13' "
                "where cod_fcst_icms in ('000', '010');"
                "update tab_fcst_icms set des_cst_icms = 'Tributada (texto do usuário)' "
                "where cod_fcst_icms = '010';"
                "update tab_fmodelo set dta_modelo = date '2026-12-13' where cod_fmodelo = '55';"
                "delete from schema_version where nom_area = 'tables' "
                "and nom_arquivo = '130_vigencia_sementes.sql'"));
    {
        // The migration runs on its own session, so the updates made through c must already be
        // committed for it to see them. The block closes that session before the results are read.
        TSessaoPq sessao(TesteBanco::ConnInfo());
        // Deleting its schema_version row made this one file pending. The returned list must hold
        // it alone, which shows that no other file was applied again.
        EXPECT_EQ(Migracoes::Aplicar(sessao, CaminhosTeste::PastaFonte() + QStringLiteral("/db")),
                  QStringList{QStringLiteral("tables/130_vigencia_sementes.sql")});
    }
    struct Caso {
        const char* nome;
        const char* consulta;
        const char* data;
    };
    // 1101 and 1102 both start at 2026-12-13, but 1102 also has a changed description, so 1101
    // moves to 1900 and 1102 stays. 1111 has a date that was never the seeded one and stays too.
    const Caso casos[] = {
        {"CFOP as seeded", "select dta_ini::text from tab_fcfop where cod_fcfop = 1101",
         "1900-01-01"},
        {"CFOP with an edited description",
         "select dta_ini::text from tab_fcfop where cod_fcfop = 1102", "2026-12-13"},
        {"CFOP with an edited date", "select dta_ini::text from tab_fcfop where cod_fcfop = 1111",
         "2020-03-01"},
        {"ICMS CST as seeded",
         "select dta_cst_icms::text from tab_fcst_icms where cod_fcst_icms = '000'", "1900-01-01"},
        {"ICMS CST with an edited description",
         "select dta_cst_icms::text from tab_fcst_icms where cod_fcst_icms = '010'", "2026-12-13"},
        {"model as seeded", "select dta_modelo::text from tab_fmodelo where cod_fmodelo = '55'",
         "1900-01-01"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        EXPECT_EQ(Valor(*c, QString::fromUtf8(k.consulta)), QString::fromLatin1(k.data));
    }
}

}  // namespace
