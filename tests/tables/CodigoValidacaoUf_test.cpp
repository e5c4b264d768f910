// Interstate-rate rows that cannot be saved, and the state lookups' exclusion lists: accepted
// only as lists of codes, never as SQL.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "U_AliqICMS.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_UF.h"
#include "U_VorstalException.h"

namespace {

// Checks that incomplete interstate rates are refused with the right message, and that the state
// lookups accept only well-formed input. The rate test saves through TAliqICMS and counts the SP
// to SP rows directly in the table. The lookup tests build SQL with TUF and run it through this
// helper, which returns one column of every row as text, in the query's order. Only the rate test
// writes, and it deletes its row at the end.
QStringList Coluna(TConexaoServidor& c, const QString& sql,
                   const QString& campo = QStringLiteral("chave_combo")) {
    TClientDataSet ds;
    c.AbrirSQL(sql, ds);
    QStringList r;
    for (ds.First(); !ds.Eof(); ds.Next())
        r << ds.FieldByName(campo)->AsString();
    return r;
}

// The count comes back as text, so callers compare it with "0" and not with a number.
QString ContarTaxasSP(TConexaoServidor& c) {
    return BancoEsquemaTeste::Valor(
        c, QStringLiteral("select count(*) from tab_alqicms where cod_origem = 'SP' and "
                          "cod_destino = 'SP'"));
}

}  // namespace

TEST(CodigoValidacaoUf, RateRowsWithoutStatesKindOrRateAreNotSaved) {
    auto c = BancoEsquemaTeste::NovaConexao();
    // Each refused case has a single missing value, so its message can come only from that check;
    // a destination made of blanks counts as missing. The case that is saved must stay last,
    // because the refused ones expect to find no SP to SP row.
    struct Caso {
        QString origem, destino;
        qint64 tipo;
        double aliquota;
        QString mensagem;  // empty: the row is saved
    } casos[] = {
        {QString(), QStringLiteral("SP"), 1, 18,
         QStringLiteral("O código da UF de Origem é de preenchimento obrigatório !")},
        {QStringLiteral("SP"), QStringLiteral("  "), 1, 18,
         QStringLiteral("A código da UF de Destino é de preenchimento obrigatório !")},
        {QStringLiteral("SP"), QStringLiteral("SP"), 0, 18,
         QStringLiteral("Escolha um Tipo de Aliquota !")},
        {QStringLiteral("SP"), QStringLiteral("SP"), 1, 0,
         QStringLiteral("O Valor da Alíquota deve ser Definido !")},
        {QStringLiteral("SP"), QStringLiteral("SP"), 1, 18.5, QString()},
    };
    for (const Caso& caso : casos) {
        // A new object for each case, so no value is carried over from the one before.
        auto a = TClasseNegocio::Novo<TAliqICMS>(c.get());
        a->cod_origem = caso.origem;
        a->cod_destino = caso.destino;
        a->cod_tipo = caso.tipo;
        a->vlr_alq = caso.aliquota;
        if (caso.mensagem.isEmpty()) {
            a->Incluir();
            // The row is committed before it is counted, so the write is complete when the check
            // runs.
            c->CommitTransaction();
            EXPECT_EQ(BancoEsquemaTeste::Valor(
                          *c, QStringLiteral("select count(*) from tab_alqicms where cod_origem = "
                                             "'SP' and cod_destino = 'SP' and cod_tipo = 1 and "
                                             "vlr_alq = 18.5")),
                      QStringLiteral("1"));
            continue;
        }
        try {
            a->Incluir();
            ADD_FAILURE() << "saved: " << caso.mensagem.toStdString();
        } catch (const EVorstalAlert& e) {
            // The write reports the failed check as the detail of its validation alert.
            EXPECT_EQ(e.Message2.toStdString(), caso.mensagem.toStdString());
        }
        // A refused write can leave its transaction open. It is rolled back here so that the count
        // and the next case start from a clean state.
        if (c->InTransaction())
            c->RollBackTransaction();
        EXPECT_EQ(ContarTaxasSP(*c), QStringLiteral("0")) << caso.mensagem.toStdString();
    }
    // The saved row was committed, so it has to be deleted explicitly or the next run would find
    // it and fail its counts of zero.
    BancoEsquemaTeste::Executar(
        *c,
        QStringLiteral("delete from tab_alqicms where cod_origem = 'SP' and cod_destino = 'SP'"));
}

TEST(CodigoValidacaoUf, StateExclusionListsTakeCodesOnly) {
    auto c = BancoEsquemaTeste::NovaConexao();
    const QString nada;

    // 27 states less the two excluded leave 25; the size check shows that nothing else was
    // dropped.
    const QStringList semSPRJ = Coluna(*c, TUF::SQLComboUF(nada, QStringLiteral("'SP','RJ'")));
    EXPECT_EQ(semSPRJ.size(), 25);
    EXPECT_FALSE(semSPRJ.contains(QStringLiteral("SP")) || semSPRJ.contains(QStringLiteral("RJ")));
    // Blanks around the items and small letters are accepted and give the same list, in the same
    // order.
    EXPECT_EQ(Coluna(*c, TUF::SQLComboUF(nada, QStringLiteral(" 'sp' , 'RJ' "))), semSPRJ);
    // A list of blanks excludes nothing and is not an error.
    EXPECT_EQ(Coluna(*c, TUF::SQLComboUF(nada, QStringLiteral("  "))).size(), 27);

    // This lookup takes bare numbers instead of quoted letters. 35 is São Paulo and 33 is Rio de
    // Janeiro, so its cod_fuf column must equal the list obtained above.
    const QStringList sem3533 = Coluna(*c, TUF::SQLComboCod_UF_IBGE(nada, QStringLiteral("35, 33")),
                                       QStringLiteral("cod_fuf"));
    EXPECT_EQ(sem3533, semSPRJ);

    // In turn: text after the closing quote, codes without quotes, a comma with nothing after it,
    // three letters, a stray quote, and two codes with no comma between them.
    const QString invalidas[] = {QStringLiteral("'SP') or (1=1"), QStringLiteral("SP,RJ"),
                                 QStringLiteral("'SP',"),         QStringLiteral("'SPX'"),
                                 QStringLiteral("'S''"),          QStringLiteral("'SP' 'RJ'")};
    // The refusal comes while the SQL text is being built; no query is run for these lists.
    for (const QString& lista : invalidas) {
        try {
            TUF::SQLComboUF(nada, lista);
            ADD_FAILURE() << "accepted: " << lista.toStdString();
        } catch (const EVorstalAlert& e) {
            EXPECT_EQ(e.Message.toStdString(), "Lista de exclusão inválida.");
        }
    }
    // The quoted form that the other lookup requires is refused here, since this one expects
    // digits only.
    for (const QString& lista : {QStringLiteral("35) or (1=1"), QStringLiteral("'35'")}) {
        try {
            TUF::SQLComboCod_UF_IBGE(nada, lista);
            ADD_FAILURE() << "accepted: " << lista.toStdString();
        } catch (const EVorstalAlert& e) {
            EXPECT_EQ(e.Message.toStdString(), "Lista de exclusão inválida.");
        }
    }
}

TEST(CodigoValidacaoUf, StateLookupsQuoteWhatTheyAreGiven) {
    auto c = BancoEsquemaTeste::NovaConexao();
    EXPECT_EQ(Coluna(*c, TUF::SQLComboUFChave(QStringLiteral("SP"))), QStringList{"SP"});
    // The quote inside the value must remain part of the searched text. No state has such a key,
    // so the result is empty; if the quote ended the literal, the condition would be true for
    // every state.
    EXPECT_TRUE(Coluna(*c, TUF::SQLComboUFChave(QStringLiteral("SP' or '1'='1"))).isEmpty());
    EXPECT_TRUE(Coluna(*c, TUF::SQLComboUF(QStringLiteral("x' or '1'='1"))).isEmpty());
    // Lower-case letters and the IBGE code both find the state.
    EXPECT_EQ(Coluna(*c, TUF::SQLComboUF(QStringLiteral("são p"))), QStringList{"SP"});
    // The search also covers the joined text, so a fragment from its middle, "- 35 -", finds "SP -
    // 35 - São Paulo".
    EXPECT_EQ(Coluna(*c, TUF::SQLComboUF(QStringLiteral("- 35 -")), QStringLiteral("DESC_Combo")),
              QStringList{QStringLiteral("SP - 35 - São Paulo")});
    // The exact lookup by number: 53 is the IBGE code of the Federal District.
    EXPECT_EQ(Coluna(*c, TUF::SQLCOMBOCOD_UF_IBGE(qint64(53)), QStringLiteral("cod_fuf")),
              QStringList{"DF"});
}
