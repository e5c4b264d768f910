// Service-type lookups: the stored code finds an item, shown with its item number; inactive rows
// are never offered.

#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_TipoServico.h"

namespace {

// Pasted unquoted into the SQL as an identifier, and dropped with CASCADE both before and after
// each test, so it must not name a schema that holds anything else.
const QString kEsquema = QStringLiteral("teste_tiposervico");

class TipoServicoLookups : public ::testing::Test {
  protected:
    void SetUp() override {
        // A table of the test's own, first on the search path, with rows it controls.
        TesteBanco::Executar(
            QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE; CREATE SCHEMA %1;"
                           "CREATE TABLE %1.tab_ftp_servico (LIKE public.tab_ftp_servico "
                           "INCLUDING ALL);"
                           "INSERT INTO %1.tab_ftp_servico VALUES "
                           "(101, 'Análise e desenvolvimento de sistemas.', '2003-07-31', 'A'),"
                           "(1401, 'Lubrificação, limpeza de máquinas.', '2003-07-31', 'A'),"
                           "(702, 'Execução de obras.', '2003-07-31', 'I')")
                .arg(kEsquema));
        c_ = BancoEsquemaTeste::NovaConexao(kEsquema);
    }
    void TearDown() override {
        // The connection goes first: a transaction still open on it could hold locks on the table
        // that the DROP would wait for.
        c_.reset();
        TesteBanco::Executar(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(kEsquema));
    }
    // Joins code and description with '|', so one comparison checks both columns, the number of
    // rows and their order; a statement without rows gives an empty list.
    QStringList Linhas(const QString& sql) {
        TClientDataSet ds;
        c_->AbrirSQL(sql, ds);
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next())
            r << ds.FieldByName(QStringLiteral("chave_combo"))->AsString() + QLatin1Char('|') +
                     ds.FieldByName(QStringLiteral("DESC_Combo"))->AsString();
        return r;
    }
    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(TipoServicoLookups, TheStoredCodeFindsTheItemShownWithItsNumber) {
    // The last two digits are the sub-item and the rest the item, padded to a common width: 101
    // shows as "  1.01", 1401 as " 14.01".
    EXPECT_EQ(Linhas(TTipoServico::SQLComboTipoServico(QStringLiteral("101"))),
              QStringList{QStringLiteral("101|  1.01 - Análise e desenvolvimento de sistemas.")});
    // The number as displayed is not a search key; only the stored code 101 finds the row.
    EXPECT_EQ(Linhas(TTipoServico::SQLComboTipoServico(QStringLiteral("1.01"))), QStringList());
    EXPECT_EQ(Linhas(TTipoServico::SQLComboTipoServico(qint64(1401))),
              QStringList{QStringLiteral("1401| 14.01 - Lubrificação, limpeza de máquinas.")});
    // Lower case finds upper-case text, accents included; "%" lists every active row.
    EXPECT_EQ(Linhas(TTipoServico::SQLComboTipoServico(QStringLiteral("LUBRIFICAÇÃO"))).size(), 1);
    // Three rows were inserted, but 702 has status 'I', which leaves 101 and 1401.
    EXPECT_EQ(Linhas(TTipoServico::SQLComboTipoServico(QStringLiteral("%"))).size(), 2);
}

TEST_F(TipoServicoLookups, AnInactiveRowIsNeverOffered) {
    // The inactive row is tried along each way in: code as text, code as number, and a word of its
    // description.
    EXPECT_EQ(Linhas(TTipoServico::SQLComboTipoServico(QStringLiteral("702"))), QStringList());
    EXPECT_EQ(Linhas(TTipoServico::SQLComboTipoServico(qint64(702))), QStringList());
    EXPECT_EQ(Linhas(TTipoServico::SQLComboTipoServico(QStringLiteral("obras"))), QStringList());
}

}  // namespace
