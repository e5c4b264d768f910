// The account class on the real database: next numbers, reduced numbers, parents, natures and
// the checks before an account is written.

#include <gtest/gtest.h>

#include <memory>

#include "BancoEsquemaTeste.h"
#include "TestePlanoContas.h"
#include "TesteTabelas.h"
#include "U_ContaContabil.h"
#include "U_VorstalException.h"

using namespace TesteRegistros;
using TestePlanoContas::kMascara;

namespace {

class ContaContabil : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        BancoEsquemaTeste::Executar(*c_, SQLContribuintes() + QLatin1Char(';') +
                                             TesteContabil::SQLLimparContabil() + QLatin1Char(';') +
                                             TestePlanoContas::SQLPlano());
    }
    void TearDown() override {
        BancoEsquemaTeste::Executar(*c_, TesteContabil::SQLLimparContabil());
    }
    void Executar(const QString& sql) { BancoEsquemaTeste::Executar(*c_, sql); }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(*c_, sql); }
    // Gives the bare number without separators; the year can be changed to look at one that has no
    // accounts.
    QString Proxima(const QString& conta, qint64 ano = 2024) {
        return TContaContabil::ObterProximaConta2(kContribuinte, ano, conta, kMascara, c_.get());
    }
    // A new account of 2024 that passes every check but the one a case spoils.
    TNegocioPtr<TContaContabil> Nova(const QString& Numero) {
        auto o = TClasseNegocio::Novo<TContaContabil>(c_.get());
        o->cod_fcontribuinte = kContribuinte;
        o->Setcnpj_licenca(kLicenca);
        // Code 50 and reduced number 00050 lie above the seeded ones, so they collide with
        // nothing; a case that stores a second account has to change both.
        o->cod_conta_contabil = 50;
        o->cod_exercicio_contabil = 2024;
        o->des_conta_contabil = QStringLiteral("Nova");
        o->des_num_conta_contabil = Numero;
        o->des_num_reduzido = QStringLiteral("00050");
        o->cod_nat_cc = QStringLiteral("01");
        return o;
    }
    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(ContaContabil, TheNextNumberFollowsTheHighestUnderTheTypedGroup) {
    struct Caso {
        const char* digitada;
        const char* esperada;
    };
    const Caso casos[] = {
        {"1.1", "1103000"},     // highest under 11 is 1.1.02.005: the next third-level group
        {"11", "1103000"},      // the same typed without separators
        {"1.1.02", "1102006"},  // the next account of the group
        {"1.2", "1200000"},     // nothing under it: completed with zeros
        {"1.1.1", "1101001"},   // groups read as typed: 1.1.1 is 1.1.01, whose next is 1.1.01.001
    };
    // The level counted up is the one right below the typed group, not the last level of the
    // highest account: under 1.1 the highest, 1102005, gives 02 + 1 = 03 and so 1103000, not
    // 1102006.
    for (const Caso& c : casos)
        EXPECT_EQ(Proxima(QLatin1String(c.digitada)), QLatin1String(c.esperada)) << c.digitada;

    // Trailing zeros are stripped: 1.1.10 is searched as 111, so 1.1.11.000 is found.
    Executar(TestePlanoContas::SQLConta(7, 2024, QStringLiteral("1111000"), QStringLiteral("00007"),
                                        2, QStringLiteral("01")));
    // The account found, 1111000, is counted up in its last level, from 000 to 001.
    EXPECT_EQ(Proxima(QStringLiteral("1.1.10")), QStringLiteral("1111001"));
    // Another taxpayer's or year's accounts are not looked at.
    EXPECT_EQ(Proxima(QStringLiteral("1.1"), 2025), QStringLiteral("1100000"));
}

TEST_F(ContaContabil, AFullGroupProposesNothing) {
    Executar(TestePlanoContas::SQLConta(7, 2024, QStringLiteral("1199000"), QStringLiteral("00007"),
                                        2, QStringLiteral("01")));
    try {
        Proxima(QStringLiteral("1.1"));
        FAIL() << "a full group gave a number";
    } catch (const EVorstalAlert& e) {
        EXPECT_EQ(e.Message, QStringLiteral("O grupo da conta não comporta uma nova conta."));
    }
}

TEST_F(ContaContabil, TheNextReducedNumber) {
    // 2025 gets an accounting year but no accounts. The update has no condition, so reduced
    // numbers have five digits in 2024 too.
    Executar(TesteContabil::SQLExercicio(2025, QStringLiteral("2025-01-01"), kMascara) +
             QStringLiteral(";UPDATE tab_exercicio_contabil SET flg_tamanho_numero_reduzido = 5"));
    struct Caso {
        const char* anterior;
        qint64 ano;
        const char* esperado;
    };
    const Caso casos[] = {
        {"", 2025, "00001"},         // an empty year
        {"1102", 2024, "00007"},     // the group's highest (00006) plus one is free
        {"1101", 2024, "00007"},     // 00004 is taken: the year's highest plus one
        {"1102004", 2024, "00007"},  // nothing under the previous number: the year's
    };
    // The 2024 cases all end at 00007 but not by the same way: the group's highest plus one is
    // taken if it is free, otherwise the year's highest, 00006, plus one.
    for (const Caso& c : casos)
        EXPECT_EQ(TContaContabil::ObterProximoReduzido(kContribuinte, QLatin1String(c.anterior),
                                                       c.ano, c_.get()),
                  QLatin1String(c.esperado))
            << c.anterior;
    // With this mask a short number is padded to three digits, while a longer one is not cut, as
    // the next check shows.
    EXPECT_EQ(TContaContabil::FormatarNumeroReduzido(QStringLiteral("5"), kMascara),
              QStringLiteral("005"));
    EXPECT_EQ(TContaContabil::FormatarNumeroReduzido(QStringLiteral("00005"), kMascara),
              QStringLiteral("00005"));
    // An empty last number counts as 0, so the first one is 1, padded to the length given.
    EXPECT_EQ(TContaContabil::GerarProximoReduzido(QString(), 5), QStringLiteral("00001"));
}

TEST_F(ContaContabil, ParentsAndInheritedNatures) {
    auto conta = TClasseNegocio::Novo<TContaContabil>(c_.get());
    struct Caso {
        const char* numero;
        qint64 pai;
        const char* natureza;
    };
    const Caso casos[] = {
        {"1000000", 0, "01"},  // a first-level account is never its own parent
        {"1100000", 1, "01"},    {"1102005", 4, "03"},  // the nature of 1.1.02.000
        {"1.1.02.007", 4, "03"},                        // written with separators
        {"1201001", 0, "01"},                           // no parent: nature 01
    };
    for (const Caso& c : casos) {
        const QString numero = QLatin1String(c.numero);
        const qint64 pai = conta->PegarContaPai(kContribuinte, numero, 2024, kMascara);
        EXPECT_EQ(pai, c.pai) << c.numero;
        EXPECT_EQ(TContaContabil::PegarNaturezaDoPai(numero, kMascara, kContribuinte, pai, 2024,
                                                     c_.get()),
                  QLatin1String(c.natureza))
            << c.numero;
    }
    QString anterior;
    // This overload also hands back the number before the given one on the same level: 1102005
    // gives 1102004.
    conta->PegarContaPai(kContribuinte, QStringLiteral("1102005"), 2024, kMascara, anterior);
    EXPECT_EQ(anterior, QStringLiteral("1102004"));
    // The step back is made on the level the number belongs to: 1102000 is a third-level group, so
    // 02 becomes 01.
    EXPECT_EQ(TContaContabil::ObterContaAnterior(QStringLiteral("1102000"), kContribuinte, kMascara,
                                                 2024),
              QStringLiteral("1101000"));
    // Account 4 is the group 1102000 with accounts under it; account 6 has none.
    EXPECT_TRUE(TContaContabil::ContaTemFilho(kContribuinte, 2024, 4, c_.get()));
    EXPECT_FALSE(TContaContabil::ContaTemFilho(kContribuinte, 2024, 6, c_.get()));
    // The report number drops the levels that are all zeros; a last-level number such as 1102006
    // keeps all its digits.
    EXPECT_EQ(TContaContabil::PegarContaRel(QStringLiteral("1102000"), kMascara),
              QStringLiteral("1102"));
}

TEST_F(ContaContabil, AnAccountsOwnReducedNumberIsNotTakenWhenItChanges) {
    auto conta = TClasseNegocio::Novo<TContaContabil>(c_.get());
    // Account 6 owns 00006. A change leaves the object's own code out of the search, so that
    // number is free for it; an insertion leaves nothing out, so the same number counts as taken.
    conta->cod_conta_contabil = 6;
    EXPECT_FALSE(
        conta->NumeroReduzidoJaExiste(kContribuinte, QStringLiteral("00006"), 2024, toAlteracao));
    EXPECT_TRUE(
        conta->NumeroReduzidoJaExiste(kContribuinte, QStringLiteral("00005"), 2024, toAlteracao));
    EXPECT_TRUE(
        conta->NumeroReduzidoJaExiste(kContribuinte, QStringLiteral("00006"), 2024, toInclusao));
    // The quotes have to stay part of the value searched for, which matches no reduced number.
    // Read as SQL, the condition would hold for other rows and the answer would be true.
    EXPECT_FALSE(conta->NumeroReduzidoJaExiste(kContribuinte, QStringLiteral("00006' or '1'='1"),
                                               2024, toInclusao));
}

TEST_F(ContaContabil, AChildNeedsItsParentOnlyUnderTheCompleteChart) {
    auto orfa = Nova(QStringLiteral("1201001"));
    try {
        orfa->Incluir();
        FAIL() << "a child without parent was stored";
    } catch (const EVorstalAlert& e) {
        EXPECT_EQ(e.Message2, QStringLiteral("Conta Pai não cadastrada para a conta digitada !"));
    }
    // Still the seeded six: the refusal comes before anything is written.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_conta_contabil")),
              QStringLiteral("6"));

    // With this value in the accounting year, the same account is accepted without a parent and
    // stored with parent 0.
    Executar(QStringLiteral("UPDATE tab_exercicio_contabil SET flg_tipo_cad_plano = '02'"));
    Nova(QStringLiteral("1201001"))->Incluir();
    // Parent 0, the whole number as report number because its last level is not zero, and degree 4
    // for the four levels of 1.2.01.001.
    EXPECT_EQ(Valor(QStringLiteral("select concat(cod_conta_contabil_pai, '|', "
                                   "des_num_conta_contabil_rel, '|', cod_grau) from "
                                   "tab_conta_contabil where cod_conta_contabil = 50")),
              QStringLiteral("0|1201001|4"));

    // A child whose parent exists is stored under it, with its report number.
    auto filha = Nova(QStringLiteral("1102006"));
    // Code 50 and reduced number 00050 now belong to the account stored above.
    filha->cod_conta_contabil = 51;
    filha->des_num_reduzido = QStringLiteral("00051");
    filha->Incluir();
    EXPECT_EQ(Valor(QStringLiteral("select concat(cod_conta_contabil_pai, '|', "
                                   "des_num_conta_contabil_rel) from tab_conta_contabil where "
                                   "cod_conta_contabil = 51")),
              QStringLiteral("4|1102006"));
}

TEST_F(ContaContabil, EachRequiredValueRefusesTheAccount) {
    struct Caso {
        // A plain function pointer, so the lambdas of the table cannot capture anything; each one
        // spoils a single value of the account it is given.
        void (*Estragar)(TContaContabil&);
        const char* mensagem;
    };
    // Texts made only of blanks count as not filled in, just like an emptied number or the year 0.
    const Caso casos[] = {
        {[](TContaContabil& o) { o.des_conta_contabil = QStringLiteral("  "); },
         "A Descrição da Conta Contábil é de preenchimento obrigatório !"},
        {[](TContaContabil& o) { o.cod_exercicio_contabil = 0; },
         "O Exercício Contábil é de preenchimento obrigatório !"},
        {[](TContaContabil& o) { o.des_num_reduzido = QStringLiteral(" "); },
         "O número reduzido é de preenchimento obrigatório !"},
        {[](TContaContabil& o) { o.des_num_conta_contabil.clear(); },
         "A Conta Contábil é de preenchimento obrigatório !"},
        {[](TContaContabil& o) { o.cod_nat_cc = QStringLiteral(" "); },
         "Código de Natureza da Conta Contábil inválido !"},
    };
    for (const Caso& c : casos) {
        // A new object for each round, so that one spoiled value does not carry over. 1102007 has
        // its parent in the chart, so the parent rule cannot be the one that refuses it.
        auto o = Nova(QStringLiteral("1102007"));
        c.Estragar(*o);
        try {
            o->Incluir();
            // Does not leave the test as FAIL would, so the remaining cases still run.
            ADD_FAILURE() << "stored: " << c.mensagem;
        } catch (const EVorstalAlert& e) {
            // The messages are narrow literals with accented letters, so they are read as UTF-8;
            // as Latin-1 they would not match.
            EXPECT_EQ(e.Message2, QString::fromUtf8(c.mensagem));
        }
    }
    // None of the refused accounts was written, whichever value was spoiled.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_conta_contabil")),
              QStringLiteral("6"));
}

}  // namespace
