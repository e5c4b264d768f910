// The ICMS/IPI computation's session killed at each kind of row it writes (the ICMS, ST and IPI
// ledgers, cleared and written, and the month's status row of the book): the message says in
// words that the connection fell, what stayed as it was and what to do, never with a statement's
// text, and a new run gives the month's ledgers. Computed as the book's window computes, in one
// transaction of its own, the server undoes it all: the message says nothing of the month
// changed, and the ledgers of the run before are there.

#include "PeriodoEscritaTeste.h"
#include "QuedaNaEscrita.h"
#include "TesteApuracaoIcms.h"

using namespace TesteApuracaoIcms;

namespace {

class ApuracaoIcmsQueda : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { CarregarFixture(); }
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        Periodos();
    }
    // January closed and February open, as the book's periods stand before the month is
    // computed.
    void Periodos() {
        BancoEsquemaTeste::Executar(*c_, QStringLiteral("delete from tab_fescrita_fiscal"));
        PeriodoEscritaTeste::InserirLinha(*c_, kApContrib, kApContrib, kApContrib,
                                          QStringLiteral("F"), QDate(2024, 1, 1),
                                          QStringLiteral("F"));
    }
    // Computes February through the period class, as the panel does.
    static QString Apurar(TConexaoServidor& c, bool TransacaoDaJanela = false) {
        return OperarMes(c, 2, &TControleEscrita::EfetuarApuracaoEscrita, TransacaoDaJanela);
    }
    QString Status() {
        return BancoEsquemaTeste::Valor(
            *c_, QStringLiteral("select coalesce(string_agg(flg_status_escrita, ',' order by "
                                "num_fescrita_fiscal), '-') from tab_fescrita_fiscal where "
                                "flg_ocorrencia_escrita = 'V' and dta_ini_escrita = "
                                "'2024-02-01'"));
    }

    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(ApuracaoIcmsQueda, ConexaoPerdidaDizOQueFicouEOQueFazer) {
    const struct {
        const char* Tabela;
        const char* Ficou;
    } casos[] = {
        {"tab_ficms_apur", "Os livros de apuração do mês ficaram incompletos"},
        {"tab_ficms_st_apur", "Os livros de apuração do mês ficaram incompletos"},
        {"tab_fipi_apur", "Os livros de apuração do mês ficaram incompletos"},
        {"tab_fescrita_fiscal",
         "Os livros de apuração do mês foram gravados, mas o status do "
         "mês ficou como estava."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Tabela);
        Periodos();
        const QString antes = Status();
        auto c = BancoEsquemaTeste::NovaConexao();
        QString mensagem;
        bool derrubou = false;
        {
            TQuedaNaEscrita queda(QString::fromLatin1(caso.Tabela));
            mensagem = Apurar(*c);
            derrubou = queda.Encerrar();
        }
        ASSERT_TRUE(derrubou) << mensagem.toStdString();
        EXPECT_TRUE(mensagem.startsWith(
            QStringLiteral("A apuração de ICMS/IPI de 02/2024 foi interrompida: a conexão com o "
                           "servidor caiu durante o processamento. ") +
            QString::fromUtf8(caso.Ficou)))
            << mensagem.toStdString();
        EXPECT_TRUE(mensagem.contains(QStringLiteral("Apure o mês novamente.")))
            << mensagem.toStdString();
        for (const char* sql : {"SQL", "delete ", "insert ", "update ", "tab_"})
            EXPECT_FALSE(mensagem.contains(QLatin1String(sql), Qt::CaseInsensitive))
                << mensagem.toStdString();
        EXPECT_EQ(Status(), antes);

        // Computed again, the month has the rows of an undisturbed run.
        EXPECT_EQ(Apurar(*c_), QString());
        EXPECT_EQ(Ledgers(*c_, kApFevIni, kApFevFim), LedgersFevereiro())
            << Texto(Ledgers(*c_, kApFevIni, kApFevFim));
    }
}

TEST_F(ApuracaoIcmsQueda, ConexaoPerdidaNaTransacaoDaJanelaNadaMudou) {
    for (const char* tabela :
         {"tab_ficms_apur", "tab_ficms_st_apur", "tab_fipi_apur", "tab_fescrita_fiscal"}) {
        SCOPED_TRACE(tabela);
        Periodos();
        // The ledgers of an earlier computation, which a run clears first.
        TesteApuracaoIcms::Apurar(*c_, kApFevIni, kApFevFim);
        ASSERT_EQ(Ledgers(*c_, kApFevIni, kApFevFim), LedgersFevereiro());
        const QString antes = Status();
        auto c = BancoEsquemaTeste::NovaConexao();
        QString mensagem;
        bool derrubou = false;
        {
            TQuedaNaEscrita queda(QString::fromLatin1(tabela));
            mensagem = Apurar(*c, true);
            derrubou = queda.Encerrar();
        }
        ASSERT_TRUE(derrubou) << mensagem.toStdString();
        EXPECT_EQ(mensagem,
                  QStringLiteral("A apuração de ICMS/IPI de 02/2024 foi interrompida: a conexão "
                                 "com o servidor caiu durante o processamento. Nada do mês foi "
                                 "alterado: o servidor desfez a apuração inteira, e os livros de "
                                 "apuração e o status do mês ficaram como estavam. Apure o mês "
                                 "novamente."));
        EXPECT_EQ(Status(), antes);
        EXPECT_EQ(Ledgers(*c_, kApFevIni, kApFevFim), LedgersFevereiro());

        EXPECT_EQ(Apurar(*c_, true), QString());
        EXPECT_EQ(Ledgers(*c_, kApFevIni, kApFevFim), LedgersFevereiro());
        EXPECT_NE(Status(), antes);
    }
}

}  // namespace
