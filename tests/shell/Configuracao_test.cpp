// The settings window: the connector rule, saving (keys it does not show are
// kept) and the connection test against a cluster of the test's own.

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "ProgramaTeste.h"
#include "U_Aplicacao.h"
#include "U_BancoPrivado.h"
#include "U_ChavesIni.h"
#include "U_ComboVorstal.h"
#include "U_Configuracao.h"
#include "U_DM_Dados.h"
#include "U_SessaoPq.h"
#include "U_VorstalException.h"

using namespace ProgramaTeste;

namespace {

// Hidden pages still count in the tab widget, so they have to be filtered out one by one. The
// texts keep their "&" shortcut marks.
QStringList PaginasVisiveis(TF_Configuracao& w) {
    QStringList r;
    for (int i = 0; i < w.PC_Configuracao()->count(); ++i)
        if (w.PC_Configuracao()->isTabVisible(i))
            r.append(w.PC_Configuracao()->tabText(i));
    return r;
}

// Reads the key from the file on disk rather than from the window or the data module, so a check
// through it proves that the value was really saved.
QString Chave(const TPrograma& p, const char* secao, const char* chave) {
    return ChavesIni::Ler(p.ArquivoIni(), QString::fromLatin1(secao), QString::fromLatin1(chave));
}

TEST(Configuracao, ConnectorRuleAndSavingKeepTheKeysItDoesNotShow) {
    TPrograma programa;
    {
        // The starting file is written in a block of its own, so this object is gone before the
        // data module and the window are created and read the file.
        TArquivoIni ini;
        ini.SetCaminhoArquivo(Aplicacao::Pasta());
        ini.SetNomeArquivo(Aplicacao::NomeBase() + QStringLiteral(".ini"));
        ini.LerArquivoIni();
        TParamBD bd = BancoInexistente();
        bd.TipoConector = QStringLiteral("tcbdODAC");
        ini.SetParamBD(bd);
        // These proxy and WSNFE values are stored so that the save further down can be seen to
        // keep them. Each group is fetched, changed and set back, which leaves its other fields as
        // they were.
        TParamProxy px = ini.ParamProxy();
        px.Usuario_Proxy = QStringLiteral("proxyuser");
        ini.SetParamProxy(px);
        TParamWSNFE ws = ini.ParamWSNFE();
        ws.UrlConsulta = QStringLiteral("https://consulta.invalid/");
        ws.NfeCodEstabelecimento = QStringLiteral("44555666000178");
        ws.NfeSemManifesto = QStringLiteral("TRUE");
        ws.PastaSchemas = QStringLiteral("/opt/schemas/");
        ini.SetParamWSNFE(ws);
        // The setters change the object; this call writes the file, which the next step then
        // extends.
        ini.GravarArquivoIni();
    }
    QFile extra(programa.ArquivoIni());
    // The section is appended as raw text after the file was written, so it did not come from the
    // settings object. The save must carry it over as well.
    ASSERT_TRUE(extra.open(QIODevice::Append));
    extra.write("[SUPORTE]\r\nSHOWMYPC=suporte/showmypc\r\n");
    extra.close();

    TRespostas respostas;
    TDM_Dados dm;
    TF_Configuracao w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Módulo de Configuração"));
    EXPECT_EQ(PaginasVisiveis(w),
              (QStringList{QStringLiteral("Conexão (Banco de Dados)"), QStringLiteral("&Opções")}));
    EXPECT_EQ(w.PC_Configuracao()->currentWidget(), w.TS_Configuracao());
    // Opening the window must not raise a message, neither for the stored connection nor for the
    // missing XML folder.
    EXPECT_TRUE(respostas.Mensagens().isEmpty());

    // The connector rule.
    struct Caso {
        const char* conector;
        bool habilitado;
        const char* rotulo;
    };
    // The middle case enables the fields, so the third one shows that they are disabled again and
    // not merely left as they were at opening.
    for (const Caso& k : {Caso{"tcbdODAC", false, "&Nome da Instância Oracle:"},
                          Caso{"tcbdDBX", true, "&Nome do Banco:"},
                          Caso{"tcbdDOA", false, "&Nome da Instância Oracle:"}}) {
        SCOPED_TRACE(k.conector);
        w.CB_TipoConector()->SetValue(QString::fromLatin1(k.conector));
        EXPECT_EQ(w.CB_Bancos()->isEnabled(), k.habilitado);
        EXPECT_EQ(w.E_IPServidor()->isEnabled(), k.habilitado);
        EXPECT_EQ(w.E_Porta()->isEnabled(), k.habilitado);
        EXPECT_EQ(w.L_NomeBanco()->text(), QString::fromUtf8(k.rotulo));
        // With the two Oracle connectors the bank type is forced to bdOracle. With tcbdDBX it
        // stays the user's choice, so nothing is checked there.
        if (!k.habilitado) {
            EXPECT_EQ(w.CB_Bancos()->Value(), QStringLiteral("bdOracle"));
        }
    }

    // The NF-e folders: the program's own when none is stored, created.
    EXPECT_EQ(w.E_CaminhoXML()->text(), Aplicacao::Pasta() + QStringLiteral("XMLs/"));
    EXPECT_TRUE(QDir(Aplicacao::Pasta() + QStringLiteral("XMLs")).exists());
    // A folder that is already stored is shown as it is; the program's own folder is only the
    // substitute for an empty one.
    EXPECT_EQ(w.E_CaminhoSchemas()->text(), QStringLiteral("/opt/schemas/"));

    // Saving "SQL Server".
    w.CB_TipoConector()->SetValue(QStringLiteral("tcbdDBX"));
    // The connector has to be tcbdDBX by now, because the other two force the bank type back to
    // Oracle.
    w.CB_Bancos()->SetValue(QStringLiteral("bdMSSQL"));
    w.BB_Gravar()->click();
    EXPECT_EQ(respostas.Textos(), QStringList{QStringLiteral("Gravação Efetuada Com Sucesso.")});
    EXPECT_EQ(respostas.Mensagens().value(0).Tipo, tmpInformacao);
    // A save also asks for the menu to be rebuilt, through this flag in the data module.
    EXPECT_TRUE(dm.RemontarMenu);
    EXPECT_EQ(Chave(programa, "BD", "TIPOBD"), QStringLiteral("bdMSSQL"));
    EXPECT_EQ(Chave(programa, "BD", "TIPOCONECTOR"), QStringLiteral("tcbdDBX"));
    EXPECT_EQ(Chave(programa, "BD", "TIPOLOGONDATABASE"), QStringLiteral("ldbStringConnection"));
    EXPECT_EQ(Chave(programa, "PROXY", "USUARIO_PROXY"), QStringLiteral("proxyuser"));
    EXPECT_EQ(Chave(programa, "WSNFE", "URLCONSULTA"), QStringLiteral("https://consulta.invalid/"));
    EXPECT_EQ(Chave(programa, "WSNFE", "NFECODESTABELECIMENTO"), QStringLiteral("44555666000178"));
    EXPECT_EQ(Chave(programa, "WSNFE", "NFESEMMANIFESTO"), QStringLiteral("TRUE"));
    // The folder was not stored before. The window proposed it on opening, and the save turns the
    // proposal into a stored value.
    EXPECT_EQ(Chave(programa, "WSNFE", "PASTADESTINOXMLNFE"),
              Aplicacao::Pasta() + QStringLiteral("XMLs/"));
    EXPECT_EQ(Chave(programa, "SUPORTE", "SHOWMYPC"), QStringLiteral("suporte/showmypc"));

    // "&Fechar" asks for the menu again; a DEBUGAR that is not a number fails loading.
    dm.RemontarMenu = false;
    // The flag was lowered just before, so finding it raised afterwards can be credited to this
    // click and not to the earlier save.
    w.BB_Fechar()->click();
    EXPECT_TRUE(dm.RemontarMenu);
    TParamOpcoes op = dm.ArquivoIni()->ParamOpcoes();
    // The value is changed in the data module's settings, not in the file, and the window takes it
    // from there when it loads its values again.
    op.Debugar = QStringLiteral("sim");
    dm.ArquivoIni()->SetParamOpcoes(op);
    EXPECT_THROW(w.CarregarValores(), EVorstalError);
}

// The cluster's superuser: the server's OS user.
QString Superusuario() {
    // PostgreSQL refuses to run as root, so under root the server belongs to the postgres user.
    // Otherwise it runs as the current user, whose name is also the superuser's.
    if (geteuid() == 0)
        return QStringLiteral("postgres");
    const passwd* pw = getpwuid(geteuid());
    return QString::fromLocal8Bit(pw->pw_name);
}

TEST(Configuracao, TheConnectionTestSavesFirstAndReportsTheOutcome) {
    TPrograma programa;
    const QString cluster = BancoPrivado::PastaClusterPadrao(Aplicacao::Pasta());
    // A cluster left by an interrupted run could still hold the role created below, and CREATE
    // ROLE would then fail. Starting without one also makes the data module set up a fresh
    // cluster.
    BancoPrivado::Remover(cluster);
    TRespostas respostas;
    TDM_Dados dm;
    // The rest of the test needs the running cluster, so going on without a connection would be
    // pointless.
    ASSERT_TRUE(dm.ConexaoOk);

    // The defaults: no host, no database, the direct path.
    {
        TF_Configuracao w;
        w.show();
        EXPECT_EQ(w.CB_TipoConector()->Value(), QStringLiteral("tcbdDOA"));
        // The handler is called directly here because its return value is wanted; the password
        // cases below go through the button instead.
        EXPECT_TRUE(w.BB_TesteConexaoClick());
        EXPECT_EQ(respostas.Textos(),
                  QStringList{QStringLiteral("Gravação Efetuada Com Sucesso.")});
        EXPECT_EQ(w.L_Status()->text(), QStringLiteral("Conexão Efeuada Com Sucesso."));
        // Status 2 stands for success and 3 for failure, as the password cases below confirm.
        EXPECT_EQ(w.IndiceStatus(), 2);
        EXPECT_TRUE(w.I_Status()->isVisible());
        EXPECT_TRUE(dm.ConexaoOk);
        EXPECT_TRUE(dm.RemontarMenu);
    }

    // A role that must give its password.
    const QString socket = cluster + QStringLiteral("/socket");
    {
        // This session uses the superuser over the cluster's socket folder, and is opened while
        // the original access rules still apply.
        TSessaoPq admin(BancoPrivado::ConnInfo(socket, QStringLiteral("postgres"), Superusuario()));
        admin.Executar(QStringLiteral("CREATE ROLE teste_senha LOGIN PASSWORD 'certa'"));
        QFile hba(cluster + QStringLiteral("/data/pg_hba.conf"));
        ASSERT_TRUE(hba.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // PostgreSQL takes the first line that matches. The password line for teste_senha must
        // therefore stand above the general one, or that role would be checked by its system user
        // and the password would never matter.
        hba.write("local all teste_senha scram-sha-256\nlocal all all peer map=ledravon\n");
        hba.close();
        // The server goes on using the old rules until it is told to read the file again.
        admin.Executar(QStringLiteral("select pg_reload_conf()"));
    }
    TParamBD bd = dm.ArquivoIni()->ParamBD();
    bd.TipoLogonDataBase = QStringLiteral("ldbStringConnection");
    // A host given as a folder makes libpq connect through the socket in it, which is the kind of
    // connection the "local" rules above cover.
    bd.IPBanco = socket;
    dm.ArquivoIni()->SetParamBD(bd);
    // The wrong password comes first, so the second round also shows that a failed test does not
    // spoil a later good one.
    for (const char* senha : {"errada", "certa"}) {
        SCOPED_TRACE(senha);
        const bool certa = QByteArray(senha) == "certa";
        respostas.Limpar();
        TF_Configuracao w;
        w.show();
        w.E_NomeBanco()->setText(QStringLiteral("ledravon"));
        w.E_Usuario()->setText(QStringLiteral("teste_senha"));
        w.E_Senha()->setText(QString::fromLatin1(senha));
        w.BB_TesteConexao()->click();
        // The save message appears in both rounds: the settings are stored before the connection
        // is tried, even when it then fails.
        EXPECT_EQ(respostas.Textos(),
                  QStringList{QStringLiteral("Gravação Efetuada Com Sucesso.")});
        EXPECT_EQ(w.L_Status()->text(), certa ? QStringLiteral("Conexão Efeuada Com Sucesso.")
                                              : QStringLiteral("A Conexão Falhou."));
        EXPECT_EQ(w.IndiceStatus(), certa ? 2 : 3);
        EXPECT_TRUE(w.L_Status()->styleSheet().contains(certa ? QStringLiteral("128, 255, 0")
                                                              : QStringLiteral("255, 128, 128")));
        // The file is read back to make sure that the typed password does not stand in it as plain
        // text.
        EXPECT_NE(Chave(programa, "BD", "SENHA"), QString::fromLatin1(senha))
            << "the password is kept scrambled";
    }
    BancoPrivado::Remover(cluster);
}

}  // namespace
