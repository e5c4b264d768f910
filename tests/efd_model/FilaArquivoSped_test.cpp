// The runner's EFD queue on the test database: a request without a writer fails with its
// message; a known file ends "2" with an archive unzip accepts; a cancel while the writer runs
// wins; a request left "1" by a runner that is gone ends "3", one whose runner lives stays.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <memory>
#include <thread>

#include "BancoEsquemaTeste.h"
#include "TesteBanco.h"
#include "U_AgendamentoSped.h"
#include "U_ConexaoServidor.h"
#include "U_FilaArquivoSped.h"
#include "U_GeradorArquivoSped.h"
#include "U_SessaoPq.h"

namespace {

const QString kLicencaFilaSped = QStringLiteral("56111222000140");
const QByteArray kArquivoFilaSped = "|0000|006|0|\r\n|0001|0|\r\n|9999|3|\r\n";

// Writes the known file; `AoIniciar` runs first, then, when `Demorar` is set, the writer goes
// on through kPassos steps, calling the progress and asking for a cancel at each; `Passos`
// counts the steps it began.
class TGeradorTeste : public TGeradorArquivoSped {
  public:
    static constexpr int kPassos = 1000;
    static inline std::function<void()> AoIniciar;
    static inline std::function<void()> AoTerminar;
    static inline bool Demorar = false;
    static inline int Passos = 0;
    static inline TEntradaGeradorSped Recebida;

    void Gerar(const TEntradaGeradorSped& Entrada, TConexaoServidor*, const QString& CaminhoSaida,
               const std::function<void(int)>& Progresso,
               const std::function<bool()>& Cancelado) override {
        Recebida = Entrada;
        if (AoIniciar)
            AoIniciar();
        QFile f(CaminhoSaida);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kArquivoFilaSped);
        f.close();
        for (Passos = 0; Demorar && Passos < kPassos; ++Passos) {
            Progresso(Passos * 100 / kPassos);
            if (Cancelado())
                return;
        }
        if (AoTerminar)
            AoTerminar();
    }
};

class RunnerSped : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        BancoEsquemaTeste::Executar(*c_, QStringLiteral("DELETE FROM tab_agendamento_sped"));
        fila_ = std::make_unique<TFilaArquivoSped>(c_.get(), TesteBanco::ConnInfo());
        RegistroGeradorSped::Registrar(nullptr);
        TGeradorTeste::AoIniciar = nullptr;
        TGeradorTeste::AoTerminar = nullptr;
        TGeradorTeste::Demorar = false;
        fila_->OnLog = [this](TTipoLog, const QString& Mensagem) { log_ << Mensagem; };
    }
    void TearDown() override {
        RegistroGeradorSped::Registrar(nullptr);
        fila_.reset();
        BancoEsquemaTeste::Executar(*c_, QStringLiteral("DELETE FROM tab_agendamento_sped"));
    }
    static void RegistrarTeste() {
        RegistroGeradorSped::Registrar([] { return std::make_unique<TGeradorTeste>(); });
    }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(*c_, sql); }
    // A waiting request of `Tipo`; its id.
    QString Pedido(const QString& Tipo, const QString& Status = QStringLiteral("0")) {
        BancoEsquemaTeste::Executar(
            *c_,
            QStringLiteral("INSERT INTO tab_agendamento_sped (cnpj_licenca, cod_fcontribuinte, "
                           "cod_festabelecimento, cod_fcontabilista, flg_tipo_arq_sped, "
                           "num_versao_arq_sped, num_recibo_retificacao, flg_tipo_situacao, "
                           "dta_agendamento, dta_inicio_escrita, dta_final_escrita, cod_usuario, "
                           "flg_status_processamento, flg_tipo_escrituracao, des_arquivo, "
                           "perfil_contribuinte, dta_inventario, flg_motivo_inventario) VALUES "
                           "('%1', '%1', '%1', 'C1', '%2', '017', 'R', '1', localtimestamp, "
                           "date '2024-01-01', date '2024-01-31', 7, '%3', '0', "
                           "'ZQ_SPED_EFD_FISCAL_TESTE.txt', 'B', date '2023-12-31', '01')")
                .arg(kLicencaFilaSped, Tipo, Status));
        return Valor(QStringLiteral("select max(id_agendamento_sped) from tab_agendamento_sped"));
    }
    QString Linha(const QString& Id) {
        return Valor(QStringLiteral("select flg_status_processamento || ' ' || "
                                    "coalesce(des_status_processamento, '') || ' ' || "
                                    "(txt_arquivo_sped is not null) from tab_agendamento_sped "
                                    "where id_agendamento_sped = ") +
                     Id);
    }

    std::unique_ptr<TConexaoServidor> c_;
    std::unique_ptr<TFilaArquivoSped> fila_;
    QStringList log_;  // what the runner logged
};

TEST_F(RunnerSped, WithoutWriterTheRequestFailsWithItsMessageAndNoArchive) {
    const QString id = Pedido(QStringLiteral("II"));
    EXPECT_EQ(fila_->TrabalharFila(), 1);
    EXPECT_EQ(Linha(id), QStringLiteral("3 ") + TFilaArquivoSped::TextoSemGerador() +
                             QStringLiteral(" false"));
    EXPECT_EQ(TFilaArquivoSped::TextoSemGerador(),
              "Falha na geração do arquivo: o gerador de arquivos EFD ainda não está "
              "disponível.");
}

TEST_F(RunnerSped, KnownFileIsStoredAsAZipOfOneEntryNamedLikeTheRequest) {
    RegistrarTeste();
    const QString id = Pedido(QStringLiteral("II"));
    EXPECT_EQ(fila_->TrabalharFila(), 1);
    EXPECT_EQ(Linha(id), "2 Arquivo gerado com sucesso. true");
    EXPECT_EQ(TGeradorTeste::Recebida.Estabelecimento, kLicencaFilaSped);
    EXPECT_EQ(TGeradorTeste::Recebida.TipoEscrituracao, "1");
    EXPECT_EQ(TGeradorTeste::Recebida.Perfil, "B");
    EXPECT_EQ(TGeradorTeste::Recebida.DataInventario, QDate(2023, 12, 31));
    EXPECT_TRUE(TGeradorTeste::Recebida.GeraECF);

    TClientDataSet ds;
    c_->AbrirSQL(QStringLiteral("select txt_arquivo_sped from tab_agendamento_sped where "
                                "id_agendamento_sped = ") +
                     id,
                 ds);
    QTemporaryDir pasta;
    const QString zip = QDir(pasta.path()).filePath(QStringLiteral("a.zip"));
    QFile f(zip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ds.Fields(0)->Value().toByteArray());
    f.close();
    QProcess teste;
    teste.start(QStringLiteral("unzip"), {QStringLiteral("-t"), zip});
    ASSERT_TRUE(teste.waitForFinished());
    EXPECT_EQ(teste.exitCode(), 0) << teste.readAllStandardOutput().toStdString();
    QProcess lista;
    lista.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zip});
    ASSERT_TRUE(lista.waitForFinished());
    EXPECT_EQ(lista.readAllStandardOutput(), "ZQ_SPED_EFD_FISCAL_TESTE.txt\n");
    QProcess conteudo;
    conteudo.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip});
    ASSERT_TRUE(conteudo.waitForFinished());
    EXPECT_EQ(conteudo.readAllStandardOutput(), kArquivoFilaSped);
}

TEST_F(RunnerSped, CancelWhileTheWriterRunsWinsAndLeavesNoArchive) {
    RegistrarTeste();
    const QString id = Pedido(QStringLiteral("PC"));
    TGeradorTeste::Demorar = true;
    TGeradorTeste::AoIniciar = [this, id] {
        auto outra = BancoEsquemaTeste::NovaConexao();
        BancoEsquemaTeste::Executar(
            *outra, QStringLiteral("CALL pkg_sped_icms.atualizarstatusprocessamento('%1', '3', "
                                   "'')")
                        .arg(id));
    };
    EXPECT_EQ(fila_->TrabalharFila(), 1);
    EXPECT_LT(TGeradorTeste::Passos, TGeradorTeste::kPassos) << "the writer ran to its end";
    EXPECT_EQ(Linha(id), "3  false");
    EXPECT_TRUE(TGeradorTeste::Recebida.Estabelecimento.isEmpty());
    EXPECT_EQ(TGeradorTeste::Recebida.TipoSituacaoEspecial, "1");
    EXPECT_EQ(TGeradorTeste::Recebida.NumReciboAnterior, "R");
}

TEST_F(RunnerSped, RequestsOfAGoneRunnerEndInterruptedThoseOfALiveOneStay) {
    const QString morto = Pedido(QStringLiteral("II"), QStringLiteral("1"));
    const QString vivo = Pedido(QStringLiteral("II"), QStringLiteral("1"));
    TSessaoPq outroRunner(TesteBanco::ConnInfo());
    outroRunner.Valor(QStringLiteral("select pg_advisory_lock(%1, %2)")
                          .arg(TFilaArquivoSped::ClasseBloqueio)
                          .arg(vivo));
    EXPECT_EQ(fila_->RecuperarInterrompidos(), 1);
    EXPECT_EQ(Linha(morto), "3 Falha na geração do arquivo: processamento interrompido. false");
    EXPECT_EQ(Linha(vivo).left(2), "1 ");
}

// A cancel that comes as the writer ends: the runner keeps the file, or finds the request
// cancelled, in one step on the row under its lock, as the cancel decides under the same lock;
// the log, the row and the stored file tell the same outcome.
class CancelamentoNoUltimoSegundo : public RunnerSped {
  protected:
    // The user's cancel of the request, on a connection of its own; whether it cancelled.
    static bool Cancelar(const QString& Id) {
        auto c = BancoEsquemaTeste::NovaConexao();
        auto a = TClasseNegocio::Novo<TAgendamentoSped>(c.get());
        a->Setcnpj_licenca(kLicencaFilaSped);
        a->Setcod_usuario(7);
        a->cod_fcontribuinte = kLicencaFilaSped;
        return a->CancelarAgendamento(Id);
    }
    QString Log() const { return log_.join(QLatin1Char('\n')); }
};

TEST_F(CancelamentoNoUltimoSegundo, CanceladoAoFimDoEscritorFicaSemArquivo) {
    RegistrarTeste();
    const QString id = Pedido(QStringLiteral("II"));
    bool cancelou = false;
    // Committed after the writer's last look at the row, before the file is kept.
    TGeradorTeste::AoTerminar = [&] { cancelou = Cancelar(id); };
    EXPECT_EQ(fila_->TrabalharFila(), 1);
    EXPECT_TRUE(cancelou);
    EXPECT_EQ(Linha(id), "3  false");
    EXPECT_TRUE(log_.contains(QStringLiteral("Arquivo SPED %1: cancelado pelo usuário.").arg(id)))
        << Log().toStdString();
    EXPECT_FALSE(Log().contains(TFilaArquivoSped::TextoSucesso())) << Log().toStdString();
}

TEST_F(CancelamentoNoUltimoSegundo, CancelamentoTardioEsperaEFicaOArquivo) {
    RegistrarTeste();
    const QString id = Pedido(QStringLiteral("II"));
    std::thread cancelamento;
    bool cancelou = true;
    fila_->AntesDeConfirmarArquivo = [&](qint64) {
        // The user cancels while the runner keeps the file: the cancel waits for the row.
        cancelamento = std::thread([&] {
            try {
                cancelou = Cancelar(id);
            } catch (const std::exception& e) {
                ADD_FAILURE() << MensagemExcecao(e).toStdString();
            }
        });
        TSessaoPq vigia(TesteBanco::ConnInfo());
        const QString esperando = QStringLiteral(
            "select count(*) from pg_stat_activity where wait_event_type = 'Lock' and datname "
            "= current_database()");
        // Until the cancel waits (a wait without end is the ctest timeout's).
        while (vigia.Valor(esperando) == QLatin1String("0"))
            QThread::msleep(10);
    };
    EXPECT_EQ(fila_->TrabalharFila(), 1);
    cancelamento.join();
    EXPECT_FALSE(cancelou);
    EXPECT_EQ(Linha(id), "2 Arquivo gerado com sucesso. true");
    EXPECT_TRUE(log_.contains(
        QStringLiteral("Arquivo SPED %1: %2").arg(id, TFilaArquivoSped::TextoSucesso())))
        << Log().toStdString();
    EXPECT_FALSE(Log().contains(QStringLiteral("cancelado"))) << Log().toStdString();
}

}  // namespace
