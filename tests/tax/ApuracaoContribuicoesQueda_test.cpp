// The PIS/COFINS computation of a month runs whole or not at all: its session killed at each step
// (the clearing, the loads, the credit use, the F700 deduction, the status) leaves the month's
// ledgers, credit uses, credit-control balances and status as they were, with a message that
// names the lost connection, and a new run gives the rows of an undisturbed one. A deletion
// whose session is killed says so too, and a second computation of a month already being
// computed is refused.

#include <QThread>
#include <atomic>
#include <thread>

#include "PeriodoEscritaTeste.h"
#include "QuedaNaEscrita.h"
#include "TesteApuracaoContribuicoes.h"
#include "U_ControleEscritaContribuicoes.h"
#include "U_SessaoPq.h"

using namespace TesteApuracaoContribuicoes;

namespace {

class ApuracaoContribuicoesQueda : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { CarregarContribuicoes(); }
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        Limpar();
        InserirFevereiro();
        PeriodoEscritaTeste::InserirLinha(*c_, kContrib, kContrib, kContrib, QStringLiteral("C"),
                                          kJanIni, QStringLiteral("F"));
    }
    void TearDown() override { Limpar(); }

    // Computes February through the period class, as the panel does; the message of a
    // failure, else empty.
    QString Apurar(TConexaoServidor& c) {
        try {
            return ApurarMes(c);
        } catch (const std::exception& erro) {
            ADD_FAILURE() << erro.what();
            return QString::fromUtf8(erro.what());
        }
    }
    QString ApurarMes(TConexaoServidor& c) {
        auto e = TClasseNegocio::Novo<TControleEscritaContribuicoes>(&c);
        e->Setcnpj_licenca(kContrib);
        e->cod_fcontribuinte = kContrib;
        e->cod_festabelecimento = kContrib;
        e->flg_livro_fiscal = QStringLiteral("C");
        e->cod_escriturario = 1;
        e->Setcod_usuario(1);
        e->dta_ini_exercicio = TDate::FromQDate(QDate(2024, 1, 1));
        e->dta_fim_exercicio = TDate::FromQDate(QDate(2024, 12, 31));
        e->MontarDataSetEscrita();
        TClientDataSet* ds = e->DataSetEscrita();
        for (ds->First(); !ds->Eof(); ds->Next())
            if (ds->FieldByName(QStringLiteral("mes_escrita"))->AsString().toInt() == 2)
                break;
        e->DataSetToAtributoFixo(ds);
        e->dta_ini_escrita = TDateTime::FromQDate(kFevIni);
        e->dta_fim_escrita = TDateTime::FromQDate(kFevFim);
        e->SetFlgControlaTransacao(true);
        try {
            e->EfetuarApuracaoEscrita();
        } catch (const EVorstalException& erro) {
            return erro.Message;
        }
        return QString();
    }
    // Everything the computation writes for the taxpayer, and the month's status history.
    QStringList Estado() {
        QStringList r;
        for (const QStringList& l :
             {Creditos(*c_), Contribuicoes(*c_), Detalhes(*c_), Controles(*c_), Usos(*c_)})
            r << l << QStringLiteral("--");
        r << Linhas(*c_, QStringLiteral("select count(*) from tab_fdeducao_diversa"))
          << Linhas(*c_, QStringLiteral(
                             "select concat_ws('|', flg_status_escrita, flg_ocorrencia_escrita) "
                             "from tab_fescrita_fiscal where flg_livro_fiscal = 'C' and "
                             "dta_ini_escrita = date '2024-02-01' order by num_fescrita_fiscal"));
        return r;
    }

    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(ApuracaoContribuicoesQueda, SessaoDerrubadaEmCadaPassoNaoAlteraOMes) {
    struct Caso {
        const char* passo;
        bool ja_apurado;  // the month computed before: the clearing has rows to delete
        const char* tabela;
    };
    const Caso casos[] = {
        {"limpeza do período", true, "tab_fccredito_apur_det"},
        {"cargas", false, "tab_fccredito_apur"},
        {"uso de créditos", false, "tab_fcredito_utilizado"},
        {"saldo do controle de créditos", false, "tab_fccredito_controle"},
        {"dedução F700", false, "tab_fdeducao_diversa"},
        {"status", false, "tab_fescrita_fiscal"},
        {"status de mês já apurado", true, "tab_fescrita_fiscal"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.passo);
        Limpar();
        InserirFevereiro();
        PeriodoEscritaTeste::InserirLinha(*c_, kContrib, kContrib, kContrib, QStringLiteral("C"),
                                          kJanIni, QStringLiteral("F"));
        if (k.ja_apurado) {
            ASSERT_EQ(Apurar(*c_), QString());
        }
        const QStringList antes = Estado();
        auto c = BancoEsquemaTeste::NovaConexao();
        QString mensagem;
        bool derrubou = false;
        {
            TQuedaNaEscrita queda(QString::fromLatin1(k.tabela));
            mensagem = Apurar(*c);
            derrubou = queda.Encerrar();
        }
        ASSERT_TRUE(derrubou) << mensagem.toStdString();
        EXPECT_TRUE(mensagem.contains(QStringLiteral("a conexão com o servidor caiu")))
            << mensagem.toStdString();
        EXPECT_FALSE(mensagem.contains(QStringLiteral("Integridade"))) << mensagem.toStdString();
        EXPECT_EQ(Estado(), antes) << Juntar(Estado());

        // Computed again, the month has the rows of an undisturbed run.
        EXPECT_EQ(Apurar(*c_), QString());
        EsperarFevereiro(*c_);
        EXPECT_EQ(Estado().constLast().section(QLatin1Char('|'), 0, 0), QStringLiteral("X"));
    }
}

TEST_F(ApuracaoContribuicoesQueda, NovaApuracaoNaMesmaConexaoAposSessaoDerrubada) {
    // The session ended while the connection was idle after a computation, or during one: the
    // next computation on the same connection runs on a new session and gives the month's rows.
    for (const bool duranteApuracao : {false, true}) {
        SCOPED_TRACE(duranteApuracao);
        Limpar();
        InserirFevereiro();
        PeriodoEscritaTeste::InserirLinha(*c_, kContrib, kContrib, kContrib, QStringLiteral("C"),
                                          kJanIni, QStringLiteral("F"));
        auto c = BancoEsquemaTeste::NovaConexao();
        ASSERT_EQ(Apurar(*c), QString());
        if (duranteApuracao) {
            TQuedaNaEscrita queda(QStringLiteral("tab_fccredito_apur"));
            const QString mensagem = ApurarMes(*c);
            ASSERT_TRUE(queda.Encerrar()) << mensagem.toStdString();
            EXPECT_TRUE(mensagem.contains(QStringLiteral("a conexão com o servidor caiu")))
                << mensagem.toStdString();
        } else {
            const QString pid = Linhas(*c, QStringLiteral("select pg_backend_pid()")).value(0);
            TSessaoPq outra(TesteBanco::ConnInfo());
            outra.Valor(QStringLiteral("select pg_terminate_backend(%1, 5000)").arg(pid));
        }
        EXPECT_EQ(Apurar(*c), QString());
        EsperarFevereiro(*c_);
        EXPECT_EQ(Estado().constLast().section(QLatin1Char('|'), 0, 0), QStringLiteral("X"));
    }
}

TEST_F(ApuracaoContribuicoesQueda, ExclusaoComSessaoDerrubadaDizQueAConexaoCaiu) {
    ASSERT_EQ(Apurar(*c_), QString());
    auto c = BancoEsquemaTeste::NovaConexao();
    auto credito = TClasseNegocio::Novo<TCCreditoApur>(c.get());
    credito->SetFlgControlaTransacao(true);
    credito->Setcnpj_licenca(kContrib);
    TClientDataSet ds;
    c->AbrirSQL(QStringLiteral("select * from tab_fccredito_apur order by flg_tipo_contrib, "
                               "cod_ftipo_credito limit 1"),
                ds);
    ASSERT_FALSE(ds.IsEmpty());
    ds.First();
    for (int i = 0; i < ds.FieldCount(); ++i)
        credito->SetarValorAtributo(ds.Fields(i)->FieldName(), ds.Fields(i)->Value());
    const QStringList antes = Estado();
    QString mensagem;
    {
        TQuedaNaEscrita queda(QStringLiteral("tab_fccredito_apur_det"));
        try {
            credito->Excluir();
        } catch (const EVorstalException& e) {
            mensagem = e.Message;
        }
        ASSERT_TRUE(queda.Encerrar());
    }
    EXPECT_TRUE(mensagem.contains(QStringLiteral("A conexão com o servidor caiu")))
        << mensagem.toStdString();
    EXPECT_NE(mensagem, QStringLiteral("Erro de Integridade."));
    EXPECT_EQ(Estado(), antes);
}

TEST_F(ApuracaoContribuicoesQueda, SegundaApuracaoDoMesEmAndamentoERecusada) {
    // Another session is computing February: it holds the month's lock in its transaction.
    auto outra = BancoEsquemaTeste::NovaConexao();
    outra->StartTransaction();
    TApuraEFDContribuicoes::TravarPeriodo(*outra, kContrib, kFevIni);
    const QStringList antes = Estado();
    EXPECT_EQ(Apurar(*c_), QStringLiteral("A apuração de PIS/COFINS de 02/2024 deste contribuinte "
                                          "já está em andamento em outra sessão. Aguarde o término "
                                          "e tente novamente."));
    EXPECT_EQ(Estado(), antes);
    // January is not held by it.
    TApuraEFDContribuicoes::TravarPeriodo(*c_, kContrib, kJanIni);
    outra->RollBackTransaction();
    EXPECT_EQ(Apurar(*c_), QString());
    EsperarFevereiro(*c_);
}

}  // namespace
