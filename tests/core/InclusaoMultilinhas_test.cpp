// The text of consecutive inserts joined into one statement: each run of shapes gets its own text,
// whatever runs came before it (the texts are kept between batches).

#include <gtest/gtest.h>

#include <memory>

#include "U_InclusaoMultilinhas.h"

namespace {

TEST(InclusaoMultilinhas, CadaSequenciaDeFormasTemSeuTexto) {
    const TInclusaoMultilinhas a(QByteArrayLiteral("insert into t ( a,b) values ($1,$2)"), 2);
    const TInclusaoMultilinhas b(QByteArrayLiteral("insert into t (b,c) values ($2, $1)"), 2);
    ASSERT_TRUE(a.Valida());
    ASSERT_TRUE(b.Valida());
    struct TCaso {
        std::vector<const TInclusaoMultilinhas*> linhas;
        const char* texto;
    };
    const TCaso casos[] = {
        {{&a, &a}, "insert into t ( a,b) values ($1,$2),($3,$4)"},
        {{&a, &b}, "insert into t ( a,b,c) values ($1,$2,DEFAULT),(DEFAULT,$4, $3)"},
        {{&b, &a}, "insert into t ( b,c,a) values ($2, $1,DEFAULT),($4,DEFAULT,$3)"},
        {{&a, &b, &a},
         "insert into t ( a,b,c) values ($1,$2,DEFAULT),(DEFAULT,$4, $3),($5,$6,DEFAULT)"},
    };
    // Twice over: the second round reads the texts kept by the first.
    for (int rodada = 0; rodada < 2; ++rodada)
        for (const TCaso& k : casos)
            EXPECT_EQ(TInclusaoMultilinhas::Texto(k.linhas), QByteArray(k.texto))
                << "round " << rodada << ": " << k.texto;
}

// A shape gone and another made in its place (often at the same address) is another shape.
TEST(InclusaoMultilinhas, FormaNovaNaoHerdaOTextoDeOutra) {
    auto forma = std::make_unique<TInclusaoMultilinhas>(
        QByteArrayLiteral("insert into t (a) values ($1)"), 1);
    EXPECT_EQ(TInclusaoMultilinhas::Texto({forma.get(), forma.get()}),
              QByteArrayLiteral("insert into t ( a) values ($1),($2)"));
    forma.reset();
    forma = std::make_unique<TInclusaoMultilinhas>(
        QByteArrayLiteral("insert into u (x) values (upper($1))"), 1);
    EXPECT_EQ(TInclusaoMultilinhas::Texto({forma.get(), forma.get()}),
              QByteArrayLiteral("insert into u ( x) values (upper($1)),(upper($2))"));
}

}  // namespace
