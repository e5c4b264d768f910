// A statement built both ways at once: the literal text messages show, and the text with markers
// and values apart that the server runs, deleting the same rows.

#include <gtest/gtest.h>

#include "BancoEsquemaTeste.h"
#include "U_ConexaoServidor.h"
#include "U_InstrucaoMontada.h"

namespace {

// A quote inside a text, an empty text (null both ways), a number and a list of numbers.
TEST(InstrucaoMontada, LiteralEMarcadoresApagamAsMesmasLinhas) {
    auto c = BancoEsquemaTeste::NovaConexao();
    BancoEsquemaTeste::Executar(
        *c, QStringLiteral("create temp table tmp_instrucao_montada (a varchar(20), b numeric(5), "
                           "c varchar(5)); insert into tmp_instrucao_montada values ('O''Brien', "
                           "1, null), ('O''Brien', 2, null), ('O''Brien', 3, null), ('x', 1, "
                           "null), ('O''Brien', 3, 'z'), ('O''Brien', 11, null)"));
    TInstrucaoMontada instrucao;
    instrucao.Sql(QStringLiteral("delete from tmp_instrucao_montada where a = "))
        .Texto(QStringLiteral("O'Brien"))
        .Sql(QStringLiteral(" and b"))
        .EmNumeros({QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("11")})
        .Sql(QStringLiteral(" and c is not distinct from "))
        .Texto(QString())
        .Sql(QStringLiteral(" and b < "))
        .Numero(10);
    EXPECT_EQ(instrucao.Literal(),
              QStringLiteral("delete from tmp_instrucao_montada where a = 'O''Brien' and b in (1, "
                             "3, 11) and c is not distinct from null and b < 10"));
    EXPECT_EQ(instrucao.Instrucao().Texto,
              QStringLiteral("delete from tmp_instrucao_montada where a = $1 and b = any($2) and "
                             "c is not distinct from null and b < $3"));
    EXPECT_EQ(c->ExecutarInstrucao(instrucao.Instrucao()), 2);
    c->CommitTransaction();
    EXPECT_EQ(BancoEsquemaTeste::Valor(
                  *c, QStringLiteral("select string_agg(concat(a, '/', b, '/', c), ' ' order by "
                                     "a, b, c) from tmp_instrucao_montada")),
              QStringLiteral("O'Brien/2/ O'Brien/3/z O'Brien/11/ x/1/"));
    BancoEsquemaTeste::Executar(*c, QStringLiteral("drop table tmp_instrucao_montada"));
}

}  // namespace
