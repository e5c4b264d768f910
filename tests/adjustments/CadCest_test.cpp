// The CEST codes: the seeded table, the typed and numeric lookups, the checks (deletion
// included) and the register window's list.

#include <gtest/gtest.h>

#include <algorithm>

#include "TesteAjustes.h"
#include "TesteTabelas.h"
#include "U_CEST.h"
#include "U_CadCEST.h"

using namespace TesteAjustes;

namespace {

class CadCest : public TesteJanelaTabela {};

bool Ordenada(const QStringList& l) {
    return std::is_sorted(l.begin(), l.end());
}

}  // namespace

TEST_F(CadCest, SeedLookupsAndChecks) {
    EXPECT_GE(Valor(Conexao(), QStringLiteral("select count(*) from tab_cest")).toInt(), 900);
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("select count(*) from tab_cest where cod_cest !~ "
                                              "'^[0-9]{7}$'")),
              QStringLiteral("0"));

    // Typed text anywhere in code or description; a "%" keeps the pattern as typed.
    const QStringList contem =
        TesteTabelas::Coluna(Conexao(), TCEST::SQLComboCEST(QStringLiteral("0100")));
    EXPECT_TRUE(contem.contains(QStringLiteral("0100100")));
    EXPECT_TRUE(Ordenada(contem));
    EXPECT_EQ(QString::number(contem.size()),
              Valor(Conexao(), QStringLiteral("select count(*) from tab_cest where "
                                              "concat(cod_cest, ' - ', des_cest) like '%0100%'")));
    const QStringList comeca =
        TesteTabelas::Coluna(Conexao(), TCEST::SQLComboCEST(QStringLiteral("01%")));
    ASSERT_FALSE(comeca.isEmpty());
    EXPECT_TRUE(Ordenada(comeca));
    for (const QString& c : comeca)
        EXPECT_TRUE(c.startsWith(QStringLiteral("01"))) << c.toStdString();
    EXPECT_TRUE(
        TesteTabelas::Coluna(Conexao(), TCEST::SQLComboCEST(QStringLiteral("d'agua"))).isEmpty());
    EXPECT_EQ(TesteTabelas::Coluna(Conexao(), TCEST::SQLComboCEST(qint64(100100))),
              QStringList{QStringLiteral("0100100")});

    // Code and description are required, also to delete.
    TCEST c(&Conexao());
    const struct {
        const char* codigo;
        const char* descricao;
        TTipoOperacao operacao;
        const char* mensagem;
    } casos[] = {{" ", "Algo", toInclusao, "O código do CEST é obrigatório!"},
                 {"9999999", " ", toInclusao, "A Descrição do CEST é obrigatória!"},
                 {"0100100", "", toExclusao, "A Descrição do CEST é obrigatória!"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.mensagem);
        c.cod_CEST = QString::fromLatin1(k.codigo);
        c.des_CEST = QString::fromLatin1(k.descricao);
        c.SetTipoOperacao(k.operacao);
        QString erro;
        try {
            if (k.operacao == toExclusao)
                c.Excluir();
            else
                c.Incluir();
        } catch (const EVorstalAlert& e) {
            erro = e.Message2.isEmpty() ? e.Message : e.Message2;
        }
        EXPECT_EQ(erro, QString::fromUtf8(k.mensagem));
    }
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("select count(*) from tab_cest where cod_cest = "
                                              "'0100100'")),
              QStringLiteral("1"));

    // The window lists every code in code order.
    auto* f = Abrir<TF_CadCEST>();
    QStringList lista;
    TClientDataSet* ds = f->CDS_Dados();
    for (ds->First(); !ds->Eof(); ds->Next())
        lista << ds->FieldByName(QStringLiteral("COD_CEST"))->AsString();
    EXPECT_GE(lista.size(), 900);
    EXPECT_TRUE(Ordenada(lista));
}
