// First start: on an empty program folder the program creates its INI and
// private database; the built-in administrator comes only from the settings.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

#include "ProgramaTeste.h"
#include "TesteBanco.h"
#include "U_AcessosSalvos.h"
#include "U_Aplicacao.h"
#include "U_BancoPrivado.h"
#include "U_ChavesIni.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_DM_Dados.h"
#include "U_FuncoesBasicas.h"
#include "U_Login.h"
#include "U_MenuPrincipal.h"
#include "U_PrimeiroAcesso.h"
#include "U_Principal.h"
#include "U_RegistroJanelas.h"

using namespace ProgramaTeste;

namespace {

// Gives the first column of the first row as text. A query with no rows gives an empty string,
// which looks the same as an empty value.
QString Valor(TConexaoServidor& c, const QString& sql) {
    TClientDataSet ds;
    c.AbrirSQL(sql, ds);
    return ds.IsEmpty() ? QString() : ds.Fields(0)->AsString();
}

// Leaves out hidden items and items without an object name. The names are sorted, so the expected
// lists are alphabetical and do not depend on the order of the menu.
QStringList FolhasHabilitadas(TF_Principal& p) {
    QStringList nomes;
    for (QAction* a : p.MM_Principal()->Folhas())
        if (!a->objectName().isEmpty() && a->isEnabled() && a->isVisible())
            nomes.append(a->objectName());
    nomes.sort();
    return nomes;
}

TEST(PrimeiroAcesso, AnEmptyFolderStartsAndTheAdministratorComesFromTheSettings) {
    TPrograma programa;
    const QString cluster = BancoPrivado::PastaClusterPadrao(Aplicacao::Pasta());
    // A private database left by an interrupted run could already hold a user, and then no
    // administrator would be created.
    BancoPrivado::Remover(cluster);
    // A CNPJ has fourteen digits and the last two are check digits; only the first twelve are
    // written here.
    const QString licenca = Cnpj(QStringLiteral("112223330001"));

    // Without the setting: INI and database are made, no user, and the login
    // window says how to give the setting; "&Sair" ends the program.
    {
        // The block stands for one whole run of the program: its data module and main window are
        // destroyed before the second start below.
        TRespostas nenhuma;
        TDM_Dados dm;
        ASSERT_TRUE(dm.ConexaoOk) << programa.LinhasLogCom(QString()).join('\n').toStdString();
        EXPECT_TRUE(QFile::exists(programa.ArquivoIni()));
        QString aviso;
        // FormCreate shows the login window and returns only after it closes, so the script has to
        // exist beforehand. The notice is copied to `aviso` because the window is no longer there
        // when the checks run.
        TRoteiroLogin roteiro([&](TF_Login& l) {
            aviso = l.L_PrimeiroAcesso()->isVisible() ? l.L_PrimeiroAcesso()->text() : QString();
            l.BB_Sair()->click();
        });
        TF_Principal principal;
        principal.FormCreate();
        EXPECT_TRUE(roteiro.Executou());
        // Leaving by the exit button is recorded in the class, not in the window, so it can still
        // be read after the login window has closed.
        EXPECT_TRUE(TF_Login::EncerramentoSolicitado());
        EXPECT_TRUE(aviso.contains(QStringLiteral("LEDRAVON_ADMIN_SENHA"))) << aviso.toStdString();
        EXPECT_EQ(Valor(*dm.ConexaoServidor(), QStringLiteral("select count(*) from tab_usuario")),
                  QStringLiteral("0"));
        EXPECT_TRUE(nenhuma.Mensagens().isEmpty()) << nenhuma.Textos().join('\n').toStdString();
    }
    // The record would otherwise carry over to the second start, where the test expects it to be
    // false.
    TF_Login::LimparEncerramento();

    // The settings given (the tenant in the environment, the password in the
    // INI): the next start creates the administrator.
    {
        // Append keeps the INI that the first start wrote. The text begins with a line break so
        // that the section header gets its own line even if the file does not end with one.
        QFile ini(programa.ArquivoIni());
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write("\r\n[ADMINISTRADOR]\r\nLOGIN=gestor\r\nSENHA=Segredo 1\r\n");
        ini.close();
    }
    // Stays set until the end of the test. The INI section has no CNPJ, so the two sources have to
    // be combined.
    VariavelDeAmbiente cnpj("LEDRAVON_ADMIN_CNPJ", licenca);
    TDM_Dados dm;
    ASSERT_TRUE(dm.ConexaoOk);
    TRespostas respostas;
    TRecDadosLogin depoisDoErro;
    // The first attempt differs from the password only in the case of one letter and must fail.
    // The login data are copied at once, since the second attempt overwrites them.
    TRoteiroLogin roteiro([&](TF_Login& l) {
        Logar(l, QStringLiteral("segredo 1"));
        depoisDoErro = dm.DadosLogin;
        Logar(l, QStringLiteral("Segredo 1"));
    });
    TF_Principal principal;
    principal.FormCreate();
    ASSERT_TRUE(roteiro.Executou());
    EXPECT_FALSE(TF_Login::EncerramentoSolicitado());
    // Exactly one message: the refused attempt reports the invalid login, and the accepted one
    // says nothing.
    EXPECT_EQ(respostas.Textos(), QStringList{TF_Login::MensagemLoginInvalido()});
    // After the failed attempt the data still show no user, with the same values as in an offline
    // start.
    EXPECT_EQ(depoisDoErro.cod_usuario, QStringLiteral("0"));
    EXPECT_EQ(depoisDoErro.chave_licenca, QStringLiteral("00000000000000"));
    EXPECT_EQ(dm.DadosLogin.cod_usuario, QStringLiteral("1"));
    EXPECT_EQ(dm.DadosLogin.chave_licenca, licenca);
    EXPECT_EQ(dm.DadosLogin.nome_usuario, QStringLiteral("ADMINISTRADOR"));
    EXPECT_TRUE(dm.DadosLogin.cod_contribuinte.isEmpty());

    TConexaoServidor& c = *dm.ConexaoServidor();
    // The table holds the MD5 of the password exactly as given, capital letter and space included.
    EXPECT_EQ(Valor(c, QStringLiteral("select snh_usuario from tab_usuario where cod_usuario = 1")),
              FuncoesBasicas::MD5(QStringLiteral("Segredo 1")));
    EXPECT_EQ(Valor(c, QStringLiteral("select lgn_usuario from tab_usuario")),
              QStringLiteral("gestor"));
    // The password is taken out of the INI once the administrator exists, but the login name
    // stays.
    EXPECT_TRUE(ChavesIni::Ler(programa.ArquivoIni(), QStringLiteral("ADMINISTRADOR"),
                               QStringLiteral("SENHA"))
                    .isEmpty());
    EXPECT_EQ(ChavesIni::Ler(programa.ArquivoIni(), QStringLiteral("ADMINISTRADOR"),
                             QStringLiteral("LOGIN")),
              QStringLiteral("gestor"));
    QFile acessos(programa.ArquivoAcessos());
    ASSERT_TRUE(acessos.open(QIODevice::ReadOnly));
    const QByteArray xml = acessos.readAll();
    EXPECT_TRUE(xml.contains(licenca.toLatin1()));
    EXPECT_FALSE(xml.contains("Segredo")) << "no password in the saved entries";

    // The menu with no taxpayer: the administrator menu, and only settings,
    // log-off, exit and the taxpayer register (once registered).
    principal.show();
    EXPECT_TRUE(principal.MM_Principal()->Acao(QStringLiteral("MI_VorstalTools"))->isVisible());
    EXPECT_EQ(FolhasHabilitadas(principal),
              (QStringList{QStringLiteral("MI_Configuracoes"), QStringLiteral("MI_LogOff"),
                           QStringLiteral("MI_Sair")}));
    // The menu asks only whether a window is registered under this name, so a plain QWidget is
    // enough to enable the item.
    RegistroJanelas::RegistrarClasse<QWidget>(QStringLiteral("TF_CadContribuinte"));
    // Registering a class does not update the menu by itself in this test; the items are worked
    // out again here.
    principal.AjustarMenusPrincipais();
    EXPECT_EQ(FolhasHabilitadas(principal),
              (QStringList{QStringLiteral("MI_Configuracoes"), QStringLiteral("MI_Contribuintes"),
                           QStringLiteral("MI_LogOff"), QStringLiteral("MI_Sair")}));
    // The registry is reached through static calls and outlives this test, so the entry is removed
    // to keep it from enabling the item in later ones.
    RegistroJanelas::Remover(QStringLiteral("TF_CadContribuinte"));
    principal.close();
    BancoPrivado::Remover(cluster);
}

// The first-start rule on its own, against the test database.
TEST(PrimeiroAcesso, SettingsAreCheckedAndUsedOnce) {
    TPrograma programa;
    // This CNPJ ends in 00, but the check digits for these twelve digits are 81, so it has the
    // right length and still has to be refused.
    programa.GravarIni(BancoTeste(), {QStringLiteral("[ADMINISTRADOR]"),
                                      QStringLiteral("CNPJ_LICENCA=11.222.333/0001-00"),
                                      QStringLiteral("SENHA=abc")});
    // The rule needs only an open connection and the two file paths, so no data module or login
    // window takes part.
    TConexaoServidorDBO c;
    TParamBD p = BancoTeste();
    c.SetParamBD(p);
    c.TipoLogonDataBase = ldbStringConnection;
    c.AbrirConexao();
    QString mensagem;

    // An invalid CNPJ: nothing created, the password stays where it was.
    EXPECT_EQ(
        PrimeiroAcesso::Executar(c, programa.ArquivoIni(), programa.ArquivoAcessos(), mensagem),
        PrimeiroAcesso::paConfiguracaoInvalida);
    // The message has to name the setting that is wrong, so that the user knows what to correct.
    EXPECT_TRUE(mensagem.contains(QStringLiteral("CNPJ"))) << mensagem.toStdString();
    // The test expects to begin with no users in the shared test database; a row left there would
    // change the result as well as this count.
    EXPECT_EQ(Valor(c, QStringLiteral("select count(*) from tab_usuario")), QStringLiteral("0"));
    EXPECT_FALSE(QFile::exists(programa.ArquivoAcessos()));

    // The environment comes first; the INI's clear password goes anyway.
    const QString licenca = Cnpj(QStringLiteral("112223330001"));
    // These variables are set only now, so the first call saw the INI alone. They replace both of
    // its values: the valid CNPJ for the refused one, and "xyz" for "abc".
    VariavelDeAmbiente cnpj("LEDRAVON_ADMIN_CNPJ", licenca);
    VariavelDeAmbiente senha("LEDRAVON_ADMIN_SENHA", QStringLiteral("xyz"));
    EXPECT_EQ(
        PrimeiroAcesso::Executar(c, programa.ArquivoIni(), programa.ArquivoAcessos(), mensagem),
        PrimeiroAcesso::paAdministradorCriado);
    EXPECT_TRUE(mensagem.isEmpty());
    // One count checks the whole row at once, so it gives 1 only if code, login, active flag and
    // password all match. No login was configured, which makes "admin" the default.
    EXPECT_EQ(Valor(c, QStringLiteral("select count(*) from tab_usuario where cod_usuario = 1 and "
                                      "lgn_usuario = 'admin' and flg_ativo = 'S' and "
                                      "snh_usuario = '") +
                           FuncoesBasicas::MD5(QStringLiteral("xyz")) + QLatin1Char('\'')),
              QStringLiteral("1"));
    EXPECT_TRUE(ChavesIni::Ler(programa.ArquivoIni(), QStringLiteral("ADMINISTRADOR"),
                               QStringLiteral("SENHA"))
                    .isEmpty());
    // Removing the password rewrites part of the INI; the database section must come through
    // unchanged.
    EXPECT_EQ(
        ChavesIni::Ler(programa.ArquivoIni(), QStringLiteral("BD"), QStringLiteral("NOMEBANCO")),
        TesteBanco::NomeBanco());
    TClientDataSet ds;
    AcessosSalvos::Carregar(programa.ArquivoAcessos(), ds);
    // Fatal, because the checks below read the fields of that single row.
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("cnpj_licenca"))->AsString(), licenca);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("usuario_login"))->AsString(), QStringLiteral("admin"));

    // Once there is a user, nothing more happens.
    EXPECT_EQ(
        PrimeiroAcesso::Executar(c, programa.ArquivoIni(), programa.ArquivoAcessos(), mensagem),
        PrimeiroAcesso::paHaUsuarios);
    // The settings in the environment are still valid here, so only the existing user keeps a
    // second administrator from being created.
    EXPECT_EQ(Valor(c, QStringLiteral("select count(*) from tab_usuario")), QStringLiteral("1"));
    // Leaves the user table empty again, as the count of zero at the start of this test needs on
    // the next run.
    TesteBanco::Executar(QStringLiteral("delete from tab_usuario"));
}

}  // namespace
