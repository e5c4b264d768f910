// The login window against the test database: saved entries, the tenant's
// head-office taxpayers, the password check and the ways out.

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ProgramaTeste.h"
#include "TesteBanco.h"
#include "U_AcessosSalvos.h"
#include "U_ClientDataSet.h"
#include "U_DBGridVorstal.h"
#include "U_DM_Dados.h"
#include "U_FuncoesBasicas.h"
#include "U_Login.h"
#include "U_VorstalException.h"

using namespace ProgramaTeste;

namespace {

// Opens the login window over two tenants and checks what it lists, whom it lets in and what it
// leaves in DadosLogin. The users and taxpayers are inserted once for the whole suite, while the
// ini, the saved entries and the data module are made afresh for each test. Janela shows the
// window without running it modally, so the test goes on and drives it from outside. Messages are
// collected by TRespostas, which must exist before the action that raises them.
const QString kLicenca = Cnpj(QStringLiteral("112223330001"));
const QString kOutraLicenca = Cnpj(QStringLiteral("998877660001"));
const QString kMatriz = Cnpj(QStringLiteral("445556660001"));
const QString kNaoCadastrada = Cnpj(QStringLiteral("778889990001"));
const QString kFilial = Cnpj(QStringLiteral("445556660002"));
const QString kDeOutraLicenca = Cnpj(QStringLiteral("121212120001"));

// Groups of 2, 3, 3 and 4 digits and the rest: 11222333000181 becomes 11.222.333/0001-81. Expects
// the 14 bare digits.
QString Pontuado(const QString& c) {
    return c.left(2) + QLatin1Char('.') + c.mid(2, 3) + QLatin1Char('.') + c.mid(5, 3) +
           QLatin1Char('/') + c.mid(8, 4) + QLatin1Char('-') + c.mid(12);
}

class Login : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        auto q = [](const QString& s) { return QLatin1Char('\'') + s + QLatin1Char('\''); };
        auto md5 = [&](const char* s) { return q(FuncoesBasicas::MD5(QString::fromLatin1(s))); };
        // %1 and %2 are the tenants, %3 and %4 the MD5 of "senha1" and "senha2". %5 is the head
        // office registered by %1, %6 the taxpayer registered by %2, %7 one registered by nobody
        // and %8 the branch. %1 is associated with the last three; its own %5 reaches the list
        // through the registration alone.
        TesteBanco::Executar(
            QStringLiteral(
                "insert into tab_usuario (cnpj_licenca, cod_usuario, nom_usuario, lgn_usuario, "
                "snh_usuario, tip_usuario, flg_ativo) values "
                "(%1, 1, 'Administrador', 'admin', %3, 'ADM', 'S'),"
                "(%1, 11, 'Maria Inativa', 'maria', %4, 'OPE', 'N'),"
                "(%2, 1, 'Outro Admin', 'admin', %3, 'ADM', 'S');"
                "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
                "values (%5, 'Empresa Matriz Ltda', %1), (%6, 'Alheia SA', %2);"
                "insert into tab_licenca_cnpj (cnpj_licenca, cnpj_associado) values "
                "(%1, %7), (%1, %8), (%1, %6);")
                .arg(q(kLicenca), q(kOutraLicenca), md5("senha1"), md5("senha2"), q(kMatriz),
                     q(kDeOutraLicenca), q(kNaoCadastrada), q(kFilial)));
    }

    void SetUp() override {
        programa_ = std::make_unique<TPrograma>();
        programa_->GravarIni(BancoTeste());
        // Saved before a window is built, since the window takes its entries from this file. No
        // password goes in.
        AcessosSalvos::Incluir(
            programa_->ArquivoAcessos(),
            {kLicenca, QStringLiteral("Administrador"), QStringLiteral("admin")});
        AcessosSalvos::Incluir(programa_->ArquivoAcessos(),
                               {kLicenca, QStringLiteral("Maria"), QStringLiteral("maria")});
        dm_ = std::make_unique<TDM_Dados>();
        ASSERT_TRUE(dm_->ConexaoOk);
    }
    void TearDown() override {
        dm_.reset();
        programa_.reset();
    }

    // A login window shown (not modally) with the saved entry of that login.
    std::unique_ptr<TF_Login> Janela(const QString& login = QStringLiteral("admin")) {
        auto j = std::make_unique<TF_Login>();
        j->show();
        // EXPECT and not ASSERT: ASSERT returns without a value, which does not compile in a
        // function that returns one.
        EXPECT_TRUE(j->CDS_Acessos()->Locate(QStringLiteral("usuario_login"), login));
        return j;
    }
    // Walks the rows the current filter lets through and leaves the dataset at its end, so a test
    // that needs a certain row must position it again. Sorting makes the result independent of the
    // order in the grid.
    static QStringList Contribuintes(TF_Login& j) {
        QStringList r;
        TClientDataSet* ds = j.CDS_Contribuintes();
        for (ds->First(); !ds->Eof(); ds->Next())
            r.append(ds->FieldByName(QStringLiteral("CNPJ_ASSOCIADO"))->AsString() +
                     QLatin1Char(' ') +
                     ds->FieldByName(QStringLiteral("DES_CONTRIBUINTE"))->AsString());
        r.sort();
        return r;
    }

    std::unique_ptr<TPrograma> programa_;
    std::unique_ptr<TDM_Dados> dm_;
};

// kFilial is associated with the tenant as well, but has 0002 after its first eight digits, where
// a head office has 0001. It must be missing from the list.
TEST_F(Login, ListsTheTenantsHeadOfficesOnly) {
    auto j = Janela();
    EXPECT_EQ(j->L_ModuloDisplay()->text(), QStringLiteral("LEDRAVON - Módulo de Acesso"));
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Módulo de Acesso"));
    // The registered taxpayer, the one only associated, and the taxpayer of
    // another tenant that this tenant may not see by name. No branch.
    EXPECT_EQ(Contribuintes(*j), (QStringList{kDeOutraLicenca + QStringLiteral(" Não Cadastrado"),
                                              kMatriz + QStringLiteral(" Empresa Matriz Ltda"),
                                              kNaoCadastrada + QStringLiteral(" Não Cadastrado")}));
    // The entries are sorted by their description when the window shows.
    EXPECT_EQ(j->CDS_Acessos()->IndexFieldNames(), QStringLiteral("descricao"));
}

TEST_F(Login, LogarByCase) {
    struct Caso {
        const char* nome;
        const char* login;
        const char* senha;
        QString contribuinte;  // CNPJ to choose; empty: leave the list empty
        bool fecha;
        const char* cod_usuario;
        QString cod_contribuinte;
        const char* nom_contribuinte;
    };
    // The taxpayer does not decide whether the login goes through: with one not registered for
    // this tenant the user still gets in, with no taxpayer code and "Nenhum" as name. Maria's
    // password is the right one, so it is her inactive flag that refuses her.
    const Caso casos[] = {
        {"registered taxpayer", "admin", "senha1", kMatriz, true, "1", kMatriz,
         "EMPRESA MATRIZ LTDA"},
        {"taxpayer not registered", "admin", "senha1", kNaoCadastrada, true, "1", QString(),
         "Nenhum"},
        {"another tenant's taxpayer", "admin", "senha1", kDeOutraLicenca, true, "1", QString(),
         "Nenhum"},
        {"wrong password", "admin", "senha2", kMatriz, false, "0", QString(), "Nenhum"},
        {"inactive user", "maria", "senha2", kMatriz, false, "0", QString(), "Nenhum"},
    };
    // The data module lives through all the cases. The refused ones come after successful ones, so
    // they also prove that the data of an earlier login does not remain.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TRespostas respostas;
        auto j = Janela(QString::fromLatin1(k.login));
        ASSERT_TRUE(
            j->CDS_Contribuintes()->Locate(QStringLiteral("CNPJ_ASSOCIADO"), k.contribuinte));
        Logar(*j, QString::fromLatin1(k.senha));
        EXPECT_EQ(j->isVisible(), !k.fecha);
        // Wrong password and inactive user give the same text, so the message does not tell which
        // of the two it was.
        EXPECT_EQ(respostas.Textos(),
                  k.fecha ? QStringList() : QStringList{TF_Login::MensagemLoginInvalido()});
        const TRecDadosLogin& d = dm_->DadosLogin;
        EXPECT_EQ(d.cod_usuario, QString::fromLatin1(k.cod_usuario));
        EXPECT_EQ(d.chave_licenca, k.fecha ? kLicenca : QStringLiteral("00000000000000"));
        EXPECT_EQ(d.cod_contribuinte, k.cod_contribuinte);
        // Names arrive in capitals: "Empresa Matriz Ltda" was inserted and "EMPRESA MATRIZ LTDA"
        // is expected.
        EXPECT_EQ(d.nom_contribuinte, QString::fromUtf8(k.nom_contribuinte));
        EXPECT_EQ(d.nome_usuario,
                  k.fecha ? QStringLiteral("ADMINISTRADOR") : QStringLiteral("Nenhum"));
    }
}

TEST_F(Login, APunctuatedCnpjSearchFiltersOnItsDigits) {
    auto j = Janela();
    j->DBG_Contribuinte()->setFocus();
    // The handlers are called directly. Entering the grid comes first, then the click on title 0
    // makes that column the search field and sorts by it.
    j->GridEntrou(j->DBG_Contribuinte());
    j->TitleClick(j->DBG_Contribuinte(), 0);
    EXPECT_EQ(j->NomeCampoPesquisaSimples(), QStringLiteral("CNPJ_ASSOCIADO"));
    j->E_CampoPesquisaSimples()->setText(Pontuado(kNaoCadastrada));
    QTest::keyClick(j->E_CampoPesquisaSimples(), Qt::Key_Return);
    // The edit itself is rewritten with the bare digits, the form in which the rows hold the
    // number.
    EXPECT_EQ(j->E_CampoPesquisaSimples()->text(), kNaoCadastrada);
    EXPECT_EQ(Contribuintes(*j), QStringList{kNaoCadastrada + QStringLiteral(" Não Cadastrado")});
    EXPECT_TRUE(j->isVisible()) << "Enter in the search does not log in";
    // An empty search shows every row again; a second title click sorts downwards.
    j->E_CampoPesquisaSimples()->clear();
    QTest::keyClick(j->E_CampoPesquisaSimples(), Qt::Key_Return);
    EXPECT_EQ(j->CDS_Contribuintes()->RecordCount(), 3);
    // The first click sorted upwards, so this one turns the order round: the number starting with
    // 77 comes before those with 44 and 12.
    j->TitleClick(j->DBG_Contribuinte(), 0);
    j->CDS_Contribuintes()->First();
    EXPECT_EQ(j->CDS_Contribuintes()->FieldByName(QStringLiteral("CNPJ_ASSOCIADO"))->AsString(),
              kNaoCadastrada);
}

TEST_F(Login, OnlyItsButtonsCloseIt) {
    TRespostas respostas;
    auto j = Janela();
    j->close();
    EXPECT_TRUE(j->isVisible()) << "close box";
    QTest::keyClick(j.get(), Qt::Key_Escape);
    EXPECT_TRUE(j->isVisible()) << "Esc";

    // No saved entry: the alert, and the window stays.
    QFile::remove(programa_->ArquivoAcessos());
    // The window `j` read its entries earlier and is not affected; the second window starts from
    // the empty file.
    AcessosSalvos::CriarVazio(programa_->ArquivoAcessos());
    auto vazia = std::make_unique<TF_Login>();
    vazia->show();
    Logar(*vazia, QStringLiteral("senha1"));
    EXPECT_TRUE(vazia->isVisible());
    EXPECT_EQ(respostas.Textos(), QStringList{QStringLiteral("Nenhum acesso cadastrado.")});

    // "&Sair" ends the program.
    EXPECT_FALSE(TF_Login::EncerramentoSolicitado());
    j->BB_Sair()->click();
    EXPECT_FALSE(j->isVisible());
    EXPECT_TRUE(TF_Login::EncerramentoSolicitado());
}

TEST_F(Login, SavedEntriesAreAddedAndRemovedWithoutPasswords) {
    TRespostas respostas;
    auto j = Janela();
    const QString nova = Cnpj(QStringLiteral("556667770001"));
    // Punctuation and outer blanks go in on purpose: the entry must come out with bare digits and
    // as "Nova". It is the third one, after the two of SetUp, and becomes the current row.
    j->IncluirAcesso({Pontuado(nova), QStringLiteral(" Nova "), QStringLiteral("joao")});
    EXPECT_EQ(j->CDS_Acessos()->RecordCount(), 3);
    EXPECT_EQ(j->CDS_Acessos()->FieldByName(QStringLiteral("cnpj_licenca"))->AsString(), nova);
    EXPECT_EQ(j->CDS_Acessos()->FieldByName(QStringLiteral("descricao"))->AsString(),
              QStringLiteral("Nova"));
    // "123" is no CNPJ. The refused entry is not added, and the current row is still "Nova", the
    // one deleted further down.
    EXPECT_THROW(
        j->IncluirAcesso({QStringLiteral("123"), QStringLiteral("x"), QStringLiteral("y")}),
        EVorstalAlert);
    QFile f(programa_->ArquivoAcessos());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("senha"));
    f.close();
    EXPECT_TRUE(j->ExcluirAcessoAtual());
    // One message in all: the refusal above came as an exception, so this one belongs to the
    // deletion.
    EXPECT_EQ(respostas.Mensagens().size(), 1);
    EXPECT_EQ(j->CDS_Acessos()->RecordCount(), 2);
    // Read from the file into a fresh dataset, to see that the deletion was stored and not just
    // made in the window's own rows.
    TClientDataSet lidos;
    AcessosSalvos::Carregar(programa_->ArquivoAcessos(), lidos);
    EXPECT_FALSE(lidos.Locate(QStringLiteral("cnpj_licenca"), nova));
}

}  // namespace
