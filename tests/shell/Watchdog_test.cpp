// The connection watchdog against a cluster of the test's own: a server gone
// while the program is idle gives one box and one log line at the timer's next
// tick; the answer that brings the server back ends it. The same after a log-off.
// The ticks are the test's own: the timer's timeout, sent when the test wants it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include "CaminhosTeste.h"
#include "ProgramaTeste.h"
#include "U_BancoPrivado.h"
#include "U_DM_Dados.h"
#include "U_Login.h"
#include "U_Principal.h"

using namespace ProgramaTeste;

namespace {

const QString kTexto = QStringLiteral(
    "Falha na conexão com o servidor de Banco de Dados.Tentar Reconectar ao Banco Novamente.");
const QString kLinha = QStringLiteral("[Tela Principal] ");

TEST(Watchdog, AServerGoneWhileIdleGivesOneBoxAndTheAnswerBringsItBack) {
    TPrograma programa;
    BancoPrivado::TConfig config;
    config.PastaCluster =
        QStringLiteral("/tmp/ledravon-vigia-%1").arg(QCoreApplication::applicationPid());
    config.Banco = QStringLiteral("ledravon");
    config.Papel = BancoPrivado::PapelPadrao();
    config.PastaMigracoes = CaminhosTeste::PastaFonte() + QStringLiteral("/db");
    config.ParaTestes = true;
    BancoPrivado::Remover(config.PastaCluster);
    BancoPrivado::Preparar(config);
    TParamBD bd = BancoTeste();
    bd.IPBanco = config.PastaCluster + QStringLiteral("/socket");
    bd.NomeBanco = config.Banco;
    programa.GravarIni(bd);
    VariavelDeAmbiente cnpj("LEDRAVON_ADMIN_CNPJ", Cnpj(QStringLiteral("112223330001")));
    VariavelDeAmbiente senha("LEDRAVON_ADMIN_SENHA", QStringLiteral("s3nha"));

    // The scripted answer restarts the server on the first box of each round.
    int rodada = 0;
    int respondidas = 0;
    TRespostas respostas([&](int) {
        if (respondidas++ < rodada)
            BancoPrivado::Iniciar(config.PastaCluster);
    });
    {
        TDM_Dados dm;
        ASSERT_TRUE(dm.ConexaoOk);
        TRoteiroLogin login([](TF_Login& l) { Logar(l, QStringLiteral("s3nha")); });
        TF_Principal principal;
        principal.FormCreate();
        ASSERT_EQ(dm.DadosLogin.cod_usuario, QStringLiteral("1"));
        principal.show();
        QTimer* vigia = principal.T_CheckConection();
        EXPECT_EQ(vigia->interval(), 5000);
        const auto tique = [vigia] { QMetaObject::invokeMethod(vigia, "timeout"); };

        for (rodada = 1; rodada <= 2; ++rodada) {
            SCOPED_TRACE(rodada);
            if (rodada == 2) {
                // A log-off stops the watchdog while the login window shows; it
                // watches again afterwards.
                TRoteiroLogin denovo([](TF_Login& l) { Logar(l, QStringLiteral("s3nha")); });
                principal.MI_LogOffClick();
                ASSERT_TRUE(denovo.Executou());
                EXPECT_TRUE(principal.T_CheckConection()->isActive());
            }
            EXPECT_TRUE(vigia->isActive());
            BancoPrivado::Parar(config.PastaCluster, true);
            tique();
            EXPECT_EQ(respostas.Mensagens().size(), rodada);
            // The next tick finds the connection up: nothing more.
            tique();
            ASSERT_EQ(respostas.Mensagens().size(), rodada);
            EXPECT_EQ(respostas.Mensagens().last().Texto, kTexto);
            EXPECT_EQ(respostas.Mensagens().last().Tipo, tmpAlerta);
            EXPECT_FALSE(respostas.Mensagens().last().Detalhe.isEmpty());
            EXPECT_EQ(programa.LinhasLogCom(kLinha).size(), rodada);
            EXPECT_TRUE(BancoPrivado::Ativo(config.PastaCluster));
        }
        principal.close();
    }
    BancoPrivado::Remover(config.PastaCluster);
}

}  // namespace
