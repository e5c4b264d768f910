// The required fields of the operation codes and of the credit-base natures: the first missing
// one stops the write with its own message, and nothing is written.

#include <gtest/gtest.h>

#include <functional>

#include "BancoEsquemaTeste.h"
#include "U_CFOP.h"
#include "U_NatBcCredito.h"
#include "U_VorstalException.h"

namespace {

// Built when used: the date conversion's own constants may not exist yet at static start-up.
TDateTime Inicio() {
    // FromQDate runs at each call, so a test gets its date after static start-up.
    return TDateTime::FromQDate(QDate(2024, 1, 1));
}
TDateTime Fim() {
    // The far-future day stands for a validity that is still open; the last test of these reads it
    // back as 9999-12-31.
    return TDateTime::FromQDate(QDate(9999, 12, 31));
}

// One row of a case table. The test fills a valid object first and then runs alterar on it, so a
// row states only what it breaks and nothing carries over to the next row.
template <class T>
struct Caso {
    const char* nome;
    std::function<void(T&)> alterar;  // applied to a valid object
    QString mensagem;                 // empty: the object passes
};

// The message the object's check raises, or empty when it passes.
template <class T>
QString Mensagem(T& objeto) {
    // Only EVorstalAlert becomes text. Another kind of exception leaves this function and fails
    // the test instead of being compared as a message.
    try {
        objeto.EfetuarPreValidacao();
    } catch (const EVorstalAlert& e) {
        return e.Message;
    }
    // A default QString compares equal to the QString() that the passing rows expect.
    return QString();
}

// The rows with two missing fields fix the order of the checks: without code and description the
// code is reported, and without start and end the start is reported. A description of blanks
// counts as missing.
TEST(CodigoValidacao, CfopStopsAtTheFirstMissingFieldInOrder) {
    auto c = BancoEsquemaTeste::NovaConexao();
    const std::vector<Caso<TCFOP>> casos = {
        {"completo", [](TCFOP&) {}, QString()},
        {"sem código", [](TCFOP& o) { o.cod_fCfop = 0; },
         QStringLiteral("O código do CFOP é de preeenchimento obrigatório !")},
        {"sem código nem descrição",
         [](TCFOP& o) {
             o.cod_fCfop = 0;
             o.des_Cfop.clear();
         },
         QStringLiteral("O código do CFOP é de preeenchimento obrigatório !")},
        {"descrição em branco", [](TCFOP& o) { o.des_Cfop = QStringLiteral("   "); },
         QStringLiteral("A descrição do CFOP é de preeenchimento obrigatório !")},
        {"sem início nem fim",
         [](TCFOP& o) {
             o.dta_ini = TDateTime();
             o.dta_fin = TDateTime();
         },
         QStringLiteral("O início da vigência é de preeenchimento obrigatório !")},
        {"sem fim", [](TCFOP& o) { o.dta_fin = TDateTime(); },
         QStringLiteral("O final da vigência é de preeenchimento obrigatório !")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each row gets its own object, filled with valid values before alterar spoils it. The
        // first row changes nothing and shows that these values pass, so an alert in a later row
        // comes from that row's change.
        auto o = TClasseNegocio::Novo<TCFOP>(c.get());
        o->cod_fCfop = 9998;
        o->des_Cfop = QStringLiteral("Teste");
        o->dta_ini = Inicio();
        o->dta_fin = Fim();
        caso.alterar(*o);
        EXPECT_EQ(Mensagem(*o), caso.mensagem);
    }
}

// Each row breaks a single field, so the order of the checks is not covered here. The first row
// expects no message: unlike a CFOP, a nature passes without a start date.
TEST(CodigoValidacao, NatureRequiresCodeDescriptionAndEndButNotStart) {
    auto c = BancoEsquemaTeste::NovaConexao();
    const std::vector<Caso<TNatBcCredito>> casos = {
        {"sem início", [](TNatBcCredito& o) { o.dta_ini = TDateTime(); }, QString()},
        {"sem código", [](TNatBcCredito& o) { o.cod_fnat_bc_cred = 0; },
         QStringLiteral("O código da natureza da base de cálculo de crédito é obrigatório!")},
        {"descrição em branco", [](TNatBcCredito& o) { o.des_nat_bc_cred = QStringLiteral(" "); },
         QStringLiteral("A descrição da natureza da base de cálculo de crédito é obrigatória!")},
        {"sem fim", [](TNatBcCredito& o) { o.dta_fin = TDateTime(); },
         QStringLiteral("A data final da natureza da base de cálculo de crédito é obrigatória!")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto o = TClasseNegocio::Novo<TNatBcCredito>(c.get());
        o->cod_fnat_bc_cred = 98;
        o->des_nat_bc_cred = QStringLiteral("Teste");
        o->dta_ini = Inicio();
        o->dta_fin = Fim();
        // The change must come after the valid values, which would otherwise overwrite it.
        caso.alterar(*o);
        EXPECT_EQ(Mensagem(*o), caso.mensagem);
    }
}

// Goes through Incluir rather than the check alone, to show that the check runs before the insert
// and that a refused object can still be completed and saved.
TEST(CodigoValidacao, RefusedCfopWritesNothingAndACompleteOneIsStored) {
    auto c = BancoEsquemaTeste::NovaConexao();
    // Removes a row that an interrupted run may have left, since the count of 0 below would
    // otherwise fail.
    BancoEsquemaTeste::Executar(*c, QStringLiteral("delete from tab_fcfop where cod_fcfop = 9998"));
    auto o = TClasseNegocio::Novo<TCFOP>(c.get());
    o->SetFlgControlaTransacao(true);
    o->cod_fCfop = 9998;
    o->des_Cfop = QStringLiteral("Teste");
    // The end date is left unset on purpose; the code, description and start are filled, so the
    // end is the one field to be refused.
    o->dta_ini = Inicio();
    try {
        o->Incluir();
        // Reached when Incluir raises nothing. ADD_FAILURE marks the test as failed but lets it go
        // on, so the count below still runs.
        ADD_FAILURE() << "a CFOP without end of validity was saved";
    } catch (const EVorstalAlert& e) {
        // The alert from Incluir is compared through Message2, while Mensagem compares Message for
        // an alert raised by the check itself.
        EXPECT_EQ(e.Message2,
                  QStringLiteral("O final da vigência é de preeenchimento obrigatório !"));
    }
    const QString contar = QStringLiteral("select count(*) from tab_fcfop where cod_fcfop = 9998");
    EXPECT_EQ(BancoEsquemaTeste::Valor(*c, contar), QStringLiteral("0"));

    // The same object is used again: after the refusal, setting the missing date is enough for
    // Incluir to store it.
    o->dta_fin = Fim();
    o->Incluir();
    // concat_ws leaves out nulls, so a column stored as null would shorten the text and fail the
    // comparison. The final 0 is the nature code, which this test never sets.
    EXPECT_EQ(BancoEsquemaTeste::Valor(
                  *c, QStringLiteral("select concat_ws('|', des_cfop, dta_ini, dta_fin, "
                                     "cod_fnat_bc_cred) from tab_fcfop where cod_fcfop = 9998")),
              QStringLiteral("Teste|2024-01-01|9999-12-31|0"));
    // The row is really stored, so it has to be deleted for the next run.
    BancoEsquemaTeste::Executar(*c, QStringLiteral("delete from tab_fcfop where cod_fcfop = 9998"));
}

}  // namespace
