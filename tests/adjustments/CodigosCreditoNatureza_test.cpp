// The revenue natures per CST: the rows the seed places under each CST, the lookups (the natures
// of one CST still valid after the month's first day), and the register window (required
// fields; an end date saved keeps the start date, and the reverse).

#include <gtest/gtest.h>

#include <QPushButton>

#include "TesteAjustes.h"
#include "TesteTabelas.h"
#include "U_CadNatRec_CST.h"
#include "U_JanelasAjustes.h"
#include "U_NatRec_CST.h"
#include "U_RegistroJanelas.h"

namespace {

// Fixture for the natures of revenue. One test checks the seeded rows, one adds natures around a
// reference date and runs the lookup SQL against them, and one inserts and edits a nature through
// the register window. Natures are identified by CST and code together, so the queries here filter
// on both, and TearDown removes what the tests added.
class CodigosCreditoNatureza : public TesteJanelaTabela {
  protected:
    void TearDown() override {
        TesteJanelaTabela::TearDown();
        // The natures added by the tests all begin with T (T01 to T04 and T10), so one pattern
        // covers them. A T10 left behind would disturb the dates that the window test reads back.
        TesteBanco::Executar(
            QStringLiteral("DELETE FROM tab_fnat_rec_cst WHERE cod_fnat_rec like 'T%'"));
    }
    QStringList Coluna(const QString& sql, const QString& campo = QStringLiteral("CHAVE_COMBO")) {
        return TesteTabelas::Coluna(Conexao(), sql, campo);
    }
    QString Valor(const QString& sql) { return TesteAjustes::Valor(Conexao(), sql); }
};

}  // namespace

TEST_F(CodigosCreditoNatureza, SeedPlacesEachTableUnderItsCsts) {
    // Code, CST and the start of the description, or empty where the code is not placed: the
    // codes tables 4.3.10 and 4.3.11 both list are not placed under their shared CST 04, nor
    // are the resale codes 001 to 003.
    const struct {
        // A code means nothing without its CST: 101 is petrol under 02 and 03, cigarettes under 05
        // and fertilisers under 06.
        const char* cst;
        const char* codigo;
        const char* descricao;
    } casos[] = {
        {"02", "101", "Gasolinas"},
        {"03", "101", "Gasolinas"},
        {"04", "101", ""},
        {"04", "110", "Biodiesel de Matérias-Primas Produzidas"},
        {"04", "201", "Produtos Farmac"},
        {"03", "611", "Refrigerantes - PET"},
        {"02", "611", ""},
        {"05", "101", "Cigarros"},
        {"06", "101", "Adubos"},
        {"06", "918", "Receita decorrente da venda de bebidas"},
        {"07", "999", "isen"},
        {"08", "401", "Exportação de mercadorias"},
        {"09", "318", "REIF"},
        {"02", "001", ""},
        {"04", "001", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.cst) + "/" + c.codigo);
        // "[description]", "[]" when the code is not placed under the CST.
        QString descricao =
            Valor(QStringLiteral("select concat('[', max(des_fnat_rec), ']') from "
                                 "tab_fnat_rec_cst where cod_fcst = '%1' and cod_fnat_rec = '%2'")
                      .arg(QLatin1String(c.cst), QLatin1String(c.codigo)));
        // max() returns one row even when nothing matches, and concat writes null as nothing, so
        // an absent code reads "[]". Without both brackets the query did not answer as planned,
        // and the slice below, which drops one character at each end, would cut into other text.
        ASSERT_TRUE(descricao.startsWith(QLatin1Char('[')) && descricao.endsWith(QLatin1Char(']')))
            << descricao.toStdString();
        descricao = descricao.mid(1, descricao.size() - 2);
        // The empty case needs its own branch because startsWith("") is true for any text and
        // would accept a code that should not be there.
        if (*c.descricao == '\0')
            EXPECT_TRUE(descricao.isEmpty()) << descricao.toStdString();
        else
            EXPECT_TRUE(descricao.startsWith(QString::fromUtf8(c.descricao)))
                << descricao.toStdString();
    }
    // Counts the rows under each CST and compares them as one text. Only open rows starting on
    // 1900-01-01 count, so a seed row with a wrong date lowers its total, while the 2024 rows of
    // the other tests could not change it.
    EXPECT_EQ(Coluna(QStringLiteral("select string_agg(concat(cod_fcst, ':', n), ',' order by "
                                    "cod_fcst) as c from (select cod_fcst, count(*) as n from "
                                    "tab_fnat_rec_cst where dta_inicio = date '1900-01-01' and "
                                    "dta_termino is null group by cod_fcst) t"),
                     QStringLiteral("C")),
              QStringList{QStringLiteral("02:44,03:42,04:64,05:12,06:89,07:9,08:9,09:41")});
}

TEST_F(CodigosCreditoNatureza, LookupsOfferTheCstsNaturesValidAfterTheDate) {
    // The natures sit around the reference date: T01 ends on it, T02 one day later, T03 never
    // ends, and T04 belongs to another CST. No columns are named, so the values must follow the
    // table's order: CST, code, description, start, end.
    TesteBanco::Executar(QStringLiteral(
        "INSERT INTO tab_fnat_rec_cst VALUES ('04', 'T01', 'Termina no dia', date '2024-01-01', "
        "date '2024-03-01'), ('04', 'T02', 'Termina depois', date '2024-01-01', date "
        "'2024-03-02'), ('04', 'T03', 'Aberta', date '2024-01-01', null), ('06', 'T04', "
        "'Outra CST', date '2024-01-01', null)"));
    // The end date must be later than this day, not equal to it. On 1 March T01 is already out and
    // T02, ending on 2 March, is in; one day earlier, on 29 February, T01 is offered again.
    const QDate dia(2024, 3, 1);
    const TTipoBD tipo = Conexao().TipoBD();
    using N = TNatRec_CST;
    // "t0" finds T02 and T03, so case does not matter. "T%" under CST 06 gives T04 alone, which
    // shows that a typed pattern does not lift the CST filter. An empty CST offers nothing instead
    // of everything, and quotes in the CST are kept as text just like those in the typed words.
    const struct {
        const char* caso;
        QString sql;
        QStringList chaves;
    } casos[] = {
        {"typed text",
         N::SQLComboNatRec_CST(QStringLiteral("t0"), QStringLiteral("04"), dia, tipo),
         {"T02", "T03"}},
        {"description",
         N::SQLComboNatRec_CST(QStringLiteral("aberta"), QStringLiteral("04"), dia, tipo),
         {"T03"}},
        {"\"%\" is the pattern",
         N::SQLComboNatRec_CST(QStringLiteral("T%"), QStringLiteral("06"), dia, tipo),
         {"T04"}},
        {"a day earlier",
         N::SQLComboNatRec_CST(QStringLiteral("T0"), QStringLiteral("04"), dia.addDays(-1), tipo),
         {"T01", "T02", "T03"}},
        {"no CST", N::SQLComboNatRec_CST(QStringLiteral("T0"), QString(), dia, tipo), {}},
        {"quotes stay text",
         N::SQLComboNatRec_CST(QStringLiteral("x' or '1'='1"), QStringLiteral("04"), dia, tipo),
         {}},
        {"CST quotes",
         N::SQLComboNatRec_CST(QStringLiteral("T0"), QStringLiteral("04' or '1'='1"), dia, tipo),
         {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(Coluna(c.sql), c.chaves);
    }
    // By key: every nature of the CST valid after the date, whatever the key.
    const QStringList chave = Coluna(N::SQLComboNatRec_CST(qint64(0), 4, dia, tipo));
    // The list also holds the seeded natures of CST 04, so the checks look for single codes
    // instead of comparing the whole list. T01 is missing because of its end date and T04 because
    // of its CST.
    EXPECT_TRUE(chave.contains(QStringLiteral("T02")) && chave.contains(QStringLiteral("T03")));
    EXPECT_FALSE(chave.contains(QStringLiteral("T01")) || chave.contains(QStringLiteral("T04")));
    EXPECT_EQ(Coluna(N::SQLComboNatRec_CST(QStringLiteral("T03"), QStringLiteral("04"), dia, tipo),
                     QStringLiteral("DESC_COMBO")),
              QStringList{QStringLiteral("T03 - Aberta")});
}

TEST_F(CodigosCreditoNatureza, RegisterWindowRequiresFieldsAndKeepsEachDate) {
    // The names must be registered before a window can be created by name. The cast then proves
    // that the name leads to the right class.
    RegistrarJanelasAjustes();
    QWidget* registrada = RegistroJanelas::Criar(QStringLiteral("TF_CadNatRec_CST"), nullptr);
    // The window has no parent that would delete it, so it joins the fixture's list. That happens
    // before the assertion, which may leave the test.
    janelas_.push_back(registrada);
    ASSERT_NE(qobject_cast<TF_CadNatRec_CST*>(registrada), nullptr);
    auto* f = Abrir<TF_CadNatRec_CST>();
    f->CB_PeriodoAuto()->setChecked(false);
    const auto campo = [f](const char* nome) {
        return f->CDS_Dados()->FieldByName(QString::fromLatin1(nome));
    };
    // A function and not a stored text, so each call reads the message that is last at that
    // moment, after whichever save has just run.
    const auto ultima = [this] {
        return msg_->Mensagens().isEmpty() ? QString()
                                           : msg_->Mensagens().last().Texto + QLatin1Char('|') +
                                                 msg_->Mensagens().last().Detalhe;
    };
    // Each refused case leaves one field blank, and the blank is a space, so a field holding only
    // spaces must count as empty. The complete case comes last because it ends the insertion.
    const struct {
        const char* cst;
        const char* codigo;
        const char* descricao;
        QString mensagem;
    } casos[] = {
        {" ", "T10", "Nova", QStringLiteral("O código da situação tributária é obrigatório!")},
        {"04", " ", "Nova", QStringLiteral("O código da natureza de receita é obrigatório!")},
        {"04", "T10", " ", QStringLiteral("A descrição da natureza de receita é obrigatória!")},
        {"04", "T10", "Nova", QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        // After a refusal the insertion is still open, so the button is clicked for the first case
        // only and the others reuse the pending record.
        if (f->TipoOperacao() != toInclusao)
            f->BB_Incluir()->click();
        ASSERT_EQ(f->TipoOperacao(), toInclusao);
        campo("COD_FCST")->SetAsString(QString::fromLatin1(c.cst));
        campo("COD_FNAT_REC")->SetAsString(QString::fromLatin1(c.codigo));
        campo("DES_FNAT_REC")->SetAsString(QString::fromLatin1(c.descricao));
        campo("DTA_INICIO")->SetAsDate(QDate(2024, 1, 1));
        f->BB_Gravar()->click();
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(f->TipoOperacao(), toBrowser) << ultima().toStdString();
        } else {
            EXPECT_NE(f->TipoOperacao(), toBrowser);
            EXPECT_TRUE(ultima().contains(c.mensagem)) << ultima().toStdString();
        }
    }
    // concat writes a null date as nothing, so "2024-01-01|" means that the start was saved and
    // the end is still null.
    const QString datas = QStringLiteral(
        "select concat(dta_inicio, '|', dta_termino) from tab_fnat_rec_cst where cod_fcst = "
        "'04' and cod_fnat_rec = 'T10'");
    ASSERT_EQ(Valor(datas), QStringLiteral("2024-01-01|"));
    // The end date saved alone keeps the start date, and the start date alone the end date.
    const struct {
        // The edits build on each other. The first adds the end, giving 2024-01-01 to 2024-06-30;
        // the second moves the start to 2024-02-01 and must still find the end saved by the first.
        // Swapping them would make the expected texts wrong.
        const char* coluna;
        QDate data;
        const char* esperado;
    } edicoes[] = {{"DTA_TERMINO", QDate(2024, 6, 30), "2024-01-01|2024-06-30"},
                   {"DTA_INICIO", QDate(2024, 2, 1), "2024-02-01|2024-06-30"}};
    for (const auto& e : edicoes) {
        SCOPED_TRACE(e.coluna);
        // Editing works on the current row of the dataset, so the cursor is placed on T10 again
        // before each edit. The code alone is enough because the test saves T10 under one CST
        // only.
        ASSERT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("COD_FNAT_REC"), QStringLiteral("T10")));
        f->BB_Alterar()->click();
        ASSERT_EQ(f->TipoOperacao(), toAlteracao);
        // Only this column is set. A save that wrote the other date as null would show up in the
        // comparison below.
        campo(e.coluna)->SetAsDate(e.data);
        f->BB_Gravar()->click();
        ASSERT_EQ(f->TipoOperacao(), toBrowser) << ultima().toStdString();
        EXPECT_EQ(Valor(datas), QString::fromLatin1(e.esperado));
    }
}
