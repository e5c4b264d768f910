// The SPED account filling of document items: each item of the range takes the SPED account of
// its CFOP's parameter in the year of its document date.

#include <gtest/gtest.h>

#include <memory>

#include "BancoEsquemaTeste.h"
#include "TesteIntegracaoContabil.h"

using TesteRegistros::kContribuinte;

namespace {

// Runs the pkg_sped_icms procedures over loaded fiscal documents and compares the resulting
// accounts as one line of text. A test may preset accounts with SQL, then calls a procedure for
// January 2024 through Chamar and reads the three item tables back with Contas. The presets are
// what tell the variants apart: proc_integra_conta_contabil replaces an account already there,
// while proc_null_conta_contabil leaves it.
class PreencheContaSpedContabil : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        TesteIntegracaoContabil::Carregar(*c_);
    }
    void TearDown() override { TesteIntegracaoContabil::Limpar(*c_); }

    // The range is fixed, with its dates as day/month/year text, so a test that needs another
    // range writes its own CALL.
    void Chamar(const char* Procedimento) {
        BancoEsquemaTeste::Executar(
            *c_, QStringLiteral("CALL pkg_sped_icms.%1('%2', '01/01/2024', '31/01/2024')")
                     .arg(QLatin1String(Procedimento), kContribuinte));
    }
    // The account of each kind's items, "document:account" in document order.
    QString Contas() {
        // A null account prints as "-" and a stored 0 as "0", so the two stay distinct. The cast
        // to text lets coalesce mix a number column with the dash. string_agg gives null for a
        // table with no rows, and concat_ws then skips that kind.
        return BancoEsquemaTeste::Valor(
            *c_, QStringLiteral(
                     "select concat_ws(' ', "
                     "(select string_agg(concat(i.cod_fdocto_fiscal, ':', "
                     "coalesce(i.cod_fplano_contas::text, '-')), ' ' order by i.cod_fdocto_fiscal) "
                     "from tab_fdocto_fiscal_item i), "
                     "(select string_agg(concat('ex', x.cod_fdocto_ex, ':', "
                     "coalesce(x.cod_fccontabil::text, '-')), ' ') from tab_fdocto_ex_item x), "
                     "(select string_agg(concat('ecf', m.num_fmovto_ecf, ':', "
                     "coalesce(m.cod_fcontabil, '-')), ' ' order by m.num_fmovto_ecf) "
                     "from tab_fmovto_ecf m))"));
    }

    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(PreencheContaSpedContabil, ItemsOfTheMonthTakeTheirCfopsSpedAccount) {
    // Invoices 1 and 2 (5102) take 2, 3 (1102) takes 6, 4 (6102, no parameter) and 5 (February)
    // keep theirs; the other document (1102) takes 6 and the ECF items (5405) 2.
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("UPDATE tab_fdocto_fiscal_item SET cod_fplano_contas = 9 "
                            "WHERE cod_fdocto_fiscal IN (2, 4)"));
    // Invoice 2 starts at 9 to show that an account is replaced, and invoice 4 starts at 9 to show
    // that a CFOP without a parameter does not clear it.
    Chamar("proc_integra_conta_contabil");
    EXPECT_EQ(Contas(), QStringLiteral("1:2 2:2 3:6 4:9 5:- ex1:6 ecf1:2 ecf2:2"));
}

TEST_F(PreencheContaSpedContabil, NullVariantsFillOnlyItemsWithoutAccount) {
    BancoEsquemaTeste::Executar(
        *c_,
        QStringLiteral("UPDATE tab_fdocto_fiscal_item SET cod_fplano_contas = 9 "
                       "WHERE cod_fdocto_fiscal = 2;"
                       "UPDATE tab_fdocto_fiscal_item SET cod_fplano_contas = 0 "
                       "WHERE cod_fdocto_fiscal = 1;"
                       "UPDATE tab_fmovto_ecf SET cod_fcontabil = '4' WHERE num_fmovto_ecf = 1"));
    // A stored 0 counts as no account: invoice 1 goes from 0 to 2, while the 9 of invoice 2 and
    // the '4' of ECF 1 stay.
    Chamar("proc_null_conta_contabil");
    EXPECT_EQ(Contas(), QStringLiteral("1:2 2:9 3:6 4:- 5:- ex1:6 ecf1:4 ecf2:2"));
}

TEST_F(PreencheContaSpedContabil, EachKindHasItsOwnProcedures) {
    struct Caso {
        const char* Procedimento;
        const char* Contas;
    };
    // Both variants of a kind expect the same text because each case starts from null accounts;
    // what is checked here is that the other two kinds stay at "-".
    const Caso casos[] = {
        {"proc_int_cta_cont_dcto_fisc", "1:2 2:2 3:6 4:- 5:- ex1:- ecf1:- ecf2:-"},
        {"proc_null_cta_cont_dcto_fisc", "1:2 2:2 3:6 4:- 5:- ex1:- ecf1:- ecf2:-"},
        {"proc_int_cta_cont_docto_ex", "1:- 2:- 3:- 4:- 5:- ex1:6 ecf1:- ecf2:-"},
        {"proc_null_cta_cont_docto_ex", "1:- 2:- 3:- 4:- 5:- ex1:6 ecf1:- ecf2:-"},
        {"proc_int_cta_cont_movto_ecf", "1:- 2:- 3:- 4:- 5:- ex1:- ecf1:2 ecf2:2"},
        {"proc_null_cta_cont_movto_ecf", "1:- 2:- 3:- 4:- 5:- ex1:- ecf1:2 ecf2:2"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.Procedimento);
        // The cases share one load, so accounts filled by the previous procedure must be cleared
        // or they would show up in the next result.
        BancoEsquemaTeste::Executar(
            *c_, QStringLiteral("UPDATE tab_fdocto_fiscal_item SET cod_fplano_contas = NULL;"
                                "UPDATE tab_fdocto_ex_item SET cod_fccontabil = NULL;"
                                "UPDATE tab_fmovto_ecf SET cod_fcontabil = NULL"));
        Chamar(caso.Procedimento);
        EXPECT_EQ(Contas(), QLatin1String(caso.Contas));
    }
}

TEST_F(PreencheContaSpedContabil, AnInvertedRangeIsRefusedAndChangesNothing) {
    EXPECT_THROW(BancoEsquemaTeste::Executar(
                     *c_, QStringLiteral("CALL pkg_sped_icms.proc_integra_conta_contabil('%1', "
                                         "'31/01/2024', '01/01/2024')")
                              .arg(kContribuinte)),
                 std::exception);
    // PostgreSQL rejects further statements in a transaction that has failed, so the rollback has
    // to come before Contas reads the tables.
    c_->RollBackTransaction();
    EXPECT_EQ(Contas(), QStringLiteral("1:- 2:- 3:- 4:- 5:- ex1:- ecf1:- ecf2:-"));
}

}  // namespace
