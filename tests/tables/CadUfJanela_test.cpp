// The state, document-model and interstate-rate register windows driven offscreen: a stored
// state's IBGE code is locked while it is edited and the printed state list holds every state; a
// model's registration date is never editable; a new rate row starts with the first kind.

#include <gtest/gtest.h>

#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include "TesteTabelas.h"
#include "U_CadAliqICMS.h"
#include "U_CadModeloNF.h"
#include "U_CadUf.h"
#include "U_ComboVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_ExportacaoRelatorio.h"
#include "U_LookupComboVorstal.h"
#include "U_RelatorioPreparado.h"
#include "U_RelatorioPreview.h"

namespace {

// Suite name shares the prefix of the CFOP window's suite, so both run under one filter.
class CadUfJanela : public TesteJanelaTabela {
  protected:
    // Rows left behind by an interrupted run would collide with the keys these tests insert, so
    // they are removed before the base fixture starts as well as after each test.
    void SetUp() override {
        TesteBanco::Executar(kApagar);
        TesteJanelaTabela::SetUp();
    }
    void TearDown() override {
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(kApagar);
    }
    // These tests work on the shared tables, so only the keys they insert themselves are deleted:
    // the SP to SP rate and the model ZZ. A test that saves another key must add it here.
    static inline const QString kApagar = QStringLiteral(
        "delete from tab_alqicms where cod_origem = 'SP' and cod_destino = 'SP'; "
        "delete from tab_fmodelo where cod_fmodelo = 'ZZ'");
};

// Runs the external pdftotext program and returns the document's text. The -layout option keeps
// the columns of a printed row on one text line, which the caller's pattern relies on, and the
// final "-" sends the text to standard output instead of a file.
QString TextoPdf(const QString& arquivo) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                          QStringLiteral("UTF-8"), arquivo, QStringLiteral("-")});
    // False covers both a program that could not be started and one still running after 30
    // seconds. The empty text then matches no state, so the failure shows up in the caller's
    // checks.
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

TEST_F(CadUfJanela, AlterarLocksTheIbgeCodeAndIncluirFreesIt) {
    TF_CadUf* f = Abrir<TF_CadUf>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Módulo de Cadastro de Unidades da Federação (UF)"));
    // The edit acts on the data set's current row, so the state is located first; a failed search
    // stops the test before it opens another state.
    ASSERT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("COD_FUF"), QStringLiteral("SP")));
    f->BB_Alterar()->click();
    ASSERT_EQ(f->TipoOperacao(), toAlteracao);
    // E_Sigla holds the IBGE code, 35 for São Paulo, while E_Codigo holds the key.
    EXPECT_EQ(f->E_Sigla->text(), QStringLiteral("35"));
    EXPECT_FALSE(f->E_Sigla->isEnabled());
    EXPECT_FALSE(f->E_Codigo->isEnabled()) << "the key is never edited";
    EXPECT_TRUE(f->E_Descricao->isEnabled());

    f->BB_Fechar()->click();  // cancels the edit
    ASSERT_EQ(f->TipoOperacao(), toBrowser);
    // The same window is reused to show that the lock belongs to the edit and is lifted again for
    // a new row.
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_TRUE(f->E_Sigla->isEnabled());
    EXPECT_TRUE(f->E_Codigo->isEnabled());
}

TEST_F(CadUfJanela, PrintedStateListHoldsEveryState) {
    std::vector<TRelatorioPreparado> impressos;
    // The presenter takes the place of the preview window and keeps a copy of each report. It
    // holds a reference to the local vector, so it must be removed before this function returns.
    TF_RelatorioPreview::DefinirApresentador(
        [&impressos](const TRelatorioPreparado& r, const TDadosPreview&) {
            impressos.push_back(r);
        });
    TF_CadUf* f = Abrir<TF_CadUf>();
    QStringList visiveis;
    for (int i = 0; i < f->CDS_Dados()->FieldCount(); ++i)
        if (f->CDS_Dados()->Fields(i)->Visible())
            visiveis << f->CDS_Dados()->Fields(i)->FieldName().toUpper();
    // The order matters as well as the names: this is the sequence of the visible columns in the
    // data set, whereas the printed line starts with the IBGE code.
    EXPECT_EQ(visiveis, (QStringList{"COD_FUF", "NOM_UF", "COD_UF_IBGE"}));

    f->BB_Imprimir()->click();
    // Reset before the next assertion, since a fatal failure there would return and leave the
    // presenter pointing at a destroyed vector.
    TF_RelatorioPreview::DefinirApresentador(nullptr);
    ASSERT_EQ(impressos.size(), 1u);
    const QString pdf = pasta_.Caminho() + QStringLiteral("/uf.pdf");
    ExportacaoRelatorio::Exportar(impressos[0], fexPDF, pdf);
    const QString texto = TextoPdf(pdf);

    // The expected lines come from the table itself, in the order of the printed columns: IBGE
    // code, key, name.
    const QStringList estados = TesteTabelas::Coluna(
        Conexao(),
        QStringLiteral("select concat_ws(' ', cod_uf_ibge, cod_fuf, nom_uf) as v "
                       "from tab_fuf order by cod_fuf"),
        QStringLiteral("V"));
    // 26 states and the Federal District. Without this check an empty result would let the loop
    // below pass with nothing compared.
    ASSERT_EQ(estados.size(), 27);
    for (const QString& e : estados) {
        // The first two parts are the codes and the rest is the name, which may hold spaces: "35
        // SP São Paulo" splits into four parts, and mid(2) joins "São Paulo" again. Only the name
        // is escaped, as the codes are plain digits and letters.
        const QStringList partes = e.split(QLatin1Char(' '));
        // "35 SP São Paulo" as the three columns of one printed line.
        const QRegularExpression linha(QStringLiteral("(^|\\n)\\s*") + partes[0] +
                                       QStringLiteral("\\s+") + partes[1] + QStringLiteral("\\s+") +
                                       QRegularExpression::escape(partes.mid(2).join(' ')) +
                                       QStringLiteral("\\s*(\\n|$)"));
        EXPECT_TRUE(texto.contains(linha)) << e.toStdString();
    }
}

TEST_F(CadUfJanela, ModelRegistrationDateIsTheServersAndNeverEditable) {
    TF_CadModeloNF* f = Abrir<TF_CadModeloNF>();
    EXPECT_FALSE(f->DTE_Data->isEnabled());
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    // The date is compared with the current day in São Paulo, so the result does not hang on the
    // time zone of the machine running the test.
    EXPECT_EQ(f->DTE_Data->Data(), TesteTabelas::DataSaoPaulo());
    EXPECT_FALSE(f->DTE_Data->isEnabled());
    f->E_Codigo->setFocus();
    // The code is typed in small letters and stored as ZZ, while the description keeps its mixed
    // case, as the query below shows.
    QTest::keyClicks(f->E_Codigo, QStringLiteral("zz"));
    f->E_Descricao->setFocus();
    QTest::keyClicks(f->E_Descricao, QStringLiteral("Modelo de teste"));
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser);
    EXPECT_FALSE(f->DTE_Data->isEnabled());
    EXPECT_EQ(TesteTabelas::Coluna(Conexao(),
                                   QStringLiteral("select concat_ws('|', des_modelo, dta_modelo) "
                                                  "as v from tab_fmodelo where cod_fmodelo = 'ZZ'"),
                                   QStringLiteral("V")),
              QStringList{QStringLiteral("Modelo de teste|") +
                          TesteTabelas::DataSaoPaulo().toString(QStringLiteral("yyyy-MM-dd"))});

    // The stored row is located again before the edit, so that the lock is checked on an existing
    // model and not only on a new one.
    ASSERT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("COD_FMODELO"), QStringLiteral("ZZ")));
    f->BB_Alterar()->click();
    ASSERT_EQ(f->TipoOperacao(), toAlteracao);
    EXPECT_FALSE(f->DTE_Data->isEnabled());
    EXPECT_TRUE(f->E_Descricao->isEnabled());
}

TEST_F(CadUfJanela, NewRateRowStartsWithTheFirstKindAndShowsItsStates) {
    TF_CadAliqICMS* f = Abrir<TF_CadAliqICMS>();
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_EQ(f->CB_COD_TIPO->Value(), QStringLiteral("1"));
    // Both states are written straight to the data set instead of being picked in the combos; the
    // combos' own text is checked later, when the stored row is opened for editing.
    f->CDS_Dados()->FieldByName(QStringLiteral("COD_ORIGEM"))->SetAsString(QStringLiteral("SP"));
    f->CDS_Dados()->FieldByName(QStringLiteral("COD_DESTINO"))->SetAsString(QStringLiteral("SP"));
    f->E_VLR_ALQ->setFocus();
    // Selecting everything makes the typed text replace whatever the field already shows instead
    // of being added to it.
    f->E_VLR_ALQ->selectAll();
    // The rate is typed with a decimal comma and must reach the table as 18.5; the comparison is
    // made in SQL, so the number's text format plays no part.
    QTest::keyClicks(f->E_VLR_ALQ, QStringLiteral("18,5"));
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser);
    EXPECT_EQ(TesteTabelas::Coluna(Conexao(),
                                   QStringLiteral("select concat_ws('|', cod_tipo, vlr_alq = 18.5) "
                                                  "as v from tab_alqicms where cod_origem = 'SP' "
                                                  "and cod_destino = 'SP'"),
                                   QStringLiteral("V")),
              QStringList{QStringLiteral("1|t")});

    // Field names are separated by semicolons and the values follow in the same order.
    ASSERT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("COD_ORIGEM;COD_DESTINO"),
                                       QVariantList{QStringLiteral("SP"), QStringLiteral("SP")}));
    f->BB_Alterar()->click();
    ASSERT_EQ(f->TipoOperacao(), toAlteracao);
    // The combo shows key, IBGE code and name joined by " - ", although the row stores only the
    // key SP.
    EXPECT_EQ(f->CB_COD_ORIGEM->currentText(), QStringLiteral("SP - 35 - São Paulo"));
    EXPECT_EQ(f->CB_COD_DESTINO->currentText(), QStringLiteral("SP - 35 - São Paulo"));
}
