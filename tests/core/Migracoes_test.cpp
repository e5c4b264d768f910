/*
 * Runs the migrations on a database session against a folder built for each test, and checks the
 * file list they return and what the database holds afterwards. The fixture copies the project's
 * core SQL files into a temporary folder, so a test can add or change a file there without
 * touching the source tree. Returned names are relative to that folder, while schema_version
 * records the bare file name.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "CaminhosTeste.h"
#include "PastaTemporaria.h"
#include "TesteBanco.h"
#include "U_Migracoes.h"
#include "U_SessaoPq.h"
#include "U_VorstalException.h"

namespace {

// A db/ folder holding the project's own core migrations plus extra files.
class MigracoesTeste : public ::testing::Test {
  protected:
    void SetUp() override {
        QDir().mkpath(pasta_.Caminho() + QStringLiteral("core"));
        const QDir fonte(CaminhosTeste::PastaFonte() + QStringLiteral("/db/core"));
        for (const QString& f : fonte.entryList({QStringLiteral("*.sql")}, QDir::Files))
            QFile::copy(fonte.filePath(f), pasta_.Caminho() + QStringLiteral("core/") + f);
    }
    // Replaces the whole file, and the QFile closes on return, so the content is written out
    // before the migrations read it. A failed ASSERT leaves this helper, not the calling test.
    void Gravar(const QString& nome, const QByteArray& conteudo) {
        QFile f(pasta_.Caminho() + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    }
    PastaTemporaria pasta_;
};

}  // namespace

TEST_F(MigracoesTeste, TemplateAlreadyHoldsCoreAndNothingIsReapplied) {
    TSessaoPq sessao(TesteBanco::ConnInfo());
    EXPECT_TRUE(Migracoes::Aplicar(sessao, pasta_.Caminho()).isEmpty());
    EXPECT_EQ(sessao.Valor(QStringLiteral(
                  "select count(*) from schema_version where nom_arquivo = '001_base.sql'")),
              QStringLiteral("1"));
}

TEST_F(MigracoesTeste, FailingFileIsRolledBackWholeAndNamed) {
    // The first statement is valid and the second fails, so a missing table afterwards shows that
    // the valid part did not survive either.
    Gravar(QStringLiteral("core/999_bad.sql"),
           "create table t_migracao_ok (x int);\nselect * from tabela_que_nao_existe;\n");
    TSessaoPq sessao(TesteBanco::ConnInfo());
    try {
        Migracoes::Aplicar(sessao, pasta_.Caminho());
        FAIL() << "a bad migration was accepted";
    } catch (const EVorstalDBError& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("db/core/999_bad.sql"))) << e.what();
        EXPECT_TRUE(e.Message2.contains(QStringLiteral("tabela_que_nao_existe")));
    }
    // Asked on the same session, which must still answer queries after the failure.
    EXPECT_EQ(sessao.Valor(QStringLiteral("select count(*) from pg_tables where tablename = "
                                          "'t_migracao_ok'")),
              QStringLiteral("0"));
    EXPECT_EQ(sessao.Valor(QStringLiteral(
                  "select count(*) from schema_version where nom_arquivo = '999_bad.sql'")),
              QStringLiteral("0"));
}

TEST_F(MigracoesTeste, NewFileAppliedOnceAndChangedFileRefused) {
    Gravar(QStringLiteral("core/998_nova.sql"), "create table t_migracao_nova (x int);\n");
    TSessaoPq sessao(TesteBanco::ConnInfo());
    EXPECT_EQ(Migracoes::Aplicar(sessao, pasta_.Caminho()),
              QStringList{QStringLiteral("core/998_nova.sql")});
    EXPECT_TRUE(Migracoes::Aplicar(sessao, pasta_.Caminho()).isEmpty());

    // Same name, different column: a file already applied must raise when its content changes, not
    // run again or be skipped.
    Gravar(QStringLiteral("core/998_nova.sql"), "create table t_migracao_nova (y int);\n");
    EXPECT_THROW(Migracoes::Aplicar(sessao, pasta_.Caminho()), EVorstalDBError);
}
