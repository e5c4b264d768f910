// The job runner with the real EFD writer: a queued request row worked by `ledravond --once`
// stores the same file efd_gerar writes for the same inputs and names the required data the
// file holds empty, a refused accountant ends the row with the writer's reason, and a request
// cancelled while its file is written stops, also while the writer waits in a statement.

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <functional>

#include "CaminhosTeste.h"
#include "PastaTemporaria.h"
#include "TesteBanco.h"
#include "TesteEscritaEfd.h"
#include "U_SessaoPq.h"
#include "U_Win1252.h"

namespace {

const QString kRunContrib = QStringLiteral("78888888000191");
const QString kNomeArquivo = QStringLiteral("EFD_RUNNER_TESTE.txt");

class GeradorEfdRunner : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() {
        EscritaEfdTeste::Executar(EscritaEfdTeste::Inventario(kRunContrib));
    }
    // The runner and efd_gerar read their INIs from the application folder of the program
    // fixture: both reach this executable's test database.
    void SetUp() override {
        Entrar(kRunContrib);
        const QString pasta = programa_->Pasta().Caminho();
        ProgramaBanco::GravarIni(pasta, QStringLiteral("efd_gerar.ini"));
        ProgramaBanco::GravarIni(pasta, QStringLiteral("ledravon.ini"), [](TArquivoIni& ini) {
            TParamBD p = ini.ParamBD();
            p.TipoBanco = QStringLiteral("bdPostgreSQL");
            p.Senha.clear();
            ini.SetParamBD(p);
        });
        sessao_ = std::make_unique<TSessaoPq>(TesteBanco::ConnInfo());
    }

    // A waiting ICMS/IPI request of December 2023 with the inventory of 31/12/2023; its number.
    QString Pedido(const QString& contribuinte, const QString& contabilista,
                   const QString& motivo) {
        return sessao_->Valor(
            QStringLiteral(
                "INSERT INTO tab_agendamento_sped (cnpj_licenca, cod_fcontribuinte, "
                "cod_festabelecimento, cod_fcontabilista, flg_tipo_arq_sped, "
                "num_versao_arq_sped, flg_tipo_situacao, dta_agendamento, dta_inicio_escrita, "
                "dta_final_escrita, cod_usuario, des_arquivo, perfil_contribuinte, "
                "dta_inventario, flg_motivo_inventario) VALUES ($1, $1, $1, $2, 'II', '017', "
                "'0', localtimestamp, date '2023-12-01', date '2023-12-31', 7, $3, 'A', "
                "date '2023-12-31', $4) RETURNING id_agendamento_sped"),
            {contribuinte, contabilista, kNomeArquivo, motivo});
    }
    QString Linha(const QString& id) {
        return sessao_->Valor(QStringLiteral("SELECT flg_status_processamento || ' ' || "
                                             "coalesce(des_status_processamento, '') FROM "
                                             "tab_agendamento_sped WHERE id_agendamento_sped = $1"),
                              {id});
    }
    QByteArray Arquivo(const QString& id) {
        return QByteArray::fromHex(
            sessao_
                ->Valor(QStringLiteral("SELECT coalesce(encode(txt_arquivo_sped, 'hex'), '') "
                                       "FROM tab_agendamento_sped WHERE id_agendamento_sped = $1"),
                        {id})
                .toLatin1());
    }

    // `Temporaria`, when given, is the runner's folder for temporary files.
    std::unique_ptr<QProcess> Runner(const QString& Temporaria = QString()) const {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LEDRAVON_APP_DIR"), programa_->Pasta().Caminho());
        if (!Temporaria.isEmpty())
            env.insert(QStringLiteral("TMPDIR"), Temporaria);
        p->setProcessEnvironment(env);
        p->start(CaminhosTeste::Caminho("LEDRAVOND_EXE"), {QStringLiteral("--once")});
        p->waitForStarted();
        return p;
    }
    int UmaVez() const {
        auto p = Runner();
        if (!p->waitForFinished(120000)) {
            p->kill();
            p->waitForFinished();
            return -1;
        }
        return p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
    }
    // Today's log of the runner.
    QString Log() const {
        QFile f(programa_->Pasta().Caminho() + QStringLiteral("Log/") +
                QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) +
                QStringLiteral("/ledravond.log"));
        return f.open(QIODevice::ReadOnly) ? Win1252::Decodificar(f.readAll()) : QString();
    }

    // Starts the runner with request `id` waiting, and once `Pronto` answers true while the
    // request is worked, cancels it as the request window does: the runner must stop (a hang
    // is the ctest timeout's), the row stay as cancelled, with no archive, and the runner's
    // temporary folder end empty.
    void CancelarDurante(const QString& id, const std::function<bool()>& Pronto) {
        PastaTemporaria temporaria;
        // The runner works in the folder given, which must be empty again at the end.
        const auto conteudo = [&temporaria]() {
            return QDir(temporaria.Caminho())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        };
        auto runner = Runner(temporaria.Caminho());
        while (runner->state() == QProcess::Running && (conteudo().isEmpty() || !Pronto()))
            QThread::msleep(20);
        ASSERT_EQ(Linha(id), "1 Em processamento.") << Log().toStdString();
        ASSERT_FALSE(conteudo().isEmpty());

        sessao_->Executar(
            QStringLiteral("CALL pkg_sped_icms.atualizarstatusprocessamento($1, '3', '')"), {id});
        const QString cancelada = Linha(id);
        ASSERT_TRUE(runner->waitForFinished(-1)) << Log().toStdString();
        EXPECT_EQ(runner->exitCode(), 0);
        EXPECT_TRUE(cancelada.startsWith(QLatin1Char('3'))) << cancelada.toStdString();
        EXPECT_EQ(Linha(id), cancelada);
        EXPECT_TRUE(Arquivo(id).isEmpty());
        EXPECT_TRUE(conteudo().isEmpty()) << conteudo().join(QLatin1Char(' ')).toStdString();
        const QString log = Log();
        EXPECT_TRUE(
            log.contains(QStringLiteral("Arquivo SPED %1: cancelado pelo usuário.").arg(id)))
            << log.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("Arquivo SPED %1: Falha").arg(id)))
            << log.toStdString();
    }

    static QByteArray Unzip(const QStringList& argumentos) {
        QProcess p;
        p.start(QStringLiteral("unzip"), argumentos);
        p.waitForFinished();
        return p.readAllStandardOutput();
    }

    std::unique_ptr<TSessaoPq> sessao_;
    PastaTemporaria pasta_;
};

}  // namespace

TEST_F(GeradorEfdRunner, StoredArchiveHoldsWhatTheToolWritesForTheSameInputs) {
    const QString esperado = pasta_.Caminho() + QStringLiteral("efd_gerar.txt");
    QProcess gerar;
    gerar.start(CaminhosTeste::Caminho("EFD_GERAR"), {QStringLiteral("--tipo"),
                                                      QStringLiteral("II"),
                                                      QStringLiteral("--inicio"),
                                                      QStringLiteral("01/12/2023"),
                                                      QStringLiteral("--fim"),
                                                      QStringLiteral("31/12/2023"),
                                                      QStringLiteral("--contribuinte"),
                                                      kRunContrib,
                                                      QStringLiteral("--estabelecimento"),
                                                      kRunContrib,
                                                      QStringLiteral("--contabilista"),
                                                      QStringLiteral("12345678901"),
                                                      QStringLiteral("--versao"),
                                                      QStringLiteral("017"),
                                                      QStringLiteral("--escrituracao"),
                                                      QStringLiteral("0"),
                                                      QStringLiteral("--perfil"),
                                                      QStringLiteral("A"),
                                                      QStringLiteral("--data-inventario"),
                                                      QStringLiteral("31/12/2023"),
                                                      QStringLiteral("--motivo-inventario"),
                                                      QStringLiteral("02"),
                                                      QStringLiteral("--ecf"),
                                                      QStringLiteral("--licenca"),
                                                      kRunContrib,
                                                      QStringLiteral("--saida"),
                                                      esperado});
    ASSERT_TRUE(gerar.waitForFinished(120000));
    ASSERT_EQ(gerar.exitCode(), 0) << gerar.readAllStandardError().toStdString();
    QFile f(esperado);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_TRUE(bytes.contains("|H010|")) << bytes.toStdString();

    const QString id = Pedido(kRunContrib, QStringLiteral("12345678901"), QStringLiteral("02"));
    ASSERT_EQ(UmaVez(), 0) << Log().toStdString();
    // The establishment has no state or municipality: the file holds them empty and the
    // request names them.
    EXPECT_EQ(Linha(id),
              QStringLiteral("2 Arquivo gerado com sucesso. Dados obrigatórios ausentes, "
                             "gravados em branco: UF do estabelecimento %1 (registro 0000); "
                             "código do município (COD_MUN) do estabelecimento %1 (registro "
                             "0000).")
                  .arg(kRunContrib));
    // UF (field 9) and COD_MUN (field 11) empty.
    const QStringList campos =
        QString::fromLatin1(bytes).section(QLatin1Char('\n'), 0, 0).split(QLatin1Char('|'));
    EXPECT_EQ(campos.value(7), kRunContrib) << bytes.left(120).toStdString();
    EXPECT_EQ(campos.value(9), QString()) << bytes.left(120).toStdString();
    EXPECT_EQ(campos.value(11), QString()) << bytes.left(120).toStdString();

    const QString zip = pasta_.Caminho() + QStringLiteral("pedido.zip");
    QFile z(zip);
    ASSERT_TRUE(z.open(QIODevice::WriteOnly));
    z.write(Arquivo(id));
    z.close();
    EXPECT_EQ(Unzip({QStringLiteral("-Z1"), zip}), (kNomeArquivo + QLatin1Char('\n')).toUtf8());
    EXPECT_EQ(Unzip({QStringLiteral("-p"), zip}), bytes);
}

TEST_F(GeradorEfdRunner, ShortAccountantEndsTheRequestWithTheReasonAndNoArchive) {
    const QString id = Pedido(kRunContrib, QStringLiteral("1234567890"), QStringLiteral("02"));
    ASSERT_EQ(UmaVez(), 0) << Log().toStdString();
    const QString linha = Linha(id);
    EXPECT_TRUE(linha.startsWith(QStringLiteral("3 Falha na geração do arquivo: ")))
        << linha.toStdString();
    EXPECT_TRUE(linha.contains(QStringLiteral("Contabilista deve ser informado.")))
        << linha.toStdString();
    EXPECT_TRUE(Arquivo(id).isEmpty());
}

// The inventory is locked by another session, so the writer waits in the first statement that
// reads it, with the file begun: the cancel must interrupt the statement itself.
TEST_F(GeradorEfdRunner, CancelWhileAStatementWaitsStopsTheRequest) {
    const QString id = Pedido(kRunContrib, QStringLiteral("12345678901"), QStringLiteral("02"));
    TSessaoPq bloqueio(TesteBanco::ConnInfo());
    bloqueio.Executar(QStringLiteral("begin"));
    bloqueio.Executar(QStringLiteral("lock table tab_finventario in access exclusive mode"));
    CancelarDurante(id, [this]() {
        return sessao_->Valor(QStringLiteral("select count(*) from pg_locks where not granted "
                                             "and relation = 'tab_finventario'::regclass")) !=
               QLatin1String("0");
    });
    bloqueio.Executar(QStringLiteral("rollback"));
}

// A file of 40,000 items (block 0 and the inventory) is cancelled in its middle: the ICMS
// computation of block E is locked by another session, so the writer, its 40,000 products of
// block 0 written, waits there until the cancel is posted, however long block 0 took.
TEST_F(GeradorEfdRunner, CancelWhileALargeFileIsWrittenStopsTheRequest) {
    const QString grande = QStringLiteral("78888888000272");
    EscritaEfdTeste::Executar(
        QStringLiteral(
            "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
            "VALUES ('%1', 'Grande', '%1');"
            "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
            "cnpj_licenca) VALUES ('%1', '%1', '%1');"
            "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
            "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%1');"
            "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
            "und_produto, cod_ftipo_ativ_item, cnpj_licenca) SELECT '%1', 'G' || g, 'Item', "
            "'UN', 0, '%1' FROM generate_series(1, 40000) g;"
            // The inventory's checks of its products are planned on the products' figures:
            // those of the few rows an earlier test left would have them read the 40,000
            // products once per position.
            "ANALYZE tab_fproduto;"
            "INSERT INTO tab_finventario (cod_fcontribuinte, cod_festabelecimento, "
            "cod_fproduto, cod_ftipo_ativ_item, dt_inv, mot_inv, und_inv, qtd_und_inv, qtd_inv, "
            "vl_und, vl_item, ind_prop, cod_cta, cnpj_licenca) SELECT '%1', '%1', 'G' || g, 0, "
            "'2023-12-31', '02', 'UN', 1, 1, 1, 1, '0', 'CTA', '%1' FROM "
            "generate_series(1, 40000) g;")
            .arg(grande));
    const QString id = Pedido(grande, QStringLiteral("12345678901"), QStringLiteral("02"));
    TSessaoPq bloqueio(TesteBanco::ConnInfo());
    bloqueio.Executar(QStringLiteral("begin"));
    bloqueio.Executar(QStringLiteral("lock table tab_ficms_apur in access exclusive mode"));
    CancelarDurante(id, [this]() {
        return sessao_->Valor(QStringLiteral("select count(*) from pg_locks where not granted "
                                             "and relation = 'tab_ficms_apur'::regclass")) !=
               QLatin1String("0");
    });
    bloqueio.Executar(QStringLiteral("rollback"));
}
