// The taxpayers' register window altering the logged taxpayer, driven offscreen with the data
// module logged in: a PIS/COFINS rate row and a history row keyed in their editors, then the
// save; the taxpayer follows its newest history row.

#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QToolButton>

#include "BancoEsquemaTeste.h"
#include "EditorFilhoTeste.h"
#include "TesteRegistros.h"
#include "TesteTabelas.h"
#include "U_CadContrib.h"
#include "U_CadContribuinte.h"
#include "U_CadContribuinteHistorico.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_Field.h"
#include "U_FrameBase.h"

using namespace TesteRegistros;

namespace {

// Runs one long alteration from start to finish: the window opens on the taxpayer, each child
// editor is opened by its frame's button and confirmed, and a single save stores everything. The
// fixture works on the shared taxpayer row, so it copies three tables to side tables, brings the
// row to a known state and restores the copies at the end. Editors are driven from callbacks,
// which pass what they saw to the test through captured locals. The outcome is read back with SQL,
// since only the database shows what the save really stored.
class CadContribuinteJanela : public TesteJanelaTabela {
  protected:
    // The window lists the logged taxpayer only: its row, history and rates are kept aside and
    // put back afterwards, whatever the test left.
    void SetUp() override {
        // Comes before the copies, so that they include whatever this script stores for the
        // taxpayer.
        TesteBanco::Executar(SQLContribuintes());
        // The copies are ordinary tables, not temporary ones, so they do not depend on one
        // connection staying open. The DROP IF EXISTS clears any left by a run that ended before
        // TearDown.
        QString copia;
        for (const char* t : kTabelas)
            copia += QStringLiteral(
                         "DROP TABLE IF EXISTS zz_copia_%1; CREATE TABLE zz_copia_%1 AS "
                         "SELECT * FROM %1 WHERE cod_fcontribuinte = '%2';")
                         .arg(QLatin1String(t), kContribuinte);
        // Must run before the UPDATE below, or the copies would hold the test's values instead of
        // the original ones. The history row in turn is selected from the taxpayer after that
        // UPDATE, so the two agree.
        TesteBanco::Executar(copia);
        // Complete and of both regimes, with its history.
        TesteBanco::Executar(
            QStringLiteral(
                "UPDATE tab_fcontribuinte SET cod_fuf = 'SP', cod_fmunicipio = "
                "3550308, flg_nat_pj = '00', flg_ind_ativ = '2', flg_inc_trib = '3', "
                "flg_apro_cred = '1', flg_tipo_cont = '1', flg_reg_cum = '1', "
                "cod_fsistema = 'LEDRAVON01', flg_status_reg = 1 WHERE "
                "cod_fcontribuinte = '%1';"
                // Its history row 1, as the window's inclusion leaves it.
                "DELETE FROM tab_fcontribuinte_historico WHERE cod_fcontribuinte = '%1';"
                "INSERT INTO tab_fcontribuinte_historico (cod_fcontribuinte, cod_historico, "
                "nom_contribuinte, cod_fuf, cod_fmunicipio, flg_nat_pj, flg_ind_ativ, "
                "flg_status_reg, flg_inc_trib, flg_apro_cred, flg_tipo_cont, cod_fsistema, "
                "flg_reg_cum, cnpj_licenca, dta_vigencia) SELECT cod_fcontribuinte, 1, "
                "nom_contribuinte, cod_fuf, cod_fmunicipio, flg_nat_pj, flg_ind_ativ, "
                "flg_status_reg, flg_inc_trib, flg_apro_cred, flg_tipo_cont, cod_fsistema, "
                "flg_reg_cum, cnpj_licenca, date '2020-01-01' FROM tab_fcontribuinte WHERE "
                "cod_fcontribuinte = '%1'")
                .arg(kContribuinte));
        TesteJanelaTabela::SetUp();
    }
    void TearDown() override {
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(
            QStringLiteral(
                "DELETE FROM tab_finc_trib_contrib WHERE cod_fcontribuinte = '%1';"
                "DELETE FROM tab_fcontribuinte_historico WHERE cod_fcontribuinte = '%1';"
                "INSERT INTO tab_finc_trib_contrib SELECT * FROM zz_copia_tab_finc_trib_contrib;"
                "INSERT INTO tab_fcontribuinte_historico SELECT * FROM "
                "zz_copia_tab_fcontribuinte_historico;"
                "DO $$ DECLARE s text; BEGIN SELECT string_agg(format('%I = r.%I', column_name, "
                "column_name), ', ') INTO s FROM information_schema.columns WHERE table_name = "
                "'tab_fcontribuinte' AND column_name <> 'cod_fcontribuinte'; EXECUTE "
                "format('UPDATE tab_fcontribuinte t SET %s FROM zz_copia_tab_fcontribuinte r "
                "WHERE t.cod_fcontribuinte = r.cod_fcontribuinte', s); END $$;"
                "DROP TABLE zz_copia_tab_fcontribuinte; DROP TABLE zz_copia_tab_finc_trib_contrib; "
                "DROP TABLE zz_copia_tab_fcontribuinte_historico")
                .arg(kContribuinte));
    }
    // Drives the copying in SetUp only. TearDown names its tables one by one, so a table added
    // here must be restored and dropped there too.
    static constexpr const char* kTabelas[] = {"tab_fcontribuinte", "tab_finc_trib_contrib",
                                               "tab_fcontribuinte_historico"};
    // Returns std::string, which the assertions can stream directly. With no message recorded it
    // is empty, since last() needs a non-empty list.
    std::string UltimaMensagem() const {
        if (msg_->Mensagens().isEmpty())
            return std::string();
        const auto& m = msg_->Mensagens().last();
        return (m.Texto + QLatin1Char('|') + m.Detalhe).toStdString();
    }
    // Sql must hold %1, which becomes the taxpayer's key.
    QString Valor(const QString& Sql) {
        return BancoEsquemaTeste::Valor(Conexao(), Sql.arg(kContribuinte));
    }
};

TEST_F(CadContribuinteJanela, AlterarComAliquotaEHistoricoGrava) {
    // Read before the window opens, because the save at the end changes this name.
    const QString nomeAtual = Valor(QStringLiteral(
        "select nom_contribuinte from tab_fcontribuinte where cod_fcontribuinte = '%1'"));
    auto* f = Abrir<TF_CadContribuinte>();
    // Alterar works on the current row, so the cursor is put on the taxpayer first.
    ASSERT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("COD_FCONTRIBUINTE"), kContribuinte));
    f->BB_Alterar()->click();
    ASSERT_EQ(f->TipoOperacao(), toAlteracao) << UltimaMensagem();

    // A rate row: a taxpayer of both regimes chooses the incidence of a new row.
    bool incidenciaAberta = false, aceita = false;
    // The second callable clicks the button that opens the editor, and the first one works inside
    // that editor. The editor is not used after the call, so its findings are copied to locals.
    EXPECT_TRUE(EditorFilhoTeste::NoEditor<TF_CadContrib>(
        [&](TF_CadContrib* ed) {
            // The choice is open because SetUp stored flg_inc_trib as '3'.
            incidenciaAberta = ed->DBC_COD_FINC_TRIB->isEnabled();
            TClientDataSet* a = ed->DataSetFilho();
            EXPECT_EQ(a->FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))->AsString(),
                      kContribuinte);
            a->FieldByName(QStringLiteral("COD_FINC_TRIB"))->SetAsString(QStringLiteral("1"));
            a->FieldByName(QStringLiteral("ALQ_PIS_ENTRADA"))->SetAsFloat(1.65);
            a->FieldByName(QStringLiteral("ALQ_COFINS_ENTRADA"))->SetAsFloat(7.6);
            a->FieldByName(QStringLiteral("ALQ_PIS_SAIDA"))->SetAsFloat(1.65);
            a->FieldByName(QStringLiteral("ALQ_COFINS_SAIDA"))->SetAsFloat(7.6);
            a->FieldByName(QStringLiteral("DTA_VIGENCIA"))->SetAsDate(QDate(2024, 1, 1));
            ed->BB_Confirmar()->click();
            aceita = ed->result() == QDialog::Accepted;
        },
        [f] { f->FM_Contribuicoes->TB_Incluir()->click(); }));
    EXPECT_TRUE(incidenciaAberta);
    // Asserted here and not in the callback: an ASSERT inside a lambda leaves only the lambda, and
    // the test would go on.
    ASSERT_TRUE(aceita) << UltimaMensagem();

    // A history row starts from the taxpayer's data and the server's date.
    QString nome;
    QDate vigencia;
    // Reset, or the first editor's acceptance would hide a refusal by the second.
    aceita = false;
    EXPECT_TRUE(EditorFilhoTeste::NoEditor<TF_CadContribuinteHistorico>(
        [&](TF_CadContribuinteHistorico* ed) {
            TClientDataSet* h = ed->DataSetFilho();
            // The name and date are taken before the rename, so they show what the editor proposed
            // by itself.
            nome = h->FieldByName(QStringLiteral("NOM_CONTRIBUINTE"))->AsString();
            vigencia = h->FieldByName(QStringLiteral("DTA_VIGENCIA"))->AsDate();
            h->FieldByName(QStringLiteral("NOM_CONTRIBUINTE"))
                ->SetAsString(QStringLiteral("Contribuinte Renomeado"));
            ed->BB_Confirmar()->click();
            aceita = ed->result() == QDialog::Accepted;
        },
        [f] { f->FM_Historico->TB_Incluir()->click(); }));
    EXPECT_EQ(nome, nomeAtual);
    EXPECT_EQ(vigencia, Conexao().PegarDataServidorBD());
    ASSERT_TRUE(aceita) << UltimaMensagem();

    // One save for the taxpayer and both child rows; the queries below read the database after it.
    // The casts to float8 give 1.65 and 7.6 however many decimals the columns keep.
    f->BB_Gravar()->click();
    EXPECT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem();
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', cod_finc_trib, dta_vigencia, "
                                   "alq_pis_entrada::float8, alq_cofins_saida::float8) from "
                                   "tab_finc_trib_contrib where cod_fcontribuinte = '%1'")),
              QStringLiteral("1|2024-01-01|1.65|7.6"));
    // SetUp left history row 1, so the highest cod_historico is the row keyed above.
    EXPECT_EQ(Valor(QStringLiteral("select nom_contribuinte from tab_fcontribuinte_historico "
                                   "where cod_fcontribuinte = '%1' order by cod_historico desc "
                                   "limit 1")),
              QStringLiteral("Contribuinte Renomeado"));
    // Nothing in the test wrote this name to the taxpayer itself, only to the history row, so the
    // save must have carried it over.
    EXPECT_EQ(Valor(QStringLiteral(
                  "select nom_contribuinte from tab_fcontribuinte where cod_fcontribuinte = '%1'")),
              QStringLiteral("Contribuinte Renomeado"));
}

}  // namespace
