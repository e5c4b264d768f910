// The DIFAL summary's statements on a month with invoices to MG and BA and the ledger computed:
// the balances of the ledger rows, the rate difference of the items, what is left out, the
// rows per establishment, the filters between the datasets, captions and state names.

#include <gtest/gtest.h>

#include "TesteResumoDIFAL.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_ResumoDIFAL.h"

using namespace TesteResumoDIFAL;

namespace {

// Fixture whose tests share one connection and one loaded month, while each gets its own
// TResumoDIFAL over that connection. A test fills a TClientDataSet through r_, narrows it with the
// static filters where needed, and compares it as text through Linhas. The month is loaded once
// per suite, so a test that changed rows would alter what later tests read.
class ResumoDIFAL : public ::testing::Test {
  protected:
    // Conexao empties and refills the schema's tables, so rows left by an earlier run don't count.
    // release() hands ownership to the raw static pointer, which TearDownTestSuite must delete.
    static void SetUpTestSuite() { c_ = Conexao(QStringLiteral("teste_resumo_difal")).release(); }
    static void TearDownTestSuite() {
        delete c_;
        c_ = nullptr;
    }
    // r_ only borrows c_; gtest destroys each fixture object before TearDownTestSuite, so r_ is
    // gone before the connection is deleted.
    void SetUp() override { r_ = std::make_unique<TResumoDIFAL>(c_); }

    // The rows as "a|b|..." of the named columns (numbers with two decimals).
    static QStringList Linhas(TClientDataSet& ds, const QStringList& colunas) {
        // Walks the dataset from First() to Eof, so the rows come in dataset order and only those
        // the current filter lets through. The cursor is left at the end.
        QStringList linhas;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList v;
            for (const QString& n : colunas) {
                TField* f = ds.FieldByName(n);
                // Numeric codes are formatted like amounts, hence invoice 501 is expected as
                // "501.00".
                v << (f->IsNumeric() ? QString::number(f->AsFloat(), 'f', 2) : f->AsString());
            }
            linhas << v.join(QLatin1Char('|'));
        }
        return linhas;
    }

    static inline TConexaoServidor* c_ = nullptr;
    std::unique_ptr<TResumoDIFAL> r_;
};

TEST_F(ResumoDIFAL, SinteticoSaldosPorEstabelecimentoEUF) {
    TClientDataSet ds;
    r_->CarregarDIFALSintetico(&ds, kContrib, QString(), QString(), kIni, kFim);
    // Per state, then establishment: BA credits 150 against 110; the Matriz's MG owes 80; the
    // Filial's MG balances out. Saldo_Atual = carried credit + previous debit - previous credit.
    EXPECT_EQ(
        Linhas(ds, {QStringLiteral("COD_FUF"), QStringLiteral("Saldo_Devedor"),
                    QStringLiteral("Saldo_Credor"), QStringLiteral("Saldo_Atual")}),
        QStringList({QStringLiteral("BA|0.00|40.00|0.00"), QStringLiteral("MG|80.00|0.00|5.00"),
                     QStringLiteral("MG|0.00|0.00|0.00")}));
    // Debits are 100 + 100 + 50 = 250, with the 10 + 10 of FCP totalled apart; credits are 30 +
    // 150 + 50 = 230. The balances agree: 250 + 20 - 230 = 40 = 80 - 40.
    const auto t = TResumoDIFAL::CalcularTotaisSintetico(&ds);
    EXPECT_EQ(t.TotDebito.ToDouble(), 250.0);
    EXPECT_EQ(t.TotFCPDebito.ToDouble(), 20.0);
    EXPECT_EQ(t.TotCredito.ToDouble(), 230.0);
    EXPECT_EQ(t.TotSdoDev.ToDouble(), 80.0);
    EXPECT_EQ(t.TotSdoCred.ToDouble(), 40.0);
    EXPECT_EQ(t.TotSdoAtual.ToDouble(), 5.0);
    // Linhas had left the cursor at the end, so record 1 shows that computing the totals returns
    // it to the first row.
    EXPECT_EQ(ds.RecNo(), 1);

    // One establishment: its rows alone.
    r_->CarregarDIFALSintetico(&ds, kContrib, kFilial, QString(), kIni, kFim);
    // The Filial has just its MG row. The dataset still held three rows from the first load, so a
    // count of 1 also shows that loading replaces them.
    EXPECT_EQ(ds.RecordCount(), 1);
}

TEST_F(ResumoDIFAL, NotasItensEProdutosSoDoDIFALValido) {
    TClientDataSet notas;
    // One row per invoice with its items summed: 501 gives 6 + 12 = 18 of DIFAL and 2 of FCP.
    r_->CarregarDIFALAnalitico(&notas, kContrib, QString(), QString(), kIni, kFim);
    // Cancelled 503, 504 without collection rate and 505 without a known state are absent.
    EXPECT_EQ(Linhas(notas, {QStringLiteral("NUM_DOCTO_FISCAL"), QStringLiteral("UF_DESTINO"),
                             QStringLiteral("NOM_PARTICIPANTE"), QStringLiteral("VLR_DIFAL_DEST"),
                             QStringLiteral("VLR_FCP")}),
              QStringList({QStringLiteral("501.00|MG|Cliente Mineiro|18.00|2.00"),
                           QStringLiteral("502.00|MG|Cliente Mineiro|3.00|0.00"),
                           QStringLiteral("601.00|BA|Cliente Baiano|18.00|0.00")}));

    // One row per item, so 501 appears twice. Mesa has origin rate 12 and destination rate 0, and
    // its difference must come out as 0, not -12.
    TClientDataSet itens;
    r_->CarregarDIFALItem(&itens, kContrib, QString(), QString(), kIni, kFim);
    // The rate difference: 18 - 12 = 6; no destination rate gives 0.
    EXPECT_EQ(
        Linhas(itens, {QStringLiteral("documento_item"), QStringLiteral("cod_fproduto"),
                       QStringLiteral("des_produto"), QStringLiteral("alq_diferencial")}),
        QStringList({QStringLiteral("501.00|P1|Cadeira|6.00"),
                     QStringLiteral("501.00|P2|Mesa|0.00"), QStringLiteral("502.00|P3|Lousa|6.00"),
                     QStringLiteral("601.00|P1|Cadeira|6.00")}));

    TClientDataSet produtos;
    r_->CarregarDIFALProduto(&produtos, kContrib, kMatriz, QString(), kIni, kFim);
    // Cadeira was also sold to BA for 300.00; with the MG filter P1 keeps just the 100.00 of
    // invoice 501. Cancelled 503 and zero-rate 504, 100.00 of P1 each to MG, must not add to it.
    TResumoDIFAL::FiltrarProdutoUF(&produtos, QStringLiteral("MG"));
    EXPECT_EQ(Linhas(produtos, {QStringLiteral("cod_fproduto"), QStringLiteral("vlr_item"),
                                QStringLiteral("alq_diferencial")}),
              QStringList({QStringLiteral("P1|100.00|6.00"), QStringLiteral("P2|200.00|0.00"),
                           QStringLiteral("P3|50.00|6.00")}));

    // Goods entries only: none in the month.
    r_->CarregarDIFALAnalitico(&notas, kContrib, QString(), QStringLiteral("E"), kIni, kFim);
    EXPECT_EQ(notas.RecordCount(), 0);
}

TEST_F(ResumoDIFAL, FiltrosETotaisAnaliticos) {
    TClientDataSet notas;
    TClientDataSet itens;
    // Filters on a closed dataset do nothing.
    TResumoDIFAL::FiltrarItem(&itens, QStringLiteral("MG"), QStringLiteral("501"));
    EXPECT_FALSE(itens.Filtered());
    r_->CarregarDIFALAnalitico(&notas, kContrib, QString(), QString(), kIni, kFim);
    r_->CarregarDIFALItem(&itens, kContrib, QString(), QString(), kIni, kFim);

    TResumoDIFAL::FiltrarUFAnalitico(&notas, QStringLiteral("MG"));
    auto t = TResumoDIFAL::CalcularTotaisAnalitico(&notas);
    // The totals follow the filter: 501 and 502 remain, 18 + 3 = 21, and the 18 of invoice 601 to
    // BA is left out.
    EXPECT_EQ(t.Registros, 2);
    EXPECT_EQ(t.ICMSDestino.ToDouble(), 21.0);
    EXPECT_EQ(t.FCPDestino.ToDouble(), 2.0);
    TResumoDIFAL::FiltrarUFAnalitico(&notas, QStringLiteral("XX"));
    EXPECT_EQ(TResumoDIFAL::CalcularTotaisAnalitico(&notas).Registros, 0);

    TResumoDIFAL::FiltrarItem(&itens, QStringLiteral("MG"), QStringLiteral("501"));
    EXPECT_EQ(itens.RecordCount(), 2);
    // State and invoice must both match: BA has items, but 501 went to MG, so nothing remains.
    TResumoDIFAL::FiltrarItem(&itens, QStringLiteral("BA"), QStringLiteral("501"));
    EXPECT_EQ(itens.RecordCount(), 0);
    // This filter replaces the previous one. Added to the BA and 501 condition it would still show
    // nothing, instead of the two items of 501 and the one of 502.
    TResumoDIFAL::FiltrarItemUF(&itens, QStringLiteral("MG"));
    EXPECT_EQ(itens.RecordCount(), 3);
}

// Captions are found whatever the case of the field name, and a field without one gives an empty
// text.
TEST_F(ResumoDIFAL, LegendasColunasOcultasENomesDosEstados) {
    const struct {
        const char* Campo;
        const char* Legenda;
    } casos[] = {{"cod_fuf", "UF"},
                 {"COD_FUF", "UF"},
                 {"Saldo_Devedor", "Saldo Devedor"},
                 {"vlr_difal", "ICMS UF Remetente"},
                 {"dta_ent_sai_exec_serv", "Data Saída"},
                 {"cod_festabelecimento", ""}};
    // The captions go through fromUtf8 because "Data Saída" has an accent; the field names are
    // plain ASCII, so Latin-1 is enough.
    for (const auto& c : casos)
        EXPECT_EQ(TResumoDIFAL::RetornarDescCampo(QLatin1String(c.Campo)),
                  QString::fromUtf8(c.Legenda))
            << c.Campo;
    EXPECT_FALSE(TResumoDIFAL::EsconderCampo(QStringLiteral("documento_item")));
    EXPECT_FALSE(TResumoDIFAL::EsconderCampo(QStringLiteral("UF_DESTINO")));
    EXPECT_TRUE(TResumoDIFAL::EsconderCampo(QStringLiteral("vlr_item")));

    // The flag selects upper case, which must also convert the accented letter: "São" becomes
    // "SÃO". An unknown state gives an empty name.
    EXPECT_EQ(TResumoDIFAL::UFToDescricao(QStringLiteral("SP"), true), QStringLiteral("SÃO PAULO"));
    EXPECT_EQ(TResumoDIFAL::UFToDescricao(QStringLiteral("SP"), false),
              QStringLiteral("São Paulo"));
    EXPECT_EQ(TResumoDIFAL::UFToDescricao(QStringLiteral("DF"), true),
              QStringLiteral("DISTRITO FEDERAL"));
    EXPECT_EQ(TResumoDIFAL::UFToDescricao(QStringLiteral("XX"), true), QString());
}

}  // namespace
