// The administrator tool: the new password of user 1 and the creation of user 10, both for the
// logged tenant only, each committed or rolled back whole.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "TesteCadastro.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_FuncoesBasicas.h"
#include "U_VorstalTools1.h"

namespace {

// The first is the tenant that the base fixture logs in with. The second is a bystander whose rows
// must never change.
const QString kLicenca = QStringLiteral("11222333000181");
const QString kOutraLicenca = QStringLiteral("55666777000199");

// Expected digests come from the program's own function, so the comparisons need no literal
// hashes.
QString Md5(const char* s) {
    return FuncoesBasicas::MD5(QString::fromLatin1(s));
}

class VorstalTools : public TesteCadastroBase {
  protected:
    // The base goes first because the window needs the open data module and the login.
    void SetUp() override {
        TesteCadastroBase::SetUp();
        // Both tenants start with an identical user 1, so an update that forgot the tenant would
        // show up in the other row. Deleting by licence also removes a user 10 left by a previous
        // test, as the base fixture empties only its own tables.
        SQL(QStringLiteral(
                "delete from tab_usuario where cnpj_licenca in ('%1', '%2');"
                "insert into tab_usuario (cnpj_licenca, cod_usuario, nom_usuario, lgn_usuario, "
                "snh_usuario, tip_usuario, flg_ativo) values "
                "('%1', 1, 'Administrador', 'admin', '%3', 'ADM', 'S'),"
                "('%2', 1, 'Administrador', 'admin', '%3', 'ADM', 'S');")
                .arg(kLicenca, kOutraLicenca, Md5("velha")));
        janela_ = std::make_unique<TF_VorstalTools1>();
        janela_->show();
    }
    void TearDown() override {
        // The window goes before the base closes the data module it was working with.
        janela_.reset();
        TesteCadastroBase::TearDown();
    }
    // Real key events are sent instead of setText, so the window reacts as it does to typing.
    // Clearing each edit first lets a test call this repeatedly.
    void DigitarSenha(const QString& senha, const QString& confirmacao) {
        for (auto [e, t] : {std::pair{janela_->ME_Senha, senha},
                            std::pair{janela_->ME_Confirmacao, confirmacao}}) {
            e->selectAll();
            e->del();
            QTest::keyClicks(e, t);
        }
    }
    // Joins name, login and digest, so one comparison covers all three. A user that doesn't exist
    // gives an empty string.
    static QString Usuario(const QString& licenca, int codigo) {
        return Valor(QStringLiteral("select concat(nom_usuario, ' ', lgn_usuario, ' ', "
                                    "snh_usuario) from tab_usuario where cnpj_licenca = '%1' "
                                    "and cod_usuario = %2")
                         .arg(licenca)
                         .arg(codigo));
    }
    QStringList Textos() const {
        QStringList l;
        for (const auto& m : msg_->Mensagens())
            l << m.Texto;
        return l;
    }
    std::unique_ptr<TF_VorstalTools1> janela_;
};

TEST_F(VorstalTools, ApplyingChangesUser1OfTheLoggedTenantOnlyAndNeverShowsTheDigest) {
    TF_VorstalTools1* f = janela_.get();
    EXPECT_TRUE(f->BB_AlterarSenha->isHidden());
    // The confirmation is one letter short, "nov" against "nova", so the button must stay hidden.
    // The single "a" typed afterwards completes it and must reveal the button without any other
    // action.
    DigitarSenha(QStringLiteral("nova"), QStringLiteral("nov"));
    EXPECT_TRUE(f->BB_AlterarSenha->isHidden());
    EXPECT_EQ(f->IndiceImagemSenha(), 0);
    QTest::keyClicks(f->ME_Confirmacao, QStringLiteral("a"));
    EXPECT_FALSE(f->BB_AlterarSenha->isHidden());
    EXPECT_EQ(f->IndiceImagemSenha(), 1);
    // Looks through every line edit in the window, not just the two password fields.
    for (const QLineEdit* e : f->findChildren<QLineEdit*>())
        EXPECT_NE(e->text(), Md5("nova")) << e->objectName().toStdString();

    f->BB_AlterarSenha->click();
    EXPECT_EQ(Usuario(kLicenca, 1), QStringLiteral("Administrador admin ") + Md5("nova"));
    EXPECT_EQ(Usuario(kOutraLicenca, 1), QStringLiteral("Administrador admin ") + Md5("velha"));
    ASSERT_FALSE(msg_->Mensagens().isEmpty());
    EXPECT_EQ(msg_->Mensagens().last().Texto,
              QStringLiteral("Operação de troca de senha Admin vorstal efetuada com sucesso!"));
    // Success brings the window back to its starting look with a third image index: 0 stood for
    // differing entries, 1 for matching ones and 2 for a completed change.
    EXPECT_TRUE(f->ME_Senha->text().isEmpty());
    EXPECT_TRUE(f->BB_AlterarSenha->isHidden());
    EXPECT_EQ(f->IndiceImagemSenha(), 2);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_usuario where cod_usuario = 10")),
              QStringLiteral("0"))
        << "no user 10 unless asked";
}

TEST_F(VorstalTools, User10IsCreatedOnceInTheLoggedTenantFromTheSetting) {
    TF_VorstalTools1* f = janela_.get();
    f->CB_CriarUsuarioCNPJ->setChecked(true);
    const QString criado = QStringLiteral("Criação de Usuários efetuada com sucesso!");

    // Without the setting nobody is created, and the tool says so.
    DigitarSenha(QStringLiteral("nova"), QStringLiteral("nova"));
    // Asking for user 10 without the setting must end in an alert whose detail names the missing
    // key, with no such row in any tenant.
    f->BB_AlterarSenha->click();
    ASSERT_FALSE(msg_->Mensagens().isEmpty());
    EXPECT_EQ(msg_->Mensagens().last().Tipo, tmpAlerta);
    EXPECT_TRUE(msg_->Mensagens().last().Detalhe.contains(QStringLiteral("SENHA_USUARIO_LICENCA")));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_usuario where cod_usuario = 10")),
              QStringLiteral("0"));

    // The key is written while the window is already open, so the next click has to pick up the
    // new value.
    EscreverIni(QStringLiteral("ADMINISTRADOR"), QStringLiteral("SENHA_USUARIO_LICENCA"),
                QStringLiteral("inicial"));
    // The first round creates user 10. The second finds it there: the count stays at 1 and the
    // creation message must not appear again. Clearing the messages keeps each round's texts
    // apart.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        msg_->Limpar();
        DigitarSenha(QStringLiteral("nova"), QStringLiteral("nova"));
        f->BB_AlterarSenha->click();
        EXPECT_EQ(Usuario(kLicenca, 10),
                  QStringLiteral("Administrador Administrador ") + Md5("inicial"));
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_usuario where cod_usuario = 10")),
                  QStringLiteral("1"));
        EXPECT_EQ(Textos().contains(criado), vez == 1);
    }
}

TEST_F(VorstalTools, AFailingUpdateIsReportedAndLeavesNoOpenTransaction) {
    // The constraint refuses only the digest of "recusada". The rows seeded with "velha" satisfy
    // it, so it can be added, and the failure comes from the update itself.
    SQL(QStringLiteral("alter table tab_usuario add constraint ck_teste_senha "
                       "check (snh_usuario <> '%1')")
            .arg(Md5("recusada")));
    TF_VorstalTools1* f = janela_.get();
    DigitarSenha(QStringLiteral("recusada"), QStringLiteral("recusada"));
    f->BB_AlterarSenha->click();
    // A transaction left open would hold the table: the drop would wait, then fail.
    SQL(
        QStringLiteral("set lock_timeout = '5s'; "
                       "alter table tab_usuario drop constraint ck_teste_senha"));

    // The user sees an error, while the stored digest is still the old one and the connection is
    // out of its transaction.
    ASSERT_FALSE(msg_->Mensagens().isEmpty());
    EXPECT_EQ(msg_->Mensagens().last().Tipo, tmpErro);
    EXPECT_EQ(msg_->Mensagens().last().Texto,
              QStringLiteral("Ocorreu um erro durante a operação de troca de senha do "
                             "Administrador."));
    EXPECT_FALSE(DM_Dados->ConexaoServidor()->InTransaction());
    EXPECT_EQ(Usuario(kLicenca, 1), QStringLiteral("Administrador admin ") + Md5("velha"));
    EXPECT_EQ(f->ME_Senha->text(), QStringLiteral("recusada")) << "the edits keep their contents";
}

}  // namespace
