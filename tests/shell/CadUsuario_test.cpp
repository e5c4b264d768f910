// The users window: the tenant's list without the reserved users or any digest, a new user's
// digest, ordinary alterations that leave the password alone, and the password change.

#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "BancoEsquemaTeste.h"
#include "TesteCadastro.h"
#include "U_CadUsuario.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_FuncoesBasicas.h"
#include "U_Usuario.h"
#include "U_VorstalException.h"

namespace {

// Drives the users window with simulated typing and clicks, then reads tab_usuario back by SQL to
// see what was really stored. SetUp replaces the users of two tenants with known rows whose digest
// is that of "velha"; a test opens the window through Abrir, which keeps it in janela_, and
// TearDown deletes it before the base fixture is torn down. Messages shown by the window are
// recorded in msg_, so a refusal can be checked by its text. The last test opens no window and
// runs the TUsuario queries on the server connection directly.
const QString kLicenca = QStringLiteral("11222333000181");
const QString kOutraLicenca = QStringLiteral("55666777000199");

QString Md5(const char* s) {
    return FuncoesBasicas::MD5(QString::fromLatin1(s));
}

class CadUsuario : public TesteCadastroBase {
  protected:
    void SetUp() override {
        TesteCadastroBase::SetUp();
        // Rows 0 and 1 are the tenant's reserved users, which the list must leave out; 11 is
        // active, 12 is inactive, and 13 belongs to the other tenant. The delete comes first so
        // that rows left under these licences can't collide with the inserts.
        SQL(QStringLiteral(
                "delete from tab_usuario where cnpj_licenca in ('%1', '%2');"
                "insert into tab_usuario (cnpj_licenca, cod_usuario, nom_usuario, lgn_usuario, "
                "snh_usuario, tip_usuario, flg_ativo, flg_supervisor) values "
                "('%1', 0, 'Offline', 'offline', '%3', 'ADM', 'S', 'N'),"
                "('%1', 1, 'Administrador', 'admin', '%3', 'ADM', 'S', 'S'),"
                "('%1', 11, 'Joana', 'joana', '%3', 'OPE', 'S', 'N'),"
                "('%1', 12, 'Pedro', 'pedro', '%3', 'OPE', 'N', 'N'),"
                "('%2', 13, 'Alheio', 'alheio', '%3', 'ADM', 'S', 'N');"
                // The codes above were typed in: the sequence starts past them.
                "select setval('seq_usuario', greatest(nextval('seq_usuario'), 100));")
                .arg(kLicenca, kOutraLicenca, Md5("velha")));
    }
    void TearDown() override {
        delete janela_.data();
        TesteCadastroBase::TearDown();
    }
    TF_CadUsuario* Abrir() {
        janela_ = TF_CadastroPadrao::Criar<TF_CadUsuario>();
        janela_->show();
        return janela_;
    }
    static void Digitar(QLineEdit* e, const QString& texto) {
        e->setFocus();
        e->selectAll();
        // keyClicks sends no key for an empty text, so the selected text would stay; the Delete
        // key clears it.
        if (texto.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            QTest::keyClicks(e, texto);
    }
    static QString Senha(int codigo) {
        return Valor(QStringLiteral("select snh_usuario from tab_usuario where cnpj_licenca = "
                                    "'%1' and cod_usuario = %2")
                         .arg(kLicenca)
                         .arg(codigo));
    }
    // Selects the user of that code in the list.
    static void Selecionar(TF_CadUsuario* f, int codigo) {
        // A failed ASSERT returns from this helper alone: the test is marked as failed but its
        // next lines still run.
        ASSERT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("COD_USUARIO"), codigo));
    }
    QString UltimaMensagem() const {
        return msg_->Mensagens().isEmpty() ? QString() : msg_->Mensagens().last().Texto;
    }
    QPointer<TF_CadUsuario> janela_;
};

TEST_F(CadUsuario, TheListAndItsExportShowOnlyTheTenantsOwnUsersAndNoDigest) {
    TF_CadUsuario* f = Abrir();
    TClientDataSet* ds = f->CDS_Dados();
    QStringList codigos;
    for (ds->First(); !ds->Eof(); ds->Next())
        codigos << ds->FieldByName(QStringLiteral("COD_USUARIO"))->AsString();
    // Sorting makes the comparison independent of the order in which the window lists the rows.
    codigos.sort();
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("11"), QStringLiteral("12")}));
    // The digest isn't merely hidden but absent from the dataset, while the licence below is
    // loaded and kept invisible.
    EXPECT_EQ(ds->FindField(QStringLiteral("SNH_USUARIO")), nullptr);
    EXPECT_FALSE(ds->FieldByName(QStringLiteral("CNPJ_LICENCA"))->Visible());
    EXPECT_EQ(ds->FieldByName(QStringLiteral("NOM_USUARIO"))->DisplayLabel(),
              QStringLiteral("Nome"));

    f->E_DiretorioDoArquivo()->setText(programa_->Pasta().Caminho());
    f->E_ArquivoCSV()->setText(QStringLiteral("usuarios.txt"));
    f->BB_ExportarCSV()->click();
    // Folder and name are joined with no separator, so Caminho() has to end with one.
    QFile csv(programa_->Pasta().Caminho() + QStringLiteral("usuarios.txt"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray texto = csv.readAll();
    // Finding Joana proves that rows were written; without it the two absences below would also
    // hold for an empty export.
    EXPECT_TRUE(texto.contains("Joana"));
    EXPECT_FALSE(texto.contains(Md5("velha").toLatin1()));
    EXPECT_FALSE(texto.contains("Alheio"));
}

TEST_F(CadUsuario, ANewUserIsStoredWithTheDigestOnlyWhenThePasswordIsConfirmed) {
    TF_CadUsuario* f = Abrir();
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_EQ(f->CB_TipoUsuario->Value(), QStringLiteral("ADM"));
    EXPECT_TRUE(f->ME_Senha->isEnabled());
    Digitar(f->E_NomeUsuario, QStringLiteral("Carla"));
    Digitar(f->E_Login, QStringLiteral("carla"));
    Digitar(f->ME_Senha, QStringLiteral("abc"));
    Digitar(f->ME_Confirmacao, QStringLiteral("abd"));
    // The image index tells whether the two entries match: 8 for "abc" against "abd", 9 once both
    // are "abc".
    EXPECT_EQ(f->IndiceImagemSenha(), 8);
    f->BB_Gravar()->click();
    EXPECT_EQ(UltimaMensagem(), QStringLiteral("A senha informada difere da confirmação."));
    EXPECT_EQ(msg_->Mensagens().last().Tipo, tmpErro);
    EXPECT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_usuario where lgn_usuario = 'carla'")),
              QStringLiteral("0"));

    Digitar(f->ME_Confirmacao, QStringLiteral("abc"));
    EXPECT_EQ(f->IndiceImagemSenha(), 9);
    f->BB_Gravar()->click();
    EXPECT_EQ(f->TipoOperacao(), toBrowser);
    // A literal digest keeps the check independent of FuncoesBasicas::MD5, which Md5 calls: an
    // error there would show as a difference here. The type and the supervisor flag were not
    // typed, so ADM and N are what a new user starts with.
    EXPECT_EQ(Valor(QStringLiteral("select concat(snh_usuario, ' ', tip_usuario, ' ', "
                                   "flg_supervisor, ' ', cnpj_licenca) from tab_usuario "
                                   "where lgn_usuario = 'carla'")),
              QStringLiteral("900150983CD24FB0D6963F7D28E17F72 ADM N ") + kLicenca);
    EXPECT_GT(Valor(QStringLiteral("select cod_usuario from tab_usuario where lgn_usuario = "
                                   "'carla'"))
                  .toInt(),
              10);
}

TEST_F(CadUsuario, AnOrdinaryAlterationLeavesEveryPasswordAsItWas) {
    // Pedro gets a digest of his own, so a save that wrote Joana's password to the other user
    // would be noticed.
    SQL(QStringLiteral("update tab_usuario set snh_usuario = '%1' where cod_usuario = 12")
            .arg(Md5("outra")));
    TF_CadUsuario* f = Abrir();
    Selecionar(f, 11);
    f->BB_Alterar()->click();
    ASSERT_EQ(f->TipoOperacao(), toAlteracao);
    EXPECT_FALSE(f->ME_Senha->isEnabled());
    EXPECT_FALSE(f->E_Login->isEnabled());
    EXPECT_FALSE(f->BB_AlterarSenha->isEnabled());
    Digitar(f->E_NomeUsuario, QStringLiteral("Joana Silva"));
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser);
    EXPECT_EQ(Valor(QStringLiteral("select nom_usuario from tab_usuario where cod_usuario = 11 "
                                   "and cnpj_licenca = '%1'")
                        .arg(kLicenca)),
              QStringLiteral("Joana Silva"));
    EXPECT_EQ(Senha(11), Md5("velha"));
    EXPECT_EQ(Senha(12), Md5("outra"));
    EXPECT_TRUE(f->BB_AlterarSenha->isEnabled());
}

TEST_F(CadUsuario, APasswordChangeRefusesAMismatchOrAnEmptyPasswordAndCommitsAGoodOne) {
    // Another connection sees committed data alone, so reading the new digest through it at the
    // end proves the commit.
    auto outra = BancoEsquemaTeste::NovaConexao();
    TF_CadUsuario* f = Abrir();
    Selecionar(f, 12);
    f->BB_AlterarSenha->click();
    ASSERT_TRUE(f->AlterandoSenha());
    EXPECT_FALSE(f->E_NomeUsuario->isEnabled());
    EXPECT_TRUE(f->ME_Senha->isEnabled());
    EXPECT_TRUE(f->ME_Senha->text().isEmpty());

    struct Caso {
        const char* senha;
        const char* confirmacao;
        QString mensagem;
    };
    // The two empty entries match one another, so the comparison can't catch the second case; it
    // needs the mandatory-field check.
    const Caso recusados[] = {
        {"nova", "novo", QStringLiteral("A senha informada difere da confirmação.")},
        {"", "", QStringLiteral("O campo [Senha] é de preenchimento obrigatório")},
    };
    for (const Caso& c : recusados) {
        SCOPED_TRACE(c.senha);
        Digitar(f->ME_Senha, QString::fromLatin1(c.senha));
        Digitar(f->ME_Confirmacao, QString::fromLatin1(c.confirmacao));
        f->BB_Gravar()->click();
        EXPECT_EQ(UltimaMensagem(), c.mensagem);
        // A refusal keeps the password change open, leaves no transaction behind and leaves
        // "velha" stored, which lets the next attempt start from the same state.
        EXPECT_TRUE(f->AlterandoSenha());
        EXPECT_FALSE(DM_Dados->ConexaoServidor()->InTransaction());
        EXPECT_EQ(Senha(12), Md5("velha"));
    }

    Digitar(f->ME_Senha, QStringLiteral("nova"));
    Digitar(f->ME_Confirmacao, QStringLiteral("nova"));
    f->BB_Gravar()->click();
    EXPECT_EQ(UltimaMensagem(), QStringLiteral("Operação Efetuada com Sucesso."));
    EXPECT_FALSE(f->AlterandoSenha());
    EXPECT_EQ(f->TipoOperacao(), toBrowser);
    EXPECT_FALSE(DM_Dados->ConexaoServidor()->InTransaction());
    EXPECT_EQ(BancoEsquemaTeste::Valor(
                  *outra, QStringLiteral("select snh_usuario from tab_usuario where cod_usuario = "
                                         "12 and cnpj_licenca = '%1'")
                              .arg(kLicenca)),
              Md5("nova"));
    EXPECT_EQ(Senha(11), Md5("velha"));
}

TEST_F(CadUsuario, LookupsFindTheTenantsUsersByTypedTextWhateverItHolds) {
    const auto descricoes = [](const QString& sql) {
        TClientDataSet ds;
        DM_Dados->ConexaoServidor()->AbrirSQL(sql, ds);
        QStringList l;
        for (ds.First(); !ds.Eof(); ds.Next())
            l << ds.FieldByName(QStringLiteral("DESC_COMBO"))->AsString();
        return l;
    };
    // Letter case is ignored and a part of the name is enough: "jOaN" finds "11 - Joana".
    EXPECT_EQ(descricoes(TUsuario::SQLComboUsuario(QStringLiteral("jOaN"), kLicenca)),
              QStringList{QStringLiteral("11 - Joana")});
    EXPECT_EQ(descricoes(TUsuario::SQLComboUsuario(QStringLiteral("alheio"), kLicenca)),
              QStringList());
    // The quotes must reach the search as plain text. If they closed the SQL literal, the
    // condition would change and could bring rows.
    EXPECT_EQ(descricoes(TUsuario::SQLComboUsuario(QStringLiteral("o' or ''='"), kLicenca)),
              QStringList());
    // A qint64 selects the overload that searches by code, and Pedro is found although he is
    // inactive.
    EXPECT_EQ(descricoes(TUsuario::SQLComboUsuario(qint64(12), kLicenca)),
              QStringList{QStringLiteral("12 - Pedro")});
    EXPECT_TRUE(TUsuario::UsuarioSupervisor(1, kLicenca, DM_Dados->ConexaoServidor()));
    EXPECT_FALSE(TUsuario::UsuarioSupervisor(11, kLicenca, DM_Dados->ConexaoServidor()));
    // A type text that isn't recognised raises an alert instead of falling back to a default type.
    EXPECT_THROW(TUsuario::StringToTipoUsuario(QStringLiteral("XYZ")), EVorstalAlert);
}

}  // namespace
