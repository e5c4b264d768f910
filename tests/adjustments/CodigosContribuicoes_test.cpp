// The PIS/COFINS adjustment codes and the natures of contribution: the official rows the seeds
// hold, the nature the contribution computation finds by CST and regime, the lookups (each code
// once, past codes offered, "%" as the whole pattern, typed quotes kept as text), and the codes'
// register window.

#include <gtest/gtest.h>

#include <QPushButton>

#include "TesteAjustesContribuicoes.h"
#include "TesteTabelas.h"
#include "U_CadTipoAjusteContribuicoes.h"
#include "U_ContribCredAj.h"
#include "U_NatContRec.h"
#include "U_NaturezaAjuste.h"

namespace {

// Fixture for the contribution codes and natures. Its tests run SQL, either written here or built
// by the lookup classes, on the test connection and compare one column of the result as a list, so
// order and repeated rows count too. Some tests change seeded rows or add a code, and TearDown
// puts the tables back, since the seed test expects an exact list of codes.
class CodigosContribuicoes : public TesteJanelaTabela {
  protected:
    void TearDown() override {
        TesteJanelaTabela::TearDown();
        // The register window test saves A1, and the lookup test moves the end of code 05 and
        // nature 4 to 2001. Both are undone here, which also happens when an assertion ended the
        // test early.
        TesteBanco::Executar(QStringLiteral(
            "DELETE FROM tab_fcontrib_cred_aj WHERE cod_fcontrib_cred_aj in ('A1', '77');"
            "UPDATE tab_fcontrib_cred_aj SET dta_fin = DATE '9999-12-31' WHERE "
            "cod_fcontrib_cred_aj = '05'; UPDATE tab_fnat_cont_rec SET dta_fin = DATE "
            "'9999-12-31' WHERE cod_fnat_cont_rec = 4"));
    }
    // The default column is the key that the lookups return. Queries on the tables themselves, and
    // checks of the displayed text, pass their own column name.
    QStringList Coluna(const QString& sql, const QString& campo = QStringLiteral("CHAVE_COMBO")) {
        return TesteTabelas::Coluna(Conexao(), sql, campo);
    }
    // The qualified call is needed: inside the class the plain name would find this one-argument
    // member and not the function that takes a connection.
    QString Valor(const QString& sql) { return TesteAjustes::Valor(Conexao(), sql); }
};

}  // namespace

TEST_F(CodigosContribuicoes, SeedsHoldTheOfficialCodesAndTheNaturesByCstAndRegime) {
    EXPECT_EQ(Coluna(QStringLiteral("select cod_fcontrib_cred_aj from tab_fcontrib_cred_aj "
                                    "order by 1"),
                     QStringLiteral("COD_FCONTRIB_CRED_AJ")),
              (QStringList{"01", "02", "03", "04", "05", "06", "07", "08", "09"}));
    // The inner distinct comes first because a nature has one row for each regime and CST it
    // applies to. The order is numeric, which is why 4 stands before 31.
    EXPECT_EQ(Coluna(QStringLiteral("select string_agg(c::text, ',' order by c) as c from (select "
                                    "distinct cod_fnat_cont_rec as c from tab_fnat_cont_rec) n"),
                     QStringLiteral("C")),
              QStringList{QStringLiteral("1,2,3,4,31,32,51,52,53,54,71,72,99")});
    // The nature of a CST under a regime, as the contribution computation reads it; a CST
    // without a row contributes nothing.
    const struct {
        int cst;
        const char* regime;
        // A list and not a single value, so that an empty list states that no row exists and a
        // second matching row would fail the case. CST 1 gives nature 1 under regimes "1" and "3"
        // but 51 under "2".
        QStringList natureza;
    } casos[] = {
        {1, "1", {"1"}},  {1, "2", {"51"}}, {1, "3", {"1"}}, {2, "1", {"2"}},
        {2, "2", {"52"}}, {3, "2", {"53"}}, {3, "3", {"3"}}, {4, "1", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cst);
        SCOPED_TRACE(c.regime);
        // The filter on flg_find_apur belongs to the lookup: with CST, regime and this flag
        // together, at most one nature is expected.
        EXPECT_EQ(Coluna(QStringLiteral("select cod_fnat_cont_rec from tab_fnat_cont_rec where "
                                        "cod_fcst_contrib = %1 and cod_finc_trib = '%2' and "
                                        "flg_find_apur = 'C'")
                             .arg(c.cst)
                             .arg(QLatin1String(c.regime)),
                         QStringLiteral("COD_FNAT_CONT_REC")),
                  c.natureza);
    }
    // One row per code, regime and CST: a second 01 under regime "1" is refused, as is a second
    // 99 without regime.
    for (const char* linha : {"(1, 'x', '1', 1)", "(99, 'x', null, null)"}) {
        SCOPED_TRACE(linha);
        // The row for 99 has null regime and null CST. A plain unique constraint in PostgreSQL
        // treats nulls as different and would let it in, so its refusal shows that nulls count as
        // equal here.
        EXPECT_ANY_THROW(Conexao().ExecutarSQL(
            QStringLiteral("insert into tab_fnat_cont_rec (cod_fnat_cont_rec, des_nat_cont_rec, "
                           "cod_finc_trib, cod_fcst_contrib) values ") +
            QLatin1String(linha)));
    }
}

TEST_F(CodigosContribuicoes, LookupsListEachCodeOnceAndKeepTypedTextAsText) {
    // Past end dates do not hide a code.
    TesteBanco::Executar(QStringLiteral(
        "UPDATE tab_fcontrib_cred_aj SET dta_fin = DATE '2001-01-01' WHERE cod_fcontrib_cred_aj "
        "= '05'; UPDATE tab_fnat_cont_rec SET dta_fin = DATE '2001-01-01' WHERE "
        "cod_fnat_cont_rec = 4"));
    using A = TContribCredAj;
    using N = TNatContRec;
    // A QString argument selects the search by text and a qint64 the search by key. Nature 1 has
    // rows under two regimes for CST 1, so its single "1" in the "nature once" case shows that the
    // rows are grouped. Nature 4 and code 05 ended in 2001 and must still be listed.
    // "5%cumulativa%" is matched from the start of the text, which leaves 51 to 54.
    const struct {
        const char* caso;
        QString sql;
        QStringList chaves;
    } casos[] = {
        {"code text", A::SQLComboTipoAjusteContribuicoes(QStringLiteral("judicial")), {"01"}},
        {"past code", A::SQLComboTipoAjusteContribuicoes(QStringLiteral("outras situ")), {"05"}},
        {"past code by key", A::SQLComboTipoAjusteContribuicoesChave(QStringLiteral("05")), {"05"}},
        {"key with blanks",
         A::SQLComboTipoAjusteContribuicoesChave(QStringLiteral(" 01 ")),
         {"01"}},
        {"\"%\" is the pattern",
         A::SQLComboTipoAjusteContribuicoes(QStringLiteral("0%CPRB%")),
         {"07", "08", "09"}},
        {"quotes stay text",
         A::SQLComboTipoAjusteContribuicoes(QStringLiteral("x' or '1'='1")),
         {}},
        {"key with quotes",
         A::SQLComboTipoAjusteContribuicoesChave(QStringLiteral("x' or '1'='1")),
         {}},
        {"nature once",
         N::SQLComboNatContRec(QStringLiteral("não-cumulativa apurada a alíquota básica")),
         {"1", "4"}},
        {"nature by key", N::SQLComboNatContRec(qint64(51)), {"51"}},
        {"past nature", N::SQLComboNatContRec(qint64(4)), {"4"}},
        {"missing nature", N::SQLComboNatContRec(qint64(98)), {}},
        {"\"%\" is the nature pattern",
         N::SQLComboNatContRec(QStringLiteral("5%cumulativa%")),
         {"51", "52", "53", "54"}},
        {"nature quotes", N::SQLComboNatContRec(QStringLiteral("x' or '1'='1")), {}},
        {"adjustment nature quotes",
         TNaturezaAjuste::SQLComboNaturezaAjuste(QStringLiteral("x' or '1'='1")),
         {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(Coluna(c.sql), c.chaves);
    }
    // The displayed text is the code, a dash and the description. Comparing the whole list also
    // shows that the two rows of nature 1 give one entry.
    EXPECT_EQ(Coluna(N::SQLComboNatContRec(qint64(1)), QStringLiteral("DESC_COMBO")),
              QStringList{QStringLiteral("1 - Contribuição não-cumulativa apurada a alíquota "
                                         "básica")});
}

TEST_F(CodigosContribuicoes, RegisterWindowRequiresCodeAndDescription) {
    auto* f = Abrir<TF_CadTipoAjusteContribuicoes>();
    f->CB_PeriodoAuto()->setChecked(false);
    const auto campo = [f](const char* nome) {
        return f->CDS_Dados()->FieldByName(QString::fromLatin1(nome));
    };
    // The order matters: the two refused cases come first and leave the window in insertion, and
    // the last one, marked by its empty message, is saved and returns it to browsing.
    const struct {
        const char* codigo;
        const char* descricao;
        QString mensagem;
    } casos[] = {
        {"", "Sem código", QStringLiteral("O Código do Ajuste é de preenchimento obrigatório.")},
        {"A1", "", QStringLiteral("O Descrição do Ajuste é de preenchimento obrigatório.")},
        {"A1", "Ajuste novo", QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        // Only the first case clicks the insert button. A refused save keeps the insertion open,
        // so the later cases overwrite the fields of the same pending record.
        if (f->TipoOperacao() != toInclusao)
            f->BB_Incluir()->click();
        ASSERT_EQ(f->TipoOperacao(), toInclusao);
        campo("COD_FCONTRIB_CRED_AJ")->SetAsString(QString::fromLatin1(c.codigo));
        // The description has accented letters in UTF-8, which fromLatin1 would garble. The codes
        // are plain ASCII, so either conversion suits them.
        campo("DES_CONTRIB_CRED_AJ")->SetAsString(QString::fromUtf8(c.descricao));
        campo("DTA_INI")->SetAsDate(QDate(2024, 1, 1));
        f->BB_Gravar()->click();
        // Taken after the save and before the outcome is judged, so that an unexpected refusal
        // prints its reason in the failure text.
        const QString ultima = msg_->Mensagens().isEmpty()
                                   ? QString()
                                   : msg_->Mensagens().last().Texto + QLatin1Char('|') +
                                         msg_->Mensagens().last().Detalhe;
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(f->TipoOperacao(), toBrowser) << ultima.toStdString();
        } else {
            EXPECT_NE(f->TipoOperacao(), toBrowser);
            EXPECT_TRUE(ultima.contains(c.mensagem)) << ultima.toStdString();
        }
    }
    // Read from the table and not from the dataset, which proves that the accepted record was
    // really stored with the description of the last case.
    EXPECT_EQ(Valor(QStringLiteral("select des_contrib_cred_aj from tab_fcontrib_cred_aj where "
                                   "cod_fcontrib_cred_aj = 'A1'")),
              QStringLiteral("Ajuste novo"));
}
