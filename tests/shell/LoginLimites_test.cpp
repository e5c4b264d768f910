// Logins and passwords at their longest: what the first start and the users window store can be
// typed at the login; a login names one user of its tenant, whatever its case; "Alterar Senha"
// needs a user in the list.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "CaminhosTeste.h"
#include "ProgramaTeste.h"
#include "TesteBanco.h"
#include "U_AcessosSalvos.h"
#include "U_CadUsuario.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DBCheckBoxVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_FuncoesBasicas.h"
#include "U_Login.h"
#include "U_LoginAcesso.h"
#include "U_Migracoes.h"
#include "U_SessaoPq.h"
#include "U_Usuario.h"
#include "U_VorstalException.h"

using namespace ProgramaTeste;

namespace {

// Drives the login, users and saved-entry windows by key presses and clicks, then reads
// tab_usuario to see what was stored. The fixture empties that table before and after a test and
// writes the ini; Conectar then builds the data module, which Valor, the users window and Logar
// need. The first-start test builds a module per case instead, because the environment must be set
// first. The migration test opens no window and works through TesteBanco and a session of its own.
// What they share is the database, so rows, the sequence and the unique index matter across tests.
const QString kLicenca = Cnpj(QStringLiteral("112223330001"));
const QString kOutraLicenca = Cnpj(QStringLiteral("998877660001"));

// `n` characters: the text repeated and cut.
QString Texto(int n, const QString& base) {
    // One repetition more than the whole division gives, then the cut: for n = 30 and the 12
    // characters of "login.longo-", 30 / 12 + 1 = 3 repetitions make 36 characters, cut to 30.
    // `base` must not be empty, as its size is the divisor.
    return base.repeated(n / base.size() + 1).left(n);
}

// First column of the first row as text. No row gives an empty string, which a caller cannot tell
// from an empty column. It reads through the connection of DM_Dados, so a data module must exist.
QString Valor(const QString& sql) {
    TClientDataSet ds;
    DM_Dados->ConexaoServidor()->AbrirSQL(sql, ds);
    return ds.IsEmpty() ? QString() : ds.Fields(0)->AsString();
}

// Real key events, so maxLength drops the surplus characters as it does for a user. The old text
// is selected and deleted first; an empty `texto` therefore leaves the edit empty.
void Digitar(QLineEdit* e, const QString& texto) {
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, texto);
}

class LoginLimites : public ::testing::Test {
  protected:
    void SetUp() override {
        // Emptied here as well as in TearDown: rows left by an interrupted run would collide with
        // the fixed codes and logins inserted below.
        TesteBanco::Executar(QStringLiteral("delete from tab_usuario"));
        programa_ = std::make_unique<TPrograma>();
        programa_->GravarIni(BancoTeste());
    }
    void TearDown() override {
        // The window goes before the data module it was opened on. A test may have deleted it
        // already; the QPointer is then null and the delete does nothing.
        delete janela_.data();
        dm_.reset();
        programa_.reset();
        TesteBanco::Executar(QStringLiteral("delete from tab_usuario"));
    }
    // The data module on the test database, logged in to kLicenca as its administrator.
    void Conectar() {
        dm_ = std::make_unique<TDM_Dados>();
        // A failed ASSERT leaves just this helper, not the test that called it.
        ASSERT_TRUE(dm_->ConexaoOk);
        dm_->DadosLogin.chave_licenca = kLicenca;
        dm_->DadosLogin.cod_usuario = QStringLiteral("1");
    }
    // `valores` is one or more rows in parentheses, in the column order below. The password column
    // takes the stored form, an MD5 text; the 'x' used by the tests matches no password, so those
    // users cannot log in.
    static void InserirUsuarios(const QString& valores) {
        TesteBanco::Executar(
            QStringLiteral("insert into tab_usuario (cnpj_licenca, cod_usuario, nom_usuario, "
                           "lgn_usuario, snh_usuario, tip_usuario, flg_ativo) values ") +
            valores);
    }
    // janela_ holds one window at a time: delete the previous one before calling again, or
    // TearDown no longer reaches it.
    TF_CadUsuario* AbrirUsuarios() {
        janela_ = TF_CadastroPadrao::Criar<TF_CadUsuario>();
        janela_->show();
        return janela_;
    }
    // A login window on the saved entry of `login`; the password typed and "&Logar" pressed.
    // True when the login went through as `cod_usuario`.
    bool Logar(const QString& login, const QString& senha, const QString& cod_usuario) {
        // On the stack, so the window is gone when the function returns, whichever way it returns.
        TF_Login j;
        j.show();
        if (!j.CDS_Acessos()->Locate(QStringLiteral("usuario_login"), login))
            return false;
        Digitar(j.E_Senha(), senha);
        j.BB_Logar()->click();
        // Both conditions are needed: a refused login leaves the window visible, and the user code
        // shows that the right user got in, not merely someone.
        return !j.isVisible() && DM_Dados->DadosLogin.cod_usuario == cod_usuario;
    }

    std::unique_ptr<TPrograma> programa_;
    std::unique_ptr<TDM_Dados> dm_;
    QPointer<TF_CadUsuario> janela_;
};

TEST_F(LoginLimites, EveryPasswordEditTakesWhatTheFirstStartAccepts) {
    Conectar();
    auto* usuarios = AbrirUsuarios();
    TF_Login login;
    TF_LoginAcesso acesso;
    EXPECT_EQ(login.E_Senha()->maxLength(), TUsuario::TamanhoMaximoSenha);
    EXPECT_EQ(usuarios->ME_Senha->maxLength(), TUsuario::TamanhoMaximoSenha);
    EXPECT_EQ(usuarios->ME_Confirmacao->maxLength(), TUsuario::TamanhoMaximoSenha);
    EXPECT_EQ(usuarios->E_Login->maxLength(), TUsuario::TamanhoMaximoLogin);
    EXPECT_EQ(acesso.E_Login()->maxLength(), TUsuario::TamanhoMaximoLogin);
    // The lines above compare the edits with the constants and would pass for whatever value these
    // have. The numbers are pinned here because the cases of 30 and 31 characters below depend on
    // them.
    EXPECT_EQ(TUsuario::TamanhoMaximoSenha, 30);
    EXPECT_EQ(TUsuario::TamanhoMaximoLogin, 30);
}

// Conectar is not called: each case needs its own data module, built after its environment
// variables are set. The table tries both sides of each limit, 30 accepted and 31 refused,
// changing one of the two texts at a time.
TEST_F(LoginLimites, FirstStartByLengthOfPasswordAndLogin) {
    struct Caso {
        const char* nome;
        int login;  // characters; 0: the default login "admin"
        int senha;
        const char* recusa;  // empty: the administrator is created
    };
    const Caso casos[] = {
        {"30-character password", 0, 30, ""},
        {"31-character password", 0, 31, "A senha deve ter no máximo 30 caracteres."},
        {"30-character login", 30, 12, ""},
        {"31-character login", 31, 12, "O login do usuário deve ter no máximo 30 caracteres."},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The refused cases expect a count of 0, so the administrator created by an earlier case
        // must be gone.
        TesteBanco::Executar(QStringLiteral("delete from tab_usuario"));
        TPrograma programa;
        programa.GravarIni(BancoTeste());
        const QString login =
            k.login == 0 ? QStringLiteral("admin") : Texto(k.login, QStringLiteral("login.longo-"));
        const QString senha = Texto(k.senha, QStringLiteral("Senha#Forte9"));
        VariavelDeAmbiente cnpj("LEDRAVON_ADMIN_CNPJ", kLicenca);
        VariavelDeAmbiente ambienteSenha("LEDRAVON_ADMIN_SENHA", senha);
        // The default login is tried with an empty variable; "admin" is then what the row must
        // hold.
        VariavelDeAmbiente ambienteLogin("LEDRAVON_ADMIN_LOGIN", k.login == 0 ? QString() : login);
        TRespostas respostas;
        TDM_Dados dm;
        ASSERT_TRUE(dm.ConexaoOk);
        if (*k.recusa != '\0') {
            TF_Login j;
            // The refusal is shown in the window itself, and building the window is enough to get
            // it: nothing is typed or clicked.
            EXPECT_TRUE(j.L_PrimeiroAcesso()->text().contains(QString::fromUtf8(k.recusa)))
                << j.L_PrimeiroAcesso()->text().toStdString();
            EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_usuario")),
                      QStringLiteral("0"));
            continue;
        }
        { TF_Login criacao; }  // the first start creates the administrator and its entry
        EXPECT_EQ(Valor(QStringLiteral("select concat(lgn_usuario, ' ', snh_usuario) from "
                                       "tab_usuario where cod_usuario = 1")),
                  login + QLatin1Char(' ') + FuncoesBasicas::MD5(senha));
        // A second window is opened here. It finds the login among the saved entries, which proves
        // that the first start stored the entry along with the user.
        EXPECT_TRUE(Logar(login, senha, QStringLiteral("1")));
        EXPECT_TRUE(respostas.Textos().isEmpty()) << respostas.Textos().join('|').toStdString();
    }
}

TEST_F(LoginLimites, AThirtyCharacterLoginSavedInTheUsersWindowLogsIn) {
    InserirUsuarios(
        QStringLiteral("('%1', 1, 'Administrador', 'admin', 'x', 'ADM', 'S')").arg(kLicenca));
    Conectar();
    TRespostas respostas;
    // 14 characters repeated three times and cut to 30: "joao.da.silva.joao.da.silva.jo". The
    // password is 9 characters repeated four times and cut likewise.
    const QString login = Texto(30, QStringLiteral("joao.da.silva."));
    const QString senha = Texto(30, QStringLiteral("Mais#Uma9"));
    TF_CadUsuario* f = AbrirUsuarios();
    f->BB_Incluir()->click();
    Digitar(f->E_NomeUsuario, QStringLiteral("Joao"));
    // Clicked only when unchecked, since a click on a checked box would make the user inactive.
    if (!f->CB_Ativo->isChecked())
        f->CB_Ativo->click();
    Digitar(f->E_Login, login + QStringLiteral("xyz"));  // what passes the limit is not taken
    // 33 characters typed, 30 kept. The confirmation gets exactly the 30, so a password edit that
    // took more would no longer agree with it, and the MD5 read below would differ too.
    Digitar(f->ME_Senha, senha + QStringLiteral("xyz"));
    Digitar(f->ME_Confirmacao, senha);
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << respostas.Textos().join('|').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select snh_usuario from tab_usuario where lgn_usuario = '%1'")
                        .arg(login)),
              FuncoesBasicas::MD5(senha));
    // Done with the users window; from here on the user arrives as on a workstation, by
    // registering an entry and logging in.
    delete janela_.data();

    TF_LoginAcesso acesso;
    Digitar(acesso.E_CnpjLicenca(), kLicenca);
    Digitar(acesso.E_Descricao(), QStringLiteral("Joao"));
    Digitar(acesso.E_Login(), login + QStringLiteral("xyz"));
    acesso.BB_Gravar()->click();
    ASSERT_EQ(acesso.result(), QDialog::Accepted) << respostas.Textos().join('|').toStdString();
    EXPECT_EQ(acesso.Acesso().usuario_login, login);
    // The dialog hands over the entry, and it is written to the file here. Without this, Logar
    // finds no entry for the login and returns false.
    AcessosSalvos::Incluir(programa_->ArquivoAcessos(), acesso.Acesso());

    // The code was given when the user was saved, so it is read back instead of assumed.
    const QString codigo = Valor(
        QStringLiteral("select cod_usuario from tab_usuario where lgn_usuario = '%1'").arg(login));
    EXPECT_TRUE(Logar(login, senha, codigo));
}

TEST_F(LoginLimites, ALoginIsUniqueInItsTenantWhateverItsCase) {
    InserirUsuarios(QStringLiteral("('%1', 1, 'Administrador', 'admin', 'x', 'ADM', 'S'),"
                                   "('%1', 11, 'Joana', 'joana', 'x', 'OPE', 'S'),"
                                   "('%1', 12, 'Pedro', 'pedro', 'x', 'OPE', 'S'),"
                                   "('%2', 13, 'Alheio', 'alheio', 'x', 'OPE', 'S')")
                        .arg(kLicenca, kOutraLicenca));
    // Moves the sequence to 100 or beyond, so the next code drawn is at least 101 and cannot meet
    // the fixed codes 1 to 21 of this test. greatest() keeps a sequence that is already further on
    // from going back.
    TesteBanco::Executar(
        QStringLiteral("select setval('seq_usuario', greatest(nextval('seq_usuario'), 100))"));
    Conectar();
    TRespostas respostas;

    // The users window, for the logged tenant.
    struct Caso {
        const char* nome;
        const char* login;
        bool gravado;
    };
    // "JOANA" meets 'joana', user 11 of the same tenant; "alheio" exists under kOutraLicenca only.
    const Caso casos[] = {
        {"another user's login in other capitals", "JOANA", false},
        {"the login of another tenant's user", "alheio", true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        respostas.Limpar();
        TF_CadUsuario* f = AbrirUsuarios();
        f->BB_Incluir()->click();
        Digitar(f->E_NomeUsuario, QStringLiteral("Novo"));
        Digitar(f->E_Login, QString::fromLatin1(k.login));
        Digitar(f->ME_Senha, QStringLiteral("abc"));
        Digitar(f->ME_Confirmacao, QStringLiteral("abc"));
        f->BB_Gravar()->click();
        // A refused record stays in inclusion, so what was typed is not lost; a saved one returns
        // to browsing.
        EXPECT_EQ(f->TipoOperacao(), k.gravado ? toBrowser : toInclusao);
        // The comparison here tells capitals apart: the existing 'joana' does not count for
        // 'JOANA', so 0 means that no new row was written.
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_usuario where cnpj_licenca = "
                                       "'%1' and lgn_usuario = '%2'")
                            .arg(kLicenca, QString::fromLatin1(k.login))),
                  k.gravado ? QStringLiteral("1") : QStringLiteral("0"));
        if (!k.gravado) {
            ASSERT_FALSE(respostas.Mensagens().isEmpty());
            EXPECT_EQ(respostas.Mensagens().last().Tipo, tmpAlerta);
            EXPECT_EQ(respostas.Mensagens().last().Detalhe,
                      QStringLiteral("Já existe um usuário com o login \"JOANA\" nesta licença."));
        }
        delete janela_.data();
    }

    // A password change cannot take another user's login either.
    respostas.Limpar();
    TF_CadUsuario* f = AbrirUsuarios();
    // User 12 is Pedro. His login can be typed over during a password change, which is the second
    // way into a collision.
    ASSERT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("COD_USUARIO"), 12));
    f->BB_AlterarSenha->click();
    ASSERT_TRUE(f->AlterandoSenha());
    Digitar(f->E_Login, QStringLiteral("Joana"));
    Digitar(f->ME_Senha, QStringLiteral("nova"));
    Digitar(f->ME_Confirmacao, QStringLiteral("nova"));
    f->BB_Gravar()->click();
    // value(0) gives an empty string when there was no message, so the check fails instead of
    // reading past the end.
    EXPECT_EQ(respostas.Textos().value(0),
              QStringLiteral("Já existe um usuário com o login \"Joana\" nesta licença."));
    EXPECT_EQ(Valor(QStringLiteral("select lgn_usuario from tab_usuario where cod_usuario = 12")),
              QStringLiteral("pedro"));
    delete janela_.data();

    // The database itself: the same login in other capitals only in another tenant.
    EXPECT_THROW(InserirUsuarios(
                     QStringLiteral("('%1', 20, 'Outra', 'PEDRO', 'x', 'OPE', 'S')").arg(kLicenca)),
                 EVorstalDBError);
    // The same login as the row just refused; the tenant alone makes the difference.
    EXPECT_NO_THROW(InserirUsuarios(
        QStringLiteral("('%1', 21, 'Outro', 'PEDRO', 'x', 'OPE', 'S')").arg(kOutraLicenca)));
}

TEST_F(LoginLimites, RepeatedLoginsStopTheMigrationThatMakesThemUnique) {
    // Applies the scripts of the db folder that are still pending and returns their names, as the
    // later comparison with a one-element list shows.
    const auto reaplicar = [] {
        TSessaoPq sessao(TesteBanco::ConnInfo());
        return Migracoes::Aplicar(sessao, CaminhosTeste::PastaFonte() + QStringLiteral("/db"));
    };
    // Without its index and its row in schema_version the script counts as pending again. Until it
    // is applied once more the database lacks the index, which the other tests rely on.
    TesteBanco::Executar(
        QStringLiteral("drop index ux_usuario_login; delete from schema_version where "
                       "nom_area = 'shell' and nom_arquivo = '007_usuario_login_unico.sql'"));
    // Users 11 and 12 differ in capitals only and collide. Pedro repeats nobody, and user 14 has
    // the same login in another tenant, which is allowed and must not be reported.
    InserirUsuarios(QStringLiteral("('%1', 11, 'Joana', 'joana', 'x', 'OPE', 'S'),"
                                   "('%1', 12, 'Joana 2', 'Joana', 'x', 'OPE', 'S'),"
                                   "('%1', 13, 'Pedro', 'pedro', 'x', 'OPE', 'S'),"
                                   "('%2', 14, 'Joana', 'joana', 'x', 'OPE', 'S')")
                        .arg(kLicenca, kOutraLicenca));
    // Caught by hand instead of with EXPECT_THROW, because the texts of the exception are
    // examined.
    try {
        reaplicar();
        ADD_FAILURE() << "the migration went through with repeated logins";
    } catch (const EVorstalDBError& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("007_usuario_login_unico.sql")));
        EXPECT_TRUE(e.Message2.contains(
            QStringLiteral(
                "Há logins repetidos na mesma licença (maiúsculas e minúsculas não os distinguem): "
                "licença %1: \"joana\" (usuário 11), \"Joana\" (usuário 12).")
                .arg(kLicenca)))
            << e.Message2.toStdString();
        EXPECT_FALSE(e.Message2.contains(kOutraLicenca));
    }

    // With the repetition removed the same script must go through, and it alone: the other scripts
    // are still registered.
    TesteBanco::Executar(
        QStringLiteral("update tab_usuario set lgn_usuario = 'joana2' where "
                       "cod_usuario = 12"));
    EXPECT_EQ(reaplicar(), QStringList{QStringLiteral("shell/007_usuario_login_unico.sql")});
    // 'Pedro' against the 'pedro' of user 13 shows that the index is really back.
    EXPECT_THROW(InserirUsuarios(
                     QStringLiteral("('%1', 15, 'Pedro', 'Pedro', 'x', 'OPE', 'S')").arg(kLicenca)),
                 EVorstalDBError);
}

TEST_F(LoginLimites, AlterarSenhaNeedsAUserInTheList) {
    // The tenant does have a user, its administrator with code 1, and still the list below is
    // empty: that row is not shown.
    InserirUsuarios(QStringLiteral("('%1', 1, 'Administrador', 'admin', 'x', 'ADM', 'S'),"
                                   "('%2', 11, 'Alheio', 'alheio', 'x', 'OPE', 'S')")
                        .arg(kLicenca, kOutraLicenca));
    Conectar();
    TRespostas respostas;
    TF_CadUsuario* f = AbrirUsuarios();
    ASSERT_TRUE(f->CDS_Dados()->IsEmpty());
    EXPECT_FALSE(f->BB_AlterarSenha->isEnabled());
    f->BB_Incluir()->click();
    EXPECT_FALSE(f->BB_AlterarSenha->isEnabled());
    f->BB_Fechar()->click();  // "Cancelar"
    ASSERT_EQ(f->TipoOperacao(), toBrowser);
    EXPECT_FALSE(f->BB_AlterarSenha->isEnabled());
    delete janela_.data();

    InserirUsuarios(QStringLiteral("('%1', 12, 'Joana', 'joana', 'x', 'OPE', 'S')").arg(kLicenca));
    // Opened anew, so that the list is read with Joana in it; the button is enabled without a row
    // being chosen first.
    f = AbrirUsuarios();
    EXPECT_TRUE(f->BB_AlterarSenha->isEnabled());
}

}  // namespace
