// Secrets on disk and in messages: the log, the INI and the saved entries are their owner's
// alone; a failed statement is logged and shown without the password digest; the clear
// passwords of the INI's [ADMINISTRADOR] section leave the file once they have served.

#include <sys/stat.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include "TesteCadastro.h"
#include "U_AcessosSalvos.h"
#include "U_Aplicacao.h"
#include "U_ArquivoIni.h"
#include "U_ClasseNegocio.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_FuncoesBasicas.h"
#include "U_FuncoesVisuais.h"
#include "U_Log.h"
#include "U_Login.h"
#include "U_SigiloSQL.h"
#include "U_Usuario.h"
#include "U_VorstalException.h"
#include "U_VorstalTools1.h"
#include "U_Win1252.h"

namespace {

// Both users of these tests are created under this licence, and SetUp and TearDown delete by it,
// so rows of other licences stay untouched.
const QString kLicenca = QStringLiteral("11222333000181");

int Modo(const QString& caminho) {
    struct stat st {};
    // The -1 equals no permission value, so a file that does not exist fails the comparison
    // instead of passing as some mode.
    if (::stat(QFile::encodeName(caminho).constData(), &st) != 0)
        return -1;
    // The mask drops the file type bits: a regular file's 0100600 becomes 0600.
    return int(st.st_mode & 0777);
}

QString LogDoDia() {
    QFile f(TLog::PastaDoDia() + Aplicacao::NomeExecutavel() + QStringLiteral(".log"));
    return f.open(QIODevice::ReadOnly) ? Win1252::Decodificar(f.readAll()) : QString();
}

class SegredosArquivos : public TesteCadastroBase {
  protected:
    void SetUp() override {
        TesteCadastroBase::SetUp();
        // One active administrator exists from the start, so the login window finds users present.
        // QString::arg replaces every %1, so the licence is given once for both statements.
        SQL(QStringLiteral("delete from tab_usuario where cnpj_licenca = '%1';"
                           "insert into tab_usuario (cnpj_licenca, cod_usuario, nom_usuario, "
                           "lgn_usuario, snh_usuario, tip_usuario, flg_ativo) values "
                           "('%1', 1, 'Administrador', 'admin', '%2', 'ADM', 'S')")
                .arg(kLicenca, FuncoesBasicas::MD5(QStringLiteral("velha"))));
    }
    void TearDown() override {
        SQL(QStringLiteral("delete from tab_usuario where cnpj_licenca = '%1'").arg(kLicenca));
        TesteCadastroBase::TearDown();
    }
    QByteArray IniBruto() const {
        // Reads the bytes on disk rather than asking the settings object, which could answer from
        // memory.
        QFile f(DM_Dados->ArquivoIni()->ArquivoCompleto());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(SegredosArquivos, LogIniAndSavedEntriesAreOwnerOnly) {
    // Writing a line first makes sure that today's folder and log file exist before their modes
    // are read.
    DM_Dados->ConexaoServidor()->GravarLog(tlErro, QStringLiteral("linha de teste"), true);
    const QString dia = TLog::PastaDoDia();
    // Folders need the owner's execute bit to be entered, hence 0700 here against 0600 for files.
    EXPECT_EQ(Modo(Aplicacao::Pasta() + QStringLiteral("Log")), 0700);
    EXPECT_EQ(Modo(dia), 0700);
    EXPECT_EQ(Modo(dia + Aplicacao::NomeExecutavel() + QStringLiteral(".log")), 0600);

    // Rewritten through the settings object and through a single key.
    TArquivoIni* ini = DM_Dados->ArquivoIni();
    ini->GravarArquivoIni();
    EXPECT_EQ(Modo(ini->ArquivoCompleto()), 0600);
    // Equals 0604. The file is opened to others on purpose, so that finding 0600 later proves the
    // rewrite narrowed it again and did not just keep the old mode.
    const QFileDevice::Permissions legivel =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(ini->ArquivoCompleto(), legivel));
    EscreverIni(QStringLiteral("ADMINISTRADOR"), QStringLiteral("SENHA"), QStringLiteral("x"));
    TF_Login login;  // the start removes the key, rewriting the file
    EXPECT_EQ(Modo(ini->ArquivoCompleto()), 0600);

    const QString acessos = programa_->Pasta().Caminho() + QStringLiteral("acessos.xml");
    AcessosSalvos::CriarVazio(acessos);
    EXPECT_EQ(Modo(acessos), 0600);
}

TEST_F(SegredosArquivos, AFailedUserInsertIsLoggedAndShownWithoutTheDigest) {
    const QString digest = FuncoesBasicas::MD5(QStringLiteral("recusada"));
    // Makes the server refuse exactly this digest, so the insert fails with an error that quotes
    // the failing row. The administrator's row holds another digest; PostgreSQL checks existing
    // rows when a constraint is added and would refuse it otherwise.
    SQL(QStringLiteral("alter table tab_usuario add constraint ck_segredo_teste "
                       "check (snh_usuario <> '%1')")
            .arg(digest));
    // The guard also runs when an assertion leaves the test early. A constraint left behind would
    // make the next run's "add constraint" fail.
    const auto desfazer = qScopeGuard(
        [] { SQL(QStringLiteral("alter table tab_usuario drop constraint ck_segredo_teste")); });
    TConexaoServidor* c = DM_Dados->ConexaoServidor();
    {
        TNegocioPtr<TUsuario> u = TClasseNegocio::Novo<TUsuario>(c);
        u->Setcnpj_licenca(kLicenca);
        u->Setcod_usuario(20);
        u->nom_usuario = QStringLiteral("Operador");
        u->lgn_usuario = QStringLiteral("operador");
        // Given in clear; the constraint is hit because the insert carries its MD5 digest.
        u->snh_usuario = QStringLiteral("recusada");
        u->tip_usuario = QStringLiteral("OPE");
        u->flg_ativo = QStringLiteral("S");
        try {
            u->Incluir();
            ADD_FAILURE() << "the insert should fail";
        } catch (...) {
            // Takes no argument, so it has to be called inside the handler, while the exception is
            // still the current one.
            FuncoesVisuais::MostrarExcecao();
        }
        // PostgreSQL keeps a failed transaction's locks and refuses further statements in it until
        // the rollback, which has to come before the guard alters the table.
        if (c->InTransaction())
            c->RollBackTransaction();
    }
    ASSERT_FALSE(msg_->Mensagens().isEmpty());
    // Text and detail are joined because the statement may appear in either part of the message
    // box.
    const QString mostrado =
        msg_->Mensagens().last().Texto + QLatin1Char('\n') + msg_->Mensagens().last().Detalhe;
    const QString log = LogDoDia();
    // Without this check an empty log would satisfy the test, as it holds no digest either.
    EXPECT_TRUE(log.contains(QStringLiteral("insert into tab_usuario"), Qt::CaseInsensitive))
        << log.toStdString();
    for (const QString& texto : {mostrado, log}) {
        EXPECT_FALSE(texto.contains(digest)) << texto.toStdString();
        // The box need not show the statement; where it does, the mask must stand in for the
        // password and the login must stay legible.
        if (texto.contains(QStringLiteral("insert into tab_usuario"), Qt::CaseInsensitive)) {
            EXPECT_TRUE(texto.contains(QStringLiteral("***"))) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("'operador'"))) << "other values stay";
        }
    }
}

// The statement forms that carry a marked column, and a column a class marks itself.
TEST_F(SegredosArquivos, MarkedColumnValuesAreMaskedInEveryStatementForm) {
    // From here on this column is masked like snh_usuario; the fourth case depends on it.
    SigiloSQL::MarcarColuna(QStringLiteral("tok_integracao"));
    // The doubled quote in 'it''s long' belongs to the literal, so all of it is replaced. In an
    // insert the value is found by position: the second column masks the second value of each row,
    // and the comma inside concat does not shift the count. The digest also goes from the server's
    // error text, where it has no quotes. A longer name such as snh_usuario_antiga is a different
    // column and stays readable.
    const struct {
        const char* texto;
        const char* esperado;
    } casos[] = {
        {"update tab_usuario set snh_usuario = 'a1b2c3d4', lgn_usuario = 'x' where cod_usuario = 1",
         "update tab_usuario set snh_usuario = ***, lgn_usuario = 'x' where cod_usuario = 1"},
        {"select 1 from tab_usuario u where u.SNH_USUARIO='it''s long' and u.cod_usuario=2",
         "select 1 from tab_usuario u where u.SNH_USUARIO=*** and u.cod_usuario=2"},
        {"INSERT INTO tab_usuario (cod_usuario, snh_usuario, nom_usuario) VALUES (1, "
         "'d1g3st0', concat('a', 'b')), (2, 'outro99', 'n') Erro: Failing row contains (1, "
         "d1g3st0, ab).",
         "INSERT INTO tab_usuario (cod_usuario, snh_usuario, nom_usuario) VALUES (1, ***, "
         "concat('a', 'b')), (2, ***, 'n') Erro: Failing row contains (1, ***, ab)."},
        {"update t set tok_integracao <> 'segredo1'", "update t set tok_integracao <> ***"},
        {"insert into t (snh_usuario_antiga) values ('visivel1')",
         "insert into t (snh_usuario_antiga) values ('visivel1')"},
        {"select snh_usuario from tab_usuario", "select snh_usuario from tab_usuario"},
        {"sem coluna marcada = 'abc'", "sem coluna marcada = 'abc'"},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(SigiloSQL::Mascarar(QString::fromUtf8(caso.texto)),
                  QString::fromUtf8(caso.esperado));
}

TEST_F(SegredosArquivos, AdministratorPasswordsLeaveTheIniOnceTheyHaveServed) {
    // [ADMINISTRADOR] SENHA with users present: gone after the start.
    EscreverIni(QStringLiteral("ADMINISTRADOR"), QStringLiteral("SENHA"), QStringLiteral("Clara1"));
    EscreverIni(QStringLiteral("ADMINISTRADOR"), QStringLiteral("SENHA_USUARIO_LICENCA"),
                QStringLiteral("inicial"));
    { TF_Login login; }
    // Searches for the value, because the key name SENHA is also the beginning of
    // SENHA_USUARIO_LICENCA, which is still in the file.
    EXPECT_FALSE(IniBruto().contains("Clara1"));

    // SENHA_USUARIO_LICENCA: typed in clear, stored scrambled once read, still readable.
    EXPECT_EQ(TF_VorstalTools1::SenhaInicialUsuarioLicenca(), QStringLiteral("inicial"));
    const QString guardada =
        LerIni(QStringLiteral("ADMINISTRADOR"), QStringLiteral("SENHA_USUARIO_LICENCA"));
    // The stored form must be 21 digits and nothing else, so no letter of the typed word can
    // remain.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{21}$")).match(guardada).hasMatch())
        << guardada.toStdString();
    // The second read starts from the stored digits and must give the same word as the first.
    EXPECT_EQ(TF_VorstalTools1::SenhaInicialUsuarioLicenca(), QStringLiteral("inicial"));

    // Gone once user 10 exists.
    DM_Dados->DadosLogin.chave_licenca = kLicenca;
    TF_VorstalTools1 tool;
    tool.show();
    // Asks for user 10 to be created along with the password change. "nova" is typed in both
    // fields because the confirmation has to match.
    tool.CB_CriarUsuarioCNPJ->setChecked(true);
    QTest::keyClicks(tool.ME_Senha, QStringLiteral("nova"));
    QTest::keyClicks(tool.ME_Confirmacao, QStringLiteral("nova"));
    tool.BB_AlterarSenha->click();
    // User 10 receives the initial password from the INI, not the "nova" typed in the window.
    EXPECT_EQ(Valor(QStringLiteral("select snh_usuario from tab_usuario where cnpj_licenca = "
                                   "'%1' and cod_usuario = 10")
                        .arg(kLicenca)),
              FuncoesBasicas::MD5(QStringLiteral("inicial")));
    // The key itself must be gone, not just its value.
    EXPECT_FALSE(IniBruto().contains("SENHA_USUARIO_LICENCA"));
}

}  // namespace
