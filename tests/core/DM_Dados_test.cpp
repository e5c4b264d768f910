// The data module: reading the INI, choosing and opening the connection, the
// offline start and the private database of a first start.

#include <gtest/gtest.h>

#include <QFile>

#include "ConexaoServidorTeste.h"
#include "ProgramaBanco.h"
#include "U_BancoPrivado.h"
#include "U_ClientDataSet.h"
#include "U_DM_Dados.h"
#include "U_VorstalException.h"

namespace {

// Fixture whose app member sets up the application folder where the INI and the log live, so a
// test first writes its INI and then builds TDM_Dados, which reads it in its constructor.
class DM_Dados : public ::testing::Test {
  protected:
    // Writes the INI beside the "executable" with the given BD section.
    void GravarIni(const TParamBD& bd, const QString& proxyHost = QString()) {
        // The INI is read first and the current parameters are copied, so the fields not assigned
        // below go back with the values that the read gave them.
        TArquivoIni ini;
        ini.SetCaminhoArquivo(Aplicacao::Pasta());
        ini.SetNomeArquivo(Aplicacao::NomeBase() + QStringLiteral(".ini"));
        ini.LerArquivoIni();
        TParamBD p = ini.ParamBD();
        p.TipoConector = bd.TipoConector;
        p.TipoLogonDataBase = bd.TipoLogonDataBase;
        p.IPBanco = bd.IPBanco;
        p.Porta = bd.Porta;
        p.NomeBanco = bd.NomeBanco;
        p.Usuario = bd.Usuario;
        ini.SetParamBD(p);
        TParamProxy proxy = ini.ParamProxy();
        proxy.Host = proxyHost;
        ini.SetParamProxy(proxy);
        ini.GravarArquivoIni();
    }
    static TParamBD BancoTeste() {
        TParamBD p;
        ProgramaBanco::ApontarParaBancoTeste(p);
        return p;
    }
    QStringList LinhasErro() const { return app->LinhasLogCom(QStringLiteral("[ERRO]: ")); }

    // Held by pointer so that a test can throw the folder away and start on a new one halfway, as
    // the table of offline cases does.
    std::unique_ptr<TPastaAplicacaoTeste> app = std::make_unique<TPastaAplicacaoTeste>();
};

TEST_F(DM_Dados, VersionQueryKeepsItsBlanks) {
    // The comparison is exact because the runs of blanks belong to the expected SQL. The system
    // name is upper-cased and its quotes doubled: fiscal gives 'FISCAL' and d'x gives 'D''X'.
    EXPECT_EQ(TDM_Dados::SQLVersao(QStringLiteral("fiscal")),
              QStringLiteral("SELECT FLG_SITUACAO,        VERSAO_EXE   FROM TAB_ATUALIZA_VERSAO  "
                             "WHERE UPPER(DES_SISTEMA) = 'FISCAL' ORDER BY DTA_VIGENCIA DESC "));
    EXPECT_TRUE(TDM_Dados::SQLVersao(QStringLiteral("d'x")).contains(QStringLiteral("= 'D''X'")));
}

TEST_F(DM_Dados, WithoutAConnectionStartUpGoesOnAtOnceWithOneLine) {
    struct Caso {
        const char* nome;
        const char* conector;
        const char* logon;
        const char* host;
        const char* porta;
    };
    const Caso casos[] = {
        {"ODAC has no access path", "tcbdODAC", "ldbStringConnection", "", ""},
        {"the driver path is not built yet", "tcbdDBX", "ldbStringConnection", "", ""},
        {"a server that does not exist", "tcbdDOA", "ldbStringConnection", "127.0.0.1", "1"},
        {"an unknown logon type", "tcbdDOA", "ldbOutro", "127.0.0.1", "1"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The old folder object has to go before the new one is built. Assigning alone would
        // construct the second while the first was still alive.
        app.reset();
        app = std::make_unique<TPastaAplicacaoTeste>();
        TParamBD p;
        p.TipoConector = QString::fromLatin1(k.conector);
        p.TipoLogonDataBase = QString::fromLatin1(k.logon);
        p.IPBanco = QString::fromLatin1(k.host);
        p.Porta = QString::fromLatin1(k.porta);
        p.NomeBanco = QStringLiteral("ledravon");
        GravarIni(p);
        // A reconnection loop would wait without limit: the ctest timeout reports it.
        TDM_Dados dm;
        EXPECT_FALSE(dm.ConexaoOk);
        // A connection that fails at start is logged, not kept as a creation error, and the INI
        // object stays available.
        EXPECT_FALSE(dm.ErroCriacao());
        EXPECT_NE(dm.ArquivoIni(), nullptr);
        const QStringList erros = LinhasErro();
        // Exactly one error line is expected for each case. ASSERT stops here when there is none,
        // as erros[0] below would then be out of range.
        ASSERT_EQ(erros.size(), 1) << erros.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(erros[0]
                        .section(QStringLiteral("[ERRO]: "), 1)
                        .startsWith(QStringLiteral("[TFDados] ")))
            << erros[0].toStdString();
    }
}

TEST_F(DM_Dados, OpensTheConnectionAndReplacesItOnRequest) {
    GravarIni(BancoTeste(), QStringLiteral("proxy.local"));
    TDM_Dados dm;
    ASSERT_TRUE(dm.ConexaoOk) << LinhasErro().join(QLatin1Char('\n')).toStdString();
    // The leading :: reaches the global pointer, since plain DM_Dados names the fixture inside
    // this test.
    EXPECT_EQ(::DM_Dados, &dm);
    EXPECT_EQ(dm.ClassConexaoServidor(), &TConexaoServidorDBO::staticMetaObject);
    EXPECT_EQ(dm.DadosProxy.HOST, QStringLiteral("proxy.local"));
    TConexaoServidor* primeira = dm.ConexaoServidor();
    EXPECT_EQ(dm.ZQC_Dados()->ConexaoServidor(), primeira);
    EXPECT_TRUE(primeira->OnValidaVersao);

    // Reading the INI again builds a second connection and hands it to ZQC_Dados with its version
    // hook set. The first object stays allocated, which is why primeira can still be compared and
    // queried below.
    dm.CarregarArquivoIni();
    TConexaoServidor* segunda = dm.ConexaoServidor();
    ASSERT_NE(segunda, primeira);
    EXPECT_TRUE(dm.ConexaoOk);
    EXPECT_EQ(dm.ZQC_Dados()->ConexaoServidor(), segunda);
    EXPECT_TRUE(segunda->OnValidaVersao);
    EXPECT_FALSE(primeira->Conectado()) << "the replaced connection is closed, not freed";
    TClientDataSet ds;
    segunda->AbrirSQL(QStringLiteral("select 1 as x from dual"), ds);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("X"))->AsInteger(), 1);
    EXPECT_TRUE(LinhasErro().isEmpty());
}

TEST_F(DM_Dados, LookupsAndTheVersionHookFollowTheLiveConnection) {
    // The server's socket folder appears only when the server "comes back".
    PastaTemporaria pasta;
    // IPBanco takes a socket folder here instead of a host. The path does not exist yet, so the
    // first attempt to connect fails.
    const QString socket = pasta.Caminho() + QStringLiteral("socket");
    TParamBD p = BancoTeste();
    p.IPBanco = socket;
    GravarIni(p);
    TDM_Dados dm;
    EXPECT_FALSE(dm.ConexaoOk);
    TConexaoServidor* offline = dm.ConexaoServidor();
    ASSERT_NE(offline, nullptr);
    EXPECT_EQ(dm.ZQC_Dados()->ConexaoServidor(), offline);
    EXPECT_TRUE(offline->OnValidaVersao);

    // The main window's watchdog reopens the same connection once the server answers.
    ASSERT_TRUE(QFile::link(TesteBanco::PastaSocket(), socket));
    offline->AbrirConexao();
    ASSERT_TRUE(offline->Conectado());
    TClientDataSet ds;
    // The query goes through ZQC_Dados on purpose: it shows that the lookups hold the same object
    // that was just reopened, not one left closed.
    dm.ZQC_Dados()->ConexaoServidor()->AbrirSQL(QStringLiteral("select 1 as x from dual"), ds);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("X"))->AsInteger(), 1);

    // A connection test that fails: the new connection, never the closed one.
    ASSERT_TRUE(QFile::remove(socket));
    dm.CarregarArquivoIni();
    EXPECT_FALSE(dm.ConexaoOk);
    ASSERT_NE(dm.ConexaoServidor(), offline);
    EXPECT_EQ(dm.ZQC_Dados()->ConexaoServidor(), dm.ConexaoServidor());
    EXPECT_TRUE(dm.ConexaoServidor()->OnValidaVersao);

    // A connector without an access path leaves nothing to lend.
    p.TipoConector = QStringLiteral("tcbdODAC");
    GravarIni(p);
    dm.CarregarArquivoIni();
    // With no connection object at all, ZQC_Dados must drop its pointer too, or it would go on
    // using the replaced connection.
    EXPECT_EQ(dm.ConexaoServidor(), nullptr);
    EXPECT_EQ(dm.ZQC_Dados()->ConexaoServidor(), nullptr);
}

TEST_F(DM_Dados, AnUnreadableIniIsKeptForTheProgramEntry) {
    QFile f(Aplicacao::Pasta() + Aplicacao::NomeBase() + QStringLiteral(".ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The bytes are written directly instead of through GravarIni, so the file reaches the reader
    // exactly as given.
    f.write("[BD]\r\nTIPOCONECTOR=tcbdDOA\r\nSENHA=abc\r\n");
    f.close();
    TDM_Dados dm;
    EXPECT_FALSE(dm.ConexaoOk);
    EXPECT_NE(dm.ArquivoIni(), nullptr) << "the settings window still opens";
    // ASSERT and not EXPECT, because rethrowing a null exception_ptr is undefined behaviour.
    ASSERT_TRUE(dm.ErroCriacao());
    EXPECT_THROW(std::rethrow_exception(dm.ErroCriacao()), EVorstalError);
    // The filter narrows the error lines to those of TFDados, so an error line from another source
    // does not change the count.
    const QStringList erros = LinhasErro().filter(QStringLiteral("[ERRO]: [TFDados] "));
    EXPECT_EQ(erros.size(), 1) << LinhasErro().join(QLatin1Char('\n')).toStdString();
}

TEST_F(DM_Dados, FirstStartInAnEmptyFolderConnectsToThePrivateDatabase) {
    const QString cluster = BancoPrivado::PastaClusterPadrao(Aplicacao::Pasta());
    // Clears what an earlier run may have left at this path, so that the start below really is a
    // first one.
    BancoPrivado::Remover(cluster);
    {
        // The inner block destroys dm before the cluster is removed at the end of the test.
        TDM_Dados dm;
        EXPECT_TRUE(
            QFile::exists(Aplicacao::Pasta() + Aplicacao::NomeBase() + QStringLiteral(".ini")));
        EXPECT_EQ(dm.ArquivoIni()->ParamBD().TipoConector, QStringLiteral("tcbdDOA"));
        ASSERT_TRUE(dm.ConexaoOk) << app->LinhasLog().join(QLatin1Char('\n')).toStdString();
        TClientDataSet ds;
        dm.ConexaoServidor()->AbrirSQL(QStringLiteral("select 1 as x from dual"), ds);
        EXPECT_EQ(ds.FieldByName(QStringLiteral("X"))->AsString(), QStringLiteral("1"));
    }
    BancoPrivado::Remover(cluster);
}

}  // namespace
