// A statement built both ways at once: the literal text messages show, and the text with markers
// and values apart that the server runs, deleting the same rows.

#include <gtest/gtest.h>

#include "BancoEsquemaTeste.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_InstrucaoMontada.h"
#include "U_VorstalException.h"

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

// A list of texts chooses the same rows both ways, whatever the texts hold: quotes, a comma, a
// backslash, braces and blanks, which the array apart must carry as they are.
TEST(InstrucaoMontada, ListaDeTextosEscolheAsMesmasLinhas) {
    auto c = BancoEsquemaTeste::NovaConexao();
    BancoEsquemaTeste::Executar(
        *c, QStringLiteral("create temp table tmp_instrucao_textos (a varchar(20)); insert into "
                           "tmp_instrucao_textos values ('O''Brien'), ('a,b'), ('c\\d'), "
                           "('{e}'), ('\"f\"'), ('g h '), ('a'), ('b'), ('NULL'), ('x')"));
    const QStringList lista{QStringLiteral("O'Brien"), QStringLiteral("a,b"),
                            QStringLiteral("c\\d"),    QStringLiteral("{e}"),
                            QStringLiteral("\"f\""),   QStringLiteral("g h "),
                            QStringLiteral("NULL")};
    TInstrucaoMontada instrucao;
    instrucao
        .Sql(QStringLiteral(
            "select string_agg(a, '|' order by a collate \"C\") from tmp_instrucao_textos "
            "where a"))
        .EmTextos(lista);
    EXPECT_EQ(instrucao.Instrucao().Texto,
              QStringLiteral(
                  "select string_agg(a, '|' order by a collate \"C\") from tmp_instrucao_textos "
                  "where a = any($1)"));
    const QString esperado = QStringLiteral("\"f\"|NULL|O'Brien|a,b|c\\d|g h |{e}");
    EXPECT_EQ(BancoEsquemaTeste::Valor(*c, instrucao.Literal()), esperado);
    TClientDataSet ds;
    c->AbrirInstrucao(instrucao.Instrucao(), ds);
    ASSERT_TRUE(ds.Active());
    EXPECT_EQ(ds.Fields(0)->AsString(), esperado);
    BancoEsquemaTeste::Executar(*c, QStringLiteral("drop table tmp_instrucao_textos"));
}

// A key repeated in one statement keeps its markers: the same value compared with the same
// column takes the marker it took before, and a value met at another column, or as another
// kind, takes one of its own, so the server deduces one type per marker. The rows deleted are
// those of the literal text.
TEST(InstrucaoMontada, ChaveRepetidaReusaMarcadores) {
    auto c = BancoEsquemaTeste::NovaConexao();
    BancoEsquemaTeste::Executar(
        *c, QStringLiteral("create temp table tmp_instrucao_chave (a varchar(5), b numeric(5), "
                           "c varchar(5), d numeric(5)); insert into tmp_instrucao_chave values "
                           "('1', 1, '1', 1), ('1', 1, '2', 2), ('1', 2, '1', 1), ('2', 1, '1', "
                           "1), ('1', 1, '1', 3)"));
    const auto chave = [](TInstrucaoMontada& i) {
        i.Sql(QStringLiteral("x.a = ")).Texto(QStringLiteral("1"));
        i.Sql(QStringLiteral(" and x.b = ")).Numero(1);
    };
    TInstrucaoMontada instrucao;
    instrucao.Sql(QStringLiteral("delete from tmp_instrucao_chave x where ("));
    chave(instrucao);
    instrucao.Sql(QStringLiteral(" and x.c = ")).Texto(QStringLiteral("2"));
    instrucao.Sql(QStringLiteral(") or ("));
    chave(instrucao);
    instrucao.Sql(QStringLiteral(" and x.c = ")).Texto(QStringLiteral("1"));
    instrucao.Sql(QStringLiteral(" and x.d = ")).Numero(QStringLiteral("1"));
    instrucao.Sql(QStringLiteral(" and x.d <= ")).Numero(1);
    instrucao.Sql(QStringLiteral(")"));
    EXPECT_EQ(instrucao.Literal(),
              QStringLiteral("delete from tmp_instrucao_chave x where (x.a = '1' and x.b = 1 and "
                             "x.c = '2') or (x.a = '1' and x.b = 1 and x.c = '1' and x.d = 1 and "
                             "x.d <= 1)"));
    EXPECT_EQ(instrucao.Instrucao().Texto,
              QStringLiteral("delete from tmp_instrucao_chave x where (x.a = $1 and x.b = $2 and "
                             "x.c = $3) or (x.a = $1 and x.b = $2 and x.c = $4 and x.d = $5 and "
                             "x.d <= $6)"));
    EXPECT_EQ(instrucao.Instrucao().Valores.size(), 6u);
    EXPECT_EQ(c->ExecutarInstrucao(instrucao.Instrucao()), 2);
    c->CommitTransaction();
    EXPECT_EQ(BancoEsquemaTeste::Valor(
                  *c, QStringLiteral("select string_agg(concat(a, b, c, d), ' ' order by a, b, "
                                     "c, d) from tmp_instrucao_chave")),
              QStringLiteral("1113 1211 2111"));
    BancoEsquemaTeste::Executar(*c, QStringLiteral("drop table tmp_instrucao_chave"));
}

// A text with a null character is refused before anything of it is written, either way; the
// statement goes on as it was.
TEST(InstrucaoMontada, TextoComNuloRecusadoSemEscreverNada) {
    TInstrucaoMontada instrucao;
    instrucao.Sql(QStringLiteral("select 1 where x.a = "));
    const QString nulo = QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b");
    EXPECT_THROW(instrucao.Texto(nulo), EVorstalError);
    EXPECT_EQ(instrucao.Literal(), QStringLiteral("select 1 where x.a = "));
    EXPECT_EQ(instrucao.Instrucao().Texto, QStringLiteral("select 1 where x.a = "));
    EXPECT_TRUE(instrucao.Instrucao().Valores.empty());
    instrucao.Texto(QStringLiteral("b"));
    EXPECT_EQ(instrucao.Literal(), QStringLiteral("select 1 where x.a = 'b'"));
    EXPECT_EQ(instrucao.Instrucao().Texto, QStringLiteral("select 1 where x.a = $1"));
}

}  // namespace
