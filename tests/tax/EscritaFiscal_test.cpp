// The ICMS/IPI book's periods over the apuration fixture: computing, reopening and closing
// February and March through the period class, the order rules refusing before the ledgers are
// touched, and the history each change leaves.

#include "PeriodoEscritaTeste.h"
#include "TesteApuracaoIcms.h"
#include "U_ControleEscritaFiscal.h"

using namespace TesteApuracaoIcms;

// Walks one book through a sequence of operations in which each step relies on the state left by
// the one before, so the calls cannot be reordered. Operar() runs a period operation given as a
// member pointer and returns its refusal text, empty when accepted. Status() and Historico() then
// read the period rows back, and Ledgers() shows whether the amounts were touched.
class EscritaFiscal : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { CarregarFixture(); }
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        // Only the period rows are emptied here; ledger rows are not reset between tests.
        BancoEsquemaTeste::Executar(*c_, QStringLiteral("delete from tab_fescrita_fiscal"));
        // A closed January gives February a closed predecessor, which the order rule looks at:
        // March is refused below while February is open.
        PeriodoEscritaTeste::InserirLinha(*c_, kApContrib, kApContrib, kApContrib,
                                          QStringLiteral("F"), QDate(2024, 1, 1),
                                          QStringLiteral("F"));
    }

    QString Operar(int mes, void (TControleEscrita::*operacao)()) {
        return OperarMes(*c_, mes, operacao);
    }
    // Joins the status of the month's valid rows, so a second valid row would show up as "X,X"
    // instead of passing unnoticed, and "-" means there is none. The year is not filtered, so the
    // table must hold a single year.
    QString Status(int mes) {
        return BancoEsquemaTeste::Valor(
            *c_, QStringLiteral("select coalesce(string_agg(flg_status_escrita, ',' order by "
                                "num_fescrita_fiscal), '-') from tab_fescrita_fiscal where "
                                "flg_livro_fiscal = 'F' and flg_ocorrencia_escrita = 'V' and "
                                "extract(month from dta_ini_escrita) = %1")
                     .arg(mes));
    }
    // Gives one letter per row in key order. February ends as HHHHV because five operations are
    // accepted (compute, reopen, compute, compute, close): each adds a row and turns the former
    // one into H. The refused sixth adds nothing.
    QString Historico(int mes) {
        return BancoEsquemaTeste::Valor(
            *c_, QStringLiteral("select string_agg(flg_ocorrencia_escrita, '' order by "
                                "num_fescrita_fiscal) from tab_fescrita_fiscal where "
                                "extract(month from dta_ini_escrita) = %1")
                     .arg(mes));
    }

    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(EscritaFiscal, ApuraReabreFechaComAsRegrasDeOrdem) {
    const auto apurar = &TControleEscrita::EfetuarApuracaoEscrita;
    const auto reabrir = &TControleEscrita::EfetuarAberturaEscrita;
    const auto fechar = &TControleEscrita::EfetuarFechamentoEscrita;
    const QDate marIni(2024, 3, 1), marFim(2024, 3, 31);

    EXPECT_EQ(Operar(2, apurar), QString());
    EXPECT_EQ(Status(2), QStringLiteral("X"));
    EXPECT_EQ(Ledgers(*c_, kApFevIni, kApFevFim), LedgersFevereiro())
        << Texto(Ledgers(*c_, kApFevIni, kApFevFim));

    EXPECT_EQ(Operar(2, reabrir), QString());
    EXPECT_EQ(Status(2), QStringLiteral("R"));
    EXPECT_EQ(Operar(3, apurar),
              QStringLiteral("Apuração negada. A Escrituração Anterior se encontra Aberta!\r\nO "
                             "mês 02/2024 está aberto. Apure antes o mês 02/2024 em \"EFD Fiscal "
                             "> Controle de Escrituração ICMS/IPI\"."));
    // The refusal leaves no trace: neither a period row for March nor, in the next check, any
    // ledger row.
    EXPECT_EQ(Status(3), QStringLiteral("-"));
    EXPECT_TRUE(Ledgers(*c_, marIni, marFim).isEmpty()) << Texto(Ledgers(*c_, marIni, marFim));

    EXPECT_EQ(Operar(2, apurar), QString());
    EXPECT_EQ(Operar(3, apurar), QString());
    EXPECT_EQ(Status(3), QStringLiteral("X"));
    // March is computed: February computed again is "out of order", and so is its closing.
    EXPECT_EQ(Operar(2, apurar), QString());
    // The same operation gave X while March had not been computed; now it gives Y, and closing
    // from there gives G, not the F of January's row.
    EXPECT_EQ(Status(2), QStringLiteral("Y"));
    EXPECT_EQ(Operar(2, fechar), QString());
    EXPECT_EQ(Status(2), QStringLiteral("G"));

    // A closed month is not computed again and keeps its ledgers; the engine never ran.
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("update tab_ficms_apur set vlr_tot_debitos = 1 where "
                            "dta_ini_escrita = date '2024-02-01'"));
    EXPECT_EQ(Operar(2, apurar),
              QStringLiteral("Apuração Negada. Escrituração se encontra Fechada!"));
    EXPECT_EQ(Status(2), QStringLiteral("G"));
    // The planted 1 works as a marker: it reads back as 1.00 only if nothing rewrote the ledger
    // after the update.
    EXPECT_EQ(BancoEsquemaTeste::Valor(*c_, QStringLiteral("select vlr_tot_debitos::text from "
                                                           "tab_ficms_apur where dta_ini_escrita "
                                                           "= date '2024-02-01'")),
              QStringLiteral("1.00"));

    // One valid row per month, every replaced one history, in order.
    EXPECT_EQ(Historico(2), QStringLiteral("HHHHV"));
    // March was refused once and computed once, and only the accepted call left a row.
    EXPECT_EQ(Historico(3), QStringLiteral("V"));
    EXPECT_EQ(Historico(1), QStringLiteral("V"));
}
