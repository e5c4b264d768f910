// The credit-type mapping window offscreen, over a month of purchase items of two
// establishments and of other documents: mapping, applying (history and items), the validity
// check with its file, a failing item update and a failing map, and the month required.

#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "TesteAjustes.h"
#include "TesteBanco.h"
#include "TesteTabelas.h"
#include "U_Aplicacao.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_DBGridVorstal.h"
#include "U_DataSource.h"
#include "U_ProcMapaTipoCredito.h"
#include "U_ProcTipoCredito.h"
#include "U_Win1252.h"

using namespace TesteAjustes;

namespace {

// The tests use this text in both directions: a map without rows must show exactly it, while a map
// whose SQL fails must show something else, so an error cannot pass for an empty month.
const QString kSemRegistros =
    QStringLiteral("Não foi encontrado registros para o critério informado.");

// Fixture for the credit-type tests. It seeds its own documents, and the queries read the stored
// rows back through the connection instead of trusting what the grids display. Windows are
// registered in the inherited janelas_, and dialogs are read from the inherited msg_.
class MapeadorTipoCredito : public TesteJanelaTabela {
  protected:
    // Fills %1 with the taxpayer, %2 with the licence and %3 with the branch. Four March items
    // have tax bases of 100 (head office), 200 (branch), 300 (exit) and 50 (other document); April
    // has one of 400. Several expected values depend on these figures, so changing a row here
    // means recomputing them. All start without a credit type.
    void SetUp() override {
        // The three types bracket March 2024. 951 ends on the 30th, so it can still be looked up
        // but not applied; 952 ends on the 31st and passes both; 953 ends on the 1st and is
        // already expected to be missing from the lookup.
        TesteBanco::Executar(
            SQLLimparMapa() + QStringLiteral(";") + TesteAjustes::SQLCadastros() +
            QStringLiteral(
                ";INSERT INTO tab_ftipo_credito (cod_ftipo_credito, des_tipo_credito, dta_ini, "
                "dta_fin) VALUES (951, 'Encerrado antes do fim do mes', '2010-01-01', "
                "'2024-03-30'), (952, 'Encerrado no fim do mes', '2010-01-01', '2024-03-31'), "
                "(953, 'Encerrado no primeiro dia', '2010-01-01', '2024-03-01') "
                "ON CONFLICT DO NOTHING;"
                // March: an entry at the head office, a contracted service at the branch, an
                // exit (never mapped); April: an entry (never touched by March).
                "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
                "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
                "chv_escrita, cod_fmodelo, cod_fsituacao, num_docto_fiscal, dta_docto_fiscal, "
                "cnpj_licenca) VALUES "
                "('%1', '%1', 1, '0', 'CLI1', 'LEDRAVON01', 202403, '55', '00', 1, "
                "'2024-03-05', '%2'), ('%1', '%3', 2, '2', 'CLI1', 'LEDRAVON01', 202403, '55', "
                "'00', 2, '2024-03-31', '%2'), ('%1', '%1', 3, '3', 'CLI1', 'LEDRAVON01', 202403, "
                "'55', '00', 3, '2024-03-06', '%2'), ('%1', '%1', 4, '0', 'CLI1', 'LEDRAVON01', "
                "202404, '55', '00', 4, '2024-04-01', '%2');"
                "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
                "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
                "chv_escrita, cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, "
                "cod_fcfop, cod_fcst_pis, vlr_item, vlr_base_calc_pis, cod_fncm, cod_ftipi, "
                "cnpj_licenca) VALUES "
                "('%1', '%1', 1, '0', 'CLI1', 'LEDRAVON01', 202403, 1, 'P1', 0, 1102, 50, 100, "
                "100, '73181500', 0, '%2'), ('%1', '%3', 2, '2', 'CLI1', 'LEDRAVON01', 202403, "
                "1, 'P1', 0, 1102, 50, 200, 200, '73181500', 0, '%2'), ('%1', '%1', 3, '3', "
                "'CLI1', 'LEDRAVON01', 202403, 1, 'P1', 0, 5102, 1, 300, 300, '73181500', 0, "
                "'%2'), ('%1', '%1', 4, '0', 'CLI1', 'LEDRAVON01', 202404, 1, 'P1', 0, 1102, 50, "
                "400, 400, '73181500', 0, '%2');"
                "INSERT INTO tab_fdocto_ex (cod_fcontribuinte, cod_festabelecimento, "
                "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, "
                "dta_docto_ex, cnpj_licenca) VALUES ('%1', '%1', 10, '0', 'CLI1', 'LEDRAVON01', "
                "202403, '2024-03-15', '%2');"
                "INSERT INTO tab_fdocto_ex_item (cod_fcontribuinte, cod_festabelecimento, "
                "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, "
                "cod_fdocto_ex_item, cod_fproduto, cod_ftipo_ativ_item, cod_fcfop, "
                "cod_fcst_pis, vlr_item, vlr_base_calc_pis, cnpj_licenca) VALUES ('%1', '%1', "
                "10, '0', 'CLI1', 'LEDRAVON01', 202403, 1, 'P1', 0, 1102, 50, 50, 50, '%2')")
                .arg(kContribuinte, kLicenca, kFilial));
        TesteJanelaTabela::SetUp();
        // A file left by an earlier run would break the checks that a valid apply writes none.
        QFile::remove(Arquivo());
    }
    // The base is torn down first because dropping a trigger needs an exclusive lock on the table,
    // which a transaction still open on it would hold up. Only one test creates the trigger, hence
    // IF EXISTS; if it stayed, later updates of tab_fdocto_ex_item would keep failing. The range
    // from 900 up covers the seeded types 951 to 953.
    void TearDown() override {
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(
            QStringLiteral("DROP TRIGGER IF EXISTS tg_falha_mapa ON tab_fdocto_ex_item;") +
            SQLLimparMapa() +
            QStringLiteral(";DELETE FROM tab_ftipo_credito WHERE cod_ftipo_credito >= 900"));
    }
    // Empties the tables whole, with no filter by taxpayer, and deletes items before their
    // documents. The last statement has no semicolon, so whoever appends more SQL must begin it
    // with one, as both callers do.
    static QString SQLLimparMapa() {
        return QStringLiteral(
            "DELETE FROM tab_fhist_tipo_credito; DELETE FROM tab_fdocto_ex_item; DELETE FROM "
            "tab_fdocto_ex; DELETE FROM tab_fdocto_fiscal_item; DELETE FROM tab_fdocto_fiscal");
    }
    // The name has to match letter for letter the one the window writes. With any other spelling
    // the checks that no file exists would pass without proving anything.
    static QString Arquivo() {
        return Aplicacao::Pasta() + QStringLiteral("Tipo_Credto_Invalidos.csv");
    }
    // The window on March 2024, mapped.
    TF_ProcMapaTipoCredito* AbrirMarco() {
        // Year and month have to be set before F4, since mapping without a month only raises an
        // alert. The month is chosen by its value "3", not by its position in the list, and the
        // final pause is set to zero to keep the tests quick.
        auto* f = TF_ProcessamentoPadrao::Criar<TF_ProcMapaTipoCredito>(nullptr);
        janelas_.push_back(f);
        f->PausaFinal = 0;
        f->show();
        f->speAno->setValue(2024);
        f->cbxMes->SetValue(QStringLiteral("3"));
        QTest::keyClick(f, Qt::Key_F4);
        return f;
    }
    // The credit types of the month's items: fiscal items of documents 1, 2, 3, 4, then the
    // other document's item.
    QString Tipos() {
        // string_agg skips nulls, so coalesce puts a dash in their place and each document keeps
        // its position: "101,101,-,-|101" means documents 1 and 2 and the other document's item
        // were typed, 3 and 4 were not. The inner select must yield a single row, so a second item
        // in tab_fdocto_ex_item would make the query fail.
        return Valor(
            Conexao(),
            QStringLiteral("select concat(string_agg(coalesce(cod_ftipo_credito::text, '-'), ',' "
                           "order by cod_fdocto_fiscal), '|', (select coalesce(cod_ftipo_credito::"
                           "text, '-') from tab_fdocto_ex_item)) from tab_fdocto_fiscal_item"));
    }
    // The time of the last apply comes last on purpose: tests can match the predictable part with
    // startsWith, or the time alone with endsWith. With no history row the tests expect the text
    // "<nenhuma>".
    QString Historico() {
        return Valor(Conexao(), QStringLiteral("select concat(cod_fcontribuinte, ' ', "
                                               "cod_fcst_contrib, ' ', cod_fcfop, ' ', "
                                               "cod_ftipo_credito, ' ', cnpj_licenca, ' ', "
                                               "dta_ult_aplicacao) from tab_fhist_tipo_credito"));
    }
    // Chooses the type in the lookup's dataset and repeats it on every detail line (F7).
    void Escolher(TF_ProcMapaTipoCredito* f, const char* tipo) {
        f->SetTipoCreditoEscolhido(QString::fromLatin1(tipo));
        QTest::keyClick(f->dbgDet, Qt::Key_F7);
    }
    // Checked after a successful apply and after a failed one, so a window that stays locked is
    // noticed.
    bool BotoesHabilitados(TF_ProcMapaTipoCredito* f) {
        return f->btbAplicar->isEnabled() && f->btbMapear->isEnabled() && f->btbSair->isEnabled();
    }
};

}  // namespace

TEST_F(MapeadorTipoCredito, MapsAndAppliesToEveryEstablishmentOnce) {
    auto* f = AbrirMarco();
    // The streamed text is evaluated only when the assertion fails, so first() is not called on an
    // empty list.
    ASSERT_TRUE(msg_->Mensagens().isEmpty()) << msg_->Mensagens().first().Texto.toStdString();
    TClientDataSet* cab = f->DS_Cab->DataSet();
    ASSERT_NE(cab, nullptr);
    ASSERT_EQ(cab->RecordCount(), 1);
    EXPECT_EQ(cab->FieldByName(QStringLiteral("COD_FCFOP"))->AsString(), QStringLiteral("1102"));
    // 100 + 200 + 50: head office, branch and other document share CFOP 1102 and add up in one
    // row. The exit's 300 and April's 400 must stay out.
    EXPECT_EQ(cab->FieldByName(QStringLiteral("VLR_BC_CONTRIB"))->AsString().toDouble(), 350.0);
    TClientDataSet* det = f->DS_Det->DataSet();
    ASSERT_NE(det, nullptr);
    ASSERT_EQ(det->RecordCount(), 1);
    EXPECT_EQ(det->FieldByName(QStringLiteral("COD_FCST_CONTRIB"))->AsString(),
              QStringLiteral("50"));
    EXPECT_TRUE(det->FieldByName(QStringLiteral("COD_FTIPO_CREDITO_INPUT"))->IsNull());

    // The lookup offers the types still valid on the month's first day.
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("select string_agg(cast(chave_combo as text), ',' "
                                              "order by chave_combo) from (") +
                                   f->SQLLookupTipoCredito(QStringLiteral("encerrado")) +
                                   QStringLiteral(") l")),
              QStringLiteral("951,952"));

    // F6 on the current line, F8 applies: history and the March items of both establishments
    // and of the other document; the exit and April stay.
    f->SetTipoCreditoEscolhido(QStringLiteral("101"));
    QTest::keyClick(f->dbgDet, Qt::Key_F6);
    EXPECT_EQ(det->FieldByName(QStringLiteral("COD_FTIPO_CREDITO_INPUT"))->AsString(),
              QStringLiteral("101"));
    QTest::keyClick(f->dbgDet, Qt::Key_F8);
    EXPECT_TRUE(msg_->Mensagens().isEmpty()) << msg_->Mensagens().first().Texto.toStdString();
    EXPECT_EQ(Tipos(), QStringLiteral("101,101,-,-|101"));
    const QString historico = Historico();
    // Only the start is compared because the row ends with the moment of the apply.
    EXPECT_TRUE(historico.startsWith(kContribuinte + QStringLiteral(" 50 1102 101 ") + kLicenca))
        << historico.toStdString();
    EXPECT_FALSE(QFile::exists(Arquivo()));
    EXPECT_TRUE(BotoesHabilitados(f));

    // Mapped again after applying: the line now shows its type; applying the same choice
    // rewrites no history row.
    det = f->DS_Det->DataSet();
    // The dataset is fetched anew because the apply maps again, and the earlier pointer may no
    // longer be the one behind the grid.
    ASSERT_NE(det, nullptr);
    EXPECT_EQ(det->FieldByName(QStringLiteral("COD_FTIPO_CREDITO_INPUT"))->AsString(),
              QStringLiteral("101"));
    // An old time is planted so that any rewrite of the row by the next apply would show up as a
    // newer one.
    TesteBanco::Executar(
        QStringLiteral("UPDATE tab_fhist_tipo_credito SET dta_ult_aplicacao = "
                       "'2020-01-01 10:00:00'"));
    f->btbAplicar->click();
    EXPECT_TRUE(Historico().endsWith(QStringLiteral("2020-01-01 10:00:00")))
        << Historico().toStdString();

    // Only lines without a type: none left.
    f->RB_SemTipo->setChecked(true);
    // Changing the criterion alone must discard the map, so rows read under the old criterion
    // cannot be applied under the new one.
    EXPECT_EQ(f->DS_Cab->DataSet(), nullptr);
    f->btbMapear->click();
    // Messages are not cleared in this test, so a count of one also shows that the second apply
    // was silent.
    ASSERT_EQ(msg_->Mensagens().size(), 1);
    EXPECT_EQ(msg_->Mensagens().first().Texto, kSemRegistros);
}

// The limit is the month's last day, inclusive: 951 ends one day short of 31 March and is refused,
// 952 ends on that day and is applied.
TEST_F(MapeadorTipoCredito, TypeEndedBeforeMonthEndGoesToTheFileAndWritesNothing) {
    const struct {
        // The refused type has to come first. It writes nothing, so the second round still finds
        // untyped items; in the opposite order the dashes expected for 951 would already be 952.
        const char* tipo;
        bool valido;
    } casos[] = {{"951", false}, {"952", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        auto* f = AbrirMarco();
        msg_->Limpar();
        Escolher(f, c.tipo);
        f->btbAplicar->click();
        if (c.valido) {
            EXPECT_EQ(Tipos(), QStringLiteral("952,952,-,-|952"));
            // The test does not delete the file written in the 951 round, so this holds only if
            // the window removes it.
            EXPECT_FALSE(QFile::exists(Arquivo()));
            EXPECT_TRUE(msg_->Mensagens().isEmpty());
            continue;
        }
        ASSERT_EQ(msg_->Mensagens().size(), 1);
        EXPECT_EQ(msg_->Mensagens().first().Tipo, tmpConfirmacao);
        EXPECT_TRUE(msg_->Mensagens().first().Texto.startsWith(
            QStringLiteral("Quantidade de Códigos Inválidos para o período informado: 1\r\n\r\nOs "
                           "Códigos inválidos foram exportados para: ") +
            Arquivo()));
        QFile arquivo(Arquivo());
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        // Raw bytes are compared, which pins both the Windows-1252 encoding of the accents and the
        // CRLF line ends.
        EXPECT_EQ(
            arquivo.readAll(),
            Win1252::Codificar(QStringLiteral("Códigos de Tipo de Crédito Inválidos:\r\n951\r\n")));
        EXPECT_EQ(Tipos(), QStringLiteral("-,-,-,-|-"));
        EXPECT_EQ(Historico(), QStringLiteral("<nenhuma>"));
        f->close();
    }
}

TEST_F(MapeadorTipoCredito, FailingItemUpdateIsRolledBackAndShown) {
    // The trigger fires only on UPDATE and only in tab_fdocto_ex_item, so mapping works and the
    // fiscal items can be updated before the failure. It acts per row, so it needs the seeded item
    // there to fire at all.
    TesteBanco::Executar(QStringLiteral(
        "CREATE OR REPLACE FUNCTION fn_falha_mapa() RETURNS trigger LANGUAGE plpgsql AS $$ "
        "BEGIN RAISE EXCEPTION 'falha de teste'; END $$; CREATE TRIGGER tg_falha_mapa BEFORE "
        "UPDATE ON tab_fdocto_ex_item FOR EACH ROW EXECUTE FUNCTION fn_falha_mapa()"));
    auto* f = AbrirMarco();
    msg_->Limpar();
    Escolher(f, "101");
    f->btbAplicar->click();
    ASSERT_GE(msg_->Mensagens().size(), 1);
    const auto& erro = msg_->Mensagens().first();
    EXPECT_EQ(erro.Tipo, tmpErro);
    EXPECT_TRUE(erro.Detalhe.contains(QStringLiteral("falha de teste")))
        << erro.Detalhe.toStdString();
    // The error must tell the user that the apply was left half done: the items were undone, but
    // the history was not.
    EXPECT_TRUE(
        erro.Detalhe.contains(QStringLiteral("histórico de Tipo de Crédito gravado antes "
                                             "da falha permanece gravado")));
    // The fiscal items updated before the failing statement are undone with it; the history
    // committed before stays.
    EXPECT_EQ(Tipos(), QStringLiteral("-,-,-,-|-"));
    EXPECT_NE(Historico(), QStringLiteral("<nenhuma>"));
    EXPECT_TRUE(BotoesHabilitados(f));
}

TEST_F(MapeadorTipoCredito, FailingMapIsAnErrorAndAMonthIsRequired) {
    // AbrirMarco is not used here because it sets the month and maps at once, and this test needs
    // the window without a month.
    auto* f = TF_ProcessamentoPadrao::Criar<TF_ProcMapaTipoCredito>(nullptr);
    janelas_.push_back(f);
    f->PausaFinal = 0;
    f->show();
    f->speAno->setValue(2024);
    for (QPushButton* b : {f->btbMapear, f->btbAplicar}) {
        msg_->Limpar();
        b->click();
        ASSERT_EQ(msg_->Mensagens().size(), 1);
        EXPECT_EQ(msg_->Mensagens().first().Tipo, tmpAlerta);
        EXPECT_EQ(msg_->Mensagens().first().Texto, QStringLiteral("Selecione o mês do período."));
    }

    // Renamed away, the history makes the map fail (the program's session has not read it yet).
    TesteBanco::Executar(
        QStringLiteral("ALTER TABLE tab_fhist_tipo_credito RENAME TO tab_fhist_tipo_credito_x"));
    f->cbxMes->SetValue(QStringLiteral("3"));
    msg_->Limpar();
    f->btbMapear->click();
    // The name is restored before any assertion, because a failing ASSERT leaves the test at once
    // and the cleanup in TearDown, which deletes from this table, would then fail too.
    TesteBanco::Executar(
        QStringLiteral("ALTER TABLE tab_fhist_tipo_credito_x RENAME TO tab_fhist_tipo_credito"));
    ASSERT_EQ(msg_->Mensagens().size(), 1);
    EXPECT_EQ(msg_->Mensagens().first().Tipo, tmpErro);
    EXPECT_NE(msg_->Mensagens().first().Texto, kSemRegistros);
    EXPECT_EQ(f->DS_Cab->DataSet(), nullptr);
    EXPECT_EQ(Historico(), QStringLiteral("<nenhuma>"));
}
