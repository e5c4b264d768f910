// Records of the whole period read a batch at a time: the batches of the held cursor in query
// order, other statements between them, the cursor gone however the reading ends, and an
// inventory of three batches written whole by block H.

#include <gtest/gtest.h>

#include "TesteBanco.h"
#include "TesteEscritaEfd.h"
#include "U_BlocoSPEDH000.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_LeitorLotesSPED.h"

namespace {

// Taxpayer and establishment of the stored inventory; block H is later asked for this same code as
// both.
const QString kLotContrib = QStringLiteral("71777777000191");

class LeitorLotesSped : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() {
        TesteBanco::Executar(EscritaEfdTeste::InventarioEmLotes(kLotContrib));
    }

    void SetUp() override { Entrar(kLotContrib); }

    // pg_cursors shows only the cursors of the session that asks, so the count has to go through
    // c_, the connection the reader uses.
    qint64 Cursores() {
        TClientDataSet ds;
        c_->AbrirSQL(QStringLiteral("select count(*) as n from pg_cursors"), ds);
        return ds.Fields(0)->AsInteger();
    }
};

}  // namespace

TEST_F(LeitorLotesSped, LotesNaOrdemDaConsulta) {
    // The cases are a short last batch, an exact multiple where no empty third batch may follow, a
    // batch size of 0 that still yields the rows in one batch, and a query without rows that
    // yields no batch.
    const struct {
        int linhas;
        int lote;
        QList<int> lotes;
    } casos[] = {
        {2500, 1000, {1000, 1000, 500}},
        {2000, 1000, {1000, 1000}},
        {3, 0, {3}},
        {0, 10, {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.linhas);
        QList<int> lotes;
        qint64 esperado = 1;
        bool emOrdem = true;
        {
            TLeitorLotesSPED leitor(
                c_,
                QStringLiteral("select g as n from generate_series(1, %1) g order by g")
                    .arg(caso.linhas),
                caso.lote);
            TClientDataSet dados;
            while (leitor.Proximo(dados)) {
                lotes << dados.RecordCount();
                // After the first mismatch the && skips the increment, so esperado no longer
                // advances with the rows.
                for (dados.First(); !dados.Eof(); dados.Next())
                    emOrdem = emOrdem && dados.Fields(0)->AsInteger() == esperado++;
                // The connection serves other statements between two batches.
                TClientDataSet outra;
                c_->AbrirSQL(QStringLiteral("select 1 as um"), outra);
                ASSERT_EQ(outra.RecordCount(), 1);
            }
            // A reader that has reached the end keeps answering false instead of starting over.
            EXPECT_FALSE(leitor.Proximo(dados));
        }
        EXPECT_EQ(lotes, caso.lotes);
        EXPECT_TRUE(emOrdem);
        EXPECT_EQ(esperado, caso.linhas + 1);
        EXPECT_EQ(Cursores(), 0);
    }
}

TEST_F(LeitorLotesSped, CursorFechadoAoDeixarAntesDoFim) {
    // Inside the caller's transaction the count is taken before the rollback, so it is the
    // reader's destructor, not the end of the transaction, that must have closed the cursor.
    for (const bool transacao : {false, true}) {
        SCOPED_TRACE(transacao);
        if (transacao)
            c_->StartTransaction();
        {
            TLeitorLotesSPED leitor(
                c_, QStringLiteral("select g as n from generate_series(1, 50) g"), 10);
            TClientDataSet dados;
            // One batch of 10 out of 50 rows leaves 40 unread, so the cursor is still open here.
            ASSERT_TRUE(leitor.Proximo(dados));
            EXPECT_EQ(Cursores(), 1);
        }
        EXPECT_EQ(Cursores(), 0);
        if (transacao)
            c_->RollBackTransaction();
    }
    // A failed query raises, as a plain one does, and leaves no cursor.
    EXPECT_THROW(TLeitorLotesSPED(c_, QStringLiteral("select * from tabela_inexistente")),
                 std::exception);
    EXPECT_EQ(Cursores(), 0);
}

TEST_F(LeitorLotesSped, InventarioDeVariosLotesEscritoInteiro) {
    TBlocoSPEDH000 h(c_);
    h.TipoProcessamentoSPED = tpsIcmsIpi;
    h.CodContribuinte = kLotContrib;
    h.CodEstabelecimento = kLotContrib;
    h.DtaInventario = QDate(2022, 12, 31);
    h.MotivoInventario = QStringLiteral("01");
    h.Versao = QStringLiteral("017");
    Executar(h);
    QStringList itens;
    for (const QString& linha : std::as_const(saida_.Linhas))
        if (linha.startsWith(QLatin1String("|H010|")))
            itens << linha.section(QLatin1Char('|'), 2, 2);
    ASSERT_EQ(itens.size(), 2500);
    QStringList ordenados = itens;
    ordenados.sort();
    // The codes are zero-padded, so text order is also numeric order and a batch out of place
    // would show.
    EXPECT_EQ(itens, ordenados);
    EXPECT_EQ(itens.first(), QStringLiteral("00L0001"));
    EXPECT_EQ(itens.last(), QStringLiteral("00L2500"));
    EXPECT_TRUE(lista9900_.contains(QStringLiteral("|9900|H010|2500|")));
    // 2,503 is the 2,500 H010 lines plus H001, H005 and H990 itself.
    EXPECT_EQ(saida_.Linhas.last(), QStringLiteral("|H990|2503|"));
    EXPECT_EQ(Cursores(), 0);
}
