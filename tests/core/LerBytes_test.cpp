// Reading a bytea as bytes, the same through every access path: every byte value survives,
// zero bytes included, and a null, an empty value or a missing row is no value.

#include <gtest/gtest.h>

#include "ConexaoServidorTeste.h"

namespace {

template <class Contexto>
class LerBytes : public ::testing::Test {
  protected:
    void SetUp() override {
        TesteBanco::Executar(QStringLiteral("drop schema if exists %1 cascade; create schema %1")
                                 .arg(EsquemaTeste()));
        c = Contexto::Criar();
        c->ExecutarSQL(QStringLiteral("create table tab_fbytes (id int primary key, dados bytea)"));
    }

    TPastaAplicacaoTeste app;
    std::unique_ptr<TConexaoServidor> c;
};

using ContextosBytes = ::testing::Types<TContextoDBO, TContextoDBX>;
TYPED_TEST_SUITE(LerBytes, ContextosBytes, TNomeContexto);

TYPED_TEST(LerBytes, EveryByteValueNullAndMissingRow) {
    auto& c = *this->c;
    c.ExecutarSQL(QStringLiteral(
        "insert into tab_fbytes values (1, (select string_agg(set_byte('\\x00'::bytea, 0, i), "
        "''::bytea order by i) from generate_series(0, 255) i)), (2, null), (3, ''::bytea)"));
    QByteArray todos;
    for (int i = 0; i < 256; ++i)
        todos.append(char(i));
    const auto ler = [&](int id) {
        return c.LerBytes(QStringLiteral("select dados from tab_fbytes where id = %1").arg(id));
    };
    const std::optional<QByteArray> lido = ler(1);
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(*lido, todos);
    EXPECT_FALSE(ler(2).has_value());
    EXPECT_FALSE(ler(3).has_value());
    EXPECT_FALSE(ler(4).has_value());
    // Inside the caller's transaction, which stays open.
    c.StartTransaction();
    c.ExecutarSQL(QStringLiteral("update tab_fbytes set dados = '\\x0a0d00'::bytea where id = 2"));
    EXPECT_EQ(ler(2).value_or(QByteArray("x")), QByteArray("\n\r\0", 3));
    EXPECT_TRUE(c.InTransaction());
    c.RollBackTransaction();
}

}  // namespace
