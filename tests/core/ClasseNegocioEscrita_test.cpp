/*
 * Checks which writes the fiscal periods stored in tab_fescrita_fiscal allow to a business object.
 * Each test inserts rows by tenant, taxpayer, establishment, book ("F" or "C"), month and a
 * one-letter status, then loads a date with CarregaEscrita and compares the flags and the first
 * open period, or asks the opening-balance questions directly. The suite shares one connection,
 * and Objeto() gives every object the default tenant. The last test covers the inconsistency
 * filter and inserts no rows.
 */
#include <gtest/gtest.h>

#include "BancoEsquemaTeste.h"
#include "ConexaoServidorTeste.h"
#include "PeriodoEscritaTeste.h"
#include "U_ClasseNegocioEscrita.h"

using PeriodoEscritaTeste::InserirLinha;
using PeriodoEscritaTeste::Licenca;
using PeriodoEscritaTeste::OutraLicenca;

namespace {

const QString kContribuinte = QStringLiteral("44444444000144");
const QString kEstabelecimento = QStringLiteral("44444444000225");

QDate Dia(int dia, int mes, int ano = 2024) {
    return QDate(ano, mes, dia);
}

}  // namespace

// The period-bound business class over the period guard; in the guard's ctest group.
class ClasseNegocioEscrita : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { conexao_ = BancoEsquemaTeste::NovaConexao(); }
    static void TearDownTestSuite() { conexao_.reset(); }
    // Periods left by an earlier test would change both the flags and the first open period.
    void SetUp() override {
        BancoEsquemaTeste::Executar(*conexao_, QStringLiteral("delete from tab_fescrita_fiscal"));
    }

    static TNegocioPtr<TClasseNegocioEscrita> Objeto() {
        auto o = TClasseNegocio::Novo<TClasseNegocioEscrita>(conexao_.get());
        o->Setcnpj_licenca(Licenca());
        return o;
    }
    // Packs the three answers in a fixed order with a dash for each one that is off, so a single
    // comparison covers them: "C--" means flgEscreveContrib() alone is true.
    static QString Flags(TClasseNegocioEscrita& o) {
        return QString::fromLatin1(o.flgEscreveContrib() ? "C" : "-") +
               QString::fromLatin1(o.flgEscreveFiscal() ? "F" : "-") +
               QString::fromLatin1(o.flgEscritaAtiva() ? "A" : "-");
    }

    TPastaAplicacaoTeste pasta_;
    static std::unique_ptr<TConexaoServidor> conexao_;
};
std::unique_ptr<TConexaoServidor> ClasseNegocioEscrita::conexao_;

TEST_F(ClasseNegocioEscrita, FlagsFollowEachBookAndTheFirstOpenPeriodSpansBoth) {
    auto o = Objeto();
    // Before any date is loaded, all three flags are on and the period is empty.
    EXPECT_EQ(Flags(*o), QStringLiteral("CFA"));
    EXPECT_TRUE(o->PeriodoEscrita().DataInicial.isNull());
    ASSERT_NE(o->ControleEscrita(), nullptr);

    // March has "F" in book C and "A" in book F, while February has "G" in book F alone. So 10
    // March denies C, 10 February denies F, and April, without rows, is the first month open to
    // both.
    InserirLinha(*conexao_, Licenca(), kContribuinte, kEstabelecimento, "C", Dia(1, 3), "F");
    InserirLinha(*conexao_, Licenca(), kContribuinte, kEstabelecimento, "F", Dia(1, 3), "A");
    InserirLinha(*conexao_, Licenca(), kContribuinte, kEstabelecimento, "F", Dia(1, 2), "G");
    struct Caso {
        QDate data;
        const char* flags;
    };
    const Caso casos[] = {{Dia(10, 3), "-F-"}, {Dia(10, 2), "C--"}, {Dia(10, 4), "CFA"}};
    auto verificar = [&](const char* quando) {
        for (const Caso& c : casos) {
            // The same object is reloaded for each date, so flags left by the previous date must
            // be replaced. The first open period stays April whichever date is asked.
            o->CarregaEscrita(kContribuinte, kEstabelecimento, c.data);
            EXPECT_EQ(Flags(*o), QString::fromLatin1(c.flags))
                << quando << ' ' << c.data.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(o->PeriodoEscrita().DataInicial, Dia(1, 4)) << quando;
            EXPECT_EQ(o->PeriodoEscrita().DataFinal, Dia(30, 4)) << quando;
        }
    };
    verificar("antes");

    // The same taxpayer code under another tenant changes nothing.
    for (int mes = 1; mes <= 6; ++mes)
        for (const char* livro : {"F", "C"})
            InserirLinha(*conexao_, OutraLicenca(), kContribuinte, kEstabelecimento, livro,
                         Dia(1, mes), mes % 2 ? "A" : "X");
    verificar("com outra licença");
}

TEST_F(ClasseNegocioEscrita, QuotedTaxpayerCodeIsAValue) {
    const QString codigo = QStringLiteral("12'3");
    // Status "X" in book F turns off F and A for March and leaves C on. The apostrophe must be
    // stored and searched as part of the code.
    InserirLinha(*conexao_, Licenca(), codigo, kEstabelecimento, "F", Dia(1, 3), "X");
    auto o = Objeto();
    o->CarregaEscrita(codigo, kEstabelecimento, Dia(5, 3));
    EXPECT_EQ(Flags(*o), QStringLiteral("C--"));
    EXPECT_EQ(o->PeriodoEscrita().DataInicial, Dia(1, 4));
}

TEST_F(ClasseNegocioEscrita, OpeningBalanceIsAskedOfTheFiscalBookWhateverTheBookGiven) {
    auto o = Objeto();
    InserirLinha(*conexao_, Licenca(), kContribuinte, kEstabelecimento, "F", Dia(1, 12, 2023), "I");
    InserirLinha(*conexao_, Licenca(), kContribuinte, kEstabelecimento, "C", Dia(1, 1), "F");
    // The question names tefContribuicoes, but the December "I" row of book F decides: a balance
    // is allowed, an inclusion is not, and the integration date is the last day of December.
    EXPECT_TRUE(o->PermiteSaldoAbertura(kContribuinte, kEstabelecimento, tefContribuicoes));
    EXPECT_FALSE(
        o->PermiteSaldoAberturaInclusao(kContribuinte, kEstabelecimento, tefContribuicoes));
    EXPECT_EQ(o->PermiteIntegracaoSaldoAbertura(kContribuinte, kEstabelecimento, tefContribuicoes),
              Dia(31, 12, 2023));

    // A January row in book F alone is enough to turn the answer around.
    InserirLinha(*conexao_, Licenca(), kContribuinte, kEstabelecimento, "F", Dia(1, 1), "G");
    EXPECT_FALSE(o->PermiteSaldoAbertura(kContribuinte, kEstabelecimento, tefContribuicoes));
    // Another tenant's object sees none of it.
    o->Setcnpj_licenca(OutraLicenca());
    EXPECT_TRUE(o->PermiteSaldoAbertura(kContribuinte, kEstabelecimento, tefFiscal));
    EXPECT_TRUE(o->PermiteSaldoAberturaInclusao(kContribuinte, kEstabelecimento, tefFiscal));
}

TEST_F(ClasseNegocioEscrita, InconsistencyFilterIsValidOnlyWithEveryCodeAndBothNumbers) {
    TFiltroInconsistenciaFiscal completo;
    // tdNenhum does not make the filter invalid, and it differs from the tdDoctoFiscal that
    // Clear() sets, so both effects can be told apart.
    completo.Origem = tdNenhum;
    completo.CodFcontribuinte = kContribuinte;
    completo.CodFestabelecimento = kEstabelecimento;
    completo.FlgDoctoFiscal = QStringLiteral("E");
    completo.CodFParticipante = QStringLiteral("P1");
    completo.CodFsistema = QStringLiteral("LEDRAVON01");
    completo.ChvEscrita = 3;
    completo.CodFDoctoFiscal = 9;
    EXPECT_TRUE(completo.FiltroValido());

    // Each entry spoils one field of a complete filter; the index printed on failure tells which,
    // 5 being ChvEscrita.
    const std::function<void(TFiltroInconsistenciaFiscal&)> faltas[] = {
        [](auto& f) { f.CodFcontribuinte.clear(); }, [](auto& f) { f.CodFestabelecimento.clear(); },
        [](auto& f) { f.FlgDoctoFiscal.clear(); },   [](auto& f) { f.CodFParticipante.clear(); },
        [](auto& f) { f.CodFsistema.clear(); },      [](auto& f) { f.ChvEscrita = 0; },
        [](auto& f) { f.CodFDoctoFiscal = 0; },
    };
    for (std::size_t i = 0; i < std::size(faltas); ++i) {
        // A fresh copy each time keeps the gaps from adding up.
        TFiltroInconsistenciaFiscal f = completo;
        faltas[i](f);
        EXPECT_FALSE(f.FiltroValido()) << i;
    }

    auto o = Objeto();
    completo.DtaDoctoFiscal = QDateTime(Dia(2, 3), QTime(10, 0));
    o->CarregarFiltroInconsistencia(completo);
    EXPECT_EQ(o->FiltroInconsistenciaFiscal().CodFsistema, QStringLiteral("LEDRAVON01"));
    EXPECT_EQ(o->FiltroInconsistenciaFiscal().Origem, tdNenhum);

    TFiltroInconsistenciaFiscal limpo = completo;
    // Clear() resets the codes and Origem but leaves DtaDoctoFiscal as it was.
    limpo.Clear();
    EXPECT_FALSE(limpo.FiltroValido());
    EXPECT_EQ(limpo.Origem, tdDoctoFiscal);
    EXPECT_EQ(limpo.ChvEscrita, 0);
    EXPECT_EQ(limpo.DtaDoctoFiscal, completo.DtaDoctoFiscal);
}
